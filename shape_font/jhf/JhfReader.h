#pragma once

// Reading Hershey fonts in James Hurt's JHF layout: one record a glyph,
// columns 1-5 its number, columns 6-8 the count of coordinate pairs that
// follow (the first included), then the pairs, two characters each, whose
// codes minus that of "R" are x and y; the first pair is the glyph's left
// and right bound, and " R" lifts the pen. A record may go on over several
// lines; its count says how many pairs to read. y grows downwards and the
// baseline is at y = 9.
//
// The records are the printable ASCII characters in order from the space
// on; records past "~" (some files have one or many more) take private-use
// code points from U+E000 on, so that nothing is lost.

#include <string>
#include <string_view>

#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

inline constexpr char32_t JhfExtraCodePoints = 0xE000;

// Reads AText; the glyphs come out y up with the baseline at 0 and x from
// the left bound, each advancing by its right bound minus its left. AName
// becomes the font's name. Errors go to ADiagnostics; with errors the font
// is incomplete.
TOutlineFont ReadJhfText(std::string_view AText, std::string AName, TFormatDiagnostics& ADiagnostics);

// Whether AText starts like a JHF record: a number in columns 1-5 and a
// count in columns 6-8.
bool LooksLikeJhf(std::string_view AText);

}  // namespace ShxFont
