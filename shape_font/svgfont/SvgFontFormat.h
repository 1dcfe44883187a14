#pragma once

// SVG fonts in the list of formats.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat SvgFontFormat;

}  // namespace ShxFont
