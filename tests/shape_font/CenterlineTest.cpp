#include "shape_font/centerline/Centerline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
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
        // Ends cut at a slant (a stroke at 56 degrees cut level, as the
        // arms of an "x" or a grave accent are): the axis runs on into the
        // sharp corners; the stroke instead reaches the middle of each cut.
        TAxisCase{"SlantedEnds", OutlinePath({{{0, 0}, {4, 0}, {24, 30}, {20, 30}}}), {{{2, 0}, {22, 30}}}, 0.3},
        // A corner: one stroke round it.
        TAxisCase{"L", Thickened({{{0, 30}, {0, 0}, {20, 0}}}, W), {{{0, 30}, {0, 0}, {20, 0}}}, W / 4},
        // A sharp bend with a mitred corner (arms 45 degrees apart, as a
        // bowl turns into the bar of an "e"): the axis runs on into the
        // corner, but the pen turns where the arms' middles meet.
        TAxisCase{"SharpBend",
                  OutlinePath({{{-4.83, -2}, {30, -2}, {30, 2}, {4.83, 2}, {22.63, 19.80}, {19.80, 22.63}}}),
                  {{{30, 0}, {0, 0}, {21.21, 21.21}}},
                  W / 4},
        // A bar and a stem.
        TAxisCase{"T", Thickened({{{-15, 30}, {15, 30}}, {{0, 30}, {0, 0}}}, W), {{{-15, 30}, {15, 30}}, {{0, 30}, {0, 0}}}, W / 4},
        // A stroke bending into a stem where another leaves it (the middle
        // stem of an "m" and its arches), its part over the junction long
        // and straight: it crosses the junction where the stroke crosses
        // the junction's circle, not cutting across from the far end.
        TAxisCase{"BendAtJunction",
                  Thickened({{{12, 14}, {14, 13}, {15, 10}, {15, 0}}, {{15, 10}, {18, 13}, {20, 14}}}, 1.5),
                  {{{12, 14}, {14, 13}, {15, 10}, {15, 0}}, {{15, 10}, {18, 13}, {20, 14}}},
                  1.5 / 4},
        // Two strokes crossing at a slant: each goes straight through.
        TAxisCase{"X", Thickened({{{0, 0}, {24, 30}}, {{24, 0}, {0, 30}}}, W), {{{0, 0}, {24, 30}}, {{24, 0}, {0, 30}}}, W / 4},
        // A ring: one closed stroke.
        TAxisCase{"Ring", OutlinePath({Circle({0, 0}, 12, 96), Reversed(Circle({0, 0}, 8, 96))}), {Closed(Circle({0, 0}, 10, 96))}, 0.2, 1},
        // Contours that meet (an accent touching its letter, here a square
        // on a bar, sharing part of its side) are traced apart.
        TAxisCase{"Touching",
                  OutlinePath({{{0, -2}, {30, -2}, {30, 2}, {0, 2}}, {{10, 2}, {14, 2}, {14, 6}, {10, 6}}}),
                  {{{0, 0}, {30, 0}}, {{12, 4}}},
                  0.3},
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

// Arms leaving a stem where one leaves the other next to it (a "k"): the
// junctions are merged and meet at their middle, off the stem, and the
// stem still goes straight through as one stroke, the arms as another.
TEST(CenterlineJunction, StemGoesStraightPastArmsMeetingBesideIt) {
  const TPolyline Stem{{0, 0}, {0, 40}};
  const TTraced Traced = Trace(Thickened({Stem, {{0, 16}, {16, 30}}, {{4, 19.5}, {18, 0}}}, W));
  ASSERT_TRUE(Traced.Ok) << Traced.Problem;
  ASSERT_EQ(Traced.Strokes.size(), 2u) << Described(Traced);
  const auto Straight = std::find_if(Traced.Strokes.begin(), Traced.Strokes.end(),
                                     [&](const TPolyline& AStroke) { return Farthest({AStroke}, {Stem}) <= W / 4; });
  ASSERT_NE(Straight, Traced.Strokes.end()) << Described(Traced);
  EXPECT_LE(Farthest({Stem}, {*Straight}), W / 4) << Described(Traced);
}

