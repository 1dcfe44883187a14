/*
 * Checks the SHP text that GetGlyphDefinition writes for a shape's bytes: the header line, the
 * form of each code and its operands, and where lines break. Most tests go through Definition,
 * which builds a font of the wanted kind, hangs a shape on it and returns the text to compare with
 * Lines. The kind matters because code 7 takes two operand bytes in a unifont and one elsewhere.
 * One test feeds the text back through ReadShpText and expects the same bytes.
 */
#include <gtest/gtest.h>

#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;

namespace {

// Breaks go between the pieces only, so a text that ends in a line break can't be built here; the
// tests that expect one spell it out.
std::string Lines(std::initializer_list<std::string_view> ALines) {
  std::string Text;
  for (const auto Line : ALines) {
    if (!Text.empty()) Text += "\r\n";
    Text += Line;
  }
  return Text;
}

// A font of the given kind, so code 7 knows how many operands it takes.
class TKindFont {
public:
  // fkUnknown leaves the font unloaded. The other kinds go through a real file, whose record 0 is
  // the font's header.
  explicit TKindFont(TShxFontKind AKind) {
    if (AKind == fkUnknown) return;
    const std::vector<TestSupport::TShxRecord> Records = {{0, "", {1, 2, 3, 4, 5}}, {1, "", {0}}};
    const auto File = FDir.Write("kind.shx", AKind == fkUniFont ? TestSupport::BuildUniFont(Records)
                                                                : TestSupport::BuildShpFont(Records));
    LoadFromFile(FFont, File);
  }
  TShxFont* Get() { return &FFont; }

private:
  TestSupport::TTempDir FDir;
  TShxFont FFont;
};

std::string Definition(std::vector<std::uint8_t> AGlyph, std::uint8_t ALimit, std::string AName = "",
                       std::uint16_t ANumber = 65, TShxFontKind AKind = fkShpFont) {
  // Declared before the shape, so the font outlives the shape that is given its pointer. The shape
  // is never added to the font.
  TKindFont Font(AKind);
  TShxShape Shape(Font.Get(), ANumber, 0);
  Shape.SetName(std::move(AName));
  Shape.AssignGlyph(AGlyph);
  return GetGlyphDefinition(Shape, ALimit);
}

// Fifty bytes, with negative operands stored as two's complement: 253 is -3 and 129 is -127. 162
// is 0xA2, the octant byte written as -022.
const std::vector<std::uint8_t> CapitalA = {2, 140, 1, 68, 64, 76, 8, 253, 5, 3, 2, 10, 3, 162, 4, 2, 9,
                                            1, 2, 254, 3, 4, 251, 0, 0, 13, 2, 0, 127, 0, 2, 129, 0, 0,
                                            7, 65, 11, 10, 200, 0, 4, 52, 12, 3, 3, 70, 6, 5, 14, 0};

TEST(GlyphDefinition, HeaderAndSimpleCodes) {
  const std::vector<std::uint8_t> A = {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0};
  EXPECT_EQ(Definition(A, 8, "A"), Lines({"*65,7,A", "2,08C,1,044,040,04C,0"}));
  EXPECT_EQ(Definition(A, 8), Lines({"*65,7", "2,08C,1,044,040,04C,0"}));
  // Without bytes only the header line is written, and its line break stays.
  EXPECT_EQ(Definition({}, 8, "EMPTY", 7), "*7,0,EMPTY\r\n");
  EXPECT_EQ(Definition({9, 0, 0, 0}, 8, "", 1), Lines({"*1,4", "9,(0,0),0"}));
  EXPECT_EQ(Definition({13, 0, 0, 0}, 8, "", 1), Lines({"*1,4", "13,(0,0),0"}));
  // An end code inside the definition takes its comma; only the final one has none.
  EXPECT_EQ(Definition({0, 5, 0x0F, 0xFF, 0}, 8, "", 1), Lines({"*1,5", "0,5,00F,0FF,0"}));
  EXPECT_EQ(Definition({0x14, 0, 0x14, 0, 0}, 8, "", 1), Lines({"*1,5", "014,0,014,0,0"}));
}

// An end code inside a definition followed by a value that starts with a
// digit (a vector "0XX", a code, a list) reads back through the SHP reader
// as the same bytes, wherever the line breaks fall.
TEST(GlyphDefinition, InnerEndCodeReadsBackAsTheSameBytes) {
  const std::vector<std::uint8_t> Glyphs[] = {
      {0, 0x14, 0},
      {0x10, 0, 0x14, 0, 0},
      {2, 0, 1, 0, 8, 3, 0xFD, 0, 9, 1, 2, 0, 0, 0, 0, 0x8C, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x44, 0, 0x44, 0, 0},
      {0, 13, 2, 0, 127, 0, 0, 0, 3, 2, 0, 4, 2, 0, 10, 1, 0x12, 0},
  };
  for (const auto& Glyph : Glyphs) {
    // An int, so that the failure message prints a number and not a character. The small limits
    // move the breaks around the inner zeros; the longest glyph has 19 bytes and fits on one line
    // at 64.
    for (const int Limit : {8, 9, 10, 13, 64, 128}) {
      TShxShape Shape(nullptr, 1, 0);
      Shape.AssignGlyph(Glyph);
      // The reader needs the font's header, so a shape 0 goes in front. It isn't counted as a
      // shape, hence the count of 1 below.
      const std::string Text =
          "*0,4,\r\n10,3,0,0\r\n" + GetGlyphDefinition(Shape, static_cast<std::uint8_t>(Limit)) + "\r\n";
      TShxFont Read;
      const TDiagnostics Diagnostics = ReadShpText(Read, Text, "inner.shp");
      ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text() << Text;
      ASSERT_EQ(Read.Count(), 1);
      const auto Bytes = Read[0].Glyph();
      EXPECT_EQ(std::vector<std::uint8_t>(Bytes.begin(), Bytes.end()), Glyph) << "limit " << Limit << "\n" << Text;
    }
  }
}

// A unifont joins both operand bytes, high byte first, into one value: 0x00, 0x41 becomes 00041. A
// shape font takes only the 0 as operand, and 0x41 is then a vector of its own, 041.
TEST(GlyphDefinition, CodeSevenDependsOnTheFontKind) {
  const std::vector<std::uint8_t> Bytes = {7, 0x00, 0x41, 0};
  EXPECT_EQ(Definition(Bytes, 8, "", 66, fkUniFont), Lines({"*66,4", "7,00041,0"}));
  EXPECT_EQ(Definition(Bytes, 8, "", 66, fkShpFont), Lines({"*66,4", "7,0,041,0"}));
  EXPECT_EQ(Definition({7, 0x4E, 0x00, 0}, 8, "", 66, fkUniFont), Lines({"*66,4", "7,04E00,0"}));
  // A shape outside any font reads code 7 with one operand.
  TShxShape Alone(nullptr, 66, 0);
  Alone.AssignGlyph(Bytes);
  EXPECT_EQ(GetGlyphDefinition(Alone, 8), Lines({"*66,4", "7,0,041,0"}));
}

// The break follows the value that takes the count past the limit, here the ninth. Eight vectors
// and the end code make nine, so the text ends in a break; nine vectors push the end code onto a
// line of its own.
TEST(GlyphDefinition, LineBreaksFollowTheCount) {
  std::vector<std::uint8_t> Eight(8, 0x10);
  Eight.push_back(0);
  EXPECT_EQ(Definition(Eight, 8, "", 1), "*1,9\r\n010,010,010,010,010,010,010,010,0\r\n");
  std::vector<std::uint8_t> Nine(9, 0x10);
  Nine.push_back(0);
  EXPECT_EQ(Definition(Nine, 8, "", 1), "*1,10\r\n010,010,010,010,010,010,010,010,010,\r\n0");
}

// Breaks fall between items, never inside parentheses, so a line can hold more values than the
// limit: the first has nine.
TEST(GlyphDefinition, WorkedExampleAtLimitEight) {
  EXPECT_EQ(Definition(CapitalA, 8, "CAPITAL A"),
            Lines({"*65,50,CAPITAL A", "2,08C,1,044,040,04C,8,(-3,5),", "3,2,10,(3,-022),4,2,9,(1,2),",
                   "(-2,3),(4,-5),(0,0),13,(2,0,127),(0,2,-127),", "(0,0),7,65,11,(10,200,0,4,034),",
                   "12,(3,3,70),6,5,14,0"}));
}

TEST(GlyphDefinition, WorkedExampleAtLimitTen) {
  EXPECT_EQ(Definition(CapitalA, 10, "CAPITAL A"),
            Lines({"*65,50,CAPITAL A", "2,08C,1,044,040,04C,8,(-3,5),3,2,", "10,(3,-022),4,2,9,(1,2),(-2,3),(4,-5),",
                   "(0,0),13,(2,0,127),(0,2,-127),(0,0),7,65,", "11,(10,200,0,4,034),12,(3,3,70),6,", "5,14,0"}));
}

TEST(GlyphDefinition, LimitIsClampedToEightAndHundredTwentyEight) {
  EXPECT_EQ(Definition(CapitalA, 0), Definition(CapitalA, 8));
  EXPECT_EQ(Definition(CapitalA, 7), Definition(CapitalA, 8));
  EXPECT_EQ(Definition(CapitalA, 255), Definition(CapitalA, 128));
  // Shows that the glyph is long enough for the limit to matter, without which the equalities
  // above would prove nothing.
  EXPECT_NE(Definition(CapitalA, 9), Definition(CapitalA, 8));
}

TEST(GlyphDefinition, HighIndexIsSetByEachFormatting) {
  TShxShape Shape(nullptr, 1, 0);
  Shape.AssignGlyph(CapitalA);
  // Called for its effect on the shape: it leaves the index of the last byte, 49 for 50 bytes.
  GetGlyphDefinition(Shape, 8);
  EXPECT_EQ(Shape.GlyphHighIndex(), 49);
}

// A definition that ends inside an item writes what it has and stops there.
TEST(GlyphDefinition, ItemCutOffByTheEndStopsThere) {
  const struct {
    std::vector<std::uint8_t> Glyph;
    TShxFontKind Kind;
    std::string Body;
  } Cases[] = {
      {{3}, fkShpFont, "3,"},
      {{2, 4}, fkShpFont, "2,4,"},
      {{7}, fkShpFont, "7,"},
      {{7}, fkUniFont, "7,"},
      {{7, 0x4E}, fkUniFont, "7,04E"},
      {{8}, fkShpFont, "8,"},
      {{8, 0xFB}, fkShpFont, "8,(-5"},
      {{10, 3}, fkShpFont, "10,(3"},
      {{11, 10, 200, 0, 4}, fkShpFont, "11,(10,200,0,4"},
      {{12, 1, 0xFF}, fkShpFont, "12,(1,-1"},
      {{9}, fkShpFont, "9,"},
      {{9, 1, 2}, fkShpFont, "9,(1,2),"},
      {{9, 1, 2, 0xFD}, fkShpFont, "9,(1,2),(-3"},
      {{13}, fkShpFont, "13,"},
      {{13, 2}, fkShpFont, "13,(2"},
      {{13, 2, 0}, fkShpFont, "13,(2,0"},
      {{13, 2, 0, 127}, fkShpFont, "13,(2,0,127),"},
      {{13, 2, 0, 127, 0}, fkShpFont, "13,(2,0,127),(0"},
  };
  // The header counts the bytes present, even when the last command lacks some. A parenthesis
  // opened for a cut-off group stays open: {8, 0xFB} gives 8,(-5.
  for (const auto& Case : Cases) {
    const std::string Text = Definition(Case.Glyph, 8, "", 1, Case.Kind);
    const std::string Header = "*1," + std::to_string(Case.Glyph.size()) + "\r\n";
    EXPECT_EQ(Text, Header + Case.Body) << "glyph of " << Case.Glyph.size() << " bytes starting " << int(Case.Glyph[0]);
  }
}

TEST(GlyphDefinition, OctantToStr) {
  const std::pair<std::uint8_t, std::string_view> Cases[] = {
      {0x23, "023"}, {0xA2, "-022"}, {0x07, "007"}, {0x0F, "007"}, {0x80, "-000"}, {0xFF, "-077"}, {0x70, "070"}};
  // The top bit gives the sign and the low three bits of each half a digit: 0xA2 is -022. Bit 3 is
  // dropped, so 0x0F reads 007, and the sign stays even on zero, as in -000.
  for (const auto& [Byte, Text] : Cases) EXPECT_EQ(OctantToStr(Byte), Text) << int(Byte);
}

}  // namespace
