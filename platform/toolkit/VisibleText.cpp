/*
 * Walks the UTF-16 units once, replacing what would not show and copying the rest. Surrogate pairs
 * are handled first, as one code point, so a surrogate that reaches the later tests is unpaired.
 */
#include "platform/toolkit/VisibleText.h"

namespace Platform {

namespace {

constexpr char16_t ControlPictures = 0x2400;
constexpr char16_t DeletePicture = 0x2421;
constexpr char16_t Delete = 0x7F;

bool IsC1Control(char32_t ACode) { return ACode >= 0x80 && ACode <= 0x9F; }

}  // namespace

QString VisibleText(QStringView AText) {
  QString Result;
  Result.reserve(AText.size());
  for (qsizetype Pos = 0; Pos < AText.size(); ++Pos) {
    const QChar Ch = AText[Pos];
    if (Ch.isHighSurrogate() && Pos + 1 < AText.size() && AText[Pos + 1].isLowSurrogate()) {
      const char32_t Code = QChar::surrogateToUcs4(Ch, AText[Pos + 1]);
      // Both halves of such a pair, U+1FFFF for one, give a single replacement character.
      if (QChar::isNonCharacter(Code)) {
        Result += QChar::ReplacementCharacter;
      } else {
        Result += Ch;
        Result += AText[Pos + 1];
      }
      ++Pos;
      continue;
    }
    const char16_t Code = Ch.unicode();
    // A line feed, 0x0A, becomes 0x2400 + 0x0A = 0x240A.
    if (Code < 0x20)
      Result += QChar(static_cast<char16_t>(ControlPictures + Code));
    else if (Code == Delete)
      Result += QChar(DeletePicture);
    else if (IsC1Control(Code) || Ch.isSurrogate() || QChar::isNonCharacter(Code))
      Result += QChar::ReplacementCharacter;
    else
      Result += Ch;
  }
  return Result;
}

}  // namespace Platform
