#include "shape_font/stroke/StrokeOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ShxFont {
namespace {

constexpr double Pi = std::numbers::pi;

double TotalArea(const std::vector<TPolylinePoints>& ARings) {
  double Sum = 0;
  for (const TPolylinePoints& Ring : ARings) Sum += RingArea(Ring);
  return Sum;
}

struct TAreaCase {
  const char* Name;
  std::vector<TPolylinePoints> Strokes;
  double Width;
  double Area;
  std::size_t Outers;
  std::size_t Holes;
  TPenEnds Ends = TPenEnds::Round;
};

class StrokeOutlineArea : public testing::TestWithParam<TAreaCase> {};

TEST_P(StrokeOutlineArea, CoversThePensArea) {
  const TAreaCase& Case = GetParam();
  const std::vector<TPolylinePoints> Rings = OutlineOfStrokes(Case.Strokes, {Case.Width, 0.001, Case.Ends});
  std::size_t Outers = 0;
  std::size_t Holes = 0;
  for (const TPolylinePoints& Ring : Rings) (RingArea(Ring) > 0 ? Outers : Holes) += 1;
  EXPECT_EQ(Outers, Case.Outers);
  EXPECT_EQ(Holes, Case.Holes);
  EXPECT_NEAR(TotalArea(Rings), Case.Area, Case.Area * 0.002 + 1e-9);
}

const double W = 2;
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeOutlineArea,
    testing::Values(
        // A bar: its rectangle and two half discs.
        TAreaCase{"Bar", {{{0, 0}, {10, 0}}}, W, 10 * W + Pi * W * W / 4, 1, 0},
        // A dot: a disc of the pen.
        TAreaCase{"Dot", {{{5, 5}}}, W, Pi * W * W / 4, 1, 0},
        // Two bars crossing: their overlap (a square of the width) counts once.
        TAreaCase{"Cross", {{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}}, W, 2 * (10 * W + Pi * W * W / 4) - W * W, 1, 0},
        // A square drawn round: one outer ring with a hole (round outer
        // corners, sharp inner ones).
        TAreaCase{"Ring",
                  {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                  W,
                  (12 * 12 - 4 * (1 - Pi / 4)) - 8 * 8,
                  1,
                  1},
        // Apart: two rings.
        TAreaCase{"Apart", {{{0, 0}, {4, 0}}, {{0, 10}, {4, 10}}}, W, 2 * (4 * W + Pi * W * W / 4), 2, 0},
        // No pen, no area.
        TAreaCase{"NoWidth", {{{0, 0}, {10, 0}}}, 0, 0, 0, 0},
        // A stroke with a point that is not a number is left out, the
        // others are kept.
        TAreaCase{"NotFinite",
                  {{{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}}, {{0, 0}, {10, 0}}},
                  W,
                  10 * W + Pi * W * W / 4,
                  1,
                  0},
        // Flat ends: a bar is its rectangle, a bend keeps its round join,
        // a dot is still a disc, and a closed stroke has no seam.
        TAreaCase{"FlatBar", {{{0, 0}, {10, 0}}}, W, 10 * W, 1, 0, TPenEnds::Flat},
        // The bend: two rectangles less their overlap at the inside of the
        // corner, and a quarter disc round the outside.
        TAreaCase{"FlatBend",
                  {{{0, 0}, {10, 0}, {10, 10}}},
                  W,
                  20 * W - W * W / 4 + Pi * W * W / 16,
                  1,
                  0,
                  TPenEnds::Flat},
        TAreaCase{"FlatDot", {{{5, 5}}}, W, Pi * W * W / 4, 1, 0, TPenEnds::Flat},
        TAreaCase{"FlatRing",
                  {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
                  W,
                  (12 * 12 - 4 * (1 - Pi / 4)) - 8 * 8,
                  1,
                  1,
                  TPenEnds::Flat}),
    [](const testing::TestParamInfo<TAreaCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST(StrokeOutline, StaysWithinHalfThePenOfTheStroke) {
  const std::vector<TPolylinePoints> Strokes{{{0, 0}, {10, 0}, {10, 10}}};
  for (const TPolylinePoints& Ring : OutlineOfStrokes(Strokes, {W, 0.01}))
    for (const TPathPoint& P : Ring) {
      // Distance to the two segments.
      const double ToFirst = std::hypot(P.X - std::clamp(P.X, 0.0, 10.0), P.Y);
      const double ToSecond = std::hypot(P.X - 10, P.Y - std::clamp(P.Y, 0.0, 10.0));
      const double Distance = std::min(ToFirst, ToSecond);
      // Points sit on the circle, give or take the rounding to whole steps.
      EXPECT_LE(Distance, W / 2 + 0.001);
      EXPECT_GE(Distance, W / 2 - 0.011);
    }
}

TEST(StrokeOutline, KeepsFarCoordinatesInRange) {
  // Coordinates far past the tolerance's scale still come back in place.
  const std::vector<TPolylinePoints> Strokes{{{1e12, 0}, {1e12 + 1e6, 0}}};
  const std::vector<TPolylinePoints> Rings = OutlineOfStrokes(Strokes, {1e3, 0.01});
  ASSERT_EQ(Rings.size(), 1u);
  EXPECT_NEAR(TotalArea(Rings), 1e6 * 1e3 + Pi * 1e6 / 4, 1e6);
}

}  // namespace
}  // namespace ShxFont
