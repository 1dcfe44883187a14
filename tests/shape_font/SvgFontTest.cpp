/*
 * Checks the SVG font reader and writer against each other and against fixed expectations. Small
 * documents go through ReadSvgFontText, and the resulting glyphs are turned into plain vertex
 * arrays, a text log of path moves or a sampled bounding box, which are then compared. A glyph
 * made of lines and circular arcs is held as strokes, while one with a Bezier or elliptical arc is
 * held as a path that FitGlyphCurves turns into strokes on request. The writer tests build fonts
 * by hand, parse the text with tinyxml2 and read it back through the reader.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <regex>

#include "platform/runtime/Utf8Text.h"
#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/PathSink.h"
#include "shape_font/outline/OutlineCurves.h"
#include "shape_font/outline/OutlineFromShx.h"
#include "shape_font/svgfont/SvgFontReader.h"
#include "shape_font/svgfont/SvgFontWriter.h"

using namespace ShxFont;

namespace {

// The path is pasted into a double-quoted attribute as it stands, so it must not hold a quote, an
// ampersand or a less-than sign.
std::string GlyphText(const std::string& APath) {
  return "<svg><defs><font horiz-adv-x=\"7\"><glyph unicode=\"A\" d=\"" + APath + "\"/></font></defs></svg>";
}

// Reads a path that must give one glyph without errors. ASSERT cannot be used in a function that
// returns a value, so after a failure the font may come back empty; callers look at Glyphs before
// they index it.
TOutlineFont ReadGlyph(const std::string& APath) {
  TFormatDiagnostics Diagnostics("f.svg");
  TOutlineFont Font = ReadSvgFontText(GlyphText(APath), Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(Font.Glyphs.size(), 1u) << APath;
  return Font;
}

// Rounds to millionths so that computed values can be compared with ==. Adding 0.0 turns a
// negative zero into a plain one: -1e-9 rounds to -0, which could otherwise show a minus sign in
// the move log.
double Rounded(double AValue) { return std::round(AValue * 1e6) / 1e6 + 0.0; }

using TVertices = std::vector<std::array<double, 3>>;

// Gives strokes as {x, y, bulge} arrays that can be compared as a whole. A vertex's bulge belongs
// to the segment that arrives at it, so a stroke's first vertex has 0.
std::vector<TVertices> StrokesOf(const TOutlineGlyph& AGlyph) {
  std::vector<TVertices> Result;
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    // This reference holds until the next emplace_back may move the elements, so it is used within
    // this pass of the loop alone.
    TVertices& Vertices = Result.emplace_back();
    for (const TOutlineVertex& Vertex : Stroke.Vertices)
      Vertices.push_back({Rounded(Vertex.X), Rounded(Vertex.Y), Rounded(Vertex.Bulge)});
  }
  return Result;
}

// A path's moves as text, numbers to millionths: "M0 0 L1 2 A3 4 b C... E".
class TMoveLog : public TPathSink {
public:
  std::string Text;
  void MoveTo(TPathPoint APoint) override { Add("M", {APoint}); }
  void LineTo(TPathPoint APoint) override { Add("L", {APoint}); }
  // The bulge follows the end point after a space, so a half circle to (10, 0) is logged as "A10 0
  // 1".
  void ArcTo(TPathPoint APoint, double ABulge) override {
    Add("A", {APoint});
    Text += " " + OutlineNumberText(Rounded(ABulge));
  }
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override {
    Add("C", {AControl1, AControl2, APoint});
  }
  // A path that ends before any move logs "E" without a leading space, as Add does for the other
  // moves.
  void End() override { Text += Text.empty() ? "E" : " E"; }

private:
  // Joins moves with one space and puts the first point straight after its letter. After "M0 0", a
  // curve with the points (1, 2), (3, 4) and (5, 6) gives "M0 0 C1 2 3 4 5 6".
  void Add(const char* AOp, std::initializer_list<TPathPoint> APoints) {
    if (!Text.empty()) Text += ' ';
    Text += AOp;
    bool First = true;
    for (const TPathPoint& Point : APoints) {
      Text += (First ? "" : " ") + OutlineNumberText(Rounded(Point.X)) + " " + OutlineNumberText(Rounded(Point.Y));
      First = false;
    }
  }
};

// A glyph without a path gives an empty string, the same as a path that replays no moves.
std::string MovesOf(const TOutlineGlyph& AGlyph) {
  TMoveLog Log;
  if (AGlyph.Path) AGlyph.Path->Replay(Log);
  return Log.Text;
}

// The box of a path's curves, each sampled finely, and how many there are.
class TCurveBox : public TPathSink {
public:
  // The box starts inside out, so the first sample sets all four sides. The initializers read
  // MinX, which must therefore stay the first member declared.
  double MinX = std::numeric_limits<double>::max(), MaxX = -MinX, MinY = MinX, MaxY = -MinX;
  int Curves = 0;
  // The current point, where the next curve starts. Each kind of move has to update it, or a curve
  // after a line would be sampled from the wrong place.
  TPathPoint Last;
  void MoveTo(TPathPoint APoint) override { Last = APoint; }
  void LineTo(TPathPoint APoint) override { Last = APoint; }
  // Lines and arcs move the current point but do not widen the box, so the box is that of the
  // curves alone.
  void ArcTo(TPathPoint APoint, double) override { Last = APoint; }
  void CurveTo(TPathPoint A1, TPathPoint A2, TPathPoint APoint) override {
    ++Curves;
    // Evaluates the cubic at 257 values of T, both ends included. The loop reads Last as the
    // curve's start, so Last takes the new point only after it.
    for (int Step = 0; Step <= 256; ++Step) {
      const double T = Step / 256.0;
      const double U = 1 - T;
      const double X = U * U * U * Last.X + 3 * U * U * T * A1.X + 3 * U * T * T * A2.X + T * T * T * APoint.X;
      const double Y = U * U * U * Last.Y + 3 * U * U * T * A1.Y + 3 * U * T * T * A2.Y + T * T * T * APoint.Y;
      MinX = std::min(MinX, X), MaxX = std::max(MaxX, X), MinY = std::min(MinY, Y), MaxY = std::max(MaxY, Y);
    }
    Last = APoint;
  }
  void End() override {}
};

// A bulge is the tangent of a quarter of the arc's angle. Radius 5 over a chord of 10 is a half
// circle, so tan 45° = 1. Radius 10 over the same chord spans 60°, or 300° with the large-arc
// flag, giving tan 15° = 0.268 and tan 75° = 3.732. A clear sweep flag makes the bulge negative.
TEST(SvgFontReader, LinesAndCircularArcsBecomeStrokes) {
  const double Pi = std::numbers::pi;
  const struct {
    const char* Path;
    std::vector<TVertices> Expected;
  } Cases[] = {
      {"M0 0 L6 21 12 0 M3 10 H9", {{{0, 0, 0}, {6, 21, 0}, {12, 0, 0}}, {{3, 10, 0}, {9, 10, 0}}}},
      {"m1 1 2 0 v3 h-2 z", {{{1, 1, 0}, {3, 1, 0}, {3, 4, 0}, {1, 4, 0}, {1, 1, 0}}}},
      {"M1-2L.5.5", {{{1, -2, 0}, {0.5, 0.5, 0}}}},
      {"M0,0 l1e1,0", {{{0, 0, 0}, {10, 0, 0}}}},
      // A moveto's further pairs are linetos, relative after "m".
      {"M0 0 10 0 10 10", {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}}},
      {"m1 1 10 0 0 10", {{{1, 1, 0}, {11, 1, 0}, {11, 11, 0}}}},
      {"M1 1 m2 2 3 0", {{{3, 3, 0}, {6, 3, 0}}}},
      // A subpath after "z" starts at the closed one's start.
      {"M1 1 L5 1 z l0 4", {{{1, 1, 0}, {5, 1, 0}, {1, 1, 0}}, {{1, 1, 0}, {1, 5, 0}}}},
      // Dots: subpaths that draw a point alone. A moveto alone draws nothing.
      {"M1 2 Z", {{{1, 2, 0}}}},
      {"M1 2 l0 0", {{{1, 2, 0}}}},
      {"M1 2 L1 2", {{{1, 2, 0}}}},
      {"M0 0 Z m5 5 z", {{{0, 0, 0}}, {{5, 5, 0}}}},
      {"M1 2", {}},
      {"M1 2 M3 4 L5 5 M6 6", {{{3, 4, 0}, {5, 5, 0}}}},
      {"M0 0 L1 0 Z Z", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}}},
      // Circular arcs keep their exact bulge, past a half circle too; the
      // sweep flag is counter-clockwise (y up), a circle's rotation moot.
      {"M0 0 A5 5 0 0 1 10 0", {{{0, 0, 0}, {10, 0, 1}}}},
      {"M0 0 a5 5 0 0 0 10 0", {{{0, 0, 0}, {10, 0, -1}}}},
      {"M0 0 A5 5 30 1 1 10 0", {{{0, 0, 0}, {10, 0, 1}}}},
      {"M0 0 A10 10 0 0 1 10 0", {{{0, 0, 0}, {10, 0, Rounded(std::tan(Pi / 12))}}}},
      {"M0 0 A10 10 0 0 0 10 0", {{{0, 0, 0}, {10, 0, Rounded(-std::tan(Pi / 12))}}}},
      {"M0 0 A10 10 0 1 1 10 0", {{{0, 0, 0}, {10, 0, Rounded(std::tan((2 * Pi - Pi / 3) / 4))}}}},
      {"M0 0 A10 10 0 1 0 10 0", {{{0, 0, 0}, {10, 0, Rounded(-std::tan((2 * Pi - Pi / 3) / 4))}}}},
      // A radius too small for its chord grows to half of it.
      {"M0 0 A1 1 0 0 1 10 0", {{{0, 0, 0}, {10, 0, 1}}}},
      // An arc of no radius is a line; one to its own start is left out.
      {"M0 0 A0 5 0 0 1 10 0", {{{0, 0, 0}, {10, 0, 0}}}},
      {"M0 0 L4 0 A3 3 0 0 1 4 0", {{{0, 0, 0}, {4, 0, 0}}}},
  };
  for (const auto& Case : Cases) {
    const TOutlineFont Font = ReadGlyph(Case.Path);
    // ReadGlyph has already reported the empty font; going on would index a glyph that is not
    // there.
    if (Font.Glyphs.empty()) continue;
    EXPECT_EQ(StrokesOf(Font.Glyphs[0]), Case.Expected) << Case.Path;
    // Without a Bezier or elliptical arc the reader keeps no path, so strokes are the glyph's only
    // form.
    EXPECT_EQ(Font.Glyphs[0].Path, nullptr) << Case.Path;
  }
}

// For "Q6 9 12 0" the cubic's controls lie two thirds of the way from each end to (6, 9): (4, 6)
// and (8, 6). A following T mirrors (6, 9) about (12, 0) to (18, -9), which gives (16, -6) and
// (20, -6) on the way to (24, 0). The mirrored point is the quadratic's own control, not the
// cubic's.
TEST(SvgFontReader, BeziersKeepTheirControlsInTheGlyphsPath) {
  const struct {
    const char* Path;
    const char* Moves;
  } Cases[] = {
      {"M0 0 C1 2 3 4 5 6", "M0 0 C1 2 3 4 5 6 E"},
      {"m1 1 c1 2 3 4 5 6 7 8 9 10 11 12", "M1 1 C2 3 4 5 6 7 C13 15 15 17 17 19 E"},
      // S reflects the last cubic's second control about the current point.
      {"M0 0 C0 10 10 10 10 0 S20 -10 20 0", "M0 0 C0 10 10 10 10 0 C10 -10 20 -10 20 0 E"},
      {"M0 0 c0 10 10 10 10 0 s10 -10 10 0", "M0 0 C0 10 10 10 10 0 C10 -10 20 -10 20 0 E"},
      {"M0 0 C0 10 10 10 10 0 S20 -10 20 0 S30 10 30 0",
       "M0 0 C0 10 10 10 10 0 C10 -10 20 -10 20 0 C20 10 30 10 30 0 E"},
      // ... and takes the current point after anything but a cubic.
      {"M0 0 L10 0 S20 10 20 0", "M0 0 L10 0 C10 0 20 10 20 0 E"},
      {"M0 0 Q5 10 10 0 S20 10 20 0", "M0 0 C3.3333 6.6667 6.6667 6.6667 10 0 C10 0 20 10 20 0 E"},
      // A quadratic is the cubic that draws it: controls 2/3 of the way.
      {"M0 0 Q6 9 12 0", "M0 0 C4 6 8 6 12 0 E"},
      // T reflects the last quadratic's control, from T to T too.
      {"M0 0 Q6 9 12 0 T24 0", "M0 0 C4 6 8 6 12 0 C16 -6 20 -6 24 0 E"},
      {"M0 0 q6 9 12 0 t12 0 t12 0", "M0 0 C4 6 8 6 12 0 C16 -6 20 -6 24 0 C28 6 32 6 36 0 E"},
      {"M0 0 C0 9 12 9 12 0 T24 0", "M0 0 C0 9 12 9 12 0 C12 0 16 0 24 0 E"},
      {"M0 0 L12 0 T24 0", "M0 0 L12 0 C12 0 16 0 24 0 E"},
      // Lines, closing and dots beside the curves.
      {"M0 0 Q6 9 12 0 Z M20 20 Z", "M0 0 C4 6 8 6 12 0 L0 0 E M20 20 E"},
      {"M0 0 Q6 9 12 0 M1 1 L2 2", "M0 0 C4 6 8 6 12 0 E M1 1 L2 2 E"},
  };
  for (const auto& Case : Cases) {
    const TOutlineFont Font = ReadGlyph(Case.Path);
    if (Font.Glyphs.empty()) continue;
    // The log's numbers have four decimals at most, so 10/3 is expected as 3.3333.
    EXPECT_EQ(MovesOf(Font.Glyphs[0]), Case.Moves) << Case.Path;
    // One curve puts the whole glyph in the path, its lines and dots included; nothing is split
    // off into strokes.
    EXPECT_TRUE(Font.Glyphs[0].Strokes.empty()) << Case.Path;
  }
  // A dot beside curves stays a dot once the curves are fitted.
  TOutlineFont Font = ReadGlyph("M0 0 Q6 9 12 0 M20 20 Z");
  ASSERT_EQ(Font.Glyphs.size(), 1u);
  // Fitting fills Strokes from the path, one stroke for each subpath: the curve first, then the
  // dot.
  ASSERT_TRUE(FitGlyphCurves(Font, Font.Glyphs[0], 0.1));
  ASSERT_EQ(Font.Glyphs[0].Strokes.size(), 2u);
  // The parentheses keep the commas inside the braces from being taken as separators of the
  // macro's arguments.
  EXPECT_EQ(StrokesOf(Font.Glyphs[0]).back(), (TVertices{{20, 20, 0}}));
}

// From (0, 0) to (10, 0) on an ellipse of radii 10 and 5 there are two
// centres, (5, 4.33) and (5, -4.33); each pair of flags picks one of the
// four arcs, and every quarter turn is a cubic of its own.
TEST(SvgFontReader, EllipticalArcsFollowTheirFlagsInCubicsOfAQuarterTurn) {
  // Half the chord is 5, which is half the long radius, so the centre lies 5 * sqrt(1 - 0.25) =
  // 4.33 from the chord. The small arc reaches 5 - 4.33 from the chord and the large one 5 + 4.33.
  const double Low = 5 - 5 * std::sqrt(0.75);   // 0.67: the small arcs' depth
  const double High = 5 + 5 * std::sqrt(0.75);  // 9.33: the large arcs'
  const struct {
    const char* Path;
    double MinX, MaxX, MinY, MaxY;
    // The arc's angle divided by 90° and rounded up: 60° takes one cubic, 300° takes four and a
    // half ellipse takes two. The angles are those on the circle the ellipse is stretched from.
    int Curves;
    TPathPoint End;
  } Cases[] = {
      {"M0 0 A10 5 0 0 1 10 0", 0, 10, -Low, 0, 1, {10, 0}},
      {"M0 0 A10 5 0 1 1 10 0", -5, 15, -High, 0, 4, {10, 0}},
      {"M0 0 A10 5 0 0 0 10 0", 0, 10, 0, Low, 1, {10, 0}},
      {"M0 0 A10 5 0 1 0 10 0", -5, 15, 0, High, 4, {10, 0}},
      // The rotation turns the ellipse: the first arc turned a quarter.
      {"M0 0 A10 5 90 0 1 0 10", 0, Low, 0, 10, 1, {0, 10}},
      // Radii too small grow to fit: here a half ellipse of radii 5 and 2.5.
      {"m0 0 a2 1 0 0 1 10 0", 0, 10, -2.5, 0, 2, {10, 0}},
  };
  for (const auto& Case : Cases) {
    const TOutlineFont Font = ReadGlyph(Case.Path);
    // A missing path is reported and skipped, since replaying it would dereference null; the other
    // cases still run.
    if (Font.Glyphs.empty() || !Font.Glyphs[0].Path) {
      ADD_FAILURE() << Case.Path << " kept no path";
      continue;
    }
    TCurveBox Box;
    Font.Glyphs[0].Path->Replay(Box);
    EXPECT_EQ(Box.Curves, Case.Curves) << Case.Path;
    // A cubic only approximates a quarter of an ellipse, and the box is sampled, so the sides are
    // compared within 0.01 while the end point below must match exactly.
    EXPECT_NEAR(Box.MinX, Case.MinX, 0.01) << Case.Path;
    EXPECT_NEAR(Box.MaxX, Case.MaxX, 0.01) << Case.Path;
    EXPECT_NEAR(Box.MinY, Case.MinY, 0.01) << Case.Path;
    EXPECT_NEAR(Box.MaxY, Case.MaxY, 0.01) << Case.Path;
    // The arc ends where it was asked to, exactly.
    EXPECT_EQ(Box.Last, Case.End) << Case.Path;
  }
}

TEST(SvgFontReader, CurvesFitWithinTheToleranceAsked) {
  for (const double Tolerance : {1.0, 0.25, 0.01}) {
    // The heights follow from the curves: a cubic with both controls at 20 peaks at 3/4 of that,
    // 15; a quadratic with its control at 20 peaks at half, 10; the arc is a half ellipse whose
    // short radius is 5.
    for (const auto& [Path, Height] : {std::pair{"M0 0 C0 20 20 20 20 0", 15.0}, std::pair{"M0 0 Q10 20 20 0", 10.0},
                                       std::pair{"M0 0 A10 5 0 0 0 20 0", 5.0}}) {
      TOutlineFont Font = ReadGlyph(Path);
      if (Font.Glyphs.empty()) continue;
      TOutlineGlyph& Glyph = Font.Glyphs[0];
      ASSERT_TRUE(FitGlyphCurves(Font, Glyph, Tolerance)) << Path;
      ASSERT_EQ(Glyph.Strokes.size(), 1u) << Path;
      const auto& Vertices = Glyph.Strokes[0].Vertices;
      EXPECT_NEAR(Vertices.back().X, 20, 1e-9) << Path;
      // The top of the fitted lines and arcs, sampled along each, is the
      // curve's within the tolerance.
      double Top = 0;
      // Starts at 1 because each vertex describes the segment from the one before it.
      for (std::size_t Index = 1; Index < Vertices.size(); ++Index) {
        const TPathPoint From{Vertices[Index - 1].X, Vertices[Index - 1].Y};
        const TPathPoint To{Vertices[Index].X, Vertices[Index].Y};
        // Where no arc comes back, the segment is sampled as a straight line between its ends.
        const auto Arc = ArcOfBulge(From, To, Vertices[Index].Bulge);
        for (int Step = 0; Step <= 64; ++Step)
          Top = std::max(Top, Arc ? Arc->At(Step / 64.0).Y : From.Y + (To.Y - From.Y) * Step / 64.0);
      }
      EXPECT_NEAR(Top, Height, Tolerance + 1e-6) << Path << " at " << Tolerance;
    }
  }
}

// A glyph past a cap is left out with a warning at the command that passed
// it; a glyph at the cap and the glyphs after it are read.
TEST(SvgFontReader, AGlyphPastTheCapsIsLeftOutAndTheRestRead) {
  const std::string Before = "<svg><font><glyph unicode=\"A\" d=\"";
  const std::string After = "\"/><glyph unicode=\"B\" d=\"M0 0 L1 1\"/></font></svg>";
  // The leading "M0 0" counts too: with cap - 1 repeats of " l1 0" the glyph has exactly the cap's
  // number of vertices, and one repeat more passes it. Commands count the same way with " Z".
  const auto Repeated = [](const char* AStep, std::size_t ACount) {
    std::string Data = "M0 0";
    for (std::size_t Each = 0; Each < ACount; ++Each) Data += AStep;
    return Data;
  };
  const struct {
    std::string Data;
    std::size_t Step;     // the length of each command repeated
    const char* Message;  // empty where the glyph is read
  } Cases[] = {
      {Repeated(" l1 0", MaxSvgGlyphVertices - 1), 5, ""},
      {Repeated(" l1 0", MaxSvgGlyphVertices), 5, "vertices"},
      {Repeated(" Q1 1 2 0", MaxSvgGlyphVertices), 9, "vertices"},
      {Repeated(" Z", MaxSvgGlyphCommands - 1), 2, ""},
      {Repeated(" Z", MaxSvgGlyphCommands), 2, "commands"},
  };
  for (const auto& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.svg");
    const TOutlineFont Font = ReadSvgFontText(Before + Case.Data + After, Diagnostics);
    // A glyph over a cap is a warning, so Ok() stays true although the glyph is dropped.
    EXPECT_TRUE(Diagnostics.Ok()) << Case.Message;
    ASSERT_FALSE(Font.Glyphs.empty());
    // B comes last whether or not A was kept, which shows that reading went on past the refused
    // glyph.
    EXPECT_EQ(Font.Glyphs.back().CodePoint, U'B');
    if (*Case.Message == 0) {
      EXPECT_EQ(Font.Glyphs.size(), 2u);
      EXPECT_TRUE(Diagnostics.Messages().empty()) << Diagnostics.Text();
      continue;
    }
    EXPECT_EQ(Font.Glyphs.size(), 1u) << Case.Message;
    // The offset of the last repeat's command letter, past its leading space. For "M0 0 l1 0" with
    // a step of 5 that is 9 - 5 + 1 = 5, the "l". The message's column counts from 1, hence the
    // further + 1 below.
    const std::size_t Last = Case.Data.size() - Case.Step + 1;
    const std::string Limit =
        std::to_string(std::string(Case.Message) == "vertices" ? MaxSvgGlyphVertices : MaxSvgGlyphCommands);
    EXPECT_EQ(Diagnostics.Text(), "f.svg:1:" + std::to_string(Before.size() + Last + 1) +
                                      ": warning: the glyph's path has more than " + Limit + " " + Case.Message +
                                      "; the glyph is left out\n");
  }
}

TEST(SvgFontReader, ReadsTheFontAroundThePaths) {
  TFormatDiagnostics Diagnostics("f.svg");
  // The "<font>" inside the DOCTYPE's entity and the one inside the comment must not be taken for
  // elements. The prefix "svg:" is accepted, the name comes from font-family rather than the id,
  // and the second font's "Z" is not read.
  const TOutlineFont Font = ReadSvgFontText(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY x \"<font>\"> ]>\n<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\">\n"
      "<!-- <font id=\"not-this\"> -->\n<svg:font id=\"the-id\" horiz-adv-x='9'>\n"
      "<svg:font-face font-family=\"Caf&#xE9; &amp; Co\"/>\n<svg:missing-glyph/>\n"
      "<svg:glyph unicode='&lt;' horiz-adv-x=\"4\" d=\"M0 0 L1 1\"/>\n<svg:glyph unicode=\"fi\"/>\n"
      "<svg:glyph d=\"M0 0 L1 1\"/>\n<svg:glyph unicode=\"&#x1F600;\"/>\n<svg:glyph unicode=\"&lt;\"/>\n"
      "</svg:font>\n<font><glyph unicode=\"Z\"/></font></svg:svg>\n",
      Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(Font.Name, "Caf\xC3\xA9 & Co");
  ASSERT_EQ(Font.Glyphs.size(), 2u);
  EXPECT_EQ(Font.Glyphs[0].CodePoint, U'<');
  EXPECT_EQ(Font.Glyphs[0].Advance, 4);
  EXPECT_EQ(Font.Glyphs[1].CodePoint, 0x1F600u);
  EXPECT_EQ(Font.Glyphs[1].Advance, 9);  // the font's own
  // The rows are the glyphs' own lines in the text. Leaving out these three is no error, as the
  // check of Ok() above requires.
  EXPECT_EQ(Diagnostics.Text(),
            "f.svg:9:1: warning: a glyph of several characters is left out\n"
            "f.svg:10:1: warning: a glyph without \"unicode\" is left out\n"
            "f.svg:12:1: warning: a second glyph for the same character is left out\n");
  EXPECT_TRUE(LooksLikeSvgFont("  <svg><font/></svg>"));
  // A font element inside a comment does not make the text an SVG font.
  EXPECT_FALSE(LooksLikeSvgFont("<svg><!-- <font> --></svg>"));
  EXPECT_FALSE(LooksLikeSvgFont("[0041]\n"));
}

// Columns count from 1 in the raw text, so "&amp;" takes five. In the first path case the data
// starts at column 34. A bad number or flag is reported where it stands, or where it was expected,
// as at column 41 after "S1"; an unknown reference is reported at the start of the attribute's
// value.
TEST(SvgFontReader, ReportsFaultsAtTheirPlaces) {
  const struct {
    const char* Text;
    const char* Expected;
  } Cases[] = {
      {"<svg></svg>", "f.svg: error: no <font> element: not an SVG font\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"0 0\"/></font></svg>",
       "f.svg:1:34: error: path data starts with a command letter (M, L, H, V, C, S, Q, T, A or Z)\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M0 0 A1 1 0 2 1 1 1\"/></font></svg>",
       "f.svg:1:46: error: an arc's flags are 0 or 1\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M0 0 S1\"/></font></svg>",
       "f.svg:1:41: error: a number is missing or malformed (or too large)\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M0 0 L\"/></font></svg>", "f.svg:1:40: error: the command \"L\" needs numbers\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M0&amp;\"/></font></svg>",
       "f.svg:1:36: error: a number is missing or malformed (or too large)\n"},
      {"<svg><font><glyph unicode=\"&nope;\"/></font></svg>", "f.svg:1:28: error: an unknown reference in \"unicode\"\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M&nope;\"/></font></svg>", "f.svg:1:34: error: an unknown reference in \"d\"\n"},
      {"<svg><font horiz-adv-x=\"wide\"></font></svg>", "f.svg:1:25: error: \"horiz-adv-x\" is not a number (or is too large)\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M0 0", "f.svg:1:12: error: markup that does not end\n"},
  };
  for (const auto& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.svg");
    (void)ReadSvgFontText(Case.Text, Diagnostics);
    EXPECT_EQ(Diagnostics.Text(), Case.Expected) << Case.Text;
  }
}

// The reading half of the round trips. It expects no errors but does not look at the number of
// glyphs, so callers assert that before indexing.
TOutlineFont ReadBack(const std::string& AText) {
  TFormatDiagnostics Diagnostics("back.svg");
  TOutlineFont Font = ReadSvgFontText(AText, Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  return Font;
}

// The steps are not checked for null, so the document must have parsed and hold defs and font. The
// element belongs to the document and lives no longer than it does.
const tinyxml2::XMLElement* FontElement(const tinyxml2::XMLDocument& ADocument) {
  return ADocument.RootElement()->FirstChildElement("defs")->FirstChildElement("font");
}

TEST(SvgFontWriter, WritesWellFormedFontsThatReadBack) {
  TOutlineFont Font;
  Font.Name = "A \"quoted\" <name> & more";
  // The constants are written as char32_t so that the list has a single element type; a plain
  // 0x4E00 among them would not compile.
  for (const char32_t CodePoint : {U' ', U'&', U'"', U'<', char32_t{0x4E00}, char32_t{0x1F600}, char32_t{0x7}}) {
    TOutlineGlyph& Glyph = Font.Glyphs.emplace_back();
    Glyph.CodePoint = CodePoint;
    Glyph.Advance = 10;
    // The space gets no strokes, so it tests a glyph that has an advance and nothing to draw. The
    // loop below skips it before it indexes Strokes.
    if (CodePoint != U' ') Glyph.Strokes.push_back({{{0, 0, 0}, {10, 0, 0.5}, {10, 10, -1}, {0, 10, 0}}});
  }
  // The metrics are 21 above and 7 below the baseline: the em is their sum, 28, and the descent is
  // written as a negative number.
  const std::string Text = SvgFontText(Font, {21, 7});
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Text.c_str()), tinyxml2::XML_SUCCESS) << Text;
  const tinyxml2::XMLElement* Face = FontElement(Document)->FirstChildElement("font-face");
  ASSERT_NE(Face, nullptr);
  EXPECT_STREQ(Face->Attribute("units-per-em"), "28");
  EXPECT_STREQ(Face->Attribute("ascent"), "21");
  EXPECT_STREQ(Face->Attribute("descent"), "-7");
  EXPECT_STREQ(Face->Attribute("cap-height"), "21");
  EXPECT_STREQ(Face->Attribute("font-family"), "A \"quoted\" <name> & more");

  const TOutlineFont Back = ReadBack(Text);
  EXPECT_EQ(Back.Name, Font.Name);
  ASSERT_EQ(Back.Glyphs.size(), 6u);  // U+0007 is no character XML holds
  for (const TOutlineGlyph& Glyph : Back.Glyphs) {
    EXPECT_EQ(Glyph.Advance, 10);
    if (Glyph.CodePoint == U' ') continue;
    ASSERT_EQ(Glyph.Strokes.size(), 1u);
    const auto& Vertices = Glyph.Strokes[0].Vertices;
    ASSERT_EQ(Vertices.size(), 4u);
    // An arc is written with a radius instead of its bulge, and rounding that radius shifts the
    // bulge read back. A straight segment has no radius, so its bulge is exactly 0.
    EXPECT_NEAR(Vertices[1].Bulge, 0.5, 1e-4);
    EXPECT_NEAR(Vertices[2].Bulge, -1, 1e-4);
    EXPECT_EQ(Vertices[3].Bulge, 0);
  }
}

// Every bulge, past a half circle too (the large-arc flag), either way
// (the sweep flag), reads back as one arc of that bulge.
TEST(SvgFontWriter, ArcsReadBackAsTheirBulges) {
  // Bulges of size over 1 are more than a half circle: 2 is about 254° and 40 about 354°. At 1 the
  // radius is exactly half the chord; if rounding leaves it a little short, the reader grows it to
  // fit, which gives a half circle again.
  for (const double Bulge : {0.5, -0.5, 1.0, -1.0, 2.0, -3.0, 0.001, 40.0}) {
    TOutlineFont Font;
    TOutlineGlyph& Glyph = Font.Glyphs.emplace_back();
    Glyph.CodePoint = U'A';
    Glyph.Strokes.push_back({{{1, 2, 0}, {7, -3, Bulge}}});
    const TOutlineFont Back = ReadBack(SvgFontText(Font, {9, 3}));
    ASSERT_EQ(Back.Glyphs.size(), 1u);
    ASSERT_EQ(StrokesOf(Back.Glyphs[0]).size(), 1u) << Bulge;
    const auto& Vertices = Back.Glyphs[0].Strokes[0].Vertices;
    ASSERT_EQ(Vertices.size(), 2u) << Bulge;
    // The radius is written to four places.
    EXPECT_NEAR(Vertices[1].Bulge, Bulge, 1e-4 * std::max(1.0, Bulge * Bulge)) << Bulge;
    EXPECT_EQ(Vertices[1].X, 7);
    EXPECT_EQ(Vertices[1].Y, -3);
  }
}

TEST(SvgFontWriter, DotsAndCurvesReadBackAsThemselves) {
  TOutlineFont Font;
  TOutlineGlyph& Dotted = Font.Glyphs.emplace_back();
  Dotted.CodePoint = U'i';
  Dotted.Strokes.push_back({{{3, 0, 0}, {3, 5, 0}}});
  Dotted.Strokes.push_back({{{3, 7, 0}}});
  TOutlineGlyph& Curved = Font.Glyphs.emplace_back();
  Curved.CodePoint = U'o';
  auto Path = std::make_shared<TPathRecording>();
  Path->MoveTo({0, 0});
  Path->CurveTo({0, 9}, {12, 9}, {12, 0});
  Path->End();
  // A move followed at once by End records a dot, which must come back as the same two moves.
  Path->MoveTo({20, 20});
  Path->End();
  Curved.Path = Path;
  const std::string Text = SvgFontText(Font, {9, 3});
  // The dot is written with a line of no length, because the reader draws nothing for a moveto
  // alone.
  EXPECT_NE(Text.find("d=\"M3 0 L3 5 M3 7 l0 0\""), std::string::npos) << Text;
  const TOutlineFont Back = ReadBack(Text);
  ASSERT_EQ(Back.Glyphs.size(), 2u);
  EXPECT_EQ(StrokesOf(Back.Glyphs[0]), (std::vector<TVertices>{{{3, 0, 0}, {3, 5, 0}}, {{3, 7, 0}}}));
  EXPECT_EQ(MovesOf(Back.Glyphs[1]), "M0 0 C0 9 12 9 12 0 E M20 20 E");
}

// The font's id is an XML id (an NCName); font-family keeps the name.
TEST(SvgFontWriter, TheIdIsAValidXmlIdMadeOfTheName) {
  // A run of characters outside the allowed set becomes one underscore, and such runs at either
  // end are dropped, so "  x  " gives "x". A result that starts with a digit or hyphen gets
  // "font-" in front, and an empty one becomes "font".
  const struct {
    const char* Name;
    const char* Id;
  } Cases[] = {
      {"ISO 3098-2", "ISO_3098-2"},
      {"", "font"},
      {"3 dots", "font-3_dots"},
      {"Caf\xC3\xA9 & Co", "Caf_Co"},
      {"a.b-c_d", "a.b-c_d"},
      {"  x  ", "x"},
      {"_x", "_x"},
      {"<&>", "font"},
      {"-x", "font--x"},
  };
  // Narrower than XML's own rule, which also allows letters beyond ASCII; the ids written here
  // keep to ASCII.
  const std::regex NcName("[A-Za-z_][A-Za-z0-9._-]*");
  for (const auto& Case : Cases) {
    TOutlineFont Font;
    Font.Name = Case.Name;
    const std::string Text = SvgFontText(Font, {9, 3});
    tinyxml2::XMLDocument Document;
    ASSERT_EQ(Document.Parse(Text.c_str()), tinyxml2::XML_SUCCESS) << Text;
    const char* Id = FontElement(Document)->Attribute("id");
    ASSERT_NE(Id, nullptr);
    EXPECT_STREQ(Id, Case.Id) << Case.Name;
    EXPECT_TRUE(std::regex_match(Id, NcName)) << Id;
    EXPECT_STREQ(FontElement(Document)->FirstChildElement("font-face")->Attribute("font-family"), Case.Name);
  }
}

// The line feed (shape 10), tab and carriage return are characters an
// attribute holds as references.
TEST(SvgFontWriter, WritesTheLineFeedAndTheOtherControlsXmlHolds) {
  TOutlineFont Font;
  for (const char32_t CodePoint : {char32_t{0xA}, char32_t{0x9}, char32_t{0xD}, U'A'}) {
    TOutlineGlyph& Glyph = Font.Glyphs.emplace_back();
    Glyph.CodePoint = CodePoint;
    // The advance repeats the code point, so a glyph that came back with another's advance would
    // be noticed.
    Glyph.Advance = static_cast<double>(CodePoint);
  }
  const std::string Text = SvgFontText(Font, {9, 3});
  // A line feed written as it stands in an attribute is read as a space by an XML parser; the
  // reference keeps it.
  EXPECT_NE(Text.find("unicode=\"&#10;\""), std::string::npos) << Text;
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Text.c_str()), tinyxml2::XML_SUCCESS) << Text;
  const TOutlineFont Back = ReadBack(Text);
  ASSERT_EQ(Back.Glyphs.size(), 4u);
  // The glyphs were added as 10, 9, 13 and 65 and come back in ascending order.
  const char32_t Expected[] = {0x9, 0xA, 0xD, U'A'};
  for (std::size_t Index = 0; Index < 4; ++Index) {
    EXPECT_EQ(Back.Glyphs[Index].CodePoint, Expected[Index]);
    EXPECT_EQ(Back.Glyphs[Index].Advance, static_cast<double>(Expected[Index]));
  }
}

// A font's name may hold anything a source held: the document stays
// well-formed UTF-8 whatever the name's bytes.
TEST(SvgFontWriter, NamesOfAnyBytesGiveWellFormedText) {
  const struct {
    // Some literals are split because a hex escape takes in all the hex digits that follow:
    // "\xFFb" would be one escape, not a byte and a "b".
    const char* Name;
    const char* Family;
  } Cases[] = {
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},           // a stray byte: U+FFFD
      {"tab\there\nline", "tab here line"},          // controls: spaces
      {"\xEF\xBF\xBE" "x", " x"},                    // U+FFFE: no character XML holds
      {"\xC3\xA9t\xC3\xA9 & <co>", "\xC3\xA9t\xC3\xA9 & <co>"},
  };
  for (const auto& Case : Cases) {
    TOutlineFont Font;
    Font.Name = Case.Name;
    const std::string Text = SvgFontText(Font, {9, 3});
    // Tested apart from the parse below, so badly encoded bytes in the output fail here on their
    // own account.
    EXPECT_TRUE(Platform::IsValidUtf8(Text)) << Case.Name;
    tinyxml2::XMLDocument Document;
    ASSERT_EQ(Document.Parse(Text.c_str()), tinyxml2::XML_SUCCESS) << Text;
    const tinyxml2::XMLElement* Face = FontElement(Document)->FirstChildElement("font-face");
    ASSERT_NE(Face, nullptr);
    EXPECT_STREQ(Face->Attribute("font-family"), Case.Family) << Case.Name;
  }
}

}  // namespace
