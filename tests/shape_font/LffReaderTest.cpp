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
  // A single vertex is a dot: a stroke of that one point.
  ASSERT_EQ(Glyphs[4].Strokes.at(0).Vertices.size(), 1u);
  EXPECT_EQ(Glyphs[4].Strokes[0].Vertices[0].X, 10);
  EXPECT_EQ(Glyphs[4].Strokes[0].Vertices[0].Y, 2);
}

TEST(LffReader, ReportsEachFaultAtItsLineAndColumn) {
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"[ZZZZ]\n", "f.lff:1:1: error: a glyph line without a code point"},
      {"[0012345]\n", "f.lff:1:2: error: a glyph's code point is 1 to 6 hex digits"},
      {"[110000]\n", "f.lff:1:2: error: U+110000 is no Unicode character"},
      {"[D800]\n", "f.lff:1:2: error: U+D800 is no Unicode character"},
      {"[0041]\n0,x;1,1\n", "f.lff:2:3: error: \"x\" is not a number"},
      {"[0041]\n0,0;1,2,Ax\n", "f.lff:2:10: error: \"x\" is not a number"},
      {"[0041]\n0,1e300\n", "f.lff:2:3: error: \"1e300\" is not a number (or is too large)"},
      {"[0041]\nnan,0\n", "f.lff:2:1: error: \"nan\" is not a number (or is too large)"},
      {"[0041]\nC12\n", "f.lff:2:2: error: an include is \"C\" and a code point"},
      {"# LetterSpacing: wide\n", "f.lff:1:18: warning: \"LetterSpacing\" is not a number of 0 or more"},
      {"[0041]\n[0041]\n", "f.lff:2:2: warning: a second glyph for U+0041 is left out"},
      // Lines passed over leave no glyph: no font.
      {"# Name: None\n", "f.lff: error: no glyph in the file"},
      {"\n0,0;1,1\n", "f.lff:2:1: warning: a line outside a glyph is passed over (a glyph starts with a line "
                       "\"[XXXX]\", and its lines end at an empty line)\nf.lff: error: no glyph in the file"},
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
  std::string Text = "# Name: First\n# Author: Someone\n# LetterSpacing: 2\n";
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
  EXPECT_EQ(Parts.Font.Properties, Whole.Font.Properties);
  EXPECT_EQ(Whole.Font.Properties, (std::vector<std::pair<std::string, std::string>>{{"Author", "Someone"}}));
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

namespace {

// A glyph's strokes as text, "x,y;x,y,Ab|..." (bulges where not 0), to
// compare against what LibreCAD draws.
std::string StrokesText(const TOutlineGlyph& AGlyph) {
  std::string Text;
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    if (!Text.empty()) Text += '|';
    for (std::size_t Index = 0; Index < Stroke.Vertices.size(); ++Index) {
      const TOutlineVertex& Vertex = Stroke.Vertices[Index];
      char Buffer[96];
      std::snprintf(Buffer, sizeof Buffer, Vertex.Bulge != 0 ? "%s%g,%g,A%g" : "%s%g,%g", Index > 0 ? ";" : "",
                    Vertex.X, Vertex.Y, Vertex.Bulge);
      Text += Buffer;
    }
  }
  return Text;
}