// Hershey glyphs (rowmans B, K, e, A: bowls on a stem, arms meeting a
// stem, a curve closing on a bar, an apex and a crossbar) thickened into
// outlines with round caps and joins come back within half the pen width
// both ways, in no more strokes than they were drawn with and about as
// long.
TEST(CenterlineHershey, ThickenedGlyphComesBackWithinHalfThePen) {
  const std::filesystem::path File = "/usr/share/hershey-fonts/rowmans.jhf";
  if (!std::filesystem::exists(File)) GTEST_SKIP() << "hershey-fonts-data is not installed";
  std::ifstream Stream(File);
  const std::string Text{std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
  TFormatDiagnostics Diagnostics(File.string());
  const TOutlineFont Font = ReadJhfText(Text, "rowmans", Diagnostics);
  for (const char32_t CodePoint : {U'B', U'K', U'e', U'A'}) {
    const auto Glyph = std::find_if(Font.Glyphs.begin(), Font.Glyphs.end(),
                                    [&](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint == CodePoint; });
    ASSERT_NE(Glyph, Font.Glyphs.end());
    std::vector<TPolyline> Original;
    for (const TOutlineStroke& Stroke : Glyph->Strokes) {
      TPolyline& Line = Original.emplace_back();
      for (const TOutlineVertex& Vertex : Stroke.Vertices) Line.push_back({Vertex.X, Vertex.Y});
    }
    const double Width = 2;
    const TTraced Traced = Trace(Thickened(Original, Width));
    ASSERT_TRUE(Traced.Ok) << Traced.Problem;
    EXPECT_LE(Farthest(Traced.Strokes, Original), Width / 2) << static_cast<char>(CodePoint) << "\n" << Described(Traced);
    EXPECT_LE(Farthest(Original, Traced.Strokes), Width / 2) << static_cast<char>(CodePoint) << "\n" << Described(Traced);
    EXPECT_LE(Traced.Strokes.size(), Original.size()) << static_cast<char>(CodePoint);
    EXPECT_NEAR(TestSupport::LengthOf(Traced.Strokes), TestSupport::LengthOf(Original), TestSupport::LengthOf(Original) * 0.1)
        << static_cast<char>(CodePoint);
  }
}

// Outlines the tracer cannot clean, or that hold no area: each gives its
// answer, a problem named or no strokes, and work and memory stay bounded
// (the million points are refused before any diagram is built).
struct TDegenerateCase {
  const char* Name;
  TPathRecording Outline;
  bool Ok;
  const char* Problem;  // a part of the message
};

TPathRecording ManyPoints(std::size_t ACount) {
  TPathRecording Path;
  Path.MoveTo({10, 0});
  for (std::size_t Each = 1; Each < ACount; ++Each) {
    const double Angle = 2 * Pi * static_cast<double>(Each) / static_cast<double>(ACount);
    Path.LineTo({10 * std::cos(Angle), 10 * std::sin(Angle)});
  }
  Path.End();
  return Path;
}

TPathRecording WithCurves(std::size_t ACount) {
  TPathRecording Path;
  Path.MoveTo({0, 0});
  for (std::size_t Each = 0; Each < ACount; ++Each) Path.CurveTo({1e3, 1e3}, {-1e3, 1e3}, {0, 0});
  Path.End();
  return Path;
}

class CenterlineDegenerate : public testing::TestWithParam<TDegenerateCase> {};

TEST_P(CenterlineDegenerate, AnswersWithinBounds) {
  const TDegenerateCase& Case = GetParam();
  const TTraced Traced = Trace(Case.Outline, 0.5);
  EXPECT_EQ(Traced.Ok, Case.Ok) << Traced.Problem;
  EXPECT_NE(Traced.Problem.find(Case.Problem), std::string::npos) << Traced.Problem;
  if (!Case.Ok) {
    EXPECT_TRUE(Traced.Strokes.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, CenterlineDegenerate,
    testing::Values(
        TDegenerateCase{"BowTie", OutlinePath({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}), false, "crosses"},
        // A ring that runs over itself, there and back along one side.
        TDegenerateCase{"OverItself", OutlinePath({{{0, 0}, {10, 0}, {10, 10}, {10, 0}, {20, 0}, {20, 10}, {0, 10}}}), false,
                        "touches"},
        // No area at all: a line drawn there and back, points on one line.
        TDegenerateCase{"ThereAndBack", OutlinePath({{{0, 0}, {10, 0}}}), true, ""},
        TDegenerateCase{"OnALine", OutlinePath({{{0, 0}, {5, 5}, {10, 10}}}), true, ""},
        TDegenerateCase{"AMillionPoints", ManyPoints(1'000'000), false, "more than 20000 points"},
        TDegenerateCase{"AMillionCurves", WithCurves(1'000'000), false, "more than 20000 points"},
        TDegenerateCase{"NotFinite", OutlinePath({{{0, 0}, {NAN, 0}, {10, 10}}}), false, "not a finite number"},
        TDegenerateCase{"FarOff", OutlinePath({{{0, 0}, {1e12, 0}, {1e12, 1e12}}}), false, "too far"}),
    [](const testing::TestParamInfo<TDegenerateCase>& AInfo) { return std::string(AInfo.param.Name); });

// The filled area is told by the non-zero rule: a square with a square
// inside it running the same way is filled whole (its axis the X of spurs
// into its corners, a dot at its centre); running the other way, the
// inner square is a hole, and the axis one closed stroke round it.
TEST(CenterlineFill, NonZeroRuleTellsTheFilledArea) {
  const TPolyline Square{{0, 0}, {24, 0}, {24, 24}, {0, 24}};
  const TPolyline Inside{{4, 4}, {20, 4}, {20, 20}, {4, 20}};
  const TTraced Filled = Trace(OutlinePath({Square, Inside}));
  ASSERT_TRUE(Filled.Ok) << Filled.Problem;
  ASSERT_EQ(Filled.Strokes.size(), 1u) << Described(Filled);
  EXPECT_LE(Farthest(Filled.Strokes, {{{12, 12}}}), 0.01) << Described(Filled);
  const TTraced Hole = Trace(OutlinePath({Square, Reversed(Inside)}));
  ASSERT_TRUE(Hole.Ok) << Hole.Problem;
  EXPECT_EQ(Hole.Closed, std::vector<bool>{true}) << Described(Hole);
}

// The strokes are ordered for short moves of the pen: three bars side by
// side, given in a muddled order, are drawn left to right, each from its
// end nearest the last.
TEST(CenterlineOrder, NearestEndNext) {
  const TTraced Traced = Trace(Thickened({{{20, 0}, {20, 20}}, {{0, 0}, {0, 20}}, {{10, 0}, {10, 20}}}, 2));
  ASSERT_EQ(Traced.Strokes.size(), 3u) << Described(Traced);
  for (std::size_t Each = 0; Each < 3; ++Each) EXPECT_NEAR(Traced.Strokes[Each].front().X, 10.0 * Each, 0.2);
  EXPECT_NEAR(Traced.Strokes[0].front().Y, 0, 0.2);
  EXPECT_NEAR(Traced.Strokes[1].front().Y, 20, 0.2);
  EXPECT_NEAR(Traced.Strokes[2].front().Y, 0, 0.2);
}

}  // namespace
}  // namespace ShxFont
