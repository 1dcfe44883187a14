// Strokes brought down to a picture's pixels: what a pixel cannot show goes,
// what it can stays, and a drawing of any size leaves no more than its picture.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/render/PixelStrokes.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ExplodingFont.h"
#include "tests/support/GlyphPointPrinting.h"

using namespace ShxFont;

namespace {

// Packs the lines into one shared point array, as the drawer's result has them, so a case can be
// written as nested lists. Each stroke holds only a start index and a count.
TStrokeDrawing Strokes(const std::vector<std::vector<TGlyphPoint>>& ALines) {
  TStrokeDrawing Drawing;
  for (const auto& Line : ALines) {
    // The start index is the array's size before this line's points go in, so this must come
    // before the inner loop. Lines of two and three points give the strokes {0, 2} and {2, 3}.
    Drawing.Strokes.push_back({Drawing.Points.size(), Line.size()});
    for (const TGlyphPoint Point : Line) {
      Drawing.Points.push_back(Point);
      Drawing.Include(Point);
    }
  }
  return Drawing;
}

// Undoes Strokes, so that a comparison sees where each stroke begins and ends as well as its
// points.
std::vector<std::vector<TGlyphPoint>> Lines(const TStrokeDrawing& ADrawing) {
  std::vector<std::vector<TGlyphPoint>> Result;
  for (const TGlyphStroke& Stroke : ADrawing.Strokes)
    Result.emplace_back(ADrawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First),
                        ADrawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First + Stroke.Count));
  return Result;
}

TEST(PixelStrokes, KeepsWhatPixelsShowAndDropsWhatTheyCannot) {
  // Used only in an input: NaN equals nothing, itself included, so an expected list holding it
  // could not match.
  constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* What;
    std::vector<std::vector<TGlyphPoint>> In;
    // The point (4, 3) goes to 1.5 + 4 * 2 = 9.5 across and 20.5 - 3 * 2 = 14.5 down.
    std::vector<std::vector<TGlyphPoint>> Out;  // in pixels at scale 2, origin (1.5, 20.5), y down
  } Cases[] = {
      {"a line is mapped", {{{0, 0}, {4, 3}}}, {{{1.5, 20.5}, {9.5, 14.5}}}},
      {"points on the pixel before go", {{{0, 0}, {0.1, 0.1}, {0.2, 0}, {3, 0}}}, {{{1.5, 20.5}, {7.5, 20.5}}}},
      {"a stroke within one pixel stays a dot", {{{0, 0}, {0.1, 0}}}, {{{1.5, 20.5}, {1.5, 20.5}}}},
      {"a dot of one point stays a dot", {{{0, 0}}, {{3, 0}}}, {{{1.5, 20.5}, {1.5, 20.5}}, {{7.5, 20.5}, {7.5, 20.5}}}},
      {"a line drawn again is not drawn twice", {{{0, 0}, {3, 0}, {0, 0}, {3, 0}}}, {{{1.5, 20.5}, {7.5, 20.5}}}},
      {"nor the same dot", {{{0, 0}, {0.1, 0}}, {{0.2, 0.1}, {0.1, 0.1}}}, {{{1.5, 20.5}, {1.5, 20.5}}}},
      {"a point beyond any picture ends its stroke",
       {{{0, 0}, {2, 0}, {Nan, 0}, {2, 2}, {4, 2}}},
       {{{1.5, 20.5}, {5.5, 20.5}}, {{5.5, 16.5}, {9.5, 16.5}}}},
      {"nothing stays nothing", {}, {}},
  };
  for (const auto& Case : Cases) {
    // With this origin a stroke starts in the middle of a pixel. A step of 0.1 is 0.2 pixels, from
    // 1.5 to 1.7, and so stays on that pixel.
    const TStrokeDrawing Out = PixelStrokes(Strokes(Case.In), 2, {1.5, 20.5});
    EXPECT_EQ(Lines(Out), Case.Out) << Case.What;
    EXPECT_EQ(Out.HasBounds, !Case.Out.empty()) << Case.What;
  }
}

TEST(PixelStrokes, ADrawingOfAnySizeLeavesNoMoreThanItsPicture) {
  TShxFont Font;
  TestSupport::LoadExplodingFont(Font);
  const TGlyphDrawer Drawer(Font);
  const TShxShape& Top = *Drawer.Lookup().FirstShapeOf(TestSupport::ExplodingTopShape);
  const TGlyphDrawing Drawing = Drawer.Draw(Top, 4 * TestSupport::ExplodingPoints);
  // The drawing must be whole here; one cut short would meet the limit below without showing
  // anything.
  ASSERT_EQ(Drawing.Points.size(), TestSupport::ExplodingPoints + 1);
  // At 4 pixels a unit the path of 250 vectors lies on its copies: 251 points at most remain.
  const TStrokeDrawing Out = PixelStrokes(Drawing, 4, {10, 100});
  EXPECT_LE(Out.Points.size(), 300u);
  // With y down, the top edge is the smaller value: 68 is 32 pixels, or 8 units, above the
  // origin's 100, and 132 is as far below it.
  EXPECT_EQ(Out.Min, (TGlyphPoint{10, 68}));
  EXPECT_EQ(Out.Max, (TGlyphPoint{10 + 4 * 16, 132}));
}

}  // namespace
