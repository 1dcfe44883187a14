/*
 * Decodes one UTF-8 sequence at a time: the lead byte sets the length and least value, the
 * continuation bytes add six bits each, and a final check rejects bad values. APos must be below
 * the text's size on entry.
 */
#include "platform/runtime/Utf8.h"

namespace Platform {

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
    Value = (Value << 6) | (Next & 0x3F);
  }
  // C0 80 decodes to 0, below its Least of 0x80, so this overlong form is refused.
  if (Value < Least || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF)) return ReplacementCharacter;
  APos += Extra;
  return Value;
}

}  // namespace Platform
