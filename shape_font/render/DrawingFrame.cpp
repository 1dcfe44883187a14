/*
 * Works out the box, stroke width and margin for a picture of a drawing, falling back on origin
 * and end point when it has no bounds.
 */
#include "shape_font/render/DrawingFrame.h"

#include <algorithm>

namespace ShxFont {

TGlyphExtent ExtentOf(const TStrokeDrawing& ADrawing) {
  const TGlyphPoint& End = ADrawing.EndPoint;
  TGlyphExtent Extent{{std::min(0.0, End.X), std::min(0.0, End.Y)}, {std::max(0.0, End.X), std::max(0.0, End.Y)}};
  if (ADrawing.HasBounds) {
    Extent.Min = {std::min(Extent.Min.X, ADrawing.Min.X), std::min(Extent.Min.Y, ADrawing.Min.Y)};
    Extent.Max = {std::max(Extent.Max.X, ADrawing.Max.X), std::max(Extent.Max.Y, ADrawing.Max.Y)};
  }
  return Extent;
}

TDrawingFrame FrameOf(const TStrokeDrawing& ADrawing, double AFontHeight) {
  TDrawingFrame Frame{ADrawing.Min, ADrawing.Max, AFontHeight * StrokeShare, 0};
  // With no strokes and an end point of (10, 0), the box runs from (0, 0) to (10, 0).
  if (!ADrawing.HasBounds) {
    const TGlyphExtent Extent = ExtentOf(ADrawing);
    Frame.Min = Extent.Min;
    Frame.Max = Extent.Max;
  }
  Frame.Margin = MarginStrokes * Frame.StrokeWidth;
  return Frame;
}

}  // namespace ShxFont
