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
    if (AText.size() - Pos - 1 < Extra) return false;
    for (std::size_t Index = 1; Index <= Extra; ++Index) {
      const auto Next = static_cast<unsigned char>(AText[Pos + Index]);
      if (Next < (Index == 1 ? Low : 0x80) || Next > (Index == 1 ? High : 0xBF)) return false;
    }
    Pos += Extra + 1;
  }
  return true;
}

}  // namespace Platform
