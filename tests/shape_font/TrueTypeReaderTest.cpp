// TrueType and OpenType fonts traced into SHX shapes: fixture fonts made
// here whose outlines the test knows exactly, each glyph drawn back from its
// SHX shape and measured against its outline both ways; the scale, the
// advances and the header; the byte limit met by a coarser tolerance; one
// glyph drawn by many characters recorded and fitted once; real TrueType
// and CFF fonts where Debian's packages are installed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/outline/OutlineCurves.h"
#include "shape_font/truetype/ShxFromTrueType.h"
#include "shape_font/truetype/TrueTypeReader.h"
#include "tests/support/PlainFlattening.h"
#include "tests/support/TrueTypeBuilder.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

struct TPoint {
  double X;
  double Y;
};

// A circle of eight off-curve points, TrueType's usual one.
std::vector<TTrueTypePoint> Circle(int ACx, int ACy, int ARadius, bool AReversed) {
  std::vector<TTrueTypePoint> Points;
  // The on-curve points TrueType implies lie midway between neighbours 45 degrees apart, at Reach
  // * cos(pi / 8) from the centre. Dividing by that cosine puts them at ARadius: for 200, Reach is
  // about 216.5 and the midpoints fall back at 200, give or take the rounding to whole font units.
  const double Reach = ARadius / std::cos(std::numbers::pi / 8);
  for (int Each = 0; Each < 8; ++Each) {
    // A negative angle runs the contour clockwise, against Square's counterclockwise order, as a
    // hole inside a filled contour needs.
    const double Angle = (AReversed ? -1 : 1) * Each * std::numbers::pi / 4;
    Points.push_back({static_cast<int>(std::lround(ACx + Reach * std::cos(Angle))),
                      static_cast<int>(std::lround(ACy + Reach * std::sin(Angle))), false});
  }
  return Points;
}

std::vector<TTrueTypePoint> Square(int AX0, int AY0, int AX1, int AY1) {
  return {{AX0, AY0}, {AX1, AY0}, {AX1, AY1}, {AX0, AY1}};
}

// A long contour whose top is a wave of many quadratic pieces: at a fine
// tolerance its shape passes the byte limit, at a coarse one it is a box.
std::vector<TTrueTypePoint> Wave(int APieces) {
  std::vector<TTrueTypePoint> Points{{0, 0}, {20 * APieces, 0}};
  // Goes right to left, so the contour carries on counterclockwise from its bottom right corner.
  // Each piece starts on the curve at height 600 and bends toward 700 or 500; a quadratic gets
  // halfway to its control point, so the wave swings between 550 and 650. The last piece ends at
  // the {0, 600} added after the loop.
  for (int Each = APieces; Each > 0; --Each) {
    Points.push_back({20 * Each, 600});
    Points.push_back({20 * Each - 10, Each % 2 == 0 ? 700 : 500, false});
  }
  Points.push_back({0, 600});
  return Points;
}

// D and H reach from 0 to 700, so a scale of 64 / 700 brings their tops to 64, and H's top can
// serve where no cap height is declared. The space has an advance but no contour.
TTrueTypeFontPlan FixturePlan() {
  TTrueTypeFontPlan Plan;
  Plan.Glyphs = {
      {U' ', 250, {}},
      {U'D', 700, {Square(0, 0, 700, 700), Circle(350, 350, 200, true)}},  // a glyph with a hole
      {U'H', 800, {Square(100, 0, 700, 700)}},
      {U'O', 760, {Circle(380, 350, 350, false)}},
      {U'W', 20 * 1000, {Wave(1000)}},
  };
  return Plan;
}

