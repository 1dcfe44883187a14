#pragma once

// The SHX format in the list of formats: compiled shape files, shape fonts
// and unifonts, told by their signature.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat ShxFormat;

}  // namespace ShxFont
