#pragma once

// The font information as the information box shows it, one line each.

#include <string>
#include <vector>

#include "shape_font/model/ShxFont.h"

namespace ShxFont {

// "FontName: %s" ("FontName" alone for an empty name, "Файл форм" for a
// plain shape file), "FontKind: %s", then "Caption: %d" for each value of
// the font's information record: Above, Below, Modes, and in a unifont
// Encoding and Type.
std::vector<std::string> FontInfoLines(const TShxFont& AFont);

// The lines shown before any font is loaded: "FontName" and "FontKind"
// alone, then the values AFont holds as above.
std::vector<std::string> NoFontInfoLines(const TShxFont& AFont);

}  // namespace ShxFont