// The outline of a glyph of the fixture sampled finely, in shape units.
std::vector<TPoint> OutlineSamples(const TTrueTypeGlyph& AGlyph, double AScale) {
  std::vector<TPoint> Samples;
  for (const auto& Contour : AGlyph.Contours) {
    const std::size_t Count = Contour.size();
    const auto Mid = [](TTrueTypePoint A, TTrueTypePoint B) { return TPoint{(A.X + B.X) / 2.0, (A.Y + B.Y) / 2.0}; };
    const auto On = [](TTrueTypePoint A) { return TPoint{double(A.X), double(A.Y)}; };
    // Walks the points with neighbours taken round the end of the contour. A line is sampled from
    // its first point; a curve is sampled when the walk is at its off-curve point, so an on-curve
    // point followed by an off-curve one adds nothing itself.
    for (std::size_t Each = 0; Each < Count; ++Each) {
      const TTrueTypePoint Here = Contour[Each];
      const TTrueTypePoint Prev = Contour[(Each + Count - 1) % Count];
      const TTrueTypePoint Next = Contour[(Each + 1) % Count];
      if (Here.OnCurve) {
        if (!Next.OnCurve) continue;
        // T stops at 63 / 64, since the end point is the first sample of the next piece. A side of
        // 700 font units at a scale of 64 / 700 gets samples one shape unit apart.
        for (int Step = 0; Step < 64; ++Step) {  // a line
          const double T = Step / 64.0;
          Samples.push_back({(Here.X + T * (Next.X - Here.X)) * AScale, (Here.Y + T * (Next.Y - Here.Y)) * AScale});
        }
        continue;
      }
      // Where two off-curve points follow each other the curve passes through their midpoint, so a
      // circle with no on-curve point still gives eight joined curves.
      const TPoint From = Prev.OnCurve ? On(Prev) : Mid(Prev, Here);
      const TPoint To = Next.OnCurve ? On(Next) : Mid(Here, Next);
      for (int Step = 0; Step < 64; ++Step) {
        const double T = Step / 64.0, U = 1 - T;
        Samples.push_back({(U * U * From.X + 2 * U * T * Here.X + T * T * To.X) * AScale,
                           (U * U * From.Y + 2 * U * T * Here.Y + T * T * To.Y) * AScale});
      }
    }
  }
  return Samples;
}

// The nearest point is the projection of P held between the two ends. A segment of no length has
// no direction, so T is 0 and the distance is the one to A.
double DistanceToSegment(TPoint P, TGlyphPoint A, TGlyphPoint B) {
  const double Dx = B.X - A.X, Dy = B.Y - A.Y;
  const double L2 = Dx * Dx + Dy * Dy;
  const double T = L2 > 0 ? std::clamp(((P.X - A.X) * Dx + (P.Y - A.Y) * Dy) / L2, 0.0, 1.0) : 0;
  return std::hypot(P.X - A.X - T * Dx, P.Y - A.Y - T * Dy);
}

// A stroke is Count points of the drawing's shared array from First on, so segments join points
// within one stroke and not the end of one to the start of the next. A drawing without segments
// gives 1e300, which fails the limit it is held against.
double DistanceToDrawing(TPoint P, const TGlyphDrawing& ADrawing) {
  double Best = 1e300;
  for (const TGlyphStroke& Stroke : ADrawing.Strokes)
    for (std::size_t Each = 1; Each < Stroke.Count; ++Each)
      Best = std::min(Best, DistanceToSegment(P, ADrawing.Points[Stroke.First + Each - 1],
                                              ADrawing.Points[Stroke.First + Each]));
  return Best;
}

// Measures to the samples themselves, not to lines between them, so the result can be too large by
// up to half the gap between two samples. They have to be dense against the distance allowed.
double DistanceToSamples(TPoint P, const std::vector<TPoint>& ASamples) {
  double Best = 1e300;
  for (const TPoint& Sample : ASamples) Best = std::min(Best, std::hypot(P.X - Sample.X, P.Y - Sample.Y));
  return Best;
}

// Keeps the traced outlines beside the finished font, so that a test can look at shared paths and
// count plain bytes as well as draw shapes.
struct TBuilt {
  TShxFont Font;
  TFormatDiagnostics Diagnostics{"fixture.ttf"};
  TTracedFont Traced;
  TShxBuildStats Stats;
};

// The result goes to AOut because GoogleTest's ASSERT macros need a function that returns void.
// They leave only this function, so a caller checks HasFatalFailure before it uses AOut.
void Build(const std::vector<std::uint8_t>& ABytes, const TTrueTypeOptions& AOptions, TBuilt& AOut,
           double ATolerance = DefaultTolerance) {
  AOut.Traced = ReadTrueTypeFont(ABytes, AOptions, AOut.Diagnostics);
  ASSERT_TRUE(AOut.Diagnostics.Ok()) << AOut.Diagnostics.Text();
  TShxBuildOptions Build;
  Build.Tolerance = ATolerance;
  ASSERT_TRUE(BuildShxFont(AOut.Traced, Build, AOut.Diagnostics, AOut.Font, &AOut.Stats)) << AOut.Diagnostics.Text();
}

