#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShapeEncoder.h"
#include "shape_font/lff/LffReader.h"
#include "shape_font/lff/LffWriter.h"
#include "shape_font/outline/OutlineFromShx.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

std::vector<std::array<double, 3>> Vertices(const TOutlineStroke& AStroke) {
  std::vector<std::array<double, 3>> Result;
  for (const TOutlineVertex& Vertex : AStroke.Vertices)
    Result.push_back({std::round(Vertex.X * 1e6) / 1e6, std::round(Vertex.Y * 1e6) / 1e6,
                      std::round(Vertex.Bulge * 1e6) / 1e6});
  return Result;
}

void LoadUniFont(TShxFont& AFont, const std::vector<TShxRecord>& ARecords) {
  std::vector<TShxRecord> Records = ARecords;
  Records.insert(Records.begin(), TShxRecord{0, "T", {9, 3, 0, 0, 0, 0}});
  ReadShxBytes(AFont, BuildUniFont(Records), "t.shx");
}

// The drawer's outline: a vertex a line, a vertex with its bulge an arc, two
// for an arc past a half circle; subshapes drawn in place; pen-up moves none.
TEST(DrawWithArcs, GivesLinesAndArcsWithTheirBulges) {
  TShxFont Font;
  LoadUniFont(Font, {
      {0x41, "", {0x20, 12, 4, 0, 127, 2, 0x14, 1, 0x10, 0}},   // a line, a half circle, a pen-up move, a line
      {0x42, "", {2, 8, 5, 0, 1, 10, 5, 0x00, 2, 0}},            // a whole circle of radius 5 about the origin
      {0x43, "", {7, 0x00, 0x41, 0x20, 0}},                      // A, whose pen is down at its end, and a line on
  });
  const TGlyphDrawer Drawer(Font);
  const TGlyphDrawing A = Drawer.DrawWithArcs(Font[Font.GetShapeIndex(0x41)]);
  ASSERT_EQ(A.Fault, "");
  ASSERT_EQ(A.Outline.size(), 2u);
  EXPECT_EQ(Vertices(A.Outline[0]), (std::vector<std::array<double, 3>>{{0, 0, 0}, {2, 0, 0}, {6, 0, 1}}));
  EXPECT_EQ(Vertices(A.Outline[1]), (std::vector<std::array<double, 3>>{{6, 1, 0}, {7, 1, 0}}));
  // The drawing's points are as ever: the arc flattened.
  EXPECT_GT(A.Points.size(), 6u);

  const TGlyphDrawing B = Drawer.DrawWithArcs(Font[Font.GetShapeIndex(0x42)]);
  ASSERT_EQ(B.Outline.size(), 1u);
  const auto Circle = Vertices(B.Outline[0]);
  ASSERT_EQ(Circle.size(), 3u);
  EXPECT_NEAR(Circle[1][0], -5, 1e-6);  // the far side, from the start at angle 0 about (0, 0)
  EXPECT_NEAR(Circle[1][2], 1, 1e-6);
  EXPECT_NEAR(Circle[2][2], 1, 1e-6);
  EXPECT_NEAR(Circle[2][0], 5, 1e-6);

  const TGlyphDrawing C = Drawer.DrawWithArcs(Font[Font.GetShapeIndex(0x43)]);
  ASSERT_EQ(C.Outline.size(), 2u);
  EXPECT_EQ(Vertices(C.Outline[1]), (std::vector<std::array<double, 3>>{{6, 1, 0}, {7, 1, 0}, {9, 1, 0}}));
  // Without asking, no outline.
  EXPECT_TRUE(Drawer.Draw(Font[Font.GetShapeIndex(0x41)]).Outline.empty());
}

