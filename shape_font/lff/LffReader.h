#pragma once

// Reading LibreCAD's LFF fonts (UTF-8 text): "# Key: value" header lines,
// each glyph a line "[XXXX]" or "[#XXXX]" (its code point in hex, 4 to 6
// digits, the character itself may follow), then its lines: a polyline
// "x,y;x,y;..." whose vertices may carry a bulge ("2.5,9,A1", the arc from
// the previous vertex), a polyline of one vertex a dot, or "C" and a code
// point, that glyph drawn at this one's origin too. A glyph's lines end at
// the first empty line.
//
// What LibreCAD reads of its own fonts is read so too, each with a
// warning: the first run of hex digits in a glyph line is its code point
// ("[[038c]"); a line outside a glyph is passed over, and so is a vertex
// of fewer than two fields, an empty field and a third field that is no
// "A" bulge; a number that runs on into other text ("1.5A.41") is 0. A
// text without a glyph line is no font, an error.

#include <string_view>

#include "shape_font/outline/FormatDiagnostics.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

// What the header says besides the name.
struct TLffHeader {
  double LetterSpacing = 3;
  double WordSpacing = 6.75;
  double LineSpacingFactor = 1;
};

struct TLffFont {
  TOutlineFont Font;
  TLffHeader Header;
};

// Reads AText. Each glyph's advance is set as LibreCAD sets text: its right
// edge (its arcs' and its included glyphs' too) plus LetterSpacing, and the
// space's WordSpacing; a font without a space gets one, of no strokes. The
// header lines no field holds go to the font's Properties in their order
// ("Key: value" as key and value, any other line as an empty key and its
// text after "#"). Errors and warnings go to ADiagnostics; with errors
// the font is incomplete. A large text is read in parts on up to AThreads
// threads (0: as many as the machine has, up to four), with the very
// result and messages of one reading.
TLffFont ReadLffText(std::string_view AText, TFormatDiagnostics& ADiagnostics, unsigned AThreads = 0);

// Whether AText looks like an LFF font: its first line that is not blank is
// a "#" line or a glyph's "[" line.
bool LooksLikeLff(std::string_view AText);

}  // namespace ShxFont
