#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ExplodingFont.h"
#include "tests/support/GlyphPointPrinting.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

using TGlyph = std::vector<std::uint8_t>;
constexpr double Near = 1e-9;
constexpr double OnArc = 0.03;  // polylines stay this close to their arcs


// A font loaded from a built file, so subshapes and the font kind are real.
class TTestFont {
public:
  explicit TTestFont(std::vector<TShxRecord> AShapes, bool AUniFont = false) {
    AShapes.insert(AShapes.begin(), TShxRecord{0, "TEST", {10, 2, 0, 0, 0}});
    LoadFromFile(FFont, FDir.Write("test.shx", AUniFont ? BuildUniFont(AShapes) : BuildShpFont(AShapes)));
  }
  const TShxFont& Font() const { return FFont; }
  TGlyphDrawing Draw(std::uint16_t ANumber) const {
    const TGlyphDrawer Drawer(FFont);
    return Drawer.Draw(Drawer.Lookup().FirstIndexOf(ANumber));
  }

private:
  TTempDir FDir;
  TShxFont FFont;
};

TGlyphDrawing DrawOne(TGlyph AGlyph) { return TTestFont({{1, "", std::move(AGlyph)}}).Draw(1); }

std::vector<std::vector<TGlyphPoint>> StrokesOf(const TGlyphDrawing& ADrawing) {
  std::vector<std::vector<TGlyphPoint>> Strokes;
  for (const auto& Stroke : ADrawing.Strokes)
    Strokes.emplace_back(ADrawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First),
                         ADrawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First + Stroke.Count));
  return Strokes;
}

void ExpectPoint(TGlyphPoint AActual, double AX, double AY, double ATolerance = Near) {
  EXPECT_NEAR(AActual.X, AX, ATolerance);
  EXPECT_NEAR(AActual.Y, AY, ATolerance);
}

// Every point of the drawing lies on the circle about ACentre with that radius.
void ExpectOnCircle(const TGlyphDrawing& ADrawing, TGlyphPoint ACentre, double ARadius) {
  for (const auto& Point : ADrawing.Points)
    EXPECT_NEAR(std::hypot(Point.X - ACentre.X, Point.Y - ACentre.Y), ARadius, Near) << Point.X << "," << Point.Y;
}

TEST(GlyphDrawing, VectorsInEveryDirection) {
  const double X[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
  const double Y[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};
  for (int Direction = 0; Direction < 16; ++Direction) {
    const TGlyphDrawing Drawing = DrawOne({static_cast<std::uint8_t>(0x20 | Direction), 0});
    ASSERT_EQ(StrokesOf(Drawing), (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {2 * X[Direction], 2 * Y[Direction]}}}))
        << "direction " << Direction;
    EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{2 * X[Direction], 2 * Y[Direction]}));
    EXPECT_EQ(Drawing.Fault, "");
  }
  // Length 15 in direction 0.
  EXPECT_EQ(DrawOne({0xF0}).EndPoint, (TGlyphPoint{15, 0}));
}

TEST(GlyphDrawing, ScaleCodesMultiplyAndDivide) {
  const TGlyphDrawing Drawing = DrawOne({4, 3, 0x10, 3, 2, 0x14, 3, 3, 0x18, 0});
  // 3 right, then 1.5 up, then 0.5 left.
  EXPECT_EQ(StrokesOf(Drawing), (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {3, 0}, {3, 1.5}, {2.5, 1.5}}}));
}

TEST(GlyphDrawing, PenUpMovesAreNotDrawn) {
  const TGlyphDrawing Drawing = DrawOne({2, 0x10, 1, 0x10, 2, 0x14, 1, 0x18, 0});
  EXPECT_EQ(StrokesOf(Drawing), (std::vector<std::vector<TGlyphPoint>>{{{1, 0}, {2, 0}}, {{2, 1}, {1, 1}}}));
  ExpectPoint(Drawing.Min, 1, 0);
  ExpectPoint(Drawing.Max, 2, 1);
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{1, 1}));
}

TEST(GlyphDrawing, PushAndPop) {
  const TGlyphDrawing Drawing = DrawOne({5, 0x10, 5, 0x14, 6, 0x1C, 6, 0x20, 0});
  EXPECT_EQ(StrokesOf(Drawing),
            (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {1, 0}, {1, 1}}, {{1, 0}, {1, -1}}, {{0, 0}, {2, 0}}}));
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{2, 0}));
}

