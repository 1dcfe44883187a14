#pragma once

// Making the definition bytes of one SHX shape from a glyph's strokes of
// lines and bulge arcs. Every vertex is scaled and rounded once onto the
// integer grid of the whole glyph, so the moves between them are exact and
// rounding errors never add up. A move is a one-byte vector where it is
// exactly one of their sixteen directions and fifteen lengths, else a
// displacement (code 8, or a list under code 9), a long one split; an arc is
// a bulge arc (code 12, or a list under code 13) with its bulge byte the
// bulge times 127, an arc of more than a half circle or too long a chord
// split into equal parts; a glyph drawn at the origin too is a subshape
// between a push and a pop of the position (5, 7, 6), so that its end point
// does not move the pen. The shape ends at its advance with the pen up.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shape_font/model/ShapeCodes.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

struct TEncodedShape {
  std::vector<std::uint8_t> Bytes;  // the definition, ending with code 0
  // The definition would pass the byte limit; Bytes is then incomplete.
  bool TooLong = false;
};

// Encodes AGlyph at AScale shape units per glyph unit. AIncludes holds the
// shape number of each of AGlyph.Includes, in order; in a shape font (not
// AIsUniFont) they must be below 256. Encoding stops once the definition
// passes AMaxBytes.
TEncodedShape EncodeShape(const TOutlineGlyph& AGlyph, double AScale, std::span<const std::uint16_t> AIncludes,
                          bool AIsUniFont, std::size_t AMaxBytes = MaxShapeRecordBytes);

}  // namespace ShxFont