// Searches by number, since the font is indexed by position. The pointer goes into AFont and must
// not outlive it; null means the font has no such shape.
const TShxShape* ShapeOf(const TShxFont& AFont, std::uint16_t ANumber) {
  for (int Index = 0; Index < AFont.Count(); ++Index)
    if (AFont[Index].Number() == ANumber) return &AFont[Index];
  return nullptr;
}

// The grid rounds each point by up to half a unit on each axis.
const double GridSlack = std::sqrt(0.5);
// The drawer's own flattening of arcs.
constexpr double DrawerSlack = 0.1;

TEST(TrueTypeReaderTest, GlyphsAreTracedWithinTheTolerance) {
  const TTrueTypeFontPlan Plan = FixturePlan();
  const std::vector<std::uint8_t> Bytes = TrueTypeFontBytes(Plan);
  const double Scale = 64.0 / 700;
  for (const double Tolerance : {0.05, 0.5, 2.0}) {
    TTrueTypeOptions Options;
    // The range takes in D, H and O. The space and W lie outside it, so the loop over the plan
    // skips them too.
    Options.Chars = {{U'D', U'O'}};
    TBuilt Built;
    Build(Bytes, Options, Built, Tolerance);
    if (HasFatalFailure()) return;
    for (const TTrueTypeGlyph& Glyph : Plan.Glyphs) {
      if (Glyph.CodePoint < U'D' || Glyph.CodePoint > U'O') continue;
      SCOPED_TRACE(std::string(1, static_cast<char>(Glyph.CodePoint)) + " at tolerance " + std::to_string(Tolerance));
      const TShxShape* Shape = ShapeOf(Built.Font, static_cast<std::uint16_t>(Glyph.CodePoint));
      ASSERT_NE(Shape, nullptr);
      const TGlyphDrawing Drawing = TGlyphDrawer(Built.Font).Draw(*Shape);
      EXPECT_EQ(Drawing.Fault, "");
      EXPECT_EQ(Drawing.Strokes.size(), Glyph.Contours.size());
      const std::vector<TPoint> Outline = OutlineSamples(Glyph, Scale);
      // The errors can add up, so their limits do: at tolerance 0.05 a point may be about 0.05 +
      // 0.71 + 0.1 = 0.86 shape units away.
      const double Allowed = Tolerance + GridSlack + DrawerSlack;
      double Farthest = 0;
      // This direction finds parts of the outline the drawing leaves out; the one after it finds
      // strokes drawn where there is no outline. Either alone would pass one of the two mistakes.
      for (const TPoint& Sample : Outline) Farthest = std::max(Farthest, DistanceToDrawing(Sample, Drawing));
      EXPECT_LE(Farthest, Allowed) << "an outline point far from the drawing";
      Farthest = 0;
      for (const TGlyphStroke& Stroke : Drawing.Strokes)
        for (std::size_t Each = 0; Each < Stroke.Count; ++Each) {
          const TGlyphPoint& Point = Drawing.Points[Stroke.First + Each];
          Farthest = std::max(Farthest, DistanceToSamples({Point.X, Point.Y}, Outline));
        }
      EXPECT_LE(Farthest, Allowed) << "a drawn point far from the outline";
      // Each contour is a closed stroke.
      for (const TGlyphStroke& Stroke : Drawing.Strokes)
        EXPECT_EQ(Drawing.Points[Stroke.First], Drawing.Points[Stroke.First + Stroke.Count - 1]);
    }
  }
}

