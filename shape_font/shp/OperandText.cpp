/*
 * Builds a table of operand texts for the 256 byte values on first use, then hands out the same
 * one.
 */
#include "shape_font/shp/OperandText.h"

#include <charconv>

namespace ShxFont::OperandText {

namespace {

void Fill(TByteText& AText, int AValue) {
  // The longest value, "-128", fills the four characters exactly, leaving no terminator, so
  // readers need Length.
  AText.Length = static_cast<std::uint8_t>(std::to_chars(AText.Text, AText.Text + 4, AValue).ptr - AText.Text);
}

TByteTexts MakeByteTexts() {
  TByteTexts Texts{};
  for (int Byte = 0; Byte < 256; ++Byte) {
    Fill(Texts.Signed[Byte], static_cast<std::int8_t>(Byte));
    Fill(Texts.Unsigned[Byte], Byte);
    Texts.Vector[Byte] = {{'0', HexDigits[Byte >> 4], HexDigits[Byte & 0xF], ','}, 4};
  }
  return Texts;
}

}  // namespace

const TByteTexts& ByteTexts() {
  static const TByteTexts Texts = MakeByteTexts();
  return Texts;
}

}  // namespace ShxFont::OperandText
