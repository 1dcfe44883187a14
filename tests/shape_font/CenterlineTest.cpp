#include "shape_font/centerline/Centerline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shape_font/jhf/JhfReader.h"
#include "shape_font/stroke/StrokeOutline.h"
#include "tests/support/CenterlineMeasures.h"
#include "tests/support/TempDir.h"

namespace ShxFont {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tolerance = 0.1;

using TestSupport::Farthest;
using TestSupport::TPolyline;

// The rings given as a filled outline of lines.
TPathRecording OutlinePath(const std::vector<TPolyline>& ARings) {
  TPathRecording Path;
  for (const TPolyline& Ring : ARings) {
    Path.MoveTo(Ring.front());
    for (std::size_t Each = 1; Each < Ring.size(); ++Each) Path.LineTo(Ring[Each]);
    Path.End();
  }
  return Path;
}

// Single-line strokes made into the outline a round pen of AWidth draws.
TPathRecording Thickened(const std::vector<TPolyline>& AStrokes, double AWidth) {
  return OutlinePath(OutlineOfStrokes(AStrokes, {AWidth, 0.005}));
}

TPolyline Circle(TPathPoint ACentre, double ARadius, int APoints) {
  TPolyline Ring;
  for (int Each = 0; Each < APoints; ++Each)
    Ring.push_back({ACentre.X + ARadius * std::cos(2 * Pi * Each / APoints),
                    ACentre.Y + ARadius * std::sin(2 * Pi * Each / APoints)});
  return Ring;
}

TPolyline Closed(TPolyline APoints) {
  APoints.push_back(APoints.front());
  return APoints;
}

TPolyline Reversed(TPolyline APoints) {
  std::reverse(APoints.begin(), APoints.end());
  return APoints;
}

// What the tracer makes of APath once the curve fitter has made lines and
// arcs of its curves, each stroke as the points it passes through.
struct TTraced {
  std::vector<TPolyline> Strokes;
  std::vector<bool> Closed;
  std::string Problem;
  bool Ok = false;
};

TTraced Trace(const TPathRecording& APath, double ATolerance = Tolerance) {
  TTraced Result;
  std::vector<TAxisStroke> Strokes;
  Result.Ok = CenterlineStrokes(APath, {ATolerance}, Strokes, Result.Problem);
  for (const TAxisStroke& Stroke : Strokes) Result.Closed.push_back(Stroke.Closed);
  Result.Strokes = TestSupport::FittedPolylines(Strokes, ATolerance);
  return Result;
}

std::string Described(const TTraced& ATraced) {
  std::ostringstream Text;
  for (const TPolyline& Stroke : ATraced.Strokes) {
    Text << "[";
    for (const TPathPoint& Point : Stroke) Text << " (" << Point.X << ", " << Point.Y << ")";
    Text << " ]\n";
  }
  return Text.str();
}

// A fixture whose axis is known: the outline, the strokes it must give
// back (as many, each point of one within the distance of the other's).
struct TAxisCase {
  const char* Name;
  TPathRecording Outline;
  std::vector<TPolyline> Axis;
  double Within;
  std::size_t Closed = 0;
};

class CenterlineAxis : public testing::TestWithParam<TAxisCase> {};

TEST_P(CenterlineAxis, GivesTheKnownAxisAsFewStrokes) {
  const TAxisCase& Case = GetParam();
  const TTraced Traced = Trace(Case.Outline);
  ASSERT_TRUE(Traced.Ok) << Traced.Problem;
  ASSERT_EQ(Traced.Strokes.size(), Case.Axis.size()) << Described(Traced);
  EXPECT_LE(Farthest(Traced.Strokes, Case.Axis), Case.Within) << Described(Traced);
  EXPECT_LE(Farthest(Case.Axis, Traced.Strokes), Case.Within) << Described(Traced);
  EXPECT_EQ(static_cast<std::size_t>(std::count(Traced.Closed.begin(), Traced.Closed.end(), true)), Case.Closed);
}

const double W = 4;
INSTANTIATE_TEST_SUITE_P(
    Fixtures, CenterlineAxis,
    testing::Values(
        // Round ends: the stroke ends at the centres of its caps.
        TAxisCase{"RoundBar", Thickened({{{0, 0}, {30, 0}}}, W), {{{0, 0}, {30, 0}}}, 0.3},
        // Flat ends: the axis forks into the corners; the stroke instead
        // reaches the middle of each end.
        TAxisCase{"FlatBar", OutlinePath({{{0, -2}, {30, -2}, {30, 2}, {0, 2}}}), {{{0, 0}, {30, 0}}}, 0.3},
        // A corner: one stroke round it.
        TAxisCase{"L", Thickened({{{0, 30}, {0, 0}, {20, 0}}}, W), {{{0, 30}, {0, 0}, {20, 0}}}, W / 4},
        // A bar and a stem.
        TAxisCase{"T", Thickened({{{-15, 30}, {15, 30}}, {{0, 30}, {0, 0}}}, W), {{{-15, 30}, {15, 30}}, {{0, 30}, {0, 0}}}, W / 4},
        // Two strokes crossing at a slant: each goes straight through.
        TAxisCase{"X", Thickened({{{0, 0}, {24, 30}}, {{24, 0}, {0, 30}}}, W), {{{0, 0}, {24, 30}}, {{24, 0}, {0, 30}}}, W / 4},
        // A ring: one closed stroke.
        TAxisCase{"Ring", OutlinePath({Circle({0, 0}, 12, 96), Reversed(Circle({0, 0}, 8, 96))}), {Closed(Circle({0, 0}, 10, 96))}, 0.2, 1},
        // A dot: its centre.
        TAxisCase{"Dot", OutlinePath({Circle({5, 7}, 3, 64)}), {{{5, 7}}}, 0.3},
        // A square with a square hole: the closed stroke half way between
        // (the axis cuts each corner, bending round the hole's corner).
        TAxisCase{"Hole",
                  OutlinePath({{{0, 0}, {24, 0}, {24, 24}, {0, 24}}, {{4, 4}, {4, 20}, {20, 20}, {20, 4}}}),
                  {{{2, 2}, {22, 2}, {22, 22}, {2, 22}, {2, 2}}},
                  0.6,
                  1}),
    [](const testing::TestParamInfo<TAxisCase>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
}  // namespace ShxFont
