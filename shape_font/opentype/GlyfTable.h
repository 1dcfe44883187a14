#pragma once

// TrueType outlines: each glyph's contours as on- and off-curve points in
// glyf (the on-curve point between two quadratics left out where it is
// their controls' midpoint, as the format implies it), and loca's offsets
// of them, 16-bit where the table is small enough.

#include <cstddef>
#include <string>

#include "shape_font/opentype/OpenTypeFont.h"

namespace ShxFont {

struct TGlyfTables {
  std::string Glyf;
  std::string Loca;
  bool LongOffsets = false;
  // For maxp.
  std::size_t MaxPoints = 0;
  std::size_t MaxContours = 0;
};

// The glyphs of AFont, whose contours are of lines and quadratics only.
TGlyfTables GlyfTables(const TOpenTypeFont& AFont);

}  // namespace ShxFont
