#pragma once

// Reading TrueType and OpenType fonts (glyf and CFF outlines, collections
// too, and whatever else FreeType reads as outlines) into strokes an SHX
// font can hold. FreeType parses the file and gives each glyph's contours
// as lines and quadratic or cubic Béziers; each contour becomes one closed
// stroke whose lines stay lines and whose curves are fitted with circular
// arcs and lines within a tolerance. The strokes come out in shape units:
// the font's capital height (OS/2 sCapHeight, else the top of "H") is
// Above, and each glyph's advance is scaled alike.
//
// This is the only part of the library that depends on FreeType.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shape_font/format/FontFormat.h"
#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

inline constexpr int DefaultTrueTypeAbove = 64;
inline constexpr double DefaultTrueTypeTolerance = 0.5;
// The finest tolerance the fitting takes, in shape units: the grid's half
// unit already dwarfs it.
inline constexpr double MinTrueTypeTolerance = 0.01;
// Glyphs a font may give: a unifont holds no more shapes.
inline constexpr std::size_t MaxTrueTypeGlyphs = 0x10000;

struct TTrueTypeOptions {
  int Above = DefaultTrueTypeAbove;           // 1..255
  double Tolerance = DefaultTrueTypeTolerance;  // shape units
  int Face = 0;                               // the face of a collection
  std::vector<TCodePointRange> Chars;         // empty: every character of the cmap
};

struct TTracedFont {
  TOutlineFont Font;  // strokes in shape units: build it at scale 1
  int Above = 0;
  int Below = 0;
  // The bytes a plain flattening of the same outlines would take: each
  // contour a polyline within the tolerance, a pen move and a code 8
  // displacement (three bytes) for every line, as the only other tool did.
  std::size_t PlainFlatteningBytes = 0;
};

// Whether ABytes are a font file: they start like one FreeType reads as
// outlines (an sfnt, a collection, a Type 1 font), or FreeType opens them
// (a bitmap font too). The content tells, not the file's name.
bool LooksLikeTrueType(std::span<const std::uint8_t> ABytes);

// Reads the font in ABytes. Errors (a file FreeType cannot open, a bitmap
// font, a face the file lacks, no character selected, an impossible scale
// or tolerance) and warnings (a glyph FreeType cannot load, one drawn at a
// coarser tolerance to fit the shape byte limit) go to ADiagnostics; with
// errors the result is empty.
TTracedFont ReadTrueTypeFont(std::span<const std::uint8_t> ABytes, const TTrueTypeOptions& AOptions,
                             TFormatDiagnostics& ADiagnostics);

}  // namespace ShxFont
