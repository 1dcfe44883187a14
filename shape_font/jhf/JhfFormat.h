#pragma once

// Hershey fonts in James Hurt's JHF layout in the list of formats (read only).

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat JhfFormat;

}  // namespace ShxFont
