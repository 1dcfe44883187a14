/*
 * Checks that LffText and ReadLffText undo one another: a font that is read, written and read
 * again has to come back with equal glyphs, advances, spacing and header. The text comes from a
 * fixture in the source, from fonts built in memory to pin the letter spacing and the dot, and
 * from the fonts installed on the machine. ReadOk turns text into a font and reports reader
 * errors, ExpectLffKeepsIt runs the round trip, and ExpectSameGlyphs compares the glyphs. The
 * installed fonts are listed while the tests are being registered, so that code runs before the
 * tests do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/lff/LffReader.h"
#include "shape_font/lff/LffWriter.h"
#include "shape_font/ShxFont.h"

using namespace ShxFont;

namespace {

// Where Debian's librecad-data puts LibreCAD's own fonts.
const std::filesystem::path LibreCadFonts = "/usr/share/librecad/fonts";

// An error is reported without stopping, so the font is returned in either case and the caller's
// own checks go on. AName is what the diagnostics call the text.
TLffFont ReadOk(const std::string& AText, const std::string& AName = "f.lff") {
  TFormatDiagnostics Diagnostics(AName);
  TLffFont Font = ReadLffText(AText, Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  return Font;
}

// The same glyphs, point for point, with the same advances.
void ExpectSameGlyphs(const TOutlineFont& AExpected, const TOutlineFont& AActual) {
  // An ASSERT leaves just this function, not the test that called it. It has to stop here, as the
  // loop below indexes both lists by the expected count.
  ASSERT_EQ(AActual.Glyphs.size(), AExpected.Glyphs.size());
  // Sorting pointers leaves both fonts as they are and copies no glyph.
  std::vector<const TOutlineGlyph*> Expected, Actual;
  for (const TOutlineGlyph& Glyph : AExpected.Glyphs) Expected.push_back(&Glyph);
  for (const TOutlineGlyph& Glyph : AActual.Glyphs) Actual.push_back(&Glyph);
  const auto ByCodePoint = [](const TOutlineGlyph* A, const TOutlineGlyph* B) { return A->CodePoint < B->CodePoint; };
  // The order of glyphs within a font is not compared. The stable sort keeps glyphs that share a
  // code point in their order, so that the first is matched with the first.
  std::stable_sort(Expected.begin(), Expected.end(), ByCodePoint);
  std::stable_sort(Actual.begin(), Actual.end(), ByCodePoint);
  for (std::size_t Index = 0; Index < Expected.size(); ++Index) {
    const TOutlineGlyph& A = *Expected[Index];
    const TOutlineGlyph& B = *Actual[Index];
    ASSERT_EQ(static_cast<std::uint32_t>(B.CodePoint), static_cast<std::uint32_t>(A.CodePoint));
    // Exact equality, here and for the vertices: the written digits have to parse back to the very
    // same number, with no tolerance to hide a rounded one.
    EXPECT_EQ(B.Advance, A.Advance) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
    EXPECT_EQ(B.Includes, A.Includes) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
    ASSERT_EQ(B.Strokes.size(), A.Strokes.size()) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
    for (std::size_t Stroke = 0; Stroke < A.Strokes.size(); ++Stroke) {
      const auto& VA = A.Strokes[Stroke].Vertices;
      const auto& VB = B.Strokes[Stroke].Vertices;
      ASSERT_EQ(VB.size(), VA.size()) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
      for (std::size_t Vertex = 0; Vertex < VA.size(); ++Vertex) {
        EXPECT_EQ(VB[Vertex].X, VA[Vertex].X) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
        EXPECT_EQ(VB[Vertex].Y, VA[Vertex].Y) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
        // A first vertex's bulge draws nothing and is not written.
        if (Vertex > 0) {
          EXPECT_EQ(VB[Vertex].Bulge, VA[Vertex].Bulge) << std::hex << static_cast<std::uint32_t>(A.CodePoint);
        }
      }
    }
  }
}

// Read, written and read again: the same glyphs, spacing and header.
void ExpectLffKeepsIt(const TLffFont& AFont, const std::string& AName) {
  const std::string Text = LffText(AFont);
  const TLffFont Back = ReadOk(Text, AName + " written");
  EXPECT_EQ(Back.Font.Name, AFont.Font.Name);
  EXPECT_EQ(Back.Header.LetterSpacing, AFont.Header.LetterSpacing);
  EXPECT_EQ(Back.Header.WordSpacing, AFont.Header.WordSpacing);
  EXPECT_EQ(Back.Header.LineSpacingFactor, AFont.Header.LineSpacingFactor);
  EXPECT_EQ(Back.Font.Properties, AFont.Font.Properties);
  ExpectSameGlyphs(AFont.Font, Back.Font);
  // The second text has to equal the first to the byte. That catches what the checks above let
  // through, such as a changed order of glyphs, which ExpectSameGlyphs sorts away.
  EXPECT_EQ(LffText(Back), Text);  // and so again
}

// Holds one case of each form the round trip has to survive: strokes of lines, bulges of both
// signs, single vertices, an included glyph (C0041), a glyph without its character after the
// brackets, and code points out of order. A bulge is the tangent of a quarter of the arc's angle,
// negative when clockwise: A1 is a half circle, A-0.414214 a quarter circle. The numbers include
// 3.5e-1, 11., -.75 and 1e1, which a reader of plain decimals would get wrong.
constexpr const char* Fixture =
    "# Format:            LibreCAD Font 1\n"
    "# Creator:           LibreCAD\n"
    "# Name:              Fixture\n"
    "# Version:           master\n"
    "# Encoding:          UTF-8\n"
    "# LetterSpacing:     3\n"
    "# WordSpacing:       5.5\n"
    "# LineSpacingFactor: 1.25\n"
    "# Created:           2011-09-25\n"
    "# Author:            Someone <someone@example.org>\n"
    "# License:           GPL v2 or later\n"
    "#\n"
    "# Notes:\t     - drawn by hand\n"
    "# \t\t       http://example.org/File:X.svg\n"
    "\n"
    "[0041] A\n"
    "0,0;3,9;6,0\n"
    "1.5,4.5;6,4.5\n"
    "\n"
    "[0042] B\n"
    "2.5,5;0,5\n"
    "2.5,5;2.5,9,A1;0,9;0,0;2.5,0;2.5,5,A1\n"
    "\n"
    "[0043] C\n"
    "4,0;2,0;0,2,A-0.414214;0,7;2,9,A-0.414214;4,9\n"
    "\n"
    "[002E] .\n"
    "0,0;0.05,0.05\n"
    "\n"
    "[003A] :\n"
    "0.5,0.5\n"
    "0.5,6\n"
    "\n"
    "[00C1] \xC3\x81\n"
    "C0041\n"
    "2.123456789,10.000001;3.5e-1,11.\n"
    "\n"
    "[1F600]\n"
    "-.75,1e1;-7,-0.5\n";

TEST(LffWriter, GivesAnLffFontBackPointForPointWithItsSpacingAndHeader) {
  const TLffFont Font = ReadOk(Fixture);
  ExpectLffKeepsIt(Font, "fixture");
  // Whole lines are searched for, line breaks included, so 3 cannot match the start of 3.5.
  // Numbers are compared in the writer's form: 3.5e-1 and 11. come out as 0.35 and 11. Header
  // values move to a common column, while the continued line of the notes keeps its tabs.
  const std::string Text = LffText(Font);
  // Numbers as they were written, not rounded; the dot a vertex alone; the
  // spacing as it was, not the arcs' overshoot.
  for (const char* Line : {"\n1.5,4.5;6,4.5\n", "\n2.123456789,10.000001;0.35,11\n", "\n0.5,0.5\n",
                           "\n0,0;0.05,0.05\n", "\n2.5,5;2.5,9,A1;0,9;0,0;2.5,0;2.5,5,A1\n", "\n[1F600] ",
                           "# LetterSpacing:      3\n", "# WordSpacing:        5.5\n",
                           "# LineSpacingFactor:  1.25\n", "# Creator:            LibreCAD\n",
                           "# License:            GPL v2 or later\n", "\n#\n# Notes:              - drawn by hand\n"
                           "# \t\t       http://example.org/File:X.svg\n"})
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\nin\n" << Text;
}

// A font of glyphs whose right edges are 0, 1, 2, ... and whose advances
// are so much past them; its last glyph's edge is that of an arc.
TOutlineFont FontOfGaps(const std::vector<double>& AGaps) {
  // With gaps {1, 10, 2, 4} the right edges are 0, 1, 2, 3 and the advances 1, 11, 4, 7.
  TOutlineFont Font;
  for (std::size_t Index = 0; Index < AGaps.size(); ++Index) {
    TOutlineGlyph& Glyph = Font.Glyphs.emplace_back();
    Glyph.CodePoint = static_cast<char32_t>(0x41 + Index);
    TOutlineStroke Stroke = Font.NewStroke();
    const double Edge = static_cast<double>(Index);
    if (Index + 1 == AGaps.size()) {
      // A half circle from (Edge - 2, 0) to (Edge - 2, 4), reaching Edge.
      Stroke.Vertices.push_back({Edge - 2, 0, 0});
      // Both vertices lie 2 left of the edge. A writer that measured vertices and not the arc
      // would see a gap 2 too large: the 4 above would count as 6, and the median would be 4
      // instead of 3.
      Stroke.Vertices.push_back({Edge - 2, 4, 1});
    } else {
      Stroke.Vertices.push_back({0, 0, 0});
      Stroke.Vertices.push_back({Edge, 1, 0});
    }
    Glyph.Strokes.push_back(std::move(Stroke));
    Glyph.Advance = Edge + AGaps[Index];
  }
  // A space and a glyph that draws nothing say nothing of the spacing.
  Font.Glyphs.emplace_back().CodePoint = 0x20;
  // A value far from the gaps, so that counting it shows: {5} with one 100 added would have the
  // median 52.5. It is also the word spacing the test expects.
  Font.Glyphs.back().Advance = 100;
  Font.Glyphs.emplace_back().CodePoint = 0x7E;
  Font.Glyphs.back().Advance = 100;
  return Font;
}

TEST(LffWriter, WritesTheMedianGapAsLetterSpacing) {
  struct TCase {
    std::vector<double> Gaps;
    const char* LetterSpacing;
  };
  // Sorted, the first case is 1, 2, 4, 10, and (2 + 4) / 2 gives 3. The last one guards against
  // noise of doubles: its middle glyph has the advance 1.2 and the edge 1, and 1.2 - 1 is
  // 0.19999999999999996, which still has to be written as 0.2.
  const TCase Cases[] = {
      {{1, 10, 2, 4}, "3"},  // an even number: the mean of the two middle ones
      {{2, 7, 2, 3}, "2.5"},
      {{10, 1, 2}, "2"},     // an odd number: the middle one
      {{5}, "5"},
      {{0.1, 0.2, 0.2}, "0.2"},
  };
  for (const TCase& Case : Cases) {
    const std::string Text = LffText(FontOfGaps(Case.Gaps));
    const std::string Line = std::string("# LetterSpacing:      ") + Case.LetterSpacing + "\n";
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << "in\n" << Text;
    EXPECT_NE(Text.find("# WordSpacing:        100\n"), std::string::npos) << Text;
  }
}

TEST(LffWriter, WritesADotAsAVertexAloneThatReadsBackAsOne) {
  TOutlineFont Font;
  TOutlineGlyph& Glyph = Font.Glyphs.emplace_back();
  Glyph.CodePoint = 0x2E;
  TOutlineStroke Dot = Font.NewStroke();
  Dot.Vertices.push_back({3, 4, 0});
  Glyph.Strokes.push_back(std::move(Dot));
  // The dot's right edge is 3, so the gap is 3 and becomes the letter spacing. Reading adds it to
  // the edge again, which gives the 6 checked at the end.
  Glyph.Advance = 6;
  const std::string Text = LffText(Font);
  EXPECT_NE(Text.find("\n[002E] .\n3,4\n"), std::string::npos) << Text;
  const TLffFont Back = ReadOk(Text);
  // Looked up by code point, so the test does not depend on the glyph's place or on what else the
  // font holds.
  const auto Read = std::find_if(Back.Font.Glyphs.begin(), Back.Font.Glyphs.end(),
                                 [](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint == 0x2E; });
  ASSERT_NE(Read, Back.Font.Glyphs.end());
  ASSERT_EQ(Read->Strokes.size(), 1u);
  ASSERT_EQ(Read->Strokes[0].Vertices.size(), 1u);
  EXPECT_EQ(Read->Strokes[0].Vertices[0].X, 3);
  EXPECT_EQ(Read->Strokes[0].Vertices[0].Y, 4);
  EXPECT_EQ(Read->Advance, 6);
}

// Each of LibreCAD's own fonts, where they are installed.
class LibreCadFont : public testing::TestWithParam<std::string> {};

std::vector<std::string> LibreCadFontNames() {
  std::vector<std::string> Names;
  std::error_code Error;
  // With an error code the constructor gives an empty range for a missing directory instead of
  // throwing, which would end the program before a test had run.
  for (const auto& Entry : std::filesystem::directory_iterator(LibreCadFonts, Error))
    if (Entry.path().extension() == ".lff") Names.push_back(Entry.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of the tests the same from run to run.
  std::sort(Names.begin(), Names.end());
  if (Names.empty()) Names.push_back("none");
  return Names;
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string, not an error, so the caller checks that it exists first.
std::string ReadFile(const std::filesystem::path& APath) {
  std::ifstream In(APath, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

// Reads without errors (what LibreCAD passes over with a warning), has its
// space, builds into an SHX font, and comes back whole through LFF.
TEST_P(LibreCadFont, ReadsBuildsAndComesBackWhole) {
  const std::filesystem::path Path = LibreCadFonts / (GetParam() + ".lff");
  if (!std::filesystem::exists(Path)) GTEST_SKIP() << "LibreCAD's fonts are not installed (librecad-data)";
  TFormatDiagnostics Diagnostics(Path.string());
  const TLffFont Font = ReadLffText(ReadFile(Path), Diagnostics);
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  // What remains after the check above is not an error, and it has to point to a line of the text.
  for (const TFormatDiagnostic& Message : Diagnostics.Messages()) EXPECT_GT(Message.Line, 0) << Message.Message;
  const auto Space = std::find_if(Font.Font.Glyphs.begin(), Font.Font.Glyphs.end(),
                                  [](const TOutlineGlyph& AGlyph) { return AGlyph.CodePoint == 0x20; });
  ASSERT_NE(Space, Font.Font.Glyphs.end());
  EXPECT_EQ(Space->Advance, Font.Header.WordSpacing);
  // No header line is lost: each one the reader keeps no field for is there.
  EXPECT_TRUE(std::any_of(Font.Font.Properties.begin(), Font.Font.Properties.end(),
                          [](const auto& AProperty) { return AProperty.first == "Format"; }));
  TShxFont Built;
  // Diagnostics of its own keep the messages of building apart from those of reading.
  TFormatDiagnostics Build(Path.string());
  ASSERT_TRUE(BuildShxFont(Font.Font, {}, Build, Built)) << Build.Text();
  EXPECT_GT(Built.Count(), 1);
  ExpectLffKeepsIt(Font, Path.string());
}

INSTANTIATE_TEST_SUITE_P(Installed, LibreCadFont, testing::ValuesIn(LibreCadFontNames()),
                         [](const testing::TestParamInfo<std::string>& AInfo) {
                           std::string Name = AInfo.param;
                           // GoogleTest takes letters, digits and underscores in a test's name, so
                           // a hyphen in a file name has to go. Names must also stay distinct: a-b
                           // and a_b would both become a_b. The cast is needed because isalnum is
                           // undefined for a negative char.
                           std::replace_if(
                               Name.begin(), Name.end(),
                               [](char AChar) { return !std::isalnum(static_cast<unsigned char>(AChar)); }, '_');
                           return Name;
                         });

}  // namespace
