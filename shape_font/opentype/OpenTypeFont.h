#pragma once

// A font of single-line glyphs made into what a TrueType or OpenType file
// holds: the glyphs in their order (.notdef first, then by code point, then
// those of no character), each of closed contours on the font's integer
// grid with its advance, and the font's metrics and names. The glyf and
// CFF writers and the tables every sfnt font has are all written from it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shape_font/format/FontFormat.h"
#include "shape_font/opentype/GlyphContours.h"

namespace ShxFont {

// The units of an em and of the capitals in each kind of outline.
inline constexpr int TrueTypeUnitsPerEm = 2048;
inline constexpr int TrueTypeCapitalHeight = 1434;
inline constexpr int CffUnitsPerEm = 1000;
inline constexpr int CffCapitalHeight = 700;

// The pen a stroked font is drawn with unless another is given, as a share
// of the capital height (an eighth of Above).
inline constexpr double DefaultPenShare = 1.0 / 8;
// How far fitted curves may stray unless told, as a share of the capital
// height: a tenth of a shape unit at Above 32.
inline constexpr double DefaultCurveToleranceShare = 0.1 / 32;

struct TGlyphBox {
  int XMin = 0;
  int YMin = 0;
  int XMax = 0;
  int YMax = 0;
};

struct TOpenTypeGlyph {
  // Its PostScript name ("uni0041", "u1F600", ".notdef"; "shape7" for a
  // glyph of no character, a control code, kept unmapped).
  std::string Name;
  std::optional<char32_t> CodePoint;
  // On the integer grid, closed, wound as the format wants.
  std::vector<TGlyphContour> Contours;
  int Advance = 0;
  // Of every point, controls too; all 0 for a glyph of no contour.
  TGlyphBox Box;
};

struct TOpenTypeFont {
  int UnitsPerEm = TrueTypeUnitsPerEm;
  int CapitalHeight = TrueTypeCapitalHeight;
  int XHeight = 0;
  // Above and below the baseline (Descender positive downwards).
  int Ascender = 0;
  int Descender = 0;
  int WeightClass = 400;
  // The union of the glyphs' boxes.
  TGlyphBox Box;
  std::string FamilyName;
  std::string PostScriptName;
  // What the name table says of where the font came from.
  std::string Description;
  std::vector<TOpenTypeGlyph> Glyphs;
};

// The font ASource (of single-line glyphs) makes in ACurves' kind of
// outline: scaled so that its capitals (OutlineAbove, else the top of "H")
// are the format's capital height, stroked or single-line as AOptions say.
// Glyphs that cannot be held (a coordinate past 16 bits, too many points
// or contours, a second glyph of one code point) are left out with a
// warning; none for an error (more glyphs than a font holds).
std::optional<TOpenTypeFont> BuildOpenTypeFont(const TFontSource& ASource, const TFontWriteOptions& AOptions,
                                               TCurveKind ACurves, TDiagnostics& ADiagnostics);

// A legal PostScript name of a family: its printable ASCII letters but
// the ten the format reserves, at most 63 of them with "-Regular".
std::string PostScriptNameOf(const std::string& AFamily);

}  // namespace ShxFont
