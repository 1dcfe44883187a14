#pragma once

// Writing a font of single-line glyphs as an SVG 1.1 font, as Inkscape's
// Hershey Text and plotter software read them: one <font> with a
// <font-face> (units-per-em Above + Below, ascent Above, descent -Below,
// cap-height Above), a <missing-glyph> and a <glyph> for each character
// with its advance and an open, unfilled path in font space (y up), arcs
// as "A" commands.

#include <string>

#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

struct TSvgFontMetrics {
  double Above = 0;
  double Below = 0;
};

std::string SvgFontText(const TOutlineFont& AFont, const TSvgFontMetrics& AMetrics);

}  // namespace ShxFont