TEST(TrueTypeReaderTest, ScaleAdvancesAndHeader) {
  struct TCase {
    const char* Name;
    std::optional<int> CapHeight;  // none: the top of H
    int Above;
  };
  // The last case declares a cap height of 350 though H is 700 high, which shows where the scale
  // comes from: 100 / 350 puts H's top at 200, while a scale measured from H would put it at 100.
  for (const TCase& Case : {TCase{"OS/2", 700, 64}, TCase{"top of H", std::nullopt, 64}, TCase{"above 100", 350, 100}}) {
    SCOPED_TRACE(Case.Name);
    TTrueTypeFontPlan Plan = FixturePlan();
    Plan.CapHeight = Case.CapHeight;
    TTrueTypeOptions Options;
    Options.Above = Case.Above;
    Options.Chars = {{U' ', U'H'}};
    TBuilt Built;
    Build(TrueTypeFontBytes(Plan), Options, Built);
    if (HasFatalFailure()) return;
    const double Scale = Case.Above / double(Case.CapHeight.value_or(700));
    EXPECT_EQ(Built.Font.FontName(), "Fixture");
    EXPECT_TRUE(Built.Font.Info().IsUniFont());
    EXPECT_EQ(Built.Font.Above(), Case.Above);
    // Rounded up so that the descender fits wholly: 200 * 64 / 700 is 18.3 and gives 19, 200 * 100
    // / 350 is 57.1 and gives 58.
    EXPECT_EQ(Built.Font.Below(), static_cast<int>(std::ceil(200 * Scale)));
    EXPECT_EQ(Built.Font.Modes(), 0);
    EXPECT_EQ(Built.Font.Info().UniEncoding, 0);
    EXPECT_EQ(Built.Font.Info().UniType, 0);
    ASSERT_EQ(Built.Font.Count(), 3);  // space, D, H
    const TGlyphDrawer Drawer(Built.Font);
    for (const auto& [Number, Advance] : {std::pair{U' ', 250}, std::pair{U'D', 700}, std::pair{U'H', 800}}) {
      const TShxShape* Shape = ShapeOf(Built.Font, static_cast<std::uint16_t>(Number));
      ASSERT_NE(Shape, nullptr);
      const TGlyphDrawing Drawing = Drawer.Draw(*Shape);
      // The pen ends on the baseline, one advance to the right, rounded to the grid: at 64 / 700
      // the space's 250 becomes 22.9 and so 23, H's 800 becomes 73.1 and so 73.
      EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{std::round(Advance * Scale), 0})) << char(Number);
      if (Number == U' ') {
        EXPECT_TRUE(Drawing.Strokes.empty());
      }
      if (Number == U'H') {
        EXPECT_EQ(Drawing.Max.Y, std::round(700 * Scale));
      }
    }
  }
}

TEST(TrueTypeReaderTest, AShapePastTheByteLimitIsDrawnAtACoarserTolerance) {
  TBuilt Built;
  TTrueTypeOptions Options;
  Options.Chars = {{U'W', U'W'}};
  Build(TrueTypeFontBytes(FixturePlan()), Options, Built);
  if (HasFatalFailure()) return;
  const std::string Messages = Built.Diagnostics.Text();
  // The build succeeds in spite of this message, so it has to be looked for in the text. U+0057 is
  // W; the tolerance chosen is not part of the match.
  EXPECT_NE(Messages.find("U+0057 is drawn at tolerance "), std::string::npos) << Messages;
  const TShxShape* Shape = ShapeOf(Built.Font, U'W');
  ASSERT_NE(Shape, nullptr);
  EXPECT_LT(Shape->GetGlyphLength() + 1u, MaxShapeRecordBytes);
  EXPECT_EQ(TGlyphDrawer(Built.Font).Draw(*Shape).Fault, "");
}

// Many characters drawn by one glyph of many small rings: its outline is
// recorded once for all of them and fitted once (with its coarser tries),
// not once for each character, and every character gets the same shape.
TEST(TrueTypeReaderTest, OneGlyphOfManyCharactersIsRecordedAndFittedOnce) {
  TTrueTypeGlyph Rings{0x4E00, 1000, {}};
  // Both ends count, so the one glyph serves 2,000 characters, U+4E00 to U+55CF.
  Rings.LastCodePoint = 0x4E00 + 1999;
  // 150 rings of radius 20 with centres 60 apart: no two touch, and each stays a stroke of its
  // own.
  for (int Row = 0; Row < 10; ++Row)
    for (int Column = 0; Column < 15; ++Column) Rings.Contours.push_back(Circle(40 + 60 * Column, 40 + 60 * Row, 20, false));
  TTrueTypeFontPlan Plan;
  Plan.Glyphs = {{U'H', 800, {Square(100, 0, 700, 700)}}, Rings};
  TBuilt Built;
  Build(TrueTypeFontBytes(Plan), {}, Built);
  if (HasFatalFailure()) return;
  const std::vector<TOutlineGlyph>& Glyphs = Built.Traced.Font.Glyphs;
  // H and the 2,000 others. H has the lowest code point and comes first, so Glyphs[1] is the first
  // character drawn with the rings.
  ASSERT_EQ(Glyphs.size(), 2001u);
  ASSERT_NE(Glyphs[1].Path, nullptr);
  for (const TOutlineGlyph& Glyph : Glyphs) {
    if (Glyph.CodePoint >= 0x4E00) {
      // Compares pointers, not outlines: equal ones show that the path is shared and not recorded
      // again.
      EXPECT_EQ(Glyph.Path, Glyphs[1].Path) << std::hex << int(Glyph.CodePoint);
    }
  }
  // H once, the rings at most at each of their tolerances.
  EXPECT_LE(Built.Stats.Fits, 1u + 9u);
  ASSERT_EQ(Built.Font.Count(), 2001) << Built.Diagnostics.Text();
  const TShxShape* First = ShapeOf(Built.Font, 0x4E00);
  const TShxShape* Last = ShapeOf(Built.Font, 0x4E00 + 1999);
  ASSERT_TRUE(First != nullptr && Last != nullptr);
  EXPECT_EQ(First->GetGlyphLength(), Last->GetGlyphLength());
  const TGlyphDrawing Drawing = TGlyphDrawer(Built.Font).Draw(*Last);
  EXPECT_EQ(Drawing.Fault, "");
  EXPECT_EQ(Drawing.Strokes.size(), 150u);
}

