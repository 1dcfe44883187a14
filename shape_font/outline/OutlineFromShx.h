#pragma once

// The glyphs of an SHX font as strokes of lines and arcs, for the writers
// of the single-line formats: each shape drawn (its subshapes too) with its
// arcs kept as bulges and its dots as strokes of one vertex, scaled,
// numbered by the character it stands for.

#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

class TShxFont;

// The outline of AFont at AScale output units per shape unit. A unifont's
// numbers are code points; a shape font's are characters of ACodePage
// (1252 when 0); a shape file's are taken as they are. Shapes that draw
// with a fault, or stand for no character, are left out with a warning.
TOutlineFont OutlineOfShx(const TShxFont& AFont, double AScale, int ACodePage, TFormatDiagnostics& ADiagnostics);

// Text formats write numbers with at most this many decimals.
inline constexpr double OutlineNumberStep = 1e-4;

// AValue as short decimal text: rounded to OutlineNumberStep, no exponent,
// no trailing zeros ("2.5", "-3", "0.3333").
std::string OutlineNumberText(double AValue);

}  // namespace ShxFont
