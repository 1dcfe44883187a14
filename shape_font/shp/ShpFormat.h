#pragma once

// SHP source text in the list of formats: the one format without a
// signature, read when no other format knows an input.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat ShpFormat;

}  // namespace ShxFont
