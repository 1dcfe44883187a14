// The build step from outline glyphs to an SHX font: the header values a
// scale gives (an error where a byte cannot hold them), the tolerance, the
// depth includes may nest to, the byte limit at its boundary, glyphs that
// keep their curves (fitted at the tolerance in shape units, once for the
// glyphs that share a path, the capital height taken from the curves), the
// characters a code page holds; and the curve fitter's allowance for the
// bulge byte's rounding.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/PathRecording.h"
#include "shape_font/model/ShxFont.h"

using namespace ShxFont;

namespace {

TOutlineGlyph LineGlyph(char32_t ACodePoint, std::vector<TOutlineVertex> AVertices, double AAdvance = 10) {
  TOutlineGlyph Glyph;
  Glyph.CodePoint = ACodePoint;
  Glyph.Strokes.push_back({{AVertices.begin(), AVertices.end()}});
  Glyph.Advance = AAdvance;
  return Glyph;
}

const TShxShape* ShapeOf(const TShxFont& AFont, std::uint16_t ANumber) {
  for (int Index = 0; Index < AFont.Count(); ++Index)
    if (AFont[Index].Number() == ANumber) return &AFont[Index];
  return nullptr;
}

bool Contains(const std::string& AText, const std::string& APart) { return AText.find(APart) != std::string::npos; }

// A glyph H of height 21 (as the Hershey fonts' capitals) and a glyph g
// reaching 30 under the baseline.
TOutlineFont HersheyLike() {
  TOutlineFont Font;
  Font.Glyphs.push_back(LineGlyph(U'H', {{0, 0}, {0, 21}}));
  Font.Glyphs.push_back(LineGlyph(U'g', {{0, 0}, {0, -30}}));
  return Font;
}

TEST(ShxFromOutline, HeaderValuesOutOfTheirByteAreErrors) {
  struct TCase {
    const char* Name;
    std::optional<double> Scale;
    std::optional<int> Above;
    double Tolerance;
    const char* Message;  // empty: builds
  };
  const TCase Cases[] = {
      {"scale 20", 20, std::nullopt, DefaultTolerance, "the scale 20 gives Above 420, past the 255 a font's Above holds"},
      {"scale 0.001", 0.001, std::nullopt, DefaultTolerance, "the scale 0.001 gives Above 0, below the 1 a font's Above needs"},
      {"Below past a byte", 8.6, std::nullopt, DefaultTolerance, "the scale 8.6 gives Below 258, past the 255"},
      {"Below at 255", 8.5, std::nullopt, DefaultTolerance, ""},
      {"Above 200", std::nullopt, 200, DefaultTolerance, "Above 200 gives Below 286, past the 255"},
      {"Above 170", std::nullopt, 170, DefaultTolerance, ""},
      {"Above given out of a byte", std::nullopt, 256, DefaultTolerance, "Above must be from 1 to 255"},
      {"tolerance", 1, std::nullopt, 0.001, "the tolerance must be a number of at least 0.01 units"},
      {"tolerance not a number", 1, std::nullopt, std::nan(""), "the tolerance must be"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TShxBuildOptions Options;
    Options.Scale = Case.Scale;
    Options.Above = Case.Above;
    Options.Tolerance = Case.Tolerance;
    TFormatDiagnostics Diagnostics("hershey.jhf");
    TShxFont Font;
    const bool Built = BuildShxFont(HersheyLike(), Options, Diagnostics, Font);
    if (std::string(Case.Message).empty()) {
      EXPECT_TRUE(Built) << Diagnostics.Text();
      EXPECT_EQ(Font.Count(), 2);
      continue;
    }
    EXPECT_FALSE(Built);
    EXPECT_TRUE(Contains(Diagnostics.Text(), Case.Message)) << Diagnostics.Text();
    EXPECT_EQ(Font.Count(), 0);
  }
}

// Each include is drawn between a push and a pop of the position: a chain
// as deep as the position stack draws, one deeper is left out.
TEST(ShxFromOutline, IncludesNestAsDeepAsThePositionStackHolds) {
  TOutlineFont Source;
  Source.Glyphs.push_back(LineGlyph(U'A', {{0, 0}, {5, 5}}));
  for (char32_t Code = U'B'; Code <= U'A' + PositionStackDepth + 1; ++Code) {
    TOutlineGlyph Glyph = LineGlyph(Code, {{1, 0}, {1, 3}});
    Glyph.Includes = {Code - 1};
    Source.Glyphs.push_back(Glyph);
  }
  TFormatDiagnostics Diagnostics("nested.lff");
  TShxFont Font;
  ASSERT_TRUE(BuildShxFont(Source, {}, Diagnostics, Font)) << Diagnostics.Text();
  const auto Deepest = static_cast<std::uint16_t>(U'A' + PositionStackDepth);
  const TShxShape* AtTheLimit = ShapeOf(Font, Deepest);
  ASSERT_NE(AtTheLimit, nullptr) << Diagnostics.Text();
  EXPECT_EQ(TGlyphDrawer(Font).Draw(*AtTheLimit).Fault, "");
  EXPECT_EQ(ShapeOf(Font, Deepest + 1), nullptr);
  EXPECT_TRUE(Contains(Diagnostics.Text(), "is left out: its includes nest deeper than " +
                                               std::to_string(PositionStackDepth)))
      << Diagnostics.Text();
}

// A zigzag of one-unit vectors, one definition byte each, of exactly
// ABytes definition bytes.
TOutlineGlyph GlyphOfDefinitionBytes(char32_t ACodePoint, std::size_t ABytes) {
  for (std::size_t Moves = ABytes > 16 ? ABytes - 16 : 1; Moves <= ABytes; ++Moves) {
    std::vector<TOutlineVertex> Zigzag;
    for (std::size_t Each = 0; Each <= Moves; ++Each) Zigzag.push_back({static_cast<double>(Each % 2), 0});
    TOutlineGlyph Glyph = LineGlyph(ACodePoint, Zigzag, 2);
    if (EncodeShape(Glyph, 1, {}, true, 2 * MaxShapeRecordBytes).Bytes.size() == ABytes) return Glyph;
  }
  ADD_FAILURE() << "no zigzag of " << ABytes << " bytes";
  return {};
}

// A shape's record holds the definition and the empty name's zero byte:
// one of exactly the limit is kept, one a byte longer left out.
TEST(ShxFromOutline, AShapeOfExactlyTheRecordLimitIsKept) {
  TOutlineFont Source;
  Source.Glyphs.push_back(GlyphOfDefinitionBytes(U'A', MaxShapeRecordBytes - 1));
  Source.Glyphs.push_back(GlyphOfDefinitionBytes(U'B', MaxShapeRecordBytes));
  TShxBuildOptions Options;
  Options.Scale = 1;
  Options.Above = 10;
  TFormatDiagnostics Diagnostics("long.lff");
  TShxFont Font;
  ASSERT_TRUE(BuildShxFont(Source, Options, Diagnostics, Font)) << Diagnostics.Text();
  const TShxShape* Kept = ShapeOf(Font, 'A');
  ASSERT_NE(Kept, nullptr) << Diagnostics.Text();
  EXPECT_EQ(Kept->GetGlyphLength() + 1u, MaxShapeRecordBytes);
  EXPECT_EQ(ShapeOf(Font, 'B'), nullptr);
  EXPECT_TRUE(Contains(Diagnostics.Text(), "U+0042 is left out: its shape would pass 2000 bytes")) << Diagnostics.Text();
  EXPECT_FALSE(Contains(Diagnostics.Text(), "U+0041")) << Diagnostics.Text();
}

std::shared_ptr<const TPathRecording> Recorded(void (*ADraw)(TPathSink&)) {
  auto Path = std::make_shared<TPathRecording>();
  ADraw(*Path);
  return Path;
}

// A circle of radius 10 about (10, 10) of four cubics.
void Circle(TPathSink& ASink) {
  constexpr double K = 0.5522847498 * 10;
  ASink.MoveTo({20, 10});
  ASink.CurveTo({20, 10 + K}, {10 + K, 20}, {10, 20});
  ASink.CurveTo({10 - K, 20}, {0, 10 + K}, {0, 10});
  ASink.CurveTo({0, 10 - K}, {10 - K, 0}, {10, 0});
  ASink.CurveTo({10 + K, 0}, {20, 10 - K}, {20, 10});
  ASink.End();
}

// A bump whose controls reach 40 and whose curve reaches 30.
void Bump(TPathSink& ASink) {
  ASink.MoveTo({0, 0});
  ASink.CurveTo({0, 40}, {10, 40}, {10, 0});
  ASink.End();
}

// The capital height of a glyph that kept its curves is its curve's top,
// not its controls'.
TEST(ShxFromOutline, TheCapitalHeightOfAPathIsThatOfItsCurves) {
  TOutlineFont Source;
  TOutlineGlyph& H = Source.Glyphs.emplace_back();
  H.CodePoint = U'H';
  H.Advance = 10;
  H.Path = Recorded(Bump);
  EXPECT_NEAR(CapitalHeight(Source), 30, 1e-9);
  TFormatDiagnostics Diagnostics("bump.svg");
  TShxFont Font;
  ASSERT_TRUE(BuildShxFont(Source, {}, Diagnostics, Font)) << Diagnostics.Text();
  EXPECT_EQ(Font.Above(), 32);
  const TGlyphDrawing Drawing = TGlyphDrawer(Font).Draw(0);
  EXPECT_NEAR(Drawing.Max.Y, 32, 0.5 + 0.1);
}

// A path is fitted within the tolerance in shape units, whatever the
// scale, and once for all the glyphs that share it and their advance.
TEST(ShxFromOutline, PathsAreFittedAtTheToleranceInShapeUnitsOncePerSharedPath) {
  const std::shared_ptr<const TPathRecording> Ring = Recorded(Circle);
  TOutlineFont Source;
  for (const char32_t Code : {U'O', U'P', U'Q'}) {
    TOutlineGlyph& Glyph = Source.Glyphs.emplace_back();
    Glyph.CodePoint = Code;
    Glyph.Advance = Code == U'Q' ? 30 : 20;
    Glyph.Path = Ring;
  }
  for (const double Scale : {1.0, 10.0}) {
    SCOPED_TRACE(Scale);
    TShxBuildOptions Options;
    Options.Scale = Scale;
    Options.Above = 100;
    TFormatDiagnostics Diagnostics("ring.svg");
    TShxFont Font;
    TShxBuildStats Stats;
    ASSERT_TRUE(BuildShxFont(Source, Options, Diagnostics, Font, &Stats)) << Diagnostics.Text();
    ASSERT_EQ(Font.Count(), 3);
    EXPECT_EQ(Stats.Fits, 2u);  // O and P share one fitting, Q has an advance of its own
    EXPECT_EQ(Font[0].GetGlyphLength(), Font[1].GetGlyphLength());
    const TGlyphDrawing Drawing = TGlyphDrawer(Font).Draw(0);
    ASSERT_EQ(Drawing.Fault, "");
    // The grid's rounding, the drawer's flattening and the tolerance.
    const double Allowed = std::sqrt(0.5) + 0.1 + DefaultTolerance;
    for (const TGlyphStroke& Stroke : Drawing.Strokes)
      for (std::size_t Each = 0; Each < Stroke.Count; ++Each) {
        const TGlyphPoint& Point = Drawing.Points[Stroke.First + Each];
        EXPECT_NEAR(std::hypot(Point.X - 10 * Scale, Point.Y - 10 * Scale), 10 * Scale, Allowed);
      }
  }
}

// In a code page, the stand-in a byte the code page leaves undefined is
// given is no character.
TEST(ShxFromOutline, ACodePageHoldsItsCharactersAndNoStandIns) {
  TOutlineFont Source;
  for (const char32_t Code : {U'A', U'\u00E9', U'\u0081', U'\u4E00'}) Source.Glyphs.push_back(LineGlyph(Code, {{0, 0}, {0, 9}}));
  TShxBuildOptions Options;
  Options.CodePage = 1252;
  TFormatDiagnostics Diagnostics("page.lff");
  TShxFont Font;
  ASSERT_TRUE(BuildShxFont(Source, Options, Diagnostics, Font)) << Diagnostics.Text();
  EXPECT_NE(ShapeOf(Font, 0x41), nullptr);
  EXPECT_NE(ShapeOf(Font, 0xE9), nullptr);
  EXPECT_EQ(Font.Count(), 2);
  EXPECT_TRUE(Contains(Diagnostics.Text(), "2 characters outside code page 1252 are left out: U+0081, U+4E00"))
      << Diagnostics.Text();
}

// The pieces a fitting gives.
struct TPieces : TPathSink {
  struct TPiece {
    TPathPoint To;
    double Bulge;
  };
  std::vector<TPiece> Pieces;
  void MoveTo(TPathPoint) override {}
  void LineTo(TPathPoint APoint) override { Pieces.push_back({APoint, 0}); }
  void ArcTo(TPathPoint APoint, double ABulge) override { Pieces.push_back({APoint, ABulge}); }
  void CurveTo(TPathPoint, TPathPoint, TPathPoint APoint) override { Pieces.push_back({APoint, 0}); }
  void End() override {}
};

// A quarter circle of radius 1000 as one cubic: the arc through its ends
// and middle lies within 0.3 of it, but its bulge byte's rounding may move
// the arc's middle by its chord over 508 (2.8). At tolerance 2 one arc is
// refused, and every arc given, its bulge rounded to a byte, stays within
// the tolerance; at 3.5 one arc serves.
TEST(ShxFromOutline, TheFitterKeepsRoomForTheBulgeBytesRounding) {
  constexpr double R = 1000, K = 0.5522847498 * R;
  const TCubicCurve Quarter{{R, 0}, {R, K}, {K, R}, {0, R}};
  for (const double Tolerance : {2.0, 3.5}) {
    SCOPED_TRACE(Tolerance);
    TPieces Sink;
    std::size_t Room = 1000;
    ASSERT_TRUE(FitCurves(Sink, std::span(&Quarter, 1), Tolerance, Room));
    if (Tolerance < 3) {
      EXPECT_GT(Sink.Pieces.size(), 1u);
    } else {
      ASSERT_EQ(Sink.Pieces.size(), 1u);
      EXPECT_NE(Sink.Pieces[0].Bulge, 0);
    }
    // The curve sampled finely against the pieces as the encoder writes them.
    TPathPoint From = Quarter.P0;
    std::vector<TPathPoint> Drawn;
    for (const TPieces::TPiece& Piece : Sink.Pieces) {
      const double Byte = std::round(Piece.Bulge * BulgeByteUnit) / BulgeByteUnit;
      const std::optional<TBulgeArc> Arc = ArcOfBulge(From, Piece.To, Byte);
      for (int Step = 0; Step <= 2000; ++Step) {
        const double T = Step / 2000.0;
        Drawn.push_back(Arc ? Arc->At(T) : TPathPoint{From.X + T * (Piece.To.X - From.X), From.Y + T * (Piece.To.Y - From.Y)});
      }
      From = Piece.To;
    }
    double Farthest = 0;
    for (int Step = 0; Step <= 200; ++Step) {
      const double T = Step / 200.0, U = 1 - T;
      const TPathPoint Point{U * U * U * Quarter.P0.X + 3 * U * U * T * Quarter.P1.X + 3 * U * T * T * Quarter.P2.X +
                                 T * T * T * Quarter.P3.X,
                             U * U * U * Quarter.P0.Y + 3 * U * U * T * Quarter.P1.Y + 3 * U * T * T * Quarter.P2.Y +
                                 T * T * T * Quarter.P3.Y};
      double Nearest = 1e300;
      for (std::size_t Each = 1; Each < Drawn.size(); ++Each) {
        const TPathPoint A = Drawn[Each - 1], B = Drawn[Each];
        const double Dx = B.X - A.X, Dy = B.Y - A.Y, Length2 = Dx * Dx + Dy * Dy;
        const double T = Length2 > 0 ? std::clamp(((Point.X - A.X) * Dx + (Point.Y - A.Y) * Dy) / Length2, 0.0, 1.0) : 0;
        Nearest = std::min(Nearest, std::hypot(Point.X - A.X - T * Dx, Point.Y - A.Y - T * Dy));
      }
      Farthest = std::max(Farthest, Nearest);
    }
    // The drawn arcs as polylines of 2,000 segments a piece, a hair inside them.
    EXPECT_LE(Farthest, Tolerance + 0.01);
  }
}

}  // namespace
