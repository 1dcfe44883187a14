#pragma once

// TrueType and OpenType fonts in the list of formats: read through
// FreeType, written by the OpenType writer (shape_font/opentype/) as
// TrueType ("ttf"), OpenType with CFF outlines ("otf", read the same way)
// and WOFF2 ("woff2", written only); collections and Type 1 fonts are
// read ("ttc"). A part built as a library of its own,
// so it adds its formats to the list when its user asks.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat TrueTypeFormat;
extern const TFontFormat OpenTypeCffFormat;
extern const TFontFormat FontCollectionFormat;
extern const TFontFormat Woff2Format;

// Whether AFormat is one of the three, whose writer fills the strokes at a
// pen's width (TFontWriteOptions' PenWidth, SingleLine).
bool WritesFilledOutlines(const TFontFormat& AFormat);

// Adds the four formats to the list of formats (FontFormats.h).
void RegisterTrueTypeFormat();

}  // namespace ShxFont
