#pragma once

#include <cstdint>

namespace ShxFont {

// Kind of a compiled shape font. The ordinal values appear in messages.
enum TShxFontKind : std::uint8_t {
  fkShpFont,  // shape file or shape font: "AutoCAD-86 shapes 1.0" or "1.1"
  fkUniFont,  // unifont: "AutoCAD-86 unifont 1.0"
  fkBigFont,  // big font: "AutoCAD-86 bigfont 1.0" (recognised, not read)
  fkUnknown,  // anything else
};

// The signature a shape file or shape font is read or written with:
// "AutoCAD-86 shapes 1.0" or "1.1". A unifont has one signature only.
enum TShapesVersion : std::uint8_t { sv10, sv11 };

}  // namespace ShxFont
