#pragma once

// Reading TrueType and OpenType fonts (glyf and CFF outlines, collections
// too, and whatever else FreeType reads as outlines) into glyphs an SHX
// font can be built of. FreeType parses the file and gives each glyph's
// contours as lines and quadratic or cubic Béziers; each glyph index's
// outline is recorded once as a path (TOutlineGlyph's Path), shared by
// every character that maps to it, its lines lines and its curves curves,
// for the build step to fit with circular arcs and lines at the tolerance
// it is given. The paths come out in shape units: the font's capital
// height (OS/2 sCapHeight, else the top of "H") is Above, and each glyph's
// advance is scaled alike.
//
// With Centerline, each glyph's outline is traced into its centerline
// instead (centerline/Centerline.h): open strokes along the middle of its
// strokes, recorded as a path of curves for the build step to fit alike.
//
// This is the only part of the library that depends on FreeType.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/format/FontFormat.h"
#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

inline constexpr int DefaultTrueTypeAbove = 64;
// Glyphs a font may give: a unifont holds no more shapes.
inline constexpr std::size_t MaxTrueTypeGlyphs = 0x10000;

struct TTrueTypeOptions {
  int Above = DefaultTrueTypeAbove;    // 1..255
  int Face = 0;                        // the face of a collection
  std::vector<TCodePointRange> Chars;  // empty: every character of the cmap
  // Each glyph's centerline instead of its outline, its strokes within
  // Tolerance shape units of the axis.
  bool Centerline = false;
  double Tolerance = DefaultTolerance;
};

struct TTracedFont {
  TOutlineFont Font;  // paths in shape units: build it at scale 1
  int Above = 0;
  int Below = 0;
};

// Whether ABytes are a font file: they start like one FreeType reads as
// outlines (an sfnt, a collection, a Type 1 font), or FreeType opens them
// (a bitmap font too). The content tells, not the file's name.
bool LooksLikeTrueType(std::span<const std::uint8_t> ABytes);

// Reads the font in ABytes. Errors (a file FreeType cannot open, a bitmap
// font, a face the file lacks, no character selected, an impossible
// scale) and warnings (a glyph FreeType cannot load or that has too many
// points) go to ADiagnostics; with errors the result is empty.
TTracedFont ReadTrueTypeFont(std::span<const std::uint8_t> ABytes, const TTrueTypeOptions& AOptions,
                             TFormatDiagnostics& ADiagnostics);

}  // namespace ShxFont