// What LibreCAD's own fonts hold and LibreCAD reads: each read as it does,
// with a warning at its place, and nothing else lost.
TEST(LffReader, ReadsWhatLibreCadReadsWithAWarningAtEachLine) {
  struct TCase {
    const char* Text;
    const char* Warning;  // the first message
    char32_t CodePoint;
    const char* Strokes;
  };
  const TCase Cases[] = {
      // Stroke lines after a glyph's empty line (its symbol fonts) are passed over.
      {"[0041]\n0,0;1,1\n\n2,2;3,3\nC0042\n", "f.lff:4:1: warning: a line outside a glyph is passed over", 0x41,
       "0,0;1,1"},
      {"0,0;1,1\n[0041]\n2,2;3,3\n", "f.lff:1:1: warning: a line outside a glyph is passed over", 0x41, "2,2;3,3"},
      // The code point is the first run of hex digits in the glyph line.
      {"[[038c] \xCE\x8C\n0,0;1,1\n", "f.lff:1:3: warning: a glyph line is \"[XXXX]\", 4 to 6 hex digits; read as U+038C",
       0x38C, "0,0;1,1"},
      {"[0041\n0,0;1,1\n", "f.lff:1:2: warning: a glyph line is \"[XXXX]\"", 0x41, "0,0;1,1"},
      {"[41]\n0,0;1,1\n", "f.lff:1:2: warning: a glyph line is \"[XXXX]\"", 0x41, "0,0;1,1"},
      {"[ 0041 ]\n0,0;1,1\n", "f.lff:1:3: warning: a glyph line is \"[XXXX]\"", 0x41, "0,0;1,1"},
      // A bulge whose comma is missing: the number does not read and is 0.
      {"[0041]\n0,0;6.,1.5A.41;7,7\n", "f.lff:2:8: warning: \"1.5A.41\" does not read as a number; taken as 0", 0x41,
       "0,0;6,0;7,7"},
      // A vertex of fewer than two fields is passed over, an empty field dropped.
      {"[0041]\n0,0;8.;1,1\n", "f.lff:2:5: warning: a vertex is x,y; \"8.\" is passed over", 0x41, "0,0;1,1"},
      {"[0041]\n0,0;;2,2\n", "f.lff:2:5: warning: an empty vertex is passed over", 0x41, "0,0;2,2"},
      {"[0041]\n0,,1;2,2,\n", "f.lff:2:3: warning: an empty field is passed over", 0x41, "0,1;2,2"},
      {"[0041]\n5\n0,0;1,1\n", "f.lff:2:1: warning: a vertex is x,y; \"5\" is passed over", 0x41, "0,0;1,1"},
      // A bulge only from a third field that starts with "A".
      {"[0041]\n0,0;1,2,B3\n", "f.lff:2:9: warning: a vertex's third field is \"A\" and a bulge; \"B3\" is passed over",
       0x41, "0,0;1,2"},
      {"[0041]\n0,0;1,2,a1\n", "f.lff:2:9: warning: a vertex's third field is \"A\" and a bulge", 0x41, "0,0;1,2"},
      {"[0041]\n0,0;1,2,A1,4\n", "f.lff:2:12: warning: a vertex has at most three fields", 0x41, "0,0;1,2,A1"},
      // A polyline of one vertex is a dot, and so is one shorter than the grid.
      {"[0041]\n3,4\n0,0;0.05,0.05\n", "", 0x41, "3,4|0,0;0.05,0.05"},
      // Planes past the first: five digits as LibreCAD writes them, six too.
      {"[1F600]\n0,0;1,1\n", "", 0x1F600, "0,0;1,1"},
      {"[01F600]\n0,0;1,1\n", "", 0x1F600, "0,0;1,1"},
  };
  for (const TCase& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.lff");
    const TLffFont Font = ReadLffText(Case.Text, Diagnostics);
    EXPECT_TRUE(Diagnostics.Ok()) << Case.Text << "\ngave " << Diagnostics.Text();
    if (*Case.Warning == '\0') EXPECT_EQ(Diagnostics.Text(), "") << Case.Text;
    else EXPECT_TRUE(Diagnostics.Text().starts_with(Case.Warning)) << Case.Text << "\ngave " << Diagnostics.Text();
    const auto Glyph = std::find_if(Font.Font.Glyphs.begin(), Font.Font.Glyphs.end(),
                                    [&](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint == Case.CodePoint; });
    ASSERT_NE(Glyph, Font.Font.Glyphs.end()) << Case.Text;
    EXPECT_EQ(StrokesText(*Glyph), Case.Strokes) << Case.Text;
  }
}

// LibreCAD draws the space from WordSpacing: a font without a glyph for it
// gets one, with no strokes, as wide as that; one with it keeps its own.
TEST(LffReader, MakesTheSpaceOfWordSpacingWhereTheFontHasNone) {
  struct TCase {
    const char* Text;
    double Advance;
    std::size_t Strokes;
  };
  const TCase Cases[] = {
      {"# WordSpacing: 4.5\n\n[0041]\n0,0;1,1\n", 4.5, 0},
      {"[0041]\n0,0;1,1\n", 6.75, 0},  // LibreCAD's default
      {"# WordSpacing: 5\n[0020]\n0,0;1,0\n\n[0041]\n0,0;1,1\n", 5, 1},
  };
  for (const TCase& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.lff");
    const TLffFont Font = ReadLffText(Case.Text, Diagnostics);
    ASSERT_TRUE(Diagnostics.Messages().empty()) << Diagnostics.Text();
    const auto Spaces = std::count_if(Font.Font.Glyphs.begin(), Font.Font.Glyphs.end(),
                                      [](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint == 0x20; });
    ASSERT_EQ(Spaces, 1) << Case.Text;
    const TOutlineGlyph& Space = *std::find_if(Font.Font.Glyphs.begin(), Font.Font.Glyphs.end(),
                                               [](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint == 0x20; });
    EXPECT_EQ(Space.Advance, Case.Advance) << Case.Text;
    EXPECT_EQ(Space.Strokes.size(), Case.Strokes) << Case.Text;
    EXPECT_TRUE(Space.Includes.empty());
  }
}

