#pragma once

// TrueType and OpenType fonts in the list of formats (read only): a part
// built as a library of its own, through FreeType, so it adds itself to
// the list when its user asks.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat TrueTypeFormat;

// Adds TrueTypeFormat to the list of formats (FontFormats.h).
void RegisterTrueTypeFormat();

}  // namespace ShxFont
