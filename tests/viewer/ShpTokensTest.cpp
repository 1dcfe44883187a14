// The parts of SHP text as the reader reads them, which the shape editor
// colours and points at: which value is a code and which an operand, the
// item each belongs to, and the header lines and comments, with their places.

#include <gtest/gtest.h>

#include <string>

#include "shape_font/ShxFont.h"
#include "shape_font/model/ShapeLookup.h"
#include "tests/support/ShxBuilder.h"

using ShxFont::ShpItemAt;
using ShxFont::TShpToken;
using ShxFont::TShpTokenKind;
using ShxFont::TShpTokens;

namespace {

// Each token as "line:column+length:kind:item", kinds H, ;, C, O and V.
std::string Parts(const TShpTokens& ATokens) {
  std::string Result;
  for (const TShpToken& Token : ATokens) {
    const char Kind = Token.Kind == TShpTokenKind::Header    ? 'H'
                      : Token.Kind == TShpTokenKind::Comment ? ';'
                      : Token.Kind == TShpTokenKind::Code    ? 'C'
                      : Token.Kind == TShpTokenKind::Operand ? 'O'
                                                             : 'V';
    Result += std::to_string(Token.Line) + ":" + std::to_string(Token.Column) + "+" + std::to_string(Token.Length) + ":" +
              Kind + ":" + std::to_string(Token.Item) + " ";
  }
  return Result;
}

const ShxFont::TShxFont& Font(bool AUniFont) {
  static ShxFont::TShxFont Fonts[2];
  static const bool Loaded = [] {
    ShxFont::ReadShxBytes(Fonts[0], TestSupport::BuildShpFont({{0, "F", {10, 2, 0}}, {65, "", {1, 0x14, 0}}}), "f.shx");
    ShxFont::ReadShxBytes(Fonts[1], TestSupport::BuildUniFont({{0, "U", {8, 2, 0, 2, 0}}, {65, "", {1, 0x14, 0}}}), "u.shx");
    return true;
  }();
  (void)Loaded;
  return Fonts[AUniFont ? 1 : 0];
}

TShpTokens RecordTokens(std::string_view AText, bool AUniFont) {
  const ShxFont::TShapeLookup Lookup(Font(AUniFont));
  return ShxFont::ReadShapeRecord(Lookup, AText).Tokens;
}

TEST(ShpTokens, TellCodesFromOperandsItemByItemAsTheReaderReadsThem) {
  struct TCase {
    const char* Text;
    bool UniFont;
    const char* Parts;
  } const Cases[] = {
      // A vector, code 8 with its two operands (without their parentheses), the end.
      {"*65,5,A\n014,8,(1,-2),0", false, "1:1+7:H:-1 2:1+3:C:0 2:5+1:C:1 2:8+1:O:1 2:10+2:O:1 2:14+1:C:2 "},
      // Code 9's list runs to its (0,0) pair, over lines; a comment is no value.
      {"*1,8\n9,1,1, ; pairs\n2,2,0,0,0", false,
       "1:1+4:H:-1 2:1+1:C:0 2:3+1:O:0 2:5+1:O:0 2:8+7:;:-1 3:1+1:O:0 3:3+1:O:0 3:5+1:O:0 3:7+1:O:0 3:9+1:C:1 "},
      // Code 7 of a unifont takes one word; of a shape font, one byte.
      {"*1,5\n7,(04E00),0", true, "1:1+4:H:-1 2:1+1:C:0 2:4+5:O:0 2:11+1:C:1 "},
      {"*1,3\n7,65,0", false, "1:1+4:H:-1 2:1+1:C:0 2:3+2:O:0 2:6+1:C:1 "},
      // A sign is part of a number: "+8" is code 8, whose operands follow.
      {"*1,4\n+8,1,2,0", false, "1:1+4:H:-1 2:1+2:C:0 2:4+1:O:0 2:6+1:O:0 2:8+1:C:1 "},
      // What is no number still takes its place, read as a zero byte: code 0.
      {"*1,3\nX,1,0", false, "1:1+4:H:-1 2:1+1:C:0 2:3+1:C:1 2:5+1:C:2 "},
      // A comment ends a header that has no name; a name runs to the line's end.
      {"*1,2 ;first\n1,0", false, "1:1+4:H:-1 1:6+6:;:-1 2:1+1:C:0 2:3+1:C:1 "},
      {"*1,2,A;B\n1,0", false, "1:1+8:H:-1 2:1+1:C:0 2:3+1:C:1 "},
      // A comment line before the header, and text without a header at all.
      {"; note\n*1,2\n1,0", false, "1:1+6:;:-1 2:1+4:H:-1 3:1+1:C:0 3:3+1:C:1 "},
      {"; only a note", false, "1:1+13:;:-1 "},
  };
  for (const TCase& Case : Cases) EXPECT_EQ(Parts(RecordTokens(Case.Text, Case.UniFont)), Case.Parts) << Case.Text;
}

TEST(ShpTokens, AWholeSourceWithItsInformationRecordAndLineEnds) {
  // The information record's values are values of their own; each record
  // counts its items from 0; a CR alone ends a line, as a byte-order mark
  // moves no column.
  const std::string Text = "\xEF\xBB\xBF*0,4,F\r\n10,2,0,0\r*65,3\r\n1,014,0\n*66,2 ; B\n2,0";
  ShxFont::TShxFont Read;
  TShpTokens Tokens;
  ASSERT_TRUE(ShxFont::ReadShpText(Read, Text, "t.shp", nullptr, &Tokens).Ok());
  EXPECT_EQ(Parts(Tokens),
            "1:1+6:H:-1 2:1+2:V:-1 2:4+1:V:-1 2:6+1:V:-1 2:8+1:V:-1 3:1+5:H:-1 4:1+1:C:0 4:3+3:C:1 4:7+1:C:2 "
            "5:1+5:H:-1 5:7+3:;:-1 6:1+1:C:0 6:3+1:C:1 ");
}

TEST(ShpTokens, ASourceReadWithoutTokensReadsTheSame) {
  const std::string Text = "*0,4,F\n10,2,0,0\n*65,7,A\n8,(1,-2),9,0,0,0\n*66,3\n7,65,0\n";
  ShxFont::TShxFont WithTokens, Without;
  TShpTokens Tokens;
  ASSERT_TRUE(ShxFont::ReadShpText(WithTokens, Text, "t.shp", nullptr, &Tokens).Ok());
  ASSERT_TRUE(ShxFont::ReadShpText(Without, Text, "t.shp").Ok());
  ASSERT_EQ(WithTokens.Count(), Without.Count());
  for (int Index = 0; Index < Without.Count(); ++Index) {
    const auto A = WithTokens[Index].Glyph(), B = Without[Index].Glyph();
    EXPECT_TRUE(std::equal(A.begin(), A.end(), B.begin(), B.end())) << Index;
  }
}

TEST(ShpTokens, ATextWithErrorsIsTokenedAsFarAsItReads) {
  // The value out of range stands in its place; the item after it is still an item.
  EXPECT_EQ(Parts(RecordTokens("*1,3\n8,999,1\n0", false)), "1:1+4:H:-1 2:1+1:C:0 2:3+3:O:0 2:7+1:O:0 3:1+1:C:1 ");
}

TEST(ShpTokens, TheItemAtAPlace) {
  const TShpTokens Tokens = RecordTokens("*65,5,A\n014,8,(1,-2),0", false);
  EXPECT_EQ(ShpItemAt(Tokens, 1, 4), -1);  // in the header
  EXPECT_EQ(ShpItemAt(Tokens, 2, 1), 0);
  EXPECT_EQ(ShpItemAt(Tokens, 2, 4), 0);   // just after 014
  EXPECT_EQ(ShpItemAt(Tokens, 2, 11), 1);  // in code 8's operands
  EXPECT_EQ(ShpItemAt(Tokens, 2, 15), 2);
  EXPECT_EQ(ShpItemAt(Tokens, 6, 1), 2);   // past the end: the last item
}

}  // namespace
