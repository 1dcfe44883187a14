#pragma once

// OpenType's CFF outlines (the compact font format, version 1): one font,
// its glyphs as Type 2 charstrings of lines and cubic curves, no hints,
// each glyph named in the charset, the font named as the name table's
// PostScript name.

#include <string>

#include "shape_font/opentype/OpenTypeFont.h"

namespace ShxFont {

// The 'CFF ' table of AFont, whose contours are of lines and cubics only.
std::string CffTable(const TOpenTypeFont& AFont);

}  // namespace ShxFont
