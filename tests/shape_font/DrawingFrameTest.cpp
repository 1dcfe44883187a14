// What a picture of a drawing shows: the extent with the origin and the end
// point, and the frame with a stroke width and margin from the font's height.

#include <gtest/gtest.h>

#include "shape_font/render/DrawingFrame.h"
#include "tests/support/GlyphPointPrinting.h"

using namespace ShxFont;

namespace {

TStrokeDrawing Drawn(TGlyphPoint AMin, TGlyphPoint AMax, TGlyphPoint AEnd) {
  TStrokeDrawing Drawing;
  Drawing.Include(AMin);
  Drawing.Include(AMax);
  Drawing.EndPoint = AEnd;
  return Drawing;
}

TEST(DrawingFrame, ExtentHoldsTheOriginAndTheEndPoint) {
  TStrokeDrawing Drawing = Drawn({2, 3}, {4, 8}, {10, -1});
  const TGlyphExtent Extent = ExtentOf(Drawing);
  EXPECT_EQ(Extent.Min, (TGlyphPoint{0, -1}));
  EXPECT_EQ(Extent.Max, (TGlyphPoint{10, 8}));
  Drawing.HasBounds = false;
  EXPECT_EQ(ExtentOf(Drawing).Max, (TGlyphPoint{10, 0}));
}

TEST(DrawingFrame, TheStrokesBoxOrTheExtentWithAPenOfTheFontsHeight) {
  // Strokes: their box alone, however far the origin and the end point lie.
  const TDrawingFrame Frame = FrameOf(Drawn({2, 3}, {4, 8}, {10, -1}), 40);
  EXPECT_EQ(Frame.Min, (TGlyphPoint{2, 3}));
  EXPECT_EQ(Frame.Max, (TGlyphPoint{4, 8}));
  EXPECT_DOUBLE_EQ(Frame.StrokeWidth, 40 * StrokeShare);
  EXPECT_DOUBLE_EQ(Frame.Margin, MarginStrokes * Frame.StrokeWidth);
  // Nothing drawn: from the origin to the end point.
  TStrokeDrawing Space;
  Space.EndPoint = {6, 0};
  const TDrawingFrame Empty = FrameOf(Space, 10);
  EXPECT_EQ(Empty.Min, (TGlyphPoint{0, 0}));
  EXPECT_EQ(Empty.Max, (TGlyphPoint{6, 0}));
  EXPECT_DOUBLE_EQ(Empty.StrokeWidth, 10 * StrokeShare);
}

}  // namespace
