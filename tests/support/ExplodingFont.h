#pragma once

// A valid unifont built to explode: shape 1 is a closed path of 250
// vectors (diamonds 16 units across), each of shapes 2 to 13 calls the shape before it twice, and every
// other shape up to 65534 calls shape 13, so a drawing of any shape but the
// first few makes 250 * 2^12 (over a million) points unless the drawer's
// work cap stops it. Real fonts are nowhere near this; file managers and
// batch jobs meet such files unasked.

#include <cstdint>
#include <string>

#include "shape_font/model/ShxFont.h"

namespace TestSupport {

inline constexpr std::uint16_t ExplodingBaseShape = 1;
inline constexpr std::uint16_t ExplodingTopShape = 13;  // the twelfth doubling
inline constexpr int ExplodingShapeCount = 65534;
// Points a whole drawing of ExplodingTopShape would make.
inline constexpr std::size_t ExplodingPoints = std::size_t{250} << 12;

// The font's SHP source text.
std::string ExplodingFontShp();

// The font compiled from that text through the SHP reader.
void LoadExplodingFont(ShxFont::TShxFont& AFont);

}  // namespace TestSupport