// The advance is the right edge of what the glyph draws, the arcs that
// bulge past its vertices too (and those of the glyphs it includes), plus
// LetterSpacing.
TEST(LffReader, TakesArcsPastTheVerticesIntoTheAdvance) {
  struct TCase {
    const char* Strokes;
    double Edge;
  };
  const TCase Cases[] = {
      {"0,0;0,4,A1", 2},      // a half circle to the right
      {"0,0;0,4,A-1", 0},     // to the left: the vertices are the edge
      {"0,0;0,4,A0.5", 1},    // radius 2.5 about (-1.5, 2)
      {"0,4;0,0,A-0.5", 1},   // the same arc the other way
      {"0,0;4,0,A1", 4},      // below the chord: an end is the edge
      {"0,0;3,0;3,4,A0.5", 4},  // an arc later in the stroke: about (1.5, 2), radius 2.5
      {"0,0,A5;1,1", 1},      // the bulge of the first vertex draws nothing
  };
  for (const TCase& Case : Cases) {
    // The including glyph after the included one and before it (glyphs
    // out of order are found another way).
    const std::string A = std::string("[0041]\n") + Case.Strokes + "\n\n";
    for (const std::string& Glyphs : {A + "[00C0]\nC0041\n", "[00C0]\nC0041\n\n" + A}) {
      TFormatDiagnostics Diagnostics("f.lff");
      const TLffFont Font = ReadLffText("# LetterSpacing: 3\n" + Glyphs, Diagnostics);
      ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
      ASSERT_EQ(Font.Font.Glyphs.size(), 3u);  // and the space, before them
      EXPECT_EQ(Font.Font.Glyphs[0].CodePoint, 0x20u);
      for (const TOutlineGlyph& Glyph : Font.Font.Glyphs) {
        if (Glyph.CodePoint == 0x20) continue;
        EXPECT_NEAR(Glyph.Advance, Case.Edge + 3, 1e-9) << Case.Strokes << "\n" << Glyphs;
      }
    }
  }
}

// The header lines the reader keeps no field for come in the font's
// Properties, in their order, comments as their text; the glyphs' own
// comments do not.
TEST(LffReader, KeepsTheOtherHeaderLinesInOrder) {
  const char* const Text =
      "# Format:            LibreCAD Font 1\n"
      "# Creator:           LibreCAD\n"
      "# Name:              First\n"
      "# Name:              Second\n"
      "# Version:           master\n"
      "# Encoding:          UTF-8\n"
      "# LineSpacingFactor: 1.25\n"
      "# Author:            A <a@example.org>\n"
      "# Author:            B\n"
      " # License:           GPL v2 or later\n"
      "#\n"
      "# Notes:\t     - based on\n"
      "# \t\t       http://example.org/File:X.svg\n"
      "\n"
      "# UTF-8  : 41\n"
      "[0041] A\n"
      "0,0;1,1\n";
  TFormatDiagnostics Diagnostics("f.lff");
  const TLffFont Font = ReadLffText(Text, Diagnostics);
  ASSERT_TRUE(Diagnostics.Messages().empty()) << Diagnostics.Text();
  EXPECT_EQ(Font.Font.Name, "Second");
  EXPECT_EQ(Font.Header.LineSpacingFactor, 1.25);
  const std::vector<std::pair<std::string, std::string>> Expected = {
      {"Format", "LibreCAD Font 1"}, {"Creator", "LibreCAD"},  {"Name", "First"},
      {"Version", "master"},         {"Author", "A <a@example.org>"}, {"Author", "B"},
      {"License", "GPL v2 or later"}, {"", ""},                {"Notes", "- based on"},
      {"", " \t\t       http://example.org/File:X.svg"},
  };
  EXPECT_EQ(Font.Font.Properties, Expected);
}

}  // namespace
