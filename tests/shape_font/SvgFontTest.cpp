#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cmath>
#include <numbers>

#include "platform/runtime/Utf8Text.h"
#include "shape_font/svgfont/SvgFontReader.h"
#include "shape_font/svgfont/SvgFontWriter.h"

using namespace ShxFont;

namespace {

TOutlineFont ReadGlyph(const std::string& APath, double ATolerance = 0.01) {
  TFormatDiagnostics Diagnostics("f.svg");
  TOutlineFont Font = ReadSvgFontText(
      "<svg><defs><font horiz-adv-x=\"7\"><glyph unicode=\"A\" d=\"" + APath + "\"/></font></defs></svg>", ATolerance,
      Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  return Font;
}

using TVertices = std::vector<std::array<double, 3>>;

std::vector<TVertices> StrokesOf(const TOutlineFont& AFont) {
  std::vector<TVertices> Result;
  for (const TOutlineStroke& Stroke : AFont.Glyphs.at(0).Strokes) {
    TVertices& Vertices = Result.emplace_back();
    for (const TOutlineVertex& Vertex : Stroke.Vertices)
      Vertices.push_back({std::round(Vertex.X * 1e6) / 1e6, std::round(Vertex.Y * 1e6) / 1e6,
                          std::round(Vertex.Bulge * 1e6) / 1e6});
  }
  return Result;
}

TEST(SvgFontReader, ReadsEveryLineCommandAbsoluteAndRelative) {
  const struct {
    const char* Path;
    std::vector<TVertices> Expected;
  } Cases[] = {
      {"M0 0 L6 21 12 0 M3 10 H9", {{{0, 0, 0}, {6, 21, 0}, {12, 0, 0}}, {{3, 10, 0}, {9, 10, 0}}}},
      {"m1 1 2 0 v3 h-2 z", {{{1, 1, 0}, {3, 1, 0}, {3, 4, 0}, {1, 4, 0}, {1, 1, 0}}}},
      {"M1-2L.5.5", {{{1, -2, 0}, {0.5, 0.5, 0}}}},
      {"M0,0 l1e1,0", {{{0, 0, 0}, {10, 0, 0}}}},
      // Circular arcs keep their bulge; one past a half circle is two vertices.
      {"M0 0 A5 5 0 0 1 10 0", {{{0, 0, 0}, {10, 0, 1}}}},
      {"M0 0 a5 5 0 0 0 10 0", {{{0, 0, 0}, {10, 0, -1}}}},
      // A radius too small for its chord grows to half of it.
      {"M0 0 A1 1 0 0 1 10 0", {{{0, 0, 0}, {10, 0, 1}}}},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(StrokesOf(ReadGlyph(Case.Path)), Case.Expected) << Case.Path;
  }
  // A large arc: two vertices, each of a quarter of its bulge's angle.
  const auto Strokes = StrokesOf(ReadGlyph("M0 0 A10 10 0 1 1 10 0"));
  ASSERT_EQ(Strokes.size(), 1u);
  ASSERT_EQ(Strokes[0].size(), 3u);
  EXPECT_EQ(Strokes[0][2][0], 10);
  const double Angle = 2 * std::numbers::pi - 2 * std::asin(0.5);
  EXPECT_NEAR(Strokes[0][1][2], std::tan(Angle / 8), 1e-6);
  EXPECT_NEAR(Strokes[0][2][2], std::tan(Angle / 8), 1e-6);
}

TEST(SvgFontReader, CurvesAndEllipsesBecomeLinesWithinTheTolerance) {
  for (const double Tolerance : {1.0, 0.25, 0.01}) {
    for (const char* Path : {"M0 0 C0 20 20 20 20 0", "M0 0 Q10 20 20 0", "M0 0 A10 5 0 0 0 20 0"}) {
      const TOutlineFont Font = ReadGlyph(Path, Tolerance);
      const auto& Vertices = Font.Glyphs.at(0).Strokes.at(0).Vertices;
      EXPECT_GT(Vertices.size(), 2u) << Path;
      EXPECT_NEAR(Vertices.back().X, 20, 1e-9);
      // The midpoints of the lines stay near the curve: for these three
      // symmetric curves, within the tolerance of their exact heights.
      double Highest = 0;
      for (const auto& Vertex : Vertices) Highest = std::max(Highest, Vertex.Y);
      const double Exact = std::string(Path).find('C') != std::string::npos ? 15 : (std::string(Path).find('Q') != std::string::npos ? 10 : 5);
      EXPECT_NEAR(Highest, Exact, Tolerance + 1e-9) << Path << " at " << Tolerance;
    }
  }
}

TEST(SvgFontReader, ReadsTheFontAroundThePaths) {
  TFormatDiagnostics Diagnostics("f.svg");
  const TOutlineFont Font = ReadSvgFontText(
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [ <!ENTITY x \"<font>\"> ]>\n<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\">\n"
      "<!-- <font id=\"not-this\"> -->\n<svg:font id=\"the-id\" horiz-adv-x='9'>\n"
      "<svg:font-face font-family=\"Caf&#xE9; &amp; Co\"/>\n<svg:missing-glyph/>\n"
      "<svg:glyph unicode='&lt;' horiz-adv-x=\"4\" d=\"M0 0 L1 1\"/>\n<svg:glyph unicode=\"fi\"/>\n"
      "<svg:glyph d=\"M0 0 L1 1\"/>\n<svg:glyph unicode=\"&#x1F600;\"/>\n<svg:glyph unicode=\"&lt;\"/>\n"
      "</svg:font>\n<font><glyph unicode=\"Z\"/></font></svg:svg>\n",
      0.01, Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(Font.Name, "Caf\xC3\xA9 & Co");
  ASSERT_EQ(Font.Glyphs.size(), 2u);
  EXPECT_EQ(Font.Glyphs[0].CodePoint, U'<');
  EXPECT_EQ(Font.Glyphs[0].Advance, 4);
  EXPECT_EQ(Font.Glyphs[1].CodePoint, 0x1F600u);
  EXPECT_EQ(Font.Glyphs[1].Advance, 9);  // the font's own
  EXPECT_EQ(Diagnostics.Text(),
            "f.svg:9:1: warning: a glyph of several characters is left out\n"
            "f.svg:10:1: warning: a glyph without \"unicode\" is left out\n"
            "f.svg:12:1: warning: a second glyph for the same character is left out\n");
  EXPECT_TRUE(LooksLikeSvgFont("  <svg><font/></svg>"));
  EXPECT_FALSE(LooksLikeSvgFont("<svg><!-- <font> --></svg>"));
  EXPECT_FALSE(LooksLikeSvgFont("[0041]\n"));
}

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
      {"<svg><font><glyph unicode=\"&nope;\"/></font></svg>", "f.svg:1:28: error: an unknown reference in \"unicode\"\n"},
      {"<svg><font horiz-adv-x=\"wide\"></font></svg>", "f.svg:1:25: error: \"horiz-adv-x\" is not a number (or is too large)\n"},
      {"<svg><font><glyph unicode=\"A\" d=\"M0 0", "f.svg:1:12: error: markup that does not end\n"},
  };
  for (const auto& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.svg");
    (void)ReadSvgFontText(Case.Text, 0.01, Diagnostics);
    EXPECT_EQ(Diagnostics.Text(), Case.Expected) << Case.Text;
  }
}

TEST(SvgFontWriter, WritesWellFormedFontsThatReadBack) {
  TOutlineFont Font;
  Font.Name = "A \"quoted\" <name> & more";
  for (const char32_t CodePoint : {U' ', U'&', U'"', U'<', char32_t{0x4E00}, char32_t{0x1F600}, char32_t{0x7}}) {
    TOutlineGlyph& Glyph = Font.Glyphs.emplace_back();
    Glyph.CodePoint = CodePoint;
    Glyph.Advance = 10;
    if (CodePoint != U' ') Glyph.Strokes.push_back({{{0, 0, 0}, {10, 0, 0.5}, {10, 10, -1}, {0, 10, 0}}});
  }
  const std::string Text = SvgFontText(Font, {21, 7});
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Text.c_str()), tinyxml2::XML_SUCCESS) << Text;
  const tinyxml2::XMLElement* Face = Document.RootElement()->FirstChildElement("defs")->FirstChildElement("font")->FirstChildElement("font-face");
  ASSERT_NE(Face, nullptr);
  EXPECT_STREQ(Face->Attribute("units-per-em"), "28");
  EXPECT_STREQ(Face->Attribute("ascent"), "21");
  EXPECT_STREQ(Face->Attribute("descent"), "-7");
  EXPECT_STREQ(Face->Attribute("cap-height"), "21");
  EXPECT_STREQ(Face->Attribute("font-family"), "A \"quoted\" <name> & more");

