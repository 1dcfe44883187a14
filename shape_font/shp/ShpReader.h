#pragma once

// Reading SHP source text into a font: what "Export Shp" writes at any
// limit, and source as people write it by hand, in one pass.

#include <string>
#include <string_view>

#include "shape_font/format/Diagnostics.h"
#include "shape_font/shp/ShpTokens.h"

namespace ShxFont {

class TShapeLookup;
class TShxFont;

// Reads the SHP text AText into AFont. AFileName names the source in the
// diagnostics and becomes FontFileName. Without errors the font takes the
// text's shapes, in the text's order, and its header values; with errors
// (all of them, up to 50) the font is left exactly as it was.
[[nodiscard]] TDiagnostics ReadShpText(TShxFont& AFont, std::string_view AText, const std::string& AFileName);

// The same for text that adds to or replaces shapes of the font AOuter
// looks in (a record edited in a font): a subshape the text lacks but AOuter
// has is not missing, and subshapes that call themselves through AOuter's
// shapes are warned of at their call in the text. AOuter may be null.
// With ATokens the parts of the text are appended to it in text order, as
// far as the text is read (all of it, but after too many errors).
[[nodiscard]] TDiagnostics ReadShpText(TShxFont& AFont, std::string_view AText, const std::string& AFileName,
                                          const TShapeLookup* AOuter, TShpTokens* ATokens = nullptr);

// Reads an SHP file as ReadShpText reads its text. A file that cannot be
// read raises Platform::Exception and leaves the font as it was.
[[nodiscard]] TDiagnostics ReadShpFile(TShxFont& AFont, const std::string& AFileName);

}  // namespace ShxFont