// A glyph FreeType cannot load is left out with a warning; the others stay.
TEST(TrueTypeReaderTest, AGlyphFreeTypeCannotLoadIsLeftOut) {
  TTrueTypeFontPlan Plan = FixturePlan();
  // One contour claiming 5,001 points, whose data ends at once.
  Plan.Glyphs.push_back({U'X', 500, {}, {0, 1, 0, 0, 0, 0, 0, 100, 0, 100, 0x13, 0x88, 0, 0}});
  TTrueTypeOptions Options;
  // H to X takes in O and W as well, so the glyph that fails is read together with good ones.
  Options.Chars = {{U'H', U'X'}};
  TBuilt Built;
  Build(TrueTypeFontBytes(Plan), Options, Built);
  if (HasFatalFailure()) return;
  // Build has already asserted that the diagnostics are Ok, so this message is a warning and not
  // an error.
  EXPECT_NE(Built.Diagnostics.Text().find("U+0058 is left out: FreeType cannot load its glyph: "), std::string::npos)
      << Built.Diagnostics.Text();
  EXPECT_EQ(ShapeOf(Built.Font, 'X'), nullptr);
  EXPECT_NE(ShapeOf(Built.Font, 'H'), nullptr);
  EXPECT_NE(ShapeOf(Built.Font, 'O'), nullptr);
}

TEST(TrueTypeReaderTest, BadFilesAndOptionsAreErrors) {
  const std::vector<std::uint8_t> Good = TrueTypeFontBytes(FixturePlan());
  // Forty bytes end inside the table directory, which takes 12 bytes of header and 16 for each
  // table.
  std::vector<std::uint8_t> Truncated(Good.begin(), Good.begin() + 40);
  const std::vector<std::uint8_t> Text = {'h', 'e', 'l', 'l', 'o'};
  TTrueTypeFontPlan Deep = FixturePlan();
  Deep.Descender = -3000;  // 275 units under the baseline at Above 64
  struct TCase {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    TTrueTypeOptions Options;
    const char* Message;
  };
  TTrueTypeOptions Fine, NoChars, Face;
  NoChars.Chars = {{0x4E00, 0x4EFF}};
  Face.Face = 3;
  for (const TCase& Case : {TCase{"truncated", Truncated, Fine, "not a font FreeType can read: "},
                            TCase{"text", Text, Fine, "not a font FreeType can read: "},
                            TCase{"empty", {}, Fine, "not a font FreeType can read: "},
                            TCase{"no character chosen", Good, NoChars, "none of the characters chosen"},
                            TCase{"face", Good, Face, "--face 3 is none of them"},
                            TCase{"below", TrueTypeFontBytes(Deep), Fine, "past the 255 a font's Below holds"}}) {
    SCOPED_TRACE(Case.Name);
    TFormatDiagnostics Diagnostics("bad.ttf");
    // Calls the reader directly, since Build would turn the expected errors into test failures.
    const TTracedFont Traced = ReadTrueTypeFont(Case.Bytes, Case.Options, Diagnostics);
    EXPECT_FALSE(Diagnostics.Ok());
    EXPECT_NE(Diagnostics.Text().find(Case.Message), std::string::npos) << Diagnostics.Text();
    EXPECT_TRUE(Traced.Font.Glyphs.empty());
  }
}

