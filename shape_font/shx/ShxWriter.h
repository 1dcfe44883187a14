#pragma once

// Writing a font as a compiled SHX file, in the layouts the SHX reader
// reads: a unifont in the unifont layout, any other font as a shape file or
// shape font. The information record comes first, then the shapes in
// ascending number order.

#include <cstdint>
#include <string>
#include <vector>

#include "shape_font/model/ShxFontKind.h"

namespace ShxFont {

class TShxFont;

// The bytes of AFont as an SHX file (no information record in a shape file
// unless IsFont; an information record without a name when the font's was
// read without one). Empty when the font has no shapes; a shape whose record
// would not fit the layout raises Platform::Exception.
std::vector<std::uint8_t> ShxBytes(const TShxFont& AFont, TShapesVersion AVersion = sv11);

// Writes those bytes as the file AFileName; does nothing when the font has
// no shapes. An existing file is replaced only once the new one is complete.
void WriteShxFile(const TShxFont& AFont, const std::string& AFileName, TShapesVersion AVersion = sv11);

}  // namespace ShxFont
