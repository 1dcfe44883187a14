#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform {

// Conversion between the program's UTF-8 text and the 8-bit "ANSI" code page
// that names and exported files use, chosen from the user's locale the way
// Windows chooses it. Bytes the code page leaves undefined become
// U+0080 + (byte - 0x80) and go back to the same byte, so every name read
// from a file is written back unchanged.
class TAnsiCodePage {
public:
  explicit TAnsiCodePage(int ACodePage);

  int CodePage() const { return FCodePage; }

  std::string ToUtf8(std::string_view AAnsi) const;
  // A character the code page cannot hold is written as "?".
  std::string FromUtf8(std::string_view AUtf8) const;

private:
  bool IsDoubleByte() const;
  void BuildSingleByteTables();

  int FCodePage;
  std::array<char32_t, 256> FDecode{};
  std::unordered_map<char32_t, std::uint8_t> FEncode;
};

// The Windows ANSI code page for a POSIX locale name such as "ru_RU.UTF-8":
// 1251 for Cyrillic languages, 1250 for Central European ones, and so on;
// 1252 for every other language and for "C" and "POSIX". The modifier
// "@cyrillic" gives 1251, and "@latin" turns 1251 into 1250 ("sr_RS@latin").
int AnsiCodePageForLocale(std::string_view ALocaleName);

// The user's locale for character handling: LC_ALL, else LC_CTYPE, else LANG.
std::string UserCharacterLocale();

// The code page of this process, taken once from the user's locale.
const TAnsiCodePage& ActiveAnsiCodePage();

std::string AnsiToUtf8(std::string_view AAnsi);
std::string Utf8ToAnsi(std::string_view AUtf8);

// True when every byte is below 0x80: such text is the same in UTF-8 and in
// every ANSI code page, and needs no conversion.
bool IsAscii(std::string_view AText);

}  // namespace Platform
