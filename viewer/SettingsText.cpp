/*
 * Turns raw bytes into text that a UTF-8 settings file can hold, and back. EncodeSettingsText
 * passes plain text through and escapes the rest byte by byte; DecodeSettingsText unescapes a
 * marked text and accepts the result only if encoding it again gives the same text.
 */
#include "viewer/SettingsText.h"

#include <optional>

#include "platform/runtime/Utf8Text.h"

namespace UfrmMain {

namespace {

constexpr std::string_view EscapeMark = "bytes:";
constexpr char HexDigits[] = "0123456789ABCDEF";

bool IsBlank(char ACh) { return ACh == ' ' || ACh == '\t'; }
bool IsControl(unsigned char AByte) { return AByte < 0x20 || AByte == 0x7F; }

bool IsPlainText(std::string_view AText) {
  // Plain-looking bytes that begin with the mark are escaped too: "bytes:a" is stored as
  // "bytes:bytes:a", so reading strips one mark and gets them back.
  if (AText.starts_with(EscapeMark)) return false;
  if (!AText.empty() && (IsBlank(AText.front()) || IsBlank(AText.back()))) return false;
  for (const char Ch : AText)
    if (IsControl(static_cast<unsigned char>(Ch))) return false;
  return Platform::IsValidUtf8(AText);
}

// The length of the UTF-8 character at APos, or 0 where none starts.
std::size_t CharacterLength(std::string_view AText, std::size_t APos) {
  // The shortest length must win: a two-byte character followed by "." is also valid UTF-8 at
  // length 3. Length 1 is left out because the caller asks only about bytes from 0x80 up.
  for (std::size_t Length = 2; Length <= 4 && APos + Length <= AText.size(); ++Length)
    if (Platform::IsValidUtf8(AText.substr(APos, Length))) return Length;
  return 0;
}

int HexValue(char ACh) {
  if (ACh >= '0' && ACh <= '9') return ACh - '0';
  if (ACh >= 'A' && ACh <= 'F') return ACh - 'A' + 10;
  return -1;
}

// The bytes an escaped text stands for, or nothing when a "%" is not
// followed by two hex digits.
std::optional<std::string> Unescape(std::string_view AText) {
  std::string Bytes;
  for (std::size_t Pos = 0; Pos < AText.size(); ++Pos) {
    if (AText[Pos] != '%') {
      Bytes.push_back(AText[Pos]);
      continue;
    }
    if (AText.size() - Pos < 3) return std::nullopt;
    const int High = HexValue(AText[Pos + 1]), Low = HexValue(AText[Pos + 2]);
    if (High < 0 || Low < 0) return std::nullopt;
    Bytes.push_back(static_cast<char>(High << 4 | Low));
    Pos += 2;
  }
  return Bytes;
}

}  // namespace

std::string EncodeSettingsText(std::string_view ABytes) {
  if (IsPlainText(ABytes)) return std::string(ABytes);
  std::string Text(EscapeMark);
  for (std::size_t Pos = 0; Pos < ABytes.size();) {
    const auto Byte = static_cast<unsigned char>(ABytes[Pos]);
    if (Byte > 0x20 && Byte < 0x7F && Byte != '%') {
      Text.push_back(ABytes[Pos++]);
      continue;
    }
    if (const std::size_t Length = Byte >= 0x80 ? CharacterLength(ABytes, Pos) : 0; Length > 0) {
      Text.append(ABytes.substr(Pos, Length));
      Pos += Length;
      continue;
    }
    Text.push_back('%');
    Text.push_back(HexDigits[Byte >> 4]);
    Text.push_back(HexDigits[Byte & 0xF]);
    ++Pos;
  }
  return Text;
}

std::string DecodeSettingsText(std::string_view AText) {
  if (!AText.starts_with(EscapeMark)) return std::string(AText);
  const std::optional<std::string> Bytes = Unescape(AText.substr(EscapeMark.size()));
  // "bytes:abc" unescapes to "abc", which would be written without a mark, so the stored text is
  // returned unchanged.
  if (Bytes && EncodeSettingsText(*Bytes) == AText) return *Bytes;
  return std::string(AText);
}

}  // namespace UfrmMain