TEST(GlyphDrawing, SubshapeRunsWithTheCallersState) {
  // Shape 2 doubles the scale, moves up, calls shape 1 (a move right that
  // lifts the pen) and then moves right once more with the pen still up.
  const TTestFont Font({{1, "", {0x10, 2, 0}}, {2, "", {4, 2, 0x14, 7, 1, 0x10, 0}}});
  const TGlyphDrawing Drawing = Font.Draw(2);
  EXPECT_EQ(StrokesOf(Drawing), (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {0, 2}, {2, 2}}}));
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{4, 2}));

  // In a unifont the subshape number takes two bytes; the first shape of a number counts.
  const TTestFont Uni({{0x4E00, "", {0x10, 0}}, {0x4E00, "", {0x14, 0}}, {65, "", {7, 0x4E, 0x00, 0x14, 0}}}, true);
  EXPECT_EQ(StrokesOf(Uni.Draw(65)), (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {1, 0}, {1, 1}}}));
}

TEST(GlyphDrawing, DisplacementsOfCodesEightAndNine) {
  const TGlyphDrawing Drawing = DrawOne({8, 3, 0xFE, 9, 1, 1, 0xFF, 0, 0, 0, 0x10, 0});
  EXPECT_EQ(StrokesOf(Drawing), (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {3, -2}, {4, -1}, {3, -1}, {4, -1}}}));
}

TEST(GlyphDrawing, OctantArcs) {
  // Radius 2, counter-clockwise from octant 0 over one octant.
  const TGlyphDrawing Eighth = DrawOne({10, 2, 0x01, 0});
  ExpectOnCircle(Eighth, {-2, 0}, 2);
  ExpectPoint(Eighth.EndPoint, -2 + std::sqrt(2.0), std::sqrt(2.0));
  EXPECT_GE(Eighth.Points.size(), 9u);  // a segment every 5 degrees at most

  // A full circle (count 0) comes back to its start.
  const TGlyphDrawing Circle = DrawOne({10, 1, 0x00, 0});
  ExpectOnCircle(Circle, {-1, 0}, 1);
  ExpectPoint(Circle.EndPoint, 0, 0);
  ExpectPoint(Circle.Min, -2, -1, 1e-3);
  ExpectPoint(Circle.Max, 0, 1, 1e-3);

  // Clockwise from octant 2 (the top) over four octants: down the right side... of a circle centred below.
  const TGlyphDrawing Clockwise = DrawOne({10, 3, 0xA4, 0});
  ExpectOnCircle(Clockwise, {0, -3}, 3);
  ExpectPoint(Clockwise.EndPoint, 0, -6);
  EXPECT_NEAR(Clockwise.Max.X, 3, 1e-3);
  EXPECT_NEAR(Clockwise.Min.X, 0, Near);
}

TEST(GlyphDrawing, FractionalArcs) {
  // Offsets 0: a quarter circle of radius 10 from octant 0 over two octants.
  const TGlyphDrawing Quarter = DrawOne({11, 0, 0, 0, 10, 0x02, 0});
  ExpectOnCircle(Quarter, {-10, 0}, 10);
  ExpectPoint(Quarter.EndPoint, -10, 10);

  // Start 22.5 degrees in, end 22.5 degrees into the second octant: 45 degrees in all.
  const TGlyphDrawing Part = DrawOne({11, 128, 128, 1, 0, 0x02, 0});
  const double Start = std::numbers::pi / 8;
  const double End = 3 * std::numbers::pi / 8;
  const TGlyphPoint Centre{-256 * std::cos(Start), -256 * std::sin(Start)};
  ExpectOnCircle(Part, Centre, 256);
  ExpectPoint(Part.EndPoint, Centre.X + 256 * std::cos(End), Centre.Y + 256 * std::sin(End), 1e-6);
  // A large radius gets finer segments than 5 degrees.
  EXPECT_GT(Part.Points.size(), 10u);
}

TEST(GlyphDrawing, BulgeArcs) {
  // +127: a counter-clockwise half circle from (0,0) to (10,0), below the chord.
  const TGlyphDrawing Positive = DrawOne({12, 10, 0, 127, 0});
  ExpectOnCircle(Positive, {5, 0}, 5);
  ExpectPoint(Positive.EndPoint, 10, 0);
  EXPECT_NEAR(Positive.Min.Y, -5, 1e-3);
  EXPECT_NEAR(Positive.Max.Y, 0, Near);

  const TGlyphDrawing Negative = DrawOne({12, 10, 0, 0x81, 0});
  ExpectOnCircle(Negative, {5, 0}, 5);
  EXPECT_NEAR(Negative.Max.Y, 5, 1e-3);

  // A smaller bulge rises |b| / 127 of half the chord.
  const TGlyphDrawing Low = DrawOne({12, 10, 0, 0xC1, 0});  // -63
  EXPECT_NEAR(Low.Max.Y, 63.0 / 127 * 5, OnArc);
  ExpectPoint(Low.EndPoint, 10, 0);

  const TGlyphDrawing Straight = DrawOne({12, 10, 0, 0, 0});
  EXPECT_EQ(StrokesOf(Straight), (std::vector<std::vector<TGlyphPoint>>{{{0, 0}, {10, 0}}}));

  // Code 13: a half circle, then a straight triple, up to (0,0).
  const TGlyphDrawing List = DrawOne({13, 10, 0, 127, 0, 10, 0, 0, 0, 0x10, 0});
  ExpectPoint(List.EndPoint, 11, 10);
  EXPECT_NEAR(List.Min.Y, -5, 1e-3);
}

