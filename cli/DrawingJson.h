#pragma once

// Drawings as JSON for scripts, in the drawings' own units with y up:
//   draw: {"shapes": [{"number": 65, "strokes": [[[x, y], ...], ...],
//          "bounds": [x0, y0, x1, y1] or null, "end": [x, y], "fault": null or "text"}, ...]}
//   text: {"strokes": [...], "bounds": [...] or null, "end": [x, y], "missing": ["...", ...]}

#include <cstdint>
#include <span>
#include <string>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/draw/TextLayout.h"
#include "shape_font/shp/TextBuffer.h"

namespace QuillmarkShx {

// The drawing of the shape of that number.
struct TNumberedDrawing {
  std::uint16_t Number = 0;
  ShxFont::TGlyphDrawing Drawing;
};

// The shapes' document in pieces, written while its drawings are made: the
// start, each shape (AFirst for the first one) and the end (AEmpty when
// there was none).
std::string ShapesJsonStart();
std::string ShapeJson(const TNumberedDrawing& AShape, bool AFirst);
std::string ShapesJsonEnd(bool AEmpty);
std::string TextJson(const ShxFont::TTextDrawing& ADrawing);

// The members "strokes": [[[x, y], ...], ...] and "bounds": [x0, y0, x1, y1]
// or null of a drawing, as every drawing's JSON gives them.
void AppendStrokesAndBounds(ShxFont::TTextBuffer& AOut, const ShxFont::TStrokeDrawing& ADrawing);
// [x0, y0, x1, y1], or null where AHasBounds is false.
void AppendBounds(ShxFont::TTextBuffer& AOut, bool AHasBounds, ShxFont::TGlyphPoint AMin, ShxFont::TGlyphPoint AMax);

}  // namespace QuillmarkShx