  TFormatDiagnostics Diagnostics("back.svg");
  const TOutlineFont Back = ReadSvgFontText(Text, 0.01, Diagnostics);
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(Back.Name, Font.Name);
  ASSERT_EQ(Back.Glyphs.size(), 6u);  // U+0007 is no character XML holds
  for (const TOutlineGlyph& Glyph : Back.Glyphs) {
    EXPECT_EQ(Glyph.Advance, 10);
    if (Glyph.CodePoint == U' ') continue;
    ASSERT_EQ(Glyph.Strokes.size(), 1u);
    const auto& Vertices = Glyph.Strokes[0].Vertices;
    ASSERT_EQ(Vertices.size(), 4u);
    EXPECT_NEAR(Vertices[1].Bulge, 0.5, 1e-4);
    EXPECT_NEAR(Vertices[2].Bulge, -1, 1e-4);
    EXPECT_EQ(Vertices[3].Bulge, 0);
  }
}

// A font's name may hold anything a source held: the document stays
// well-formed UTF-8 whatever the name's bytes.
TEST(SvgFontWriter, NamesOfAnyBytesGiveWellFormedText) {
  const struct {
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
    EXPECT_TRUE(Platform::IsValidUtf8(Text)) << Case.Name;
    tinyxml2::XMLDocument Document;
    ASSERT_EQ(Document.Parse(Text.c_str()), tinyxml2::XML_SUCCESS) << Text;
    const tinyxml2::XMLElement* Face =
        Document.RootElement()->FirstChildElement("defs")->FirstChildElement("font")->FirstChildElement("font-face");
    ASSERT_NE(Face, nullptr);
    EXPECT_STREQ(Face->Attribute("font-family"), Case.Family) << Case.Name;
  }
}

}  // namespace
