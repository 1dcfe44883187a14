#pragma once

// The window's texts of a font's header: the kind names and the lines of
// the information box.

#include <string>
#include <vector>

#include "shape_font/model/ShxFontKind.h"

namespace ShxFont {
class TShxFont;
}

namespace UfrmMain {

// The display name of a font kind ("Формы", "Юникод", "Большой", "Неизвестный").
std::string FontKindToStr(ShxFont::TShxFontKind Kind);

// "FontName: %s" ("FontName" alone for an empty name, "Файл форм" for a
// plain shape file), "FontKind: %s", then "Caption: %d" for each value of
// the font's information record: Above, Below, Modes, and in a unifont
// Encoding and Type.
std::vector<std::string> FontInfoLines(const ShxFont::TShxFont& AFont);

// The lines shown before any font is loaded: "FontName" and "FontKind"
// alone, then the values AFont holds as above.
std::vector<std::string> NoFontInfoLines(const ShxFont::TShxFont& AFont);

}  // namespace UfrmMain
