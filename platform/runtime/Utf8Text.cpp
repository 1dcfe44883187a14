/*
 * Checks, decodes and escapes UTF-8 text. PrintableText walks its input with NextCodePoint and
 * tells from how far the position moved which bytes to copy or escape, while IsValidUtf8 judges
 * the bytes by ranges of its own and builds no code points.
 */
#include "platform/runtime/Utf8Text.h"

namespace Platform {

bool IsValidUtf8(std::string_view AText) {
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    const auto Lead = static_cast<unsigned char>(AText[Pos]);
    std::size_t Extra = 0;
    // The range the byte after the lead byte must lie in.
    unsigned char Low = 0x80, High = 0xBF;
    if (Lead < 0x80) {
      ++Pos;
      continue;
    }
    // C0 and C1 could only start overlong forms, so two-byte leads begin at C2.
    if (Lead >= 0xC2 && Lead <= 0xDF) {
      Extra = 1;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Extra = 2;
      if (Lead == 0xE0) Low = 0xA0;   // no overlong forms
      if (Lead == 0xED) High = 0x9F;  // no surrogates
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Extra = 3;
      if (Lead == 0xF0) Low = 0x90;   // no overlong forms
      if (Lead == 0xF4) High = 0x8F;  // nothing above U+10FFFF
    } else {
      return false;
    }
    // Pos is below the size here, so the subtraction cannot wrap.
    if (AText.size() - Pos - 1 < Extra) return false;
    for (std::size_t Index = 1; Index <= Extra; ++Index) {
      const auto Next = static_cast<unsigned char>(AText[Pos + Index]);
      if (Next < (Index == 1 ? Low : 0x80) || Next > (Index == 1 ? High : 0xBF)) return false;
    }
    Pos += Extra + 1;
  }
  return true;
}

// APos must be below the size on entry. It moves past the lead byte at once and past the rest only
// on success, so a failure resumes at the very next byte and a caller's loop always advances.
char32_t NextCodePoint(std::string_view AText, std::size_t& APos) {
  const auto Lead = static_cast<unsigned char>(AText[APos++]);
  if (Lead < 0x80) return Lead;
  std::size_t Extra = 0;
  char32_t Value = 0;
  char32_t Least = 0;
  if ((Lead & 0xE0) == 0xC0) {
    Extra = 1;
    Value = Lead & 0x1F;
    Least = 0x80;
  } else if ((Lead & 0xF0) == 0xE0) {
    Extra = 2;
    Value = Lead & 0x0F;
    Least = 0x800;
  } else if ((Lead & 0xF8) == 0xF0) {
    Extra = 3;
    Value = Lead & 0x07;
    Least = 0x10000;
  } else {
    return ReplacementCharacter;
  }
  if (AText.size() - APos < Extra) return ReplacementCharacter;
  for (std::size_t I = 0; I < Extra; ++I) {
    const auto Next = static_cast<unsigned char>(AText[APos + I]);
    if ((Next & 0xC0) != 0x80) return ReplacementCharacter;
    // For E2 82 AC the value goes from 2 to 0x82 to 0x20AC.
    Value = (Value << 6) | (Next & 0x3F);
  }
  if (Value < Least || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF)) return ReplacementCharacter;
  APos += Extra;
  return Value;
}

}  // namespace Platform

namespace Platform {

std::string PrintableText(std::string_view AText) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Result;
  Result.reserve(AText.size());
  for (std::size_t Pos = 0; Pos < AText.size();) {
    const std::size_t Start = Pos;
    const char32_t Code = NextCodePoint(AText, Pos);
    // U+FFFD can also stand in the text itself, as the three bytes EF BF BD; a failed decode
    // consumes a single byte, so comparing the bytes tells the two apart.
    const bool Malformed = Code == ReplacementCharacter && AText.substr(Start, Pos - Start) != "\xEF\xBF\xBD";
    if (Code == '\\') {
      Result += "\\\\";
    } else if (Code == '\t') {
      Result += "\\t";
    } else if (Code == '\n') {
      Result += "\\n";
    } else if (Code == '\r') {
      Result += "\\r";
    } else if (Malformed || Code < 0x20 || Code == 0x7F || (Code >= 0x80 && Code < 0xA0)) {
      // Escapes are made from the original bytes, not the code point: U+0085 comes out as
      // "\xC2\x85".
      for (std::size_t Byte = Start; Byte < Pos; ++Byte) {
        const auto Value = static_cast<unsigned char>(AText[Byte]);
        Result += "\\x";
        Result += Hex[Value >> 4];
        Result += Hex[Value & 0xF];
      }
    } else {
      Result.append(AText.substr(Start, Pos - Start));
    }
  }
  return Result;
}

}  // namespace Platform
