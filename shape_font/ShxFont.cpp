#include "ShxFont.h"

#include <algorithm>

namespace ShxFont {

TShxFont::TShxFont() {
  ResetFontInfo();
  SetMaxStrLen(DefaultMaxStrLen);
  FFontKind = fkUnknown;
}

void TShxFont::ResetFontInfo() {
  FIsFont = false;
  FAbove = 10;
  FBelow = 3;
  FModes = 0;
  FUniEncoding = 2;
  FUniType = 0;
  FFontName.clear();
  FFontFileName.clear();
}

void TShxFont::TakeFontInfoFrom(const TShxFont& ASource) {
  FFontFileName = ASource.FFontFileName;
  FFontName = ASource.FFontName;
  FFontKind = ASource.FFontKind;
  FIsFont = ASource.FIsFont;
  FAbove = ASource.FAbove;
  FBelow = ASource.FBelow;
  FModes = ASource.FModes;
  FUniEncoding = ASource.FUniEncoding;
  FUniType = ASource.FUniType;
}

void TShxFont::SetMaxStrLen(std::uint8_t Value) {
  FMaxStrLen = std::clamp(Value, MinMaxStrLen, MaxMaxStrLen);
}

int TShxFont::GetShapeIndex(std::uint16_t ShapeNumber) const {
  if (Count() == 0) return -1;
  int Low = 0;
  int High = Count() - 1;
  while (High > Low) {
    const int Middle = Low + (High - Low) / 2;
    if (GetShape(Middle).Number() < ShapeNumber)
      Low = Middle + 1;
    else
      High = Middle;
  }
  return GetShape(High).Number() == ShapeNumber ? High : -1;
}

TShxFont& CurrentFont() {
  static TShxFont Font;
  return Font;
}

}  // namespace ShxFont
