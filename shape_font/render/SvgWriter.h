#pragma once

// Drawings as SVG: y pointing up as in the font (one transform flips it),
// each stroke one <polyline> with no fill and round caps and joins, so the
// picture opens in a browser or an editor and a pen plotter or a laser
// cutter can follow the strokes as they were drawn. Titles may hold any
// bytes: the document stays well-formed UTF-8 XML.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {

// The strokes of one drawing, moved by Offset, written as one group.
struct TSvgGroup {
  std::string Title;  // shown by viewers as the group's tooltip; may be empty
  std::span<const TGlyphPoint> Points;
  std::span<const TGlyphStroke> Strokes;
  TGlyphPoint Offset;
  // Said of the drawing as the group's description (a fault that stopped
  // it, say); none when empty.
  std::string Note = {};
  // The colour of its strokes ("#ff0000"); the document's black when empty.
  std::string Stroke = {};
};

// An SVG document of the groups, showing the box from AMin to AMax (in the
// drawings' units, y up) with AMargin around it, strokes AStrokeWidth wide.
std::string WriteSvg(std::span<const TSvgGroup> AGroups, TGlyphPoint AMin, TGlyphPoint AMax, double AMargin,
                     double AStrokeWidth);

// The same document in pieces, for one written while its drawings are
// made: the start, then each group, then the end give what WriteSvg gives.
std::string SvgStart(TGlyphPoint AMin, TGlyphPoint AMax, double AMargin, double AStrokeWidth);
std::string SvgGroup(const TSvgGroup& AGroup);
std::string SvgEnd();

// The SVG document of one drawing titled ATitle, in the frame FrameOf gives
// it in a font AFontHeight units high: what the window's export and the
// command-line tool write for a shape or a text.
std::string DrawingSvg(const TStrokeDrawing& ADrawing, double AFontHeight, std::string_view ATitle);

}  // namespace ShxFont
