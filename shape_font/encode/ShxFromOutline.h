#pragma once

// Making an SHX font of a font of single-line glyphs: a unifont (the
// sources are Unicode), or a shape font in one ANSI code page. The scale
// puts the font's capital height (the top of "H", else of "A", else its
// highest point) at Above unless it is given; Below is the lowest point
// under the baseline. A glyph whose reader kept its curves (a Path) is
// fitted here, at the tolerance in shape units, once for all the glyphs
// that share its path, and again at twice the tolerance (up to eight times)
// while its shape would pass the byte limit. Each glyph becomes a shape by
// EncodeShape; an include of a glyph the font lacks, or a cycle of
// includes, is an error, and a shape past the byte limit is left out with
// a warning.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

class TShxFont;

inline constexpr double DefaultAbove = 32;
// How far, in shape units, the lines and arcs fitted to a glyph's curves
// may stray from them.
inline constexpr double DefaultTolerance = 0.5;
// The finest tolerance the fitting takes, in shape units: the grid's half
// unit already dwarfs it.
inline constexpr double MinTolerance = 0.01;

struct TShxBuildOptions {
  std::optional<double> Scale;  // shape units per glyph unit
  std::optional<int> Above;     // 1..255
  std::optional<int> Below;     // 0..255
  int CodePage = 0;             // 0 for a unifont
  std::optional<std::string> Name;
  double Tolerance = DefaultTolerance;  // shape units, at least MinTolerance
};

// What a build did, for tests and benchmarks to see.
struct TShxBuildStats {
  // The fittings of a glyph's path, coarser tries included.
  std::size_t Fits = 0;
};

// The height of the font's capitals, in its units (never below a small
// positive value, so that a scale can always be taken from it); the top
// of a glyph's path is that of its curves.
double CapitalHeight(const TOutlineFont& AFont);

// The scale the options give AFont: the one given, else Above (default 32)
// over its capital height.
double BuildScale(const TOutlineFont& AFont, const TShxBuildOptions& AOptions);

// Builds AOut from AFont. Errors (a tolerance below MinTolerance, a scale
// that puts Above or Below out of a byte, includes that cannot be met) and
// warnings go to ADiagnostics; false (and AOut as it was) when there were
// errors. Raises Platform::Exception for a code page the platform does
// not know. AStats, when given, gets what the build did.
bool BuildShxFont(const TOutlineFont& AFont, const TShxBuildOptions& AOptions, TFormatDiagnostics& ADiagnostics,
                  TShxFont& AOut, TShxBuildStats* AStats = nullptr);

}  // namespace ShxFont