TEST(GlyphDrawing, APenPutDownAndLiftedWithoutAMoveIsADot) {
  const struct {
    const char* Name;
    TGlyph Glyph;
    std::vector<std::vector<TGlyphPoint>> Strokes;
  } Cases[] = {
      {"down and up", {2, 8, 3, 4, 1, 2, 0}, {{{3, 4}}}},
      // The encoder's dot at the origin: the pen is down already, and put down again.
      {"at the start", {1, 2, 0x10, 0}, {{{0, 0}}}},
      {"at the end of the shape", {2, 0x20, 1, 0}, {{{2, 0}}}},
      {"before a pop", {2, 5, 0x10, 1, 6, 0x10, 0}, {{{1, 0}}, {{0, 0}, {1, 0}}}},
      {"two dots", {2, 0x10, 1, 2, 0x10, 1, 2, 0}, {{{1, 0}}, {{2, 0}}}},
      // A pen put down that moves on draws a line from there, no dot besides.
      {"a line", {2, 0x10, 1, 0x10, 2, 0}, {{{1, 0}, {2, 0}}}},
      {"down again in a line", {0x10, 1, 0x10, 2, 0}, {{{0, 0}, {1, 0}, {2, 0}}}},
      // Without the pen put down nothing is drawn where it stands.
      {"no pen down", {2, 0x10, 2, 0}, {}},
      {"only the start", {2, 0}, {}},
  };
  for (const auto& Case : Cases) {
    const TGlyphDrawing Drawing = DrawOne(Case.Glyph);
    EXPECT_EQ(Drawing.Fault, "") << Case.Name;
    EXPECT_EQ(StrokesOf(Drawing), Case.Strokes) << Case.Name;
    EXPECT_EQ(Drawing.HasBounds, !Case.Strokes.empty()) << Case.Name;
  }
}

// Every shape the format allows draws: a shape's arcs cost work by their
// items, not by the points they become, however large they are.
TEST(GlyphDrawing, AShapeOfAHundredLargeArcsDraws) {
  TGlyph Circles;  // code 10 full circles, radius 156 to 255
  TGlyph Bulges = {13};  // 600 code 13 half circles of the longest chord, up and down: 1,803 bytes
  for (int Radius = 156; Radius <= 255; ++Radius) Circles.insert(Circles.end(), {10, static_cast<std::uint8_t>(Radius), 0});
  for (int Arc = 0; Arc < 600; ++Arc) Bulges.insert(Bulges.end(), {0, static_cast<std::uint8_t>(Arc % 2 == 0 ? 127 : 0x81), 127});
  Bulges.insert(Bulges.end(), {0, 0});
  for (TGlyph* Glyph : {&Circles, &Bulges}) {
    Glyph->push_back(0);
    const TGlyphDrawing Drawing = DrawOne(*Glyph);
    EXPECT_EQ(Drawing.Fault, "") << Glyph->size();
    ASSERT_EQ(Drawing.Strokes.size(), 1u);
    EXPECT_LT(Drawing.Work, MaxGlyphWork / 3);
    // Each arc still within the tolerance of its circle: the largest full
    // circle's points lie on it.
    EXPECT_GT(Drawing.Points.size(), 100u * 36);
  }
  const TGlyphDrawing Drawing = DrawOne(Circles);
  EXPECT_EQ(Circles.size(), 301u);
  ExpectPoint(Drawing.EndPoint, 0, 0, 1e-6);
  EXPECT_NEAR(Drawing.Min.X, -510, 0.03);
  EXPECT_NEAR(Drawing.Max.Y, 255, 0.03);
}

