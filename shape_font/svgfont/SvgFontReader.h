#pragma once

// Reading SVG 1.1 fonts (<font> with <font-face>, <missing-glyph> and
// <glyph unicode horiz-adv-x d>), as Inkscape's Hershey Text and plotter
// software write them: glyph coordinates in font space (y up), single-line
// glyphs as open paths. The path data is SVG's whole grammar (M L H V C S
// Q T A Z, absolute and relative), read as pen moves (see PathSink.h):
// lines and circular arcs, kept as bulge arcs, become a glyph's Strokes;
// a glyph with any Bézier or elliptical arc (an ellipse's arc given as
// cubics of at most a quarter turn each) keeps its Path instead, for
// FitGlyphCurves and FitOutlineCurves (OutlineCurves.h) to fit at the
// tolerance the caller needs. A subpath that draws a point alone
// ("M x y Z", "M x y l 0 0", "M x y L x y") is a dot, a stroke of one
// vertex; a moveto with nothing after it draws nothing.
//
// The text is read where it lies: what the font takes is its vertices (in
// its arena) and its glyphs' recorded paths, a few times the text at most.

#include <cstddef>
#include <string_view>

#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

// The most commands (each repetition of one counted) a glyph's path may
// hold, and the most vertices it may draw (the points its commands end at,
// an elliptical arc counted as the cubics it becomes). A glyph past either
// is left out with a warning at the command that passed it
// (FILE:LINE:COLUMN: warning: ...), and the rest of the font is read.
inline constexpr std::size_t MaxSvgGlyphCommands = 50000;
inline constexpr std::size_t MaxSvgGlyphVertices = 20000;

// Reads the first <font> of AText. Each glyph advances by its horiz-adv-x,
// else the font's; the name is the font-face's font-family, else the
// font's id. Errors and warnings go to ADiagnostics; where memory runs out
// the font is empty and the error says so ("FILE: error: not enough memory
// to read the font").
TOutlineFont ReadSvgFontText(std::string_view AText, TFormatDiagnostics& ADiagnostics);

// Whether AText is XML that holds a <font> element.
bool LooksLikeSvgFont(std::string_view AText);

}  // namespace ShxFont
