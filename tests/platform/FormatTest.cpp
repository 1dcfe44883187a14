/*
 * Checks the printf-like formatter by exact output: plain fields, widths and precisions, and
 * formats whose arguments are missing or of the wrong kind, which must raise Platform::Exception.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

using Platform::Format;

namespace {

TEST(Format, ProgramTexts) {
  EXPECT_EQ(Format("Error Font Kind [%d]!", {3}), "Error Font Kind [3]!");
  EXPECT_EQ(Format("Error Shape 0 Corrupt [%d, %d]!", {4, 5}), "Error Shape 0 Corrupt [4, 5]!");
  EXPECT_EQ(Format("%d,%d,%d,0", {21, 7, 2}), "21,7,2,0");
  EXPECT_EQ(Format("%s - %s", {"Quillmark", "/fonts/a.shx"}), "Quillmark - /fonts/a.shx");
  EXPECT_EQ(Format("100%%", {}), "100%");
  EXPECT_EQ(Format("List index out of bounds (%d)", {-1}), "List index out of bounds (-1)");
}

TEST(Format, ShapeRows) {
  const char* Row = "%*d %s[%*d 0x%.4x] %s";
  // Each %*d takes two arguments, the width and then the value: {2, 0} gives " 0" and {3, 32}
  // gives " 32". %s also takes a single char32_t.
  EXPECT_EQ(Format(Row, {2, 0, U' ', 3, 32, 32, ""}), " 0  [ 32 0x0020] ");
  EXPECT_EQ(Format(Row, {2, 33, U'A', 3, 65, 65, "CAPITAL A"}), "33 A[ 65 0x0041] CAPITAL A");
  EXPECT_EQ(Format(Row, {1, 5, char32_t{0x4E00}, 5, 19968, 19968, ""}), "5 \u4E00[19968 0x4E00] ");
  // Precision is the least number of hex digits, so 0x12345 keeps all five under %.4x.
  EXPECT_EQ(Format("%.2x|%.1x|%.4x", {0xAB, 0, 0x12345}), "AB|0|12345");
  EXPECT_EQ(Format("%*d", {1, 12345}), "12345");
}

TEST(Format, MismatchedArgumentsRaiseAnError) {
  EXPECT_THROW(Format("%d", {}), Platform::Exception);
  EXPECT_THROW(Format("%d", {"text"}), Platform::Exception);
  EXPECT_THROW(Format("%q", {1}), Platform::Exception);
  EXPECT_THROW(Format("%", {}), Platform::Exception);
}

}  // namespace
