#pragma once

// A character as the messages of the text formats name it: "U+0041", with at
// least four hex digits and no more than its value needs.

#include <string>

namespace ShxFont {

inline std::string CodePointName(char32_t ACodePoint) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string Text = "U+";
  int Shift = 12;
  while (Shift < 28 && (ACodePoint >> (Shift + 4)) != 0) Shift += 4;
  for (; Shift >= 0; Shift -= 4) Text += Digits[(ACodePoint >> Shift) & 0xF];
  return Text;
}

}  // namespace ShxFont
