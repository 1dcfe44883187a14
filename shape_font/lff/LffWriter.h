#pragma once

// Writing a font of single-line glyphs as LibreCAD's LFF text: the header
// (Format, Creator Quillmark and Version where the font's Properties have
// none, its Properties as they came, the name, UTF-8, LetterSpacing the
// median over its glyphs of advance minus right edge, arcs and includes
// taken in, WordSpacing the space's advance), then each glyph as
// "[XXXX] c" and its strokes, arcs as bulge vertices, a dot as a vertex
// alone. Numbers are written as they read back (a computed value shorter),
// so that a font read from LFF comes back point for point.

#include <string>

#include "shape_font/lff/LffReader.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

std::string LffText(const TOutlineFont& AFont, double ALineSpacingFactor = 1);

// The font as read, its LineSpacingFactor too.
std::string LffText(const TLffFont& AFont);

}  // namespace ShxFont
