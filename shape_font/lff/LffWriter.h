#pragma once

// Writing a font of single-line glyphs as LibreCAD's LFF text: the header
// (Creator Quillmark, the name, UTF-8, LetterSpacing the median over its
// glyphs of advance minus right edge, WordSpacing the space's advance),
// then each glyph as "[XXXX] c" and its strokes, arcs as bulge vertices.

#include <string>

#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

std::string LffText(const TOutlineFont& AFont);

}  // namespace ShxFont
