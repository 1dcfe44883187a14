#pragma once

// Writing a font of single-line glyphs as an SVG 1.1 font, as Inkscape's
// Hershey Text and plotter software read them: one <font> with a
// <font-face> (units-per-em Above + Below, ascent Above, descent -Below,
// cap-height Above), a <missing-glyph> and a <glyph> for each character
// with its advance and an open, unfilled path in font space (y up), arcs
// as "A" commands. A stroke of one vertex, a dot, is written "M x y l0 0",
// which draws a dot and reads back as one; a glyph without strokes whose
// reader kept its path with curves is written with its curves ("C").
//
// The font's id is its name made an XML id (ASCII letters, digits, '-',
// '.' and '_'; "ISO 3098-2" becomes "ISO_3098-2"); font-family keeps the
// name itself. Tab, line feed and carriage return are written as
// references (unicode="&#10;"); glyphs of characters XML cannot hold at
// all (the other controls, the surrogates, U+FFFE and U+FFFF) are left out.

#include <string>

#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

struct TSvgFontMetrics {
  double Above = 0;
  double Below = 0;
};

std::string SvgFontText(const TOutlineFont& AFont, const TSvgFontMetrics& AMetrics);

}  // namespace ShxFont
