#pragma once

// Writing an SHX font as a file of any format the list of formats writes,
// for a program that holds SHX fonts (the window's Save As): the font's
// shapes drawn as single-line glyphs where the format holds those, written
// through the safe file writer.

#include <string>

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

// Writes AFont as AFileName in AFormat: an SHX font in its own signature,
// an SHP source, or the glyphs of a single-line format (named after the
// font, else after the file). Raises Platform::Exception, naming the file,
// when it cannot be written or the font gives nothing to write.
void WriteFontFile(const TShxFont& AFont, const std::string& AFileName, const TFontFormat& AFormat);

}  // namespace ShxFont
