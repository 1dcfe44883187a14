#pragma once

#include <cstdint>
#include <vector>

namespace ShxFont {

class TShxFont;
class TShxShape;

// Finds shapes by number as code 7 does: the first shape of that number in
// the font's order, whatever the order of the numbers. (TShxFont's
// GetShapeIndex is the binary search of a sorted font instead.) The table is
// made once, for the font as it is when the lookup is made.
class TShapeLookup {
public:
  explicit TShapeLookup(const TShxFont& AFont);

  // Index of the first shape with that number, or -1.
  int FirstIndexOf(std::uint16_t ANumber) const { return FIndexByNumber[ANumber]; }
  // That shape, or nullptr.
  const TShxShape* FirstShapeOf(std::uint16_t ANumber) const;

  const TShxFont& Font() const { return FFont; }

private:
  const TShxFont& FFont;
  std::vector<std::int32_t> FIndexByNumber;  // one entry per 16-bit number
};

}  // namespace ShxFont
