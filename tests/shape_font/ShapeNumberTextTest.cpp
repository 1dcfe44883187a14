// Shape numbers read from text and written for people, and a shape's title.

#include <gtest/gtest.h>

#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"

using namespace ShxFont;

namespace {

// Runs a table of strings through the number parser, then fixed numbers and the shapes of a font
// built in memory through the formatters.
TEST(ShapeNumberText, DecimalOrHexAfter0xAndNothingElse) {
  const struct {
    const char* Text;
    // Empty where the text must be refused as a whole: 65536 and 0x10000 are one past sixteen
    // bits, and a sign or a blank is not skipped.
    std::optional<std::uint16_t> Number;
  } Cases[] = {
      {"65", 65},        {"0x41", 65},      {"0X41", 65},     {"0xfFfF", 65535}, {"65535", 65535}, {"0", 0},
      {"007", 7},        {"65536", {}},     {"0x10000", {}},  {"", {}},          {"0x", {}},       {"-1", {}},
      {"+1", {}},        {" 1", {}},        {"1 ", {}},       {"$41", {}},       {"x41", {}},      {"41h", {}},
      {"0x-1", {}},      {"6.5", {}},       {"1e2", {}},      {"0x 41", {}},     {"99999999999999999999", {}},
  };
  for (const auto& Case : Cases) EXPECT_EQ(ShapeNumberFromText(Case.Text), Case.Number) << '"' << Case.Text << '"';
}

TEST(ShapeNumberText, HexDigitsAndTitles) {
  EXPECT_EQ(HexShapeNumber(0x41), "0041");
  EXPECT_EQ(HexShapeNumber(0xABCD), "ABCD");
  EXPECT_EQ(ShapeNumberInMessage(0), "0 (0x0000)");
  EXPECT_EQ(ShapeNumberInMessage(65535), "65535 (0xFFFF)");
  TShxFont Font;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, TestSupport::BuildShpFont({{65, "A", {0}}, {0x2205, "", {0}}}), "title.shx"));
  EXPECT_EQ(ShapeTitle(Font[0]), "65 0x0041 A");
  // 0x2205 is 8709. With an empty name the title ends at the hexadecimal number, without a
  // trailing blank.
  EXPECT_EQ(ShapeTitle(Font[1]), "8709 0x2205");
}

}  // namespace
