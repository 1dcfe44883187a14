#pragma once

// Writing a font as an SHP source text file: two header lines, the text of
// every shape at the font's line-length limit, then an empty line, each
// followed by CR LF, in the ANSI code page.

#include <string>

namespace ShxFont {

class TShxFont;
class TTextBuffer;

// The bytes WriteShpFile writes; empty when the font has no shapes.
std::string ShpText(const TShxFont& AFont);
// The same, appended to AOut.
void AppendShpText(const TShxFont& AFont, TTextBuffer& AOut);

// Writes the font as the SHP file AFileName; does nothing when the font has
// no shapes. An existing file is replaced only once the new one is complete.
void WriteShpFile(const TShxFont& AFont, const std::string& AFileName);

// "Export Shp": the font written as the SHP file AFileName, as WriteShpFile.
inline void ExportToShpFile(const TShxFont& AFont, const std::string& AFileName) { WriteShpFile(AFont, AFileName); }

}  // namespace ShxFont
