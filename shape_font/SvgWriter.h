#pragma once

// Drawings as SVG: y pointing up as in the font (one transform flips it),
// each stroke one <polyline> with no fill and round caps and joins, so the
// picture opens in a browser or an editor and a pen plotter or a laser
// cutter can follow the strokes as they were drawn.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shape_font/GlyphDrawing.h"

namespace ShxFont {

// Pictures of a font's drawings draw their strokes this share of the font's
// height wide, with a margin of this many stroke widths around them.
inline constexpr double SvgStrokeShare = 1.0 / 40;
inline constexpr double SvgMarginStrokes = 2;

// The strokes of one drawing, moved by Offset, written as one group.
struct TSvgGroup {
  std::string Title;  // shown by viewers as the group's tooltip; may be empty
  std::span<const TGlyphPoint> Points;
  std::span<const TGlyphStroke> Strokes;
  TGlyphPoint Offset;
};

// An SVG document of the groups, showing the box from AMin to AMax (in the
// drawings' units, y up) with AMargin around it, strokes AStrokeWidth wide.
std::string WriteSvg(std::span<const TSvgGroup> AGroups, TGlyphPoint AMin, TGlyphPoint AMax, double AMargin,
                     double AStrokeWidth);

}  // namespace ShxFont
