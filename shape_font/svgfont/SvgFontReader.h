#pragma once

// Reading SVG 1.1 fonts (<font> with <font-face>, <missing-glyph> and
// <glyph unicode horiz-adv-x d>), as Inkscape's Hershey Text and plotter
// software write them: glyph coordinates in font space (y up), single-line
// glyphs as open paths. The path data is SVG's whole grammar (M L H V C S
// Q T A Z, absolute and relative); circular arcs are kept as bulges,
// elliptical arcs and curves become lines within the tolerance asked for.

#include <string_view>

#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

// Reads the first <font> of AText. Each glyph advances by its horiz-adv-x,
// else the font's; the name is the font-face's font-family, else the
// font's id. ATolerance (font units, above 0) is how far a curve's lines
// may stray from it. Errors and warnings go to ADiagnostics.
TOutlineFont ReadSvgFontText(std::string_view AText, double ATolerance, TFormatDiagnostics& ADiagnostics);

// Whether AText is XML that holds a <font> element.
bool LooksLikeSvgFont(std::string_view AText);

}  // namespace ShxFont
