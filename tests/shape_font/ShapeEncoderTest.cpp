/*
 * Checks how glyph outlines of lines and bulge arcs become shape definitions, and how whole fonts
 * are built from them. Small outlines are made by helpers, scaled and encoded, and the bytes are
 * compared with definitions worked out by hand. Where exact bytes would say too little, the font
 * is built and drawn back, and the drawn points are compared with the source strokes. The later
 * tests build fonts of many glyphs and check numbering, header values, warnings and agreement with
 * encoding each glyph alone. The expected bytes rest on vertices being rounded to a whole-number
 * grid after scaling and on the pen ending at the rounded advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/model/ShxFont.h"

using namespace ShxFont;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Fixes the scale and leaves the other options at their defaults. With a scale of 1 the grid is
// the source's own units, so expected bytes can be worked out from the vertices. Without a given
// scale the builder picks one itself, as the 21-unit H that comes out 32 high shows further down.
TShxBuildOptions ScaleOnly(double AScale) {
  TShxBuildOptions Options;
  Options.Scale = AScale;
  return Options;
}

// Each inner list is one stroke, whose vertices hold X, Y and an optional bulge for the segment
// that arrives at them. The code point is 'A' throughout, so tests that look the glyph up in a
// built font ask for 'A', and a font of several glyphs must set its own.
TOutlineGlyph Glyph(std::vector<std::vector<TOutlineVertex>> AStrokes, double AAdvance) {
  TOutlineGlyph Result;
  Result.CodePoint = 'A';
  for (auto& Stroke : AStrokes) Result.Strokes.push_back({{Stroke.begin(), Stroke.end()}});
  Result.Advance = AAdvance;
  return Result;
}

// AIncludes holds the shape numbers to write for the glyph's includes, apart from the code points
// in the glyph itself.
TBytes Encode(const TOutlineGlyph& AGlyph, double AScale = 1, std::vector<std::uint16_t> AIncludes = {},
              bool AUniFont = true) {
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so needs a void
  // function. After a failure the bytes still go back to the caller for comparison.
  const TEncodedShape Shape = EncodeShape(AGlyph, AScale, AIncludes, AUniFont);
  EXPECT_FALSE(Shape.TooLong);
  return Shape.Bytes;
}

// Expected is the whole definition, with the pen codes, the final move to the advance and the
// closing 0.
struct TByteCase {
  const char* What;
  TOutlineGlyph Glyph;
  TBytes Expected;
};

// A vector byte holds its length in the high four bits and its direction in the low four: (-2,1)
// is 0x27, length 2 in direction 7. Moves of 0 write nothing, but the pen-up before the end stays,
// as in the half circle's "2, 0". The move (300,1) passes the signed byte's 127, so it becomes
// three parts of 100, with y rounded to 0, 1, 1. The bulge 2.414 is an arc of 270 degrees, whose
// middle (12.07,5) rounds to (12,5). Each half then has the bulge byte 86, where an unrounded half
// would give 84.9.
TEST(ShapeEncoder, WritesEachMoveInItsShortestExactForm) {
  const TByteCase Cases[] = {
      {"a vector where a move is one of the sixteen directions", Glyph({{{0, 0}, {3, 0}, {3, 3}, {1, 4}}}, 5),
       {1, 0x30, 0x34, 0x27, 2, 0x4E, 0}},
      {"a displacement where no vector is exact", Glyph({{{0, 0}, {3, 1}}}, 0), {1, 8, 3, 1, 2, 8, 0xFD, 0xFF, 0}},
      {"a list of displacements for several in a row", Glyph({{{0, 0}, {3, 1}, {4, 4}}}, 4),
       {1, 9, 3, 1, 1, 3, 0, 0, 2, 0x4C, 0}},
      {"a long move split into equal parts within reach", Glyph({{{0, 0}, {300, 1}}}, 300),
       {1, 9, 100, 0, 100, 1, 100, 0, 0, 0, 2, 0x1C, 0}},
      {"a pen-up move to a stroke away from the pen", Glyph({{{2, 0}, {2, 2}}}, 2), {2, 0x20, 1, 0x24, 2, 0x2C, 0}},
      {"two strokes that meet stay two: the pen lifts between them",
       Glyph({{{0, 0}, {2, 0}}, {{2, 0}, {2, 2}}}, 2), {1, 0x20, 2, 1, 0x24, 2, 0x2C, 0}},
      {"a half circle as one bulge arc with its bulge times 127", Glyph({{{0, 0}, {10, 0, 1}}}, 10),
       {1, 12, 10, 0, 127, 2, 0}},
      {"a clockwise quarter circle", Glyph({{{0, 0}, {10, 10, -std::tan(std::numbers::pi / 8)}}}, 10),
       {1, 12, 10, 10, static_cast<std::uint8_t>(-53), 2, 0xAC, 0}},
      {"an arc of more than a half circle split in two",
       Glyph({{{0, 0}, {0, 10, std::tan(3 * std::numbers::pi / 8)}}}, 0),
       {1, 13, 12, 5, 86, 0xF4, 5, 86, 0, 0, 2, 0xAC, 0}},
  };
  for (const TByteCase& Case : Cases) EXPECT_EQ(Encode(Case.Glyph), Case.Expected) << Case.What;
}

// The pop (6) brings the pen back to where the push (5) saved it, the origin, so the accent's
// first move is the full (2,10). The shape number 0x41 takes two bytes in a unifont and one in a
// shape font.
TEST(ShapeEncoder, IncludesAreSubshapesBetweenPushAndPop) {
  TOutlineGlyph Accented = Glyph({{{2, 10}, {3, 11}}}, 6);
  Accented.Includes = {'A'};
  EXPECT_EQ(Encode(Accented, 1, {0x41}, true), (TBytes{5, 7, 0x00, 0x41, 6, 2, 8, 2, 10, 1, 0x12, 2, 8, 3, 0xF5, 0}));
  EXPECT_EQ(Encode(Accented, 1, {0x41}, false), (TBytes{5, 7, 0x41, 6, 2, 8, 2, 10, 1, 0x12, 2, 8, 3, 0xF5, 0}));
}

// The ten steps leave four vectors of one unit, since vertices that round to the same point add no
// byte. The advance of 4.4 rounds to 4 as well, where the pen already is, so nothing follows the
// pen-up but the end.
TEST(ShapeEncoder, RoundsEveryVertexOnceSoErrorsDoNotAddUp) {
  // Ten moves of 0.4 each: rounded one by one they would vanish.
  std::vector<TOutlineVertex> Stroke;
  for (int Step = 0; Step <= 10; ++Step) Stroke.push_back({0.4 * Step, 0});
  const TBytes Bytes = Encode(Glyph({Stroke}, 4.4));
  // x: 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4 on the grid.
  EXPECT_EQ(Bytes, (TBytes{1, 0x10, 0x10, 0x10, 0x10, 2, 0}));
  TShxFont Font;
  TOutlineFont Source;
  Source.Glyphs.push_back(Glyph({Stroke}, 4.4));
  TFormatDiagnostics Diagnostics("test");
  ASSERT_TRUE(BuildShxFont(Source, ScaleOnly(1), Diagnostics, Font));
  const TGlyphDrawing Drawing = TGlyphDrawer(Font).Draw(0);
  ASSERT_TRUE(Drawing.HasBounds);
  EXPECT_EQ(Drawing.Max.X, 4);
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{4, 0}));
}

TEST(ShapeEncoder, StopsAtTheByteLimit) {
  std::vector<TOutlineVertex> Zigzag;
  for (int Step = 0; Step < 2000; ++Step) Zigzag.push_back({Step * 3.0, Step % 2 * 1.0});
  const TEncodedShape Shape = EncodeShape(Glyph({Zigzag}, 0), 1, {}, true, 100);
  EXPECT_TRUE(Shape.TooLong);
  // The bytes may pass the limit by one at most, so a hopeless outline does not fill memory before
  // it is given up.
  EXPECT_LE(Shape.Bytes.size(), 101u);
  // Far-off and non-finite vertices give a shape that is too long, not a crash.
  EXPECT_TRUE(EncodeShape(Glyph({{{0, 0}, {1e300, -1e300}}}, 0), 1e300, {}, true).TooLong);
  const TEncodedShape NotFinite = EncodeShape(Glyph({{{0, 0}, {NAN, 1, INFINITY}}}, NAN), 1, {}, true);
  // Either outcome will do for non-finite input, but a shape not marked too long must still be a
  // closed definition. The test for emptiness comes first because back() needs an element.
  EXPECT_TRUE(NotFinite.TooLong || (!NotFinite.Bytes.empty() && NotFinite.Bytes.back() == 0));
}

// A glyph whose definition is exactly ABytes long: the pen down, a row of
// one-unit vectors, the pen up and the end.
TOutlineGlyph GlyphOfBytes(std::size_t ABytes) {
  std::vector<TOutlineVertex> Row;
  // ABytes - 2 vertices make ABytes - 3 vectors, and the codes 1, 2 and 0 fill the rest: 40 bytes
  // are 38 vertices and 37 vectors. ABytes must be at least 3, or Row stays empty and Row.size() -
  // 1 wraps around. The advance is the last vertex, so no closing move adds a byte.
  for (std::size_t Step = 0; Step + 2 < ABytes; ++Step) Row.push_back({static_cast<double>(Step), 0});
  return Glyph({Row}, static_cast<double>(Row.size() - 1));
}

// The limit counts the closing 0 and is inclusive: 40 bytes fit in 40 and not in 39.
TEST(ShapeEncoder, AShapeExactlyAtTheByteLimitIsKept) {
  ASSERT_EQ(Encode(GlyphOfBytes(40)).size(), 40u);
  const struct {
    std::size_t Bytes;
    std::size_t Limit;
    bool TooLong;
  } Cases[] = {{40, 39, true}, {40, 40, false}, {40, 41, false}, {1999, 1999, false}, {2000, 1999, true}};
  for (const auto& Case : Cases) {
    const TEncodedShape Shape = EncodeShape(GlyphOfBytes(Case.Bytes), 1, {}, true, Case.Limit);
    EXPECT_EQ(Shape.TooLong, Case.TooLong) << Case.Bytes << " in " << Case.Limit;
    if (!Case.TooLong) {
      EXPECT_EQ(Shape.Bytes.size(), Case.Bytes);
    }
  }
  // A font's shape may take the whole record: its name's zero byte and 1,999 bytes.
  for (const std::size_t Bytes : {std::size_t{1999}, std::size_t{2000}}) {
    TOutlineFont Source;
    Source.Glyphs.push_back(GlyphOfBytes(Bytes));
    TFormatDiagnostics Diagnostics("test");
    TShxFont Font;
    BuildShxFont(Source, ScaleOnly(1), Diagnostics, Font);
    // At 2,000 bytes the font's one glyph is left out, so the outcome is read from the lookup,
    // which is negative for a shape that is not there.
    EXPECT_EQ(Font.GetShapeIndex('A') >= 0, Bytes == 1999) << Bytes << ": " << Diagnostics.Text();
  }
}

TEST(ShapeEncoder, KeepsAStrokeThatRoundsToOnePointAsADot) {
  const TByteCase Cases[] = {
      {"a stroke of one vertex", Glyph({{{2, 3}}}, 4), {2, 8, 2, 3, 1, 2, 8, 2, 0xFD, 0}},
      {"a stroke that rounds to one point", Glyph({{{2, 3}, {2.05, 3.05}}}, 4), {2, 8, 2, 3, 1, 2, 8, 2, 0xFD, 0}},
      {"a dot at the origin", Glyph({{{0, 0}}}, 1), {1, 2, 0x10, 0}},
      {"a dot where the advance ends", Glyph({{{0, 0}, {1, 0}}, {{1, 0}}}, 1), {1, 0x10, 2, 1, 2, 0}},
      {"a line and its dot", Glyph({{{0, 0}, {0, 4}}, {{0, 6}}}, 2), {1, 0x44, 2, 0x24, 1, 2, 8, 2, 0xFA, 0}},
  };
  for (const TByteCase& Case : Cases) {
    const TBytes Bytes = Encode(Case.Glyph);
    EXPECT_EQ(Bytes, Case.Expected) << Case.What;
    // Drawn back, the dot is a stroke of one point.
    TShxFont Font;
    TOutlineFont Source;
    Source.Glyphs.push_back(Case.Glyph);
    TFormatDiagnostics Diagnostics("test");
    ASSERT_TRUE(BuildShxFont(Source, ScaleOnly(1), Diagnostics, Font)) << Diagnostics.Text();
    const TGlyphDrawing Drawing = TGlyphDrawer(Font).Draw(Font.GetShapeIndex('A'));
    EXPECT_EQ(Drawing.Fault, "") << Case.What;
    ASSERT_FALSE(Drawing.Strokes.empty()) << Case.What;
    // The dot is the last stroke in each case, after the line where there is one.
    EXPECT_EQ(Drawing.Strokes.back().Count, 1u) << Case.What;
  }
}

TEST(ShapeEncoder, IsAPathSink) {
  // A MoveTo after a MoveTo only moves; a MoveTo ended with no segment is a
  // dot; a curve is the line to its end.
  TShapeEncoder Encoder(2, true);
  // At scale 2 the pen goes straight to (2,0) and (5,5) leaves no trace. The MoveTo to (0,2)
  // becomes the pen-up vector 0x26 from (2,2) to (0,4), and End turns it into the dot.
  Encoder.MoveTo({5, 5});
  Encoder.MoveTo({1, 0});
  Encoder.LineTo({1, 1});
  Encoder.MoveTo({0, 2});
  Encoder.End();
  Encoder.MoveTo({0, 0});
  Encoder.CurveTo({3, 3}, {-3, 3}, {0, 1});
  Encoder.ArcTo({0, 3}, 1);
  Encoder.End();
  // The advance is scaled like the vertices: 3 becomes 6, and the move from (0,6) to (6,0) is
  // 0x6E.
  const TEncodedShape Shape = Encoder.Finish(3);
  EXPECT_FALSE(Shape.TooLong);
  EXPECT_EQ(Shape.Bytes, (TBytes{2, 0x20, 1, 0x24, 2, 0x26, 1, 2, 0x4C, 1, 0x24, 12, 0, 4, 127, 2, 0x6E, 0}));
}

// The distance from APoint to the polyline APath.
double DistanceToPath(TGlyphPoint APoint, const std::vector<TGlyphPoint>& APath) {
  double Best = INFINITY;
  // An empty path gives infinity. A path of one point has no segment, so the loop does nothing and
  // the point is measured after it.
  for (std::size_t Index = 0; Index + 1 < APath.size(); ++Index) {
    const TGlyphPoint A = APath[Index];
    const TGlyphPoint B = APath[Index + 1];
    const double Dx = B.X - A.X;
    const double Dy = B.Y - A.Y;
    const double Length2 = Dx * Dx + Dy * Dy;
    // T is the foot of the perpendicular as a fraction of the segment, held to 0..1 so that beyond
    // an end the distance is to that end. A segment of no length takes T = 0, which avoids
    // dividing by zero.
    const double T = Length2 == 0 ? 0 : std::clamp(((APoint.X - A.X) * Dx + (APoint.Y - A.Y) * Dy) / Length2, 0.0, 1.0);
    Best = std::min(Best, std::hypot(APoint.X - (A.X + T * Dx), APoint.Y - (A.Y + T * Dy)));
  }
  if (APath.size() == 1) Best = std::hypot(APoint.X - APath[0].X, APoint.Y - APath[0].Y);
  return Best;
}

// A stroke of lines and bulge arcs as fine points, scaled.
std::vector<TGlyphPoint> FinePath(const TOutlineStroke& AStroke, double AScale) {
  // AStroke must have at least one vertex.
  std::vector<TGlyphPoint> Path{{AStroke.Vertices[0].X * AScale, AStroke.Vertices[0].Y * AScale}};
  for (std::size_t Index = 1; Index < AStroke.Vertices.size(); ++Index) {
    const TOutlineVertex& From = AStroke.Vertices[Index - 1];
    const TOutlineVertex& To = AStroke.Vertices[Index];
    const double X0 = From.X * AScale, Y0 = From.Y * AScale, X1 = To.X * AScale, Y1 = To.Y * AScale;
    const double Chord = std::hypot(X1 - X0, Y1 - Y0);
    // A straight segment needs its end alone. A zero chord must go this way too, since the centre
    // below divides by Chord.
    if (To.Bulge == 0 || Chord == 0) {
      Path.push_back({X1, Y1});
      continue;
    }
    // A bulge is the tangent of a quarter of the arc's angle, positive counterclockwise. Scaling
    // both axes alike leaves it unchanged, so only the ends are scaled.
    const double Angle = 4 * std::atan(To.Bulge);
    const double Radius = Chord / (2 * std::sin(std::abs(Angle) / 2));
    // The signed distance from the chord's middle to the centre, along the chord's left normal.
    // Past a half circle the cosine turns negative and puts the centre on the other side. From
    // (0,0) to (0,10) with bulge 2.414 the angle is 270 degrees, Radius 7.07 and ToCentre -5, so
    // the centre is (5,5).
    const double ToCentre = Radius * std::cos(Angle / 2) * (Angle > 0 ? 1 : -1);
    const double Cx = (X0 + X1) / 2 - (Y1 - Y0) / Chord * ToCentre;
    const double Cy = (Y0 + Y1) / 2 + (X1 - X0) / Chord * ToCentre;
    const double Start = std::atan2(Y0 - Cy, X0 - Cx);
    for (int Step = 1; Step <= 90; ++Step)
      Path.push_back({Cx + Radius * std::cos(Start + Angle * Step / 90), Cy + Radius * std::sin(Start + Angle * Step / 90)});
  }
  return Path;
}

// Glyphs of lines and arcs of every size and bulge, encoded at several
// scales and drawn back through the drawer: every source vertex is drawn
// at its point rounded to the grid (within half a unit on each axis), and
// every drawn point lies within a unit of the source strokes (the rounded
// ends of a piece and the bulge byte's 1/127).
TEST(ShapeEncoder, DrawsBackWhereTheStrokesAreWithinHalfAUnit) {
  // The fixed seed repeats the same glyphs on each run, though another standard library's
  // distributions may draw other numbers from it.
  std::mt19937 Random(17);
  std::uniform_real_distribution<double> Coordinate(-40, 40);
  // A bulge of 3 is an arc of about 286 degrees, so arcs past a half circle, which must be split,
  // are covered in both turning directions.
  std::uniform_real_distribution<double> Bulge(-3, 3);
  for (const double Scale : {1.0, 0.37, 2.5, 7.0}) {
    TOutlineFont Source;
    for (char32_t Code = 'A'; Code < 'A' + 24; ++Code) {
      TOutlineGlyph& Each = Source.Glyphs.emplace_back();
      Each.CodePoint = Code;
      Each.Advance = Coordinate(Random) + 40;
      for (int Stroke = 0; Stroke < 3; ++Stroke) {
        TOutlineStroke& Path = Each.Strokes.emplace_back();
        for (int Vertex = 0; Vertex < 4; ++Vertex)
          Path.Vertices.push_back({Coordinate(Random), Coordinate(Random), Vertex % 2 == 0 ? 0 : Bulge(Random)});
      }
    }
    TShxFont Font;
    TFormatDiagnostics Diagnostics("test");
    // At the largest scale the glyphs reach past what a header's Above and
    // Below hold, so those are given.
    TShxBuildOptions Options = ScaleOnly(Scale);
    Options.Above = 255;
    Options.Below = 255;
    ASSERT_TRUE(BuildShxFont(Source, Options, Diagnostics, Font)) << Diagnostics.Text();
    // Source and font are matched by index below. That holds only while no glyph is left out and
    // the code points are added in rising order.
    ASSERT_EQ(Font.Count(), 24) << Diagnostics.Text();
    const TGlyphDrawer Drawer(Font);
    for (int Index = 0; Index < Font.Count(); ++Index) {
      const TOutlineGlyph& Each = Source.Glyphs[static_cast<std::size_t>(Index)];
      const TGlyphDrawing Drawing = Drawer.Draw(Index);
      ASSERT_TRUE(Drawing.Fault.empty()) << Drawing.Fault;
      EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{std::round(Each.Advance * Scale), 0}));
      std::vector<std::vector<TGlyphPoint>> Paths;
      for (const TOutlineStroke& Stroke : Each.Strokes) Paths.push_back(FinePath(Stroke, Scale));
      // The distance to the nearest of the glyph's strokes, so the check does not depend on which
      // stroke a drawn point came from.
      const auto Distance = [&](TGlyphPoint APoint) {
        double Best = INFINITY;
        for (const auto& Path : Paths) Best = std::min(Best, DistanceToPath(APoint, Path));
        return Best;
      };
      // The two checks complete each other: this one catches points drawn away from the strokes,
      // and the next catches vertices that were never drawn.
      for (const TGlyphPoint& Point : Drawing.Points)
        ASSERT_LT(Distance(Point), 1.0) << "shape " << Index << " at scale " << Scale << ": " << Point.X << "," << Point.Y;
      for (const TOutlineStroke& Stroke : Each.Strokes)
        for (const TOutlineVertex& Vertex : Stroke.Vertices) {
          const TGlyphPoint Expected{std::round(Vertex.X * Scale), std::round(Vertex.Y * Scale)};
          // Exact comparison works because both sides are whole grid numbers, which doubles hold
          // exactly.
          const bool Drawn = std::ranges::any_of(Drawing.Points, [&](TGlyphPoint P) { return P == Expected; });
          ASSERT_TRUE(Drawn) << "vertex " << Vertex.X << "," << Vertex.Y << " of shape " << Index;
        }
    }
  }
}

}  // namespace

namespace {

// The font around the shapes: numbers, the header, and the glyphs left out.
TEST(ShxFromOutline, BuildsTheHeaderAndLeavesOutWhatCannotBeAShape) {
  // The glyphs are added out of order, yet the shapes come out by rising number: 'H', 'g', 0xC1,
  // 0x4E00.
  TOutlineFont Source;
  Source.Name = "Test";
  const auto Add = [&](char32_t ACodePoint, std::vector<std::vector<TOutlineVertex>> AStrokes,
                       std::vector<char32_t> AIncludes = {}) {
    TOutlineGlyph Each = Glyph(std::move(AStrokes), 10);
    Each.CodePoint = ACodePoint;
    Each.Includes = std::move(AIncludes);
    // The glyph's position counted from 1, taken before it is added. The warnings give it as the
    // line, so the third glyph, L, is reported at "f:3:1".
    Each.Line = static_cast<int>(Source.Glyphs.size()) + 1;
    Source.Glyphs.push_back(std::move(Each));
  };
  Add('H', {{{0, 0}, {0, 21}}});
  Add('g', {{{0, 0}, {0, -7}}});
  std::vector<TOutlineVertex> Long;
  for (int Step = 0; Step < 1000; ++Step) Long.push_back({Step * 3.0, Step % 2 * 1.0});
  Add('L', {Long});
  Add(0x1F600, {{{0, 0}, {1, 1}}});
  Add(0x4E00, {{{0, 0}, {1, 1}}});
  Add(0xC0, {}, {'L'});  // includes a shape left out
  // This include is kept because H is in the font. U+00C0 goes out together with L, since its
  // subshape would have nothing to refer to.
  Add(0xC1, {{{0, 0}, {1, 1}}}, {'H'});

  TShxFont Font;
  TFormatDiagnostics Diagnostics("f");
  ASSERT_TRUE(BuildShxFont(Source, {}, Diagnostics, Font));
  EXPECT_TRUE(Font.IsUniFont());
  EXPECT_EQ(Font.FontName(), "Test");
  EXPECT_EQ(Font.Above(), 32);  // the top of H
  EXPECT_EQ(Font.Below(), 11);  // 7 at 32/21, rounded up
  EXPECT_EQ(Font.Modes(), 0);
  EXPECT_EQ(Font.UniEncoding(), 0);
  EXPECT_EQ(Font.UniType(), 0);
  std::vector<int> Numbers;
  for (int Index = 0; Index < Font.Count(); ++Index) Numbers.push_back(Font[Index].Number());
  EXPECT_EQ(Numbers, (std::vector<int>{'H', 'g', 0xC1, 0x4E00}));
  EXPECT_EQ(Diagnostics.Text(),
            "f:3:1: warning: U+004C is left out: its shape would pass 2000 bytes\n"
            "f:6:1: warning: U+00C0 is left out: it includes U+004C, which is left out\n"
            "f: warning: 1 character outside a unifont is left out: U+1F600\n");

  TShxFont CodePage;
  TFormatDiagnostics PageDiagnostics("f");
  TShxBuildOptions Options;
  Options.CodePage = 932;
  Options.Scale = 1;
  Options.Above = 20;
  Options.Name = "Named";
  // The same source in a code page: shapes are numbered by their code there, and the given name,
  // scale and Above replace the derived ones. Below is still measured, and at scale 1 the 7 units
  // under the baseline stay 7.
  ASSERT_TRUE(BuildShxFont(Source, Options, PageDiagnostics, CodePage));
  EXPECT_FALSE(CodePage.IsUniFont());
  EXPECT_EQ(CodePage.FontName(), "Named");
  EXPECT_EQ(CodePage.Above(), 20);
  EXPECT_EQ(CodePage.Below(), 7);
  EXPECT_GE(CodePage.GetShapeIndex(0x88EA), 0);  // U+4E00 in code page 932
  // Looks for this one warning within the text, so other warnings may stand beside it.
  EXPECT_NE(PageDiagnostics.Text().find("characters outside code page 932 are left out: U+00C0, U+00C1, U+1F600"),
            std::string::npos)
      << PageDiagnostics.Text();
}

}  // namespace

namespace {

// A font large enough to be encoded on several threads gives each shape the
// bytes EncodeShape gives its glyph alone.
TEST(ShxFromOutline, ALargeFontEncodesAsGlyphByGlyph) {
  TOutlineFont Source;
  std::mt19937 Random(5);
  std::uniform_real_distribution<double> Coordinate(-20, 20);
  for (char32_t Code = 0x4E00; Code < 0x4E00 + 3000; ++Code) {
    TOutlineGlyph& Each = Source.Glyphs.emplace_back();
    Each.CodePoint = Code;
    Each.Advance = 20;
    // Every tenth glyph includes the one before it. The first code, 0x4E00 or 19968, ends in 8, so
    // the included glyph is always in the font, and it has no includes of its own.
    if (Code % 10 == 3) Each.Includes = {Code - 1};
    TOutlineStroke& Stroke = Each.Strokes.emplace_back();
    for (int Vertex = 0; Vertex < 5; ++Vertex)
      Stroke.Vertices.push_back({Coordinate(Random), Coordinate(Random), Vertex == 3 ? 0.5 : 0});
  }
  TShxFont Font;
  TFormatDiagnostics Diagnostics("f");
  ASSERT_TRUE(BuildShxFont(Source, ScaleOnly(2), Diagnostics, Font)) << Diagnostics.Text();
  ASSERT_EQ(Font.Count(), 3000);
  for (int Index = 0; Index < Font.Count(); ++Index) {
    const TOutlineGlyph& Glyph = Source.Glyphs[static_cast<std::size_t>(Index)];
    std::vector<std::uint16_t> Includes;
    // The codes stay below 0x59B8, so they fit sixteen bits, and in a unifont the shape number is
    // the code point itself.
    for (const char32_t Include : Glyph.Includes) Includes.push_back(static_cast<std::uint16_t>(Include));
    const TEncodedShape Alone = EncodeShape(Glyph, 2, Includes, true);
    // The glyphs were added in code order, so shape Index is glyph Index. A shape stored in
    // another's place, or encoded with the wrong include, differs here.
    ASSERT_EQ(std::vector<std::uint8_t>(Font[Index].Glyph().begin(), Font[Index].Glyph().end()), Alone.Bytes) << Index;
  }
}

}  // namespace
