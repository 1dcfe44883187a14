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

#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/StrokeCollector.h"
#include "shape_font/jhf/JhfReader.h"
#include "shape_font/stroke/StrokeOutline.h"

namespace ShxFont {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Tolerance = 0.1;

using TPolyline = std::vector<TPathPoint>;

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
  TOutlineFont Font;
  std::vector<TOutlineStroke> Fitted;
  TStrokeCollector Collector(Font, Fitted);
  TCurveFitter Fitter(Collector, ATolerance);
  GiveStrokes(Strokes, ATolerance, Fitter);
  for (const TOutlineStroke& Stroke : Fitted) {
    TPolyline Points;
    for (const TOutlineVertex& Vertex : Stroke.Vertices) {
      const TPathPoint To{Vertex.X, Vertex.Y};
      if (!Points.empty())
        if (const std::optional<TBulgeArc> Arc = ArcOfBulge(Points.back(), To, Vertex.Bulge))
          for (int Each = 1; Each < 16; ++Each) Points.push_back(Arc->At(Each / 16.0));
      Points.push_back(To);
    }
    Result.Strokes.push_back(std::move(Points));
  }
  return Result;
}

double DistanceToSegment(TPathPoint APoint, TPathPoint AA, TPathPoint AB) {
  const double Dx = AB.X - AA.X, Dy = AB.Y - AA.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  const double T = Length2 > 0 ? std::clamp(((APoint.X - AA.X) * Dx + (APoint.Y - AA.Y) * Dy) / Length2, 0.0, 1.0) : 0.0;
  return std::hypot(APoint.X - (AA.X + T * Dx), APoint.Y - (AA.Y + T * Dy));
}

double DistanceToLines(TPathPoint APoint, const std::vector<TPolyline>& ALines) {
  double Nearest = INFINITY;
  for (const TPolyline& Line : ALines) {
    if (Line.size() == 1) Nearest = std::min(Nearest, std::hypot(APoint.X - Line[0].X, APoint.Y - Line[0].Y));
    for (std::size_t Each = 1; Each < Line.size(); ++Each)
      Nearest = std::min(Nearest, DistanceToSegment(APoint, Line[Each - 1], Line[Each]));
  }
  return Nearest;
}

// The farthest any point along AFrom lies from ATo.
double Farthest(const std::vector<TPolyline>& AFrom, const std::vector<TPolyline>& ATo) {
  double Far = 0;
  for (const TPolyline& Line : AFrom)
    for (std::size_t Each = 0; Each < Line.size(); ++Each) {
      Far = std::max(Far, DistanceToLines(Line[Each], ATo));
      if (Each == 0) continue;
      for (int Step = 1; Step < 8; ++Step) {
        const double T = Step / 8.0;
        Far = std::max(Far, DistanceToLines({Line[Each - 1].X + T * (Line[Each].X - Line[Each - 1].X),
                                             Line[Each - 1].Y + T * (Line[Each].Y - Line[Each - 1].Y)},
                                            ATo));
      }
    }
  return Far;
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
