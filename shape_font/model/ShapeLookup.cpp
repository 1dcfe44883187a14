/*
 * Builds a table from shape number to index once, so that each later lookup is a single array
 * read.
 */
#include "shape_font/model/ShapeLookup.h"

#include "shape_font/model/ShxFont.h"

namespace ShxFont {

TShapeLookup::TShapeLookup(const TShxFont& AFont) : FFont(AFont), FIndexByNumber(UINT16_MAX + 1, -1) {
  // Runs backwards so that the lowest index of a repeated number is written last and stays.
  for (int Index = AFont.Count() - 1; Index >= 0; --Index) FIndexByNumber[AFont.GetShape(Index).Number()] = Index;
}

const TShxShape* TShapeLookup::FirstShapeOf(std::uint16_t ANumber) const {
  const int Index = FirstIndexOf(ANumber);
  return Index < 0 ? nullptr : &FFont.GetShape(Index);
}

}  // namespace ShxFont