// An arc's work is bounded however many points it becomes, so subshapes
// that call each other to draw arcs stop in time with a bounded drawing.
TEST(GlyphDrawing, SubshapesCallingArcsStopWithPointsBoundedByTheWork) {
  std::vector<TShxRecord> Shapes;
  for (std::uint8_t Number = 1; Number <= 5; ++Number) {
    TGlyph Glyph;
    for (int Call = 0; Call < 100; ++Call) Glyph.insert(Glyph.end(), {7, static_cast<std::uint8_t>(Number + 1)});
    Shapes.push_back({Number, "", Glyph});
  }
  Shapes.push_back({6, "", {10, 255, 0, 0}});
  const TGlyphDrawing Drawing = TTestFont(Shapes).Draw(1);
  EXPECT_EQ(Drawing.Fault, "Shape 1 is too complex to draw");
  EXPECT_LE(Drawing.Work, MaxGlyphWork);
  EXPECT_GT(Drawing.Points.size(), MaxGlyphWork);
  EXPECT_LE(Drawing.Points.size(), MaxGlyphWork / ArcWork * 2 * MaxArcSegments);
}

TEST(GlyphDrawing, CodeFourteenSkipsTheNextCommandWhole) {
  EXPECT_EQ(DrawOne({14, 8, 5, 5, 0x10, 0}).EndPoint, (TGlyphPoint{1, 0}));
  EXPECT_EQ(DrawOne({14, 9, 1, 1, 2, 2, 0, 0, 0x10, 0}).EndPoint, (TGlyphPoint{1, 0}));
  EXPECT_EQ(DrawOne({14, 13, 1, 1, 9, 0, 0, 0x10, 0}).EndPoint, (TGlyphPoint{1, 0}));
  EXPECT_EQ(DrawOne({14, 14, 0x10, 0x14, 0}).EndPoint, (TGlyphPoint{1, 1}));
  EXPECT_EQ(DrawOne({14, 0x10, 15, 0x14, 0}).EndPoint, (TGlyphPoint{0, 1}));
}

TEST(GlyphDrawing, EmptyShapeDrawsNothing) {
  const TGlyphDrawing Drawing = DrawOne({});
  EXPECT_TRUE(Drawing.Strokes.empty());
  EXPECT_FALSE(Drawing.HasBounds);
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{0, 0}));
  EXPECT_EQ(Drawing.Fault, "");
  EXPECT_EQ(TGlyphDrawer(TTestFont({}).Font()).Draw(5).Fault, "");
}

TEST(GlyphDrawing, FaultsStopTheDrawingAndKeepWhatWasDrawn) {
  const struct {
    TGlyph Glyph;
    std::string Fault;
    std::size_t DrawnPoints;
  } Cases[] = {
      {{0x10, 5, 5, 5, 5, 5, 0x10, 0}, "Position stack overflow in shape 1", 2},
      {{0x10, 6, 0x10, 0}, "Position stack underflow in shape 1", 2},
      {{0x10, 7, 9, 0}, "Subshape 9 not found in shape 1", 2},
      {{0x10, 7, 1, 0}, "Subshapes nested too deep in shape 1", 18},
      {{0x10, 8, 1}, "Definition of shape 1 ends inside a command", 2},
      {{0x10, 9, 1, 1, 2, 2}, "Definition of shape 1 ends inside a command", 2},
      {{0x10, 13, 1, 1, 9, 0}, "Definition of shape 1 ends inside a command", 2},
      {{0x10, 11, 1, 2, 3}, "Definition of shape 1 ends inside a command", 2},
      {{0x10, 14, 8, 1}, "Definition of shape 1 ends inside a command", 2},
      {{0x10, 3, 0, 0x10}, "Division by zero in shape 1", 2},
  };
  for (const auto& Case : Cases) {
    const TGlyphDrawing Drawing = DrawOne(Case.Glyph);
    EXPECT_EQ(Drawing.Fault, Case.Fault);
    EXPECT_EQ(Drawing.Points.size(), Case.DrawnPoints) << Case.Fault;
  }
  // A fault inside a subshape names that shape.
  EXPECT_EQ(TTestFont({{1, "", {6}}, {2, "", {0x10, 7, 1, 0x10}}}).Draw(2).Fault, "Position stack underflow in shape 1");
}