TEST(LffWriter, WritesTheHeaderAndEachShapeAsLibreCadReadsIt) {
  TShxFont Font;
  LoadUniFont(Font, {
      {0x20, "", {2, 0x80, 0}},                              // a space of 8
      {0x41, "", {1, 0x30, 12, 3, 3, 64, 2, 0x20, 0}},       // right edge 6, advance 8
      {0x42, "", {1, 0x30, 2, 0x40, 0}},                     // right edge 3, advance 7
      {0x43, "", {1, 0x20, 2, 0x40, 0}},                     // right edge 2, advance 6
  });
  TFormatDiagnostics Diagnostics("t.shx");
  TOutlineFont Outline = OutlineOfShx(Font, 0.5, 0, Diagnostics);
  Outline.Name = "T";
  EXPECT_TRUE(Diagnostics.Messages().empty());
  const std::string Text = LffText(Outline);
  EXPECT_EQ(Text,
            "# Format:             LibreCAD Font 1\n"
            "# Creator:            Quillmark\n"
            "# Version:            1\n"
            "# Name:               T\n"
            "# Encoding:           UTF-8\n"
            "# LetterSpacing:      2\n"  // the median of 1, 2 and 2 units, at half scale
            "# WordSpacing:        4\n"
            "# LineSpacingFactor:  1\n"
            "\n[0020]\n"
            "\n[0041] A\n0,0;1.5,0;3,1.5,A0.5039\n"
            "\n[0042] B\n0,0;1.5,0\n"
            "\n[0043] C\n0,0;1,0\n");
  // LibreCAD's reading of it gives the same strokes back.
  TFormatDiagnostics Back("t.lff");
  const TLffFont Read = ReadLffText(Text, Back);
  ASSERT_TRUE(Back.Ok()) << Back.Text();
  EXPECT_TRUE(Back.Messages().empty()) << Back.Text();
  ASSERT_EQ(Read.Font.Glyphs.size(), 4u);
  EXPECT_EQ(Read.Font.Glyphs[1].Strokes.at(0).Vertices.at(2).Bulge, 0.5039);
  EXPECT_EQ(Read.Font.Glyphs[0].Advance, 4);
}

// The shapes Quillmark makes of an outline's glyphs, numbered by their code points.
std::vector<TShxRecord> EncodedRecords(const TOutlineFont& AOutline, double AScale) {
  std::vector<TShxRecord> Records;
  for (const TOutlineGlyph& Glyph : AOutline.Glyphs) {
    const TEncodedShape Shape = EncodeShape(Glyph, AScale, {}, true);
    EXPECT_FALSE(Shape.TooLong);
    Records.push_back({static_cast<std::uint16_t>(Glyph.CodePoint), "", Shape.Bytes});
  }
  return Records;
}

TEST(OutlineOfShx, KeepsTheDotsOfAnLffFontAsStrokesOfOneVertex) {
  // LibreCAD's dots: a stroke to a point a twentieth away, which rounds onto one grid point.
  TFormatDiagnostics Read("t.lff");
  const TLffFont Lff = ReadLffText("[002E] .\n0,0;0.05,0.05\n\n[0069] i\n0,0;0,4\n0,6;0.05,6.05\n"
                                   "\n[00E4] a\n0,0;2,0\n0.5,3;0.55,3.05\n1.5,3;1.55,3.05\n", Read);
  ASSERT_TRUE(Read.Ok()) << Read.Text();
  TShxFont Font;
  LoadUniFont(Font, EncodedRecords(Lff.Font, 4));
  const TGlyphDrawer Drawer(Font);
  TFormatDiagnostics Diagnostics("t.shx");
  const TOutlineFont Outline = OutlineOfShx(Font, 0.25, 0, Diagnostics);
  EXPECT_TRUE(Diagnostics.Messages().empty()) << Diagnostics.Text();
  // The space the reader makes of the word spacing, then the glyphs.
  ASSERT_EQ(Outline.Glyphs.size(), 4u);
  const struct {
    char32_t CodePoint;
    std::vector<std::vector<std::array<double, 3>>> Strokes;
  } Expected[] = {
      {U' ', {}},
      {U'.', {{{0, 0, 0}}}},
      {U'i', {{{0, 0, 0}, {0, 4, 0}}, {{0, 6, 0}}}},
      {U'\u00E4', {{{0, 0, 0}, {2, 0, 0}}, {{0.5, 3, 0}}, {{1.5, 3, 0}}}},
  };
  for (std::size_t Index = 0; Index < Outline.Glyphs.size(); ++Index) {
    const TOutlineGlyph& Glyph = Outline.Glyphs[Index];
    EXPECT_EQ(Glyph.CodePoint, Expected[Index].CodePoint);
    std::vector<std::vector<std::array<double, 3>>> Strokes;
    for (const TOutlineStroke& Stroke : Glyph.Strokes) Strokes.push_back(Vertices(Stroke));
    EXPECT_EQ(Strokes, Expected[Index].Strokes) << Index;
    // The drawing of points has each dot as a stroke of one point too.
    const TGlyphDrawing Drawing = Drawer.Draw(*Drawer.Lookup().FirstShapeOf(static_cast<std::uint16_t>(Glyph.CodePoint)));
    ASSERT_EQ(Drawing.Strokes.size(), Expected[Index].Strokes.size()) << Index;
    if (!Drawing.Strokes.empty()) {
      EXPECT_EQ(Drawing.Strokes.back().Count, 1u) << Index;
    }
  }
}

