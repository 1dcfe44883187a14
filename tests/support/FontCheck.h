#pragma once

// Comparisons of whole fonts, shared by the tests, the corpus replay and the
// SHP fuzz target.

#include <string>
#include <string_view>

#include "shape_font/ShxFont.h"

namespace TestSupport {

// The first difference between two fonts' header values (kind, IsFont,
// name, above, below, modes, encoding, type) or shapes (number, name,
// definition), taken in order, or in ascending number order (equal numbers
// keep their order) when ASortExpected; "" when there is none.
std::string FontDifference(const ShxFont::TShxFont& AExpected, const ShxFont::TShxFont& AActual,
                           bool ASortExpected = false);

// Compiles AText as SHP source. When it compiles, the font is written as SHX
// bytes, which must load back to its header values and its shapes in
// ascending number order; when it does not, every error must name a place.
// "" when that holds, else what went wrong.
std::string CheckShpCompile(std::string_view AText);

}  // namespace TestSupport
