#pragma once

// TrueType and OpenType fonts in the list of formats: read through
// FreeType, written by the OpenType writer (shape_font/opentype/) as
// TrueType ("ttf"), OpenType with CFF outlines ("otf", read the same way)
// and WOFF2 ("woff2", written only). A part built as a library of its own,
// so it adds its formats to the list when its user asks.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat TrueTypeFormat;
extern const TFontFormat OpenTypeCffFormat;
extern const TFontFormat Woff2Format;

// Adds the three formats to the list of formats (FontFormats.h).
void RegisterTrueTypeFormat();

}  // namespace ShxFont
