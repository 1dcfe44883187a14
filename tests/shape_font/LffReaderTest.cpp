#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "shape_font/lff/LffReader.h"

using namespace ShxFont;

namespace {

constexpr const char* Fixture =
    "# Format:            LibreCAD Font 1\n"
    "# Name:              Fixture\n"
    "# LetterSpacing:     2.5\n"
    "# WordSpacing:       5\n"
    "# just a comment\n"
    "\n"
    "[0020]\n"
    "\n"
    "[0041] A\r\n"
    "0,0;3,9;6,0\r\n"
    "1.5,4.5;4.5,4.5;\r\n"
    "\n"
    "[#0042] B\n"
    "0,0;.5,9;7.,9,A1;-2.25,0,A-.5\n"
    "\n"
    "[00C0] \xC3\x80\n"
    "C0041\n"
    "2,10;3,11\n"
    "\n"
    "[1F600]\n"
    "1e1,+2\n";

TEST(LffReader, ReadsHeaderGlyphsBulgesIncludesAndEveryNumberForm) {
  TFormatDiagnostics Diagnostics("fixture.lff");
  const TLffFont Font = ReadLffText(Fixture, Diagnostics);
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_TRUE(Diagnostics.Messages().empty()) << Diagnostics.Text();
  EXPECT_EQ(Font.Font.Name, "Fixture");
  EXPECT_EQ(Font.Header.LetterSpacing, 2.5);
  EXPECT_EQ(Font.Header.WordSpacing, 5);
  const auto& Glyphs = Font.Font.Glyphs;
  ASSERT_EQ(Glyphs.size(), 5u);
  EXPECT_EQ(Glyphs[0].CodePoint, 0x20u);
  EXPECT_EQ(Glyphs[0].Advance, 5);  // the space: WordSpacing
  EXPECT_EQ(Glyphs[1].CodePoint, 0x41u);
  ASSERT_EQ(Glyphs[1].Strokes.size(), 2u);
  EXPECT_EQ(Glyphs[1].Strokes[1].Vertices.size(), 2u);  // a closing ";" adds no vertex
  EXPECT_EQ(Glyphs[1].Advance, 6 + 2.5);                // right edge plus LetterSpacing
  EXPECT_EQ(Glyphs[1].Line, 9);
  const auto& B = Glyphs[2].Strokes.at(0).Vertices;
  ASSERT_EQ(B.size(), 4u);
  EXPECT_EQ(B[1].X, 0.5);
  EXPECT_EQ(B[2].X, 7);
  EXPECT_EQ(B[2].Bulge, 1);
  EXPECT_EQ(B[3].X, -2.25);
  EXPECT_EQ(B[3].Bulge, -0.5);
  EXPECT_EQ(Glyphs[3].CodePoint, 0xC0u);
  EXPECT_EQ(Glyphs[3].Includes, std::vector<char32_t>{0x41});
  EXPECT_EQ(Glyphs[3].Advance, 6 + 2.5);  // the included A reaches further right
  EXPECT_EQ(Glyphs[4].CodePoint, 0x1F600u);
  // A single vertex is a dot: a stroke of two equal points.
  ASSERT_EQ(Glyphs[4].Strokes.at(0).Vertices.size(), 2u);
  EXPECT_EQ(Glyphs[4].Strokes[0].Vertices[0].X, 10);
  EXPECT_EQ(Glyphs[4].Strokes[0].Vertices[0].Y, 2);
}

TEST(LffReader, ReportsEachFaultAtItsLineAndColumn) {
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"0,0;1,1\n", "f.lff:1:1: error: a stroke outside a glyph"},
      {"[00ZZ]\n", "f.lff:1:2: error: a glyph's code point is 4 to 6 hex digits"},
      {"[041]\n", "f.lff:1:2: error: a glyph's code point is 4 to 6 hex digits"},
      {"[0041\n", "f.lff:1:1: error: a glyph line without \"]\""},
      {"[110000]\n", "f.lff:1:2: error: U+110000 is no Unicode character"},
      {"[0041]\n0,x;1,1\n", "f.lff:2:3: error: \"x\" is not a number"},
      {"[0041]\n0,0;;2,2\n", "f.lff:2:5: error: an empty vertex"},
      {"[0041]\n0,0;1,2,B3\n", "f.lff:2:9: error: a vertex's third field is \"A\" and a bulge"},
      {"[0041]\n0,0;1,2,A1,4\n", "f.lff:2:12: error: a vertex has at most three fields"},
      {"[0041]\n0,1e300\n", "f.lff:2:3: error: \"1e300\" is not a number (or is too large)"},
      {"[0041]\nC12\n", "f.lff:2:2: error: an include is \"C\" and a code point"},
      {"[0041]\n5\n", "f.lff:2:1: error: a vertex is x,y"},
      {"# LetterSpacing: wide\n", "f.lff:1:18: warning: \"LetterSpacing\" is not a number of 0 or more"},
      {"[0041]\n[0041]\n", "f.lff:2:2: warning: a second glyph for U+0041 is left out"},
  };
  for (const TCase& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.lff");
    (void)ReadLffText(Case.Text, Diagnostics);
    EXPECT_TRUE(Diagnostics.Text().starts_with(Case.Expected)) << Case.Text << "\ngave " << Diagnostics.Text();
  }
}

