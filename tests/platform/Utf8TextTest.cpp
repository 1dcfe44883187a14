/*
 * Checks strict UTF-8 validation and the escaping of text for display, from tables of inputs and
 * expected results.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Utf8Text.h"

namespace {

TEST(Utf8Text, WellFormedUtf8Only) {
  // The refused bytes include overlong forms (C0 AF, E0 80 AF), a surrogate (ED A0 80) and a value
  // past U+10FFFF (F4 90 80 80).
  const std::pair<std::string_view, bool> Cases[] = {
      {"", true},           {"plain.shx", true},      {"café", true},          {"\u4E00\U0010FFFF", true},
      {"\xEF\xBF\xBD", true}, {"caf\xE9.shx", false},   {"\xC3", false},         {"\xC3\x28", false},
      {"\x80", false},      {"\xC0\xAF", false},      {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false}, {"\xF8\x88\x80\x80\x80", false}, {"\xE2\x82", false},
  };
  for (const auto& [Text, Valid] : Cases) EXPECT_EQ(Platform::IsValidUtf8(Text), Valid) << Text;
}

TEST(Utf8Text, PrintableTextEscapesWhatATerminalWouldActOn) {
  // C2 9B is well-formed but encodes the control character U+009B, so both bytes are escaped. A
  // backslash is doubled to tell it from an escape.
  const std::pair<std::string_view, std::string_view> Cases[] = {
      {"plain.shx", "plain.shx"},
      {"café 字.shx", "café 字.shx"},
      {"a\\b", "a\\\\b"},
      {"new\nline\tand\rreturn", "new\\nline\\tand\\rreturn"},
      {"caf\xE9.shx", "caf\\xE9.shx"},
      {"\xC3", "\\xC3"},
      {"\x1B[31mred", "\\x1B[31mred"},
      {"\x7F\xC2\x9B", "\\x7F\\xC2\\x9B"},
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
  };
  for (const auto& [Text, Printable] : Cases) EXPECT_EQ(Platform::PrintableText(Text), Printable) << Text;
}

}  // namespace
