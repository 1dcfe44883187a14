/*
 * Resets and copies a font's descriptive fields, recycles shape objects and looks shapes up by
 * number. Shapes passed to KeepAsSpares wait in FSpareShapes until NewShape renews one, allocating
 * only when none is left. The lookup is a binary search, so the shapes must be in ascending order
 * of number.
 */
#include "shape_font/ShxFont.h"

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

std::unique_ptr<TShxShape> TShxFont::NewShape(std::uint16_t ANumber, std::uint16_t ABytesCount) {
  if (FSpareShapes.empty()) return std::make_unique<TShxShape>(this, ANumber, ABytesCount);
  std::unique_ptr<TShxShape> Shape = std::move(FSpareShapes.back());
  FSpareShapes.pop_back();
  Shape->Renew(this, ANumber, ABytesCount);
  return Shape;
}

void TShxFont::KeepAsSpares(TObjectList<TShxShape>& AList) {
  // No more spares than a file can hold shapes.
  constexpr std::size_t MaxSpares = UINT16_MAX;
  std::vector<std::unique_ptr<TShxShape>> Shapes = AList.ExtractAll();
  for (auto& Shape : Shapes) {
    // Shapes past the limit stay in the local vector and are destroyed with it.
    if (FSpareShapes.size() >= MaxSpares) break;
    Shape->FSharedStore.reset();  // lets the previous file's bytes go now
    FSpareShapes.push_back(std::move(Shape));
  }
}

// Narrows to the first shape whose number is not below the one asked for. With numbers 10, 20, 30,
// asking for 20 moves High to 1, then Low to 1, and returns 1; asking for 40 stops at index 2 and
// returns -1.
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