TEST(OutlineOfShx, AShapeQuillmarkMadeOfHundredsOfArcsComesBack) {
  // One stroke of 640 half circles, up and down in turn: nearly the whole
  // record of one list of bulge arcs.
  TOutlineFont Glyphs;
  TOutlineGlyph& Glyph = Glyphs.Glyphs.emplace_back();
  Glyph.CodePoint = U'~';
  Glyph.Advance = 320;
  TOutlineStroke& Stroke = Glyph.Strokes.emplace_back(Glyphs.NewStroke());
  Stroke.Vertices.push_back({0, 0, 0});
  for (int Arc = 1; Arc <= 640; ++Arc) Stroke.Vertices.push_back({0.5 * Arc, 0, Arc % 2 == 0 ? 1.0 : -1.0});
  const std::vector<TShxRecord> Records = EncodedRecords(Glyphs, 4);
  EXPECT_GT(Records[0].Glyph.size(), 1900u);
  TShxFont Font;
  LoadUniFont(Font, Records);
  const TGlyphDrawer Drawer(Font);
  const TGlyphDrawing Drawing = Drawer.Draw(*Drawer.Lookup().FirstShapeOf(U'~'));
  EXPECT_EQ(Drawing.Fault, "");
  EXPECT_NEAR(Drawing.Max.Y, 1, 1e-3);
  EXPECT_NEAR(Drawing.Min.Y, -1, 1e-3);
  TFormatDiagnostics Diagnostics("t.shx");
  const TOutlineFont Outline = OutlineOfShx(Font, 0.25, 0, Diagnostics);
  EXPECT_TRUE(Diagnostics.Messages().empty()) << Diagnostics.Text();
  ASSERT_EQ(Outline.Glyphs.size(), 1u);
  ASSERT_EQ(Outline.Glyphs[0].Strokes.size(), 1u);
  const auto Back = Vertices(Outline.Glyphs[0].Strokes[0]);
  ASSERT_EQ(Back.size(), 641u);
  for (std::size_t Index = 1; Index < Back.size(); ++Index) {
    EXPECT_EQ(Back[Index][0], 0.5 * static_cast<double>(Index)) << Index;
    EXPECT_NEAR(Back[Index][2], Index % 2 == 0 ? 1 : -1, 1e-6) << Index;
  }
}

TEST(OutlineOfShx, NamesShapeFontCharactersByTheirCodePage) {
  TShxFont Font;
  ReadShxBytes(Font,
               BuildCompiledShpFont({{0, "F", {9, 3, 0, 0}}, {0xC0, "", {1, 0x10, 0}}, {0x80, "", {1, 0x10, 0}},
                                     {0x81, "", {1, 0x10, 0}}}),
               "f.shx");
  TFormatDiagnostics Diagnostics("f.shx");
  const TOutlineFont Outline = OutlineOfShx(Font, 1, 1252, Diagnostics);
  std::vector<char32_t> CodePoints;
  for (const TOutlineGlyph& Glyph : Outline.Glyphs) CodePoints.push_back(Glyph.CodePoint);
  // 0x80 is the euro sign in 1252; 0x81 is no character there.
  EXPECT_EQ(CodePoints, (std::vector<char32_t>{0xC0, 0x20AC}));
  EXPECT_EQ(Diagnostics.Text(), "f.shx: warning: shape 129 stands for no character; left out\n");
}

}  // namespace
