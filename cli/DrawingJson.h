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

}  // namespace QuillmarkShx