// Scales grow without bound through code 4: a shape that reaches sizes no
// one can look at, or infinity, is refused, and nothing drawn is infinite or NaN.
TEST(GlyphDrawing, ShapeTooLargeToDrawIsRefused) {
  const auto Grown = [](int ATimes, TGlyph ATail) {
    TGlyph Glyph = {0x10};
    for (int Time = 0; Time < ATimes; ++Time) Glyph.insert(Glyph.end(), {4, 255});
    Glyph.insert(Glyph.end(), ATail.begin(), ATail.end());
    return Glyph;
  };
  const TGlyph Cases[] = {
      Grown(140, {10, 1, 0x01, 0}),                // infinite radius
      Grown(40, {10, 1, 0x01, 0}),                 // finite, but far too large
      Grown(140, {0x10, 0}),                       // infinite vector: inf and 0 * inf
      Grown(40, {11, 1, 2, 255, 255, 0x13, 0}),    // fractional arc
      Grown(140, {2, 12, 1, 1, 100, 0}),           // bulge arc with the pen up
  };
  for (const auto& Glyph : Cases) {
    const TGlyphDrawing Drawing = DrawOne(Glyph);
    EXPECT_EQ(Drawing.Fault, "Shape 1 is too large to draw");
    for (const auto& Point : Drawing.Points) EXPECT_TRUE(std::isfinite(Point.X) && std::isfinite(Point.Y));
    EXPECT_TRUE(std::isfinite(Drawing.EndPoint.X) && std::isfinite(Drawing.EndPoint.Y));
    EXPECT_EQ(Drawing.Points.size(), 2u);  // the first vector stays
  }
}

TEST(GlyphDrawing, SubshapesCallingEachOtherWithoutEndStopInTime) {
  // Each of shapes 1 to 5 calls the next one 100 times: 10^10 moves in all.
  std::vector<TShxRecord> Shapes;
  for (std::uint8_t Number = 1; Number <= 5; ++Number) {
    TGlyph Glyph;
    for (int Call = 0; Call < 100; ++Call) Glyph.insert(Glyph.end(), {7, static_cast<std::uint8_t>(Number + 1)});
    Shapes.push_back({Number, "", Glyph});
  }
  Shapes.push_back({6, "", {0x10, 0}});
  const TGlyphDrawing Drawing = TTestFont(Shapes).Draw(1);
  EXPECT_EQ(Drawing.Fault, "Shape 1 is too complex to draw");
  EXPECT_FALSE(Drawing.Points.empty());
}

TEST(GlyphDrawing, TheExplodingFontIsDrawnUnderTheCapNamingTheShapeAskedFor) {
  TShxFont Font;
  TestSupport::LoadExplodingFont(Font);
  ASSERT_EQ(Font.Count(), TestSupport::ExplodingShapeCount);
  const TGlyphDrawer Drawer(Font);
  // Given the work, shape 13 makes its million points: the font does explode.
  const TShxShape& Top = *Drawer.Lookup().FirstShapeOf(TestSupport::ExplodingTopShape);
  const TGlyphDrawing Whole = Drawer.Draw(Top, 4 * TestSupport::ExplodingPoints);
  EXPECT_EQ(Whole.Fault, "");
  EXPECT_EQ(Whole.Points.size(), TestSupport::ExplodingPoints + 1);
  // The base and the first doublings are small enough to draw whole.
  for (const std::uint16_t Number : {1, 2, 3}) EXPECT_EQ(Drawer.Draw(*Drawer.Lookup().FirstShapeOf(Number)).Fault, "") << Number;
  for (const std::uint16_t Number : {13, 14, 0x41, 0x8000, 65534}) {
    const TGlyphDrawing Drawing = Drawer.Draw(*Drawer.Lookup().FirstShapeOf(Number));
    EXPECT_EQ(Drawing.Fault, "Shape " + std::to_string(Number) + " is too complex to draw");
    EXPECT_LE(Drawing.Work, MaxGlyphWork) << Number;
    EXPECT_LE(Drawing.Points.size(), MaxGlyphWork) << Number;
    EXPECT_FALSE(Drawing.Points.empty()) << Number;  // what was drawn is kept
  }
}

TEST(GlyphDrawing, RealFontsDrawEveryShapeWithoutFault) {
  const auto Dir = SharedFontsDir();
  if (Dir.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  for (const char* Name : {"iso3098.shx", "kst32b.shx"}) {
    TShxFont Font;
    ASSERT_TRUE(LoadFromFile(Font, (Dir / Name).string()));
    const TGlyphDrawer Drawer(Font);
    std::size_t Drawn = 0;
    for (int Index = 0; Index < Font.Count(); ++Index) {
      const TGlyphDrawing Drawing = Drawer.Draw(Index);
      ASSERT_EQ(Drawing.Fault, "") << Name << " shape " << Font[Index].Number();
      Drawn += Drawing.HasBounds;
    }
    EXPECT_GT(Drawn, static_cast<std::size_t>(Font.Count()) * 9 / 10) << Name;
  }
}

}  // namespace
