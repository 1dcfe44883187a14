#pragma once

// LibreCAD's LFF fonts in the list of formats.

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

extern const TFontFormat LffFormat;

}  // namespace ShxFont