// A file that cannot be opened gives an empty vector and no error, so callers check first that it
// exists.
std::vector<std::uint8_t> FileBytes(const char* APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// Real fonts of both kinds of outline: every shape draws, capitals reach
// Above, and the shapes take fewer bytes than a plain flattening would.
TEST(TrueTypeReaderTest, RealTrueTypeAndCffFonts) {
  for (const char* Path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
                           "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"}) {
    SCOPED_TRACE(Path);
    // A font that is not installed is passed over, so the test can pass with fewer fonts checked,
    // or none.
    if (!std::filesystem::exists(Path)) {
      GTEST_LOG_(INFO) << Path << " is not installed";
      continue;
    }
    TTrueTypeOptions Options;
    Options.Chars = {{0x20, 0x7E}};
    TBuilt Built;
    Build(FileBytes(Path), Options, Built);
    if (HasFatalFailure()) return;
    // 0x7E - 0x20 + 1 = 95: each character of the range must have a shape.
    EXPECT_EQ(Built.Font.Count(), 95);
    EXPECT_EQ(Built.Font.Above(), 64);
    const TGlyphDrawer Drawer(Built.Font);
    std::size_t Bytes = 0;
    for (int Index = 0; Index < Built.Font.Count(); ++Index) {
      const TGlyphDrawing Drawing = Drawer.Draw(Index);
      EXPECT_EQ(Drawing.Fault, "");
      Bytes += Built.Font[Index].GetGlyphLength();
    }
    const TGlyphDrawing H = Drawer.Draw(*ShapeOf(Built.Font, 'H'));
    EXPECT_NEAR(H.Max.Y, 64, 1);
    EXPECT_NEAR(H.Min.Y, 0, 1);
    // Counted from the same outlines at the same tolerance as the build's, so the two sums differ
    // only in how the curves are written.
    std::size_t Plain = 0;
    for (const TOutlineGlyph& Glyph : Built.Traced.Font.Glyphs)
      Plain += TPlainFlattening::GlyphBytesOf(Glyph.Path.get(), DefaultTolerance);
    EXPECT_LT(Bytes, Plain);
  }
}

}  // namespace

namespace {

// The shape of a traced glyph fitted at the default tolerance.
std::vector<std::uint8_t> FittedBytes(const TOutlineGlyph& AGlyph) {
  TOutlineFont Scratch;
  // Fitting takes a glyph it may change, and AGlyph is const. Scratch is new in each call, so
  // nothing carries over between two glyphs that are compared.
  TOutlineGlyph Glyph = AGlyph;
  FitGlyphCurves(Scratch, Glyph, DefaultTolerance);
  return EncodeShape(Glyph, 1, {}, true).Bytes;
}

// A whole large font is traced in parts on a few threads: each glyph comes
// out as it does alone.
TEST(TrueTypeReaderTest, ALargeFontInPartsGivesEachGlyphAsAlone) {
  const char* Path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(Path)) GTEST_SKIP() << Path << " is not installed";
  const std::vector<std::uint8_t> Bytes = FileBytes(Path);
  TFormatDiagnostics Diagnostics(Path);
  const TTracedFont Whole = ReadTrueTypeFont(Bytes, {}, Diagnostics);
  // Guards the premise of the test: a small font might not be split into parts at all.
  ASSERT_GT(Whole.Font.Glyphs.size(), 4000u);
  // The first, the middle and the last glyph, far enough apart to come from different parts of the
  // work.
  for (const std::size_t Each : {std::size_t{0}, Whole.Font.Glyphs.size() / 2, Whole.Font.Glyphs.size() - 1}) {
    const TOutlineGlyph& Glyph = Whole.Font.Glyphs[Each];
    TTrueTypeOptions Options;
    Options.Chars = {{Glyph.CodePoint, Glyph.CodePoint}};
    const TTracedFont Alone = ReadTrueTypeFont(Bytes, Options, Diagnostics);
    ASSERT_EQ(Alone.Font.Glyphs.size(), 1u);
    // The two readings hold paths of their own, so the encoded bytes are compared. Both glyphs go
    // through the same fitting and encoder arguments, which leaves the tracing as the only source
    // of a difference.
    EXPECT_EQ(FittedBytes(Alone.Font.Glyphs[0]), FittedBytes(Glyph)) << std::hex << static_cast<std::uint32_t>(Glyph.CodePoint);
  }
}

}  // namespace
