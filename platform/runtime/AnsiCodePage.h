#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

// Conversion between the program's UTF-8 text and the 8-bit "ANSI" code page
// that names and exported files use, chosen from the user's locale the way
// Windows chooses it. The double-byte code pages (932, 936, 949, 950) take a
// character from a lead byte and the byte after it.
//
// Every byte string survives ToUtf8 and then FromUtf8 unchanged. A byte that
// starts no character there (a byte the code page leaves undefined, a lead
// byte at the end or before a byte that cannot follow it) becomes the
// character U+0080 + (byte - 0x80), as Windows does, and goes back to the
// same byte; where the code page holds that character itself (the lone lead
// byte 0xA7 in 936, whose "§" is 0xA1 0xEC), it becomes U+F0000 + byte, a
// private character no code page holds. A double-byte code that shares its
// character with another code (a few in 932 and 950) counts as no character,
// since only one of them can be written back.
class TAnsiCodePage {
public:
  explicit TAnsiCodePage(int ACodePage);

  int CodePage() const { return FCodePage; }

  std::string ToUtf8(std::string_view AAnsi) const;
  // A character the code page cannot hold is written as "?".
  std::string FromUtf8(std::string_view AUtf8) const;

  // The character ABytes (one byte, or a lead byte and its trail byte) are
  // in this code page; none where they are not one character of it. The
  // stand-ins ToUtf8 gives bytes the code page leaves undefined (and a
  // lone lead byte) are no characters: every part that numbers characters
  // by their bytes asks here.
  std::optional<char32_t> Character(std::string_view ABytes) const;

private:
  void BuildTables();
  char32_t DoubleByteCharacter(unsigned char ALead, unsigned char ATrail) const;

  int FCodePage;
  // Which bytes lead a double-byte character.
  std::array<bool, 256> FIsLead{};
  // The characters of the double-byte codes, (lead - 0x80) * 256 + trail;
  // 0 where a code is no character. Empty for single-byte code pages.
  std::vector<char32_t> FDouble;
  // The character of each byte that starts no double-byte character: its
  // own, or the one that stands for it where it is none.
  std::array<char32_t, 256> FByteCharacter{};
  // Which bytes are a character of their own (not a stand-in, not a lead byte).
  std::array<bool, 256> FIsCharacter{};
  // Back from a character: one byte (below 0x100) or lead * 256 + trail.
  std::unordered_map<char32_t, std::uint16_t> FEncode;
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