TEST(LffReader, StopsAfterFiftyErrors) {
  std::string Text = "[0041]\n";
  for (int Line = 0; Line < 200; ++Line) Text += "x,y\n";
  TFormatDiagnostics Diagnostics("f.lff");
  (void)ReadLffText(Text, Diagnostics);
  // Fifty errors, then the one too many in their place, where the reading stops.
  ASSERT_EQ(Diagnostics.Messages().size(), TFormatDiagnostics::MaxMessages + 1);
  EXPECT_EQ(Diagnostics.Messages().back().Message, "too many errors");
  EXPECT_EQ(Diagnostics.Messages().back().Line, 2 + static_cast<int>(TFormatDiagnostics::MaxMessages));
}

TEST(LffReader, IsToldByItsContent) {
  EXPECT_TRUE(LooksLikeLff(Fixture));
  EXPECT_TRUE(LooksLikeLff("\n\n[0041]\n"));
  EXPECT_FALSE(LooksLikeLff("*65,4,A\n"));
  EXPECT_FALSE(LooksLikeLff("  700  9MWRFRT RRYQZR[SZRY\n"));
  EXPECT_FALSE(LooksLikeLff(""));
}

// A part whose warnings pass the limit of messages kept before its error
// fails as one reading fails.
TEST(LffReader, APartsErrorAfterManyWarningsIsKept) {
  std::string Text;
  for (int Glyph = 0; Glyph < 20000; ++Glyph) {
    char Header[32];
    std::snprintf(Header, sizeof Header, "[%04X]\n", static_cast<unsigned>(0x4E00 + Glyph));
    Text += std::string(Header) + "0,0;1,1;2,2;3,3;4,4;5,5\n\n";
  }
  Text += "[0041]\n";
  for (int Line = 0; Line < 60; ++Line) Text += "# LetterSpacing: wide\n";
  Text += "1,x\n";
  TFormatDiagnostics One("f.lff");
  ReadLffText(Text, One, 1);
  TFormatDiagnostics Several("f.lff");
  ReadLffText(Text, Several, 4);
  EXPECT_FALSE(One.Ok());
  EXPECT_FALSE(Several.Ok());
  EXPECT_EQ(Several.ErrorCount(), One.ErrorCount());
  EXPECT_EQ(Several.Text(), One.Text());
}

}  // namespace

namespace {

// A large text read in parts on several threads gives what one reading
// gives: the glyphs in order, second glyphs of a code point left out across
// the parts, later header lines winning, and the messages in the text's
// order with their lines.
TEST(LffReader, ReadsALargeTextInPartsAsInOne) {
  std::string Text = "# Name: First\n# LetterSpacing: 2\n";
  for (int Glyph = 0; Glyph < 12000; ++Glyph) {
    char Header[32];
    // Every thousandth glyph comes again much later, and one line is wrong.
    const int CodePoint = Glyph % 1000 == 999 ? 0x4E00 + Glyph - 5000 : 0x4E00 + Glyph;
    std::snprintf(Header, sizeof Header, "\n[%04X]\r\n", static_cast<unsigned>(std::max(CodePoint, 0x4E00)));
    Text += Header;
    if (Glyph % 50 == 7) Text += "C4E00\n";
    for (int Line = 0; Line < 6; ++Line)
      Text += std::to_string(Glyph % 9) + "," + std::to_string(Line) + ";." + std::to_string(Line) + ",4.5,A0.25;7.,1\n";
    if (Glyph == 7777) Text += "1,x\n";
    if (Glyph == 9000) Text += "# LetterSpacing: 5\n# Name: Second\n";
  }
  TFormatDiagnostics One("f.lff");
  const TLffFont Whole = ReadLffText(Text, One, 1);
  TFormatDiagnostics Several("f.lff");
  const TLffFont Parts = ReadLffText(Text, Several, 4);
  EXPECT_EQ(Several.Text(), One.Text());
  EXPECT_NE(One.Text().find("error: \"x\" is not a number"), std::string::npos) << One.Text();
  EXPECT_NE(One.Text().find("warning: a second glyph for"), std::string::npos) << One.Text();
  EXPECT_EQ(Parts.Font.Name, "Second");
  EXPECT_FALSE(Several.Ok());
  EXPECT_EQ(Parts.Header.LetterSpacing, 5);
  ASSERT_EQ(Parts.Font.Glyphs.size(), Whole.Font.Glyphs.size());
  for (std::size_t Index = 0; Index < Whole.Font.Glyphs.size(); ++Index) {
    const TOutlineGlyph& A = Whole.Font.Glyphs[Index];
    const TOutlineGlyph& B = Parts.Font.Glyphs[Index];
    ASSERT_EQ(A.CodePoint, B.CodePoint) << Index;
    ASSERT_EQ(A.Line, B.Line) << Index;
    ASSERT_EQ(A.Advance, B.Advance) << Index;
    ASSERT_EQ(A.Includes, B.Includes) << Index;
    ASSERT_EQ(A.Strokes.size(), B.Strokes.size()) << Index;
    for (std::size_t Stroke = 0; Stroke < A.Strokes.size(); ++Stroke) {
      const auto& VA = A.Strokes[Stroke].Vertices;
      const auto& VB = B.Strokes[Stroke].Vertices;
      ASSERT_EQ(VA.size(), VB.size());
      for (std::size_t Vertex = 0; Vertex < VA.size(); ++Vertex) {
        ASSERT_EQ(VA[Vertex].X, VB[Vertex].X);
        ASSERT_EQ(VA[Vertex].Y, VB[Vertex].Y);
        ASSERT_EQ(VA[Vertex].Bulge, VB[Vertex].Bulge);
      }
    }
  }
}

}  // namespace
