#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Format.h"

using Platform::TAnsiCodePage;

namespace {

std::string AllHighBytes() {
  std::string Bytes;
  for (int Byte = 0x80; Byte <= 0xFF; ++Byte) Bytes.push_back(static_cast<char>(Byte));
  return Bytes;
}

TEST(AnsiCodePage, LocaleChoosesTheWindowsCodePage) {
  const std::pair<std::string_view, int> Cases[] = {
      {"C", 1252},          {"POSIX", 1252},      {"C.UTF-8", 1252},    {"en_US.UTF-8", 1252},
      {"de_DE", 1252},      {"ru_RU.UTF-8", 1251}, {"uk_UA.KOI8-U", 1251}, {"pl_PL.UTF-8", 1250},
      {"cs_CZ", 1250},      {"el_GR.UTF-8", 1253}, {"tr_TR.UTF-8", 1254}, {"he_IL.UTF-8", 1255},
      {"ar_EG.UTF-8", 1256}, {"lt_LT.UTF-8", 1257}, {"vi_VN", 1258},      {"th_TH.UTF-8", 874},
      {"ja_JP.UTF-8", 932}, {"zh_CN.UTF-8", 936}, {"ko_KR.EUC-KR", 949}, {"zh_TW.UTF-8", 950},
      {"zh_HK.UTF-8", 950}, {"", 1252},
      // The script modifier: Latin letters of a Cyrillic language are Central
      // European, Cyrillic ones always 1251; other modifiers change nothing.
      {"sr_RS", 1251},      {"sr_RS@latin", 1250}, {"sr_RS.UTF-8@latin", 1250}, {"sr_ME@latin", 1250},
      {"be_BY@latin", 1250}, {"sr_RS@cyrillic", 1251}, {"uz_UZ", 1254}, {"uz_UZ@cyrillic", 1251},
      {"uz_UZ.UTF-8@latin", 1254}, {"ca_ES@valencia", 1252}, {"de_DE@euro", 1252},
  };
  for (const auto& [Locale, CodePage] : Cases) EXPECT_EQ(Platform::AnsiCodePageForLocale(Locale), CodePage) << Locale;
}

TEST(AnsiCodePage, SingleByteCodePagesConvertBothWays) {
  const TAnsiCodePage Western(1252);
  EXPECT_EQ(Western.ToUtf8("caf\xE9 \x80"), "café €");
  EXPECT_EQ(Western.FromUtf8("café €"), "caf\xE9 \x80");
  const TAnsiCodePage Cyrillic(1251);
  EXPECT_EQ(Cyrillic.ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
  EXPECT_EQ(Cyrillic.FromUtf8("Привет"), "\xCF\xF0\xE8\xE2\xE5\xF2");
}

TEST(AnsiCodePage, UndefinedBytesSurviveARoundTrip) {
  for (const int CodePage : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874}) {
    const TAnsiCodePage Page(CodePage);
    EXPECT_EQ(Page.FromUtf8(Page.ToUtf8(AllHighBytes())), AllHighBytes()) << CodePage;
  }
  EXPECT_EQ(TAnsiCodePage(1252).ToUtf8("\x81\x8D"), "\u0081\u008D");
  EXPECT_EQ(TAnsiCodePage(1251).ToUtf8("\x98"), "\u0098");
}

TEST(AnsiCodePage, CharactersTheCodePageLacksBecomeQuestionMarks) {
  EXPECT_EQ(TAnsiCodePage(1252).FromUtf8("a\u4E00b\u0416"), "a?b?");
  EXPECT_EQ(TAnsiCodePage(1251).FromUtf8("\u00E9"), "?");
}

std::string Hex(std::string_view ABytes) {
  std::string Text;
  for (const char Ch : ABytes) Text += Platform::Format("%.2x ", {static_cast<unsigned char>(Ch)});
  return Text;
}

// Every byte string (every name in a file) comes back byte for byte after a
// load and an export: all strings of one and two bytes, and three-byte ones
// made of ASCII, lead bytes, trail bytes and bytes no code page defines, so
// that lone lead bytes at the end and lead bytes before invalid trail bytes
// are all met.
TEST(AnsiCodePage, EveryByteStringSurvivesARoundTrip) {
  std::vector<std::string> Strings;
  for (int First = 0; First < 0x100; ++First) {
    Strings.emplace_back(1, static_cast<char>(First));
    for (int Second = 0; Second < 0x100; ++Second) Strings.push_back({static_cast<char>(First), static_cast<char>(Second)});
  }
  const unsigned char Interesting[] = {0x00, 0x20, 0x30, 0x40, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x87,
                                       0x90, 0xA0, 0xA1, 0xA7, 0xB7, 0xC8, 0xDF, 0xE0, 0xFD, 0xFE, 0xFF};
  for (const unsigned char A : Interesting)
    for (const unsigned char B : Interesting)
      for (const unsigned char C : Interesting) Strings.push_back({static_cast<char>(A), static_cast<char>(B), static_cast<char>(C)});
  for (const int CodePage : {932, 936, 949, 950, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
    const TAnsiCodePage Page(CodePage);
    std::size_t Failures = 0;
    std::string Examples;
    for (const std::string& Bytes : Strings) {
      const std::string Back = Page.FromUtf8(Page.ToUtf8(Bytes));
      if (Back == Bytes) continue;
      if (++Failures <= 5) Examples += "\n  " + Hex(Bytes) + "-> " + Hex(Back);
    }
    EXPECT_EQ(Failures, 0u) << "code page " << CodePage << Examples;
  }
}

TEST(AnsiCodePage, LoneLeadBytesAreNotReadAsOtherCharacters) {
  // A lone lead byte at the end once came back as the two bytes of the
  // Latin-1 character of its value ("\xA7" as "\xA1\xEC", the code of "§").
  const std::pair<int, std::string_view> Cases[] = {
      {936, "AB\xA7"}, {949, "AB\xA7"}, {950, "AB\xA7"}, {936, "X\xB7"}, {932, "X\x81"},
  };
  for (const auto& [CodePage, Bytes] : Cases) {
    const TAnsiCodePage Page(CodePage);
    EXPECT_EQ(Page.FromUtf8(Page.ToUtf8(Bytes)), Bytes) << CodePage << ": " << Hex(Bytes);
  }
  // Characters the code page holds still convert as they are.
  EXPECT_EQ(TAnsiCodePage(936).ToUtf8("\xA1\xEC"), "§");
  EXPECT_EQ(TAnsiCodePage(936).FromUtf8("§"), "\xA1\xEC");
  EXPECT_EQ(TAnsiCodePage(936).ToUtf8("\xD6\xD0\xCE\xC4"), "中文");
  EXPECT_EQ(TAnsiCodePage(949).ToUtf8("\xC7\xD1"), "한");
  EXPECT_EQ(TAnsiCodePage(950).ToUtf8("\xA4\xA4"), "中");
  // A byte no character takes keeps the character U+0080 + (byte - 0x80)
  // where the code page does not hold that character itself.
  EXPECT_EQ(TAnsiCodePage(932).ToUtf8("\x80"), "\u0080");
  EXPECT_EQ(TAnsiCodePage(936).ToUtf8("A\x81"), "A\u0081");
}

TEST(AnsiCodePage, DoubleByteCodePages) {
  const TAnsiCodePage Japanese(932);
  EXPECT_EQ(Japanese.ToUtf8("\x93\xFA\x96\x7B"), "日本");
  EXPECT_EQ(Japanese.FromUtf8("日本"), "\x93\xFA\x96\x7B");
  EXPECT_EQ(Japanese.FromUtf8(Japanese.ToUtf8("A\x93\xFA" "B")), "A\x93\xFA" "B");
  EXPECT_EQ(Japanese.FromUtf8("\u0416\u0100"), "\x84\x47?");
}

}  // namespace
