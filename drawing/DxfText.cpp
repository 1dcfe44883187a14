/*
 * Turns the strings of a drawing's bytes into UTF-8. A decoder is first told the version and the
 * code page name from the header, and Decode works from that state, so texts decoded before a
 * setting is made do not feel it. Bytes become UTF-8 first and escapes are replaced after, because
 * a double-byte code page such as 932 can hold the backslash byte as the second half of a
 * character.
 */
#include "drawing/DxfText.h"

#include <algorithm>
#include <charconv>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Utf8Text.h"

namespace Drawing {

namespace {

// The code pages a drawing's header names that the conversion knows.
constexpr int KnownCodePages[] = {437,  850,  852,  855,  857,  860,  861,  863,  864,  865,  866,  869,  874,
                                  932,  936,  949,  950,  1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// The first version whose text is UTF-8.
constexpr int FirstUtf8Version = 1021;

// The rest of the name must be one whole number: "ANSI_1252" gives 1252, while "ANSI_",
// "ANSI_1252x" and a number too large for an int give nothing.
std::optional<int> NumberAfter(std::string_view AName, std::string_view APrefix) {
  if (AName.size() <= APrefix.size() || !Platform::SameTextAscii(AName.substr(0, APrefix.size()), APrefix))
    return std::nullopt;
  const std::string_view Digits = AName.substr(APrefix.size());
  int Number = 0;
  const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Number);
  if (Error != std::errc() || End != Digits.data() + Digits.size()) return std::nullopt;
  return Number;
}

int HexDigit(char AChar) {
  if (AChar >= '0' && AChar <= '9') return AChar - '0';
  if (AChar >= 'a' && AChar <= 'f') return AChar - 'a' + 10;
  if (AChar >= 'A' && AChar <= 'F') return AChar - 'A' + 10;
  return -1;
}

// The character of "\U+XXXX" at APos, if there is one.
std::optional<char32_t> EscapeAt(std::string_view AText, std::size_t APos) {
  // APos must be the place of a backslash inside the text, so the subtraction cannot wrap; 7 is
  // the length of the whole escape.
  if (AText.size() - APos < 7 || AText[APos + 1] != 'U' || AText[APos + 2] != '+') return std::nullopt;
  char32_t Code = 0;
  for (std::size_t Digit = 0; Digit < 4; ++Digit) {
    const int Value = HexDigit(AText[APos + 3 + Digit]);
    if (Value < 0) return std::nullopt;
    Code = Code * 16 + static_cast<char32_t>(Value);
  }
  if (Code == 0 || (Code >= 0xD800 && Code <= 0xDFFF)) return std::nullopt;
  return Code;
}

}  // namespace

std::optional<int> CodePageOfName(std::string_view AName) {
  std::optional<int> Number = NumberAfter(AName, "ANSI_");
  if (!Number) Number = NumberAfter(AName, "DOS");
  if (!Number || std::find(std::begin(KnownCodePages), std::end(KnownCodePages), *Number) == std::end(KnownCodePages))
    return std::nullopt;
  return Number;
}

std::string ReplaceUnicodeEscapes(std::string_view AText, bool AMText) {
  std::string Result;
  Result.reserve(AText.size());
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    const std::size_t Backslash = AText.find('\\', Pos);
    if (Backslash == std::string_view::npos) break;
    Result.append(AText, Pos, Backslash - Pos);
    // Both backslashes are copied and passed together, so the second cannot start an escape: in
    // MTEXT "\\U+0041" stays as it is, elsewhere it becomes "\A".
    if (AMText && Backslash + 1 < AText.size() && AText[Backslash + 1] == '\\') {
      Result += "\\\\";
      Pos = Backslash + 2;
    } else if (const auto Code = EscapeAt(AText, Backslash)) {
      Platform::AppendUtf8(Result, *Code);
      Pos = Backslash + 7;
    } else {
      // Steps over the backslash alone, so an escape right after it is still found.
      Result += '\\';
      Pos = Backslash + 1;
    }
  }
  Result.append(AText, std::min(Pos, AText.size()));
  return Result;
}

void TDxfTextDecoder::SetVersion(std::string_view AVersion) {
  const std::optional<int> Number = NumberAfter(AVersion, "AC");
  // "AC1018" gives 1018 and so the code page; a version that does not read does too.
  FUtf8 = Number && *Number >= FirstUtf8Version;
}

bool TDxfTextDecoder::SetCodePage(std::string_view AName) {
  const std::optional<int> CodePage = CodePageOfName(AName);
  if (!CodePage) return false;
  // The table belongs to one code page; dropping it on a change makes the next Decode that needs
  // one build it anew.
  if (*CodePage != FCodePage) FTable.reset();
  FCodePage = *CodePage;
  return true;
}

std::string TDxfTextDecoder::Decode(std::string_view ABytes, bool AMText) {
  const bool Escapes = ABytes.find('\\') != std::string_view::npos;
  if (Platform::IsAscii(ABytes)) return Escapes ? ReplaceUnicodeEscapes(ABytes, AMText) : std::string(ABytes);
  std::string Utf8;
  if (!FUtf8) {
    if (!FTable) FTable = std::make_unique<Platform::TAnsiCodePage>(FCodePage);
    Utf8 = FTable->ToUtf8(ABytes);
  } else if (Platform::IsValidUtf8(ABytes)) {
    Utf8 = ABytes;
  } else {
    for (std::size_t Pos = 0; Pos < ABytes.size();) Platform::AppendUtf8(Utf8, Platform::NextCodePoint(ABytes, Pos));
  }
  // Looks again after the conversion, which may give a backslash where the bytes had none.
  return Escapes || Utf8.find('\\') != std::string::npos ? ReplaceUnicodeEscapes(Utf8, AMText) : Utf8;
}

}  // namespace Drawing
