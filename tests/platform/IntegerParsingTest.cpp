/*
 * Pins down which texts parse as a 32-bit integer and which give nullopt, or the caller's default
 * through StrToIntDef.
 */
#include <gtest/gtest.h>

#include "platform/runtime/IntegerParsing.h"

namespace {

TEST(IntegerParsing, WholeNumbers) {
  // Leading blanks are accepted, trailing ones are not. Hexadecimal may fill all 32 bits and wraps
  // to negative, so $FFFFFFFF is -1, whereas decimal 2147483648 is refused as too large.
  const std::pair<std::string_view, std::int32_t> Numbers[] = {
      {"0", 0},           {"12", 12},         {" 20", 20},          {"\t7", 7},
      {"+5", 5},          {"-1", -1},         {"007", 7},           {"$14", 20},
      {"x1F", 31},        {"X1f", 31},        {"0x10", 16},         {"0XfF", 255},
      {"-$10", -16},      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"$FFFFFFFF", -1},  {"$80000000", INT32_MIN},   {"$000000001", 1},
  };
  for (const auto& [Text, Value] : Numbers) EXPECT_EQ(Platform::TryStrToInt(Text), Value) << Text;
}

TEST(IntegerParsing, NotNumbers) {
  for (const std::string_view Text : {"", " ", "abc", "20 ", "1.5", "12a", "$", "0x", "x", "-", "+",
                                      "2147483648", "-2147483649", "$100000000", "0x1G", "- 1", "1e3"})
    EXPECT_EQ(Platform::TryStrToInt(Text), std::nullopt) << '"' << Text << '"';
  EXPECT_EQ(Platform::StrToIntDef("abc", 10), 10);
  EXPECT_EQ(Platform::StrToIntDef("500", 10), 500);
}

}  // namespace
