#pragma once

// Telling the kind of an SHX file by the signature its header text holds.

#include <string_view>

#include "shape_font/model/ShxFontKind.h"

namespace ShxFont {

// The kind whose signature text the header text contains anywhere (case
// significant), tried in the order shapes 1.0, shapes 1.1, unifont, bigfont.
TShxFontKind DetectFontKind(std::string_view AHeaderText);

// The version of the signature DetectFontKind finds: sv10 for "AutoCAD-86
// shapes 1.0", sv11 for every other header.
TShapesVersion DetectShapesVersion(std::string_view AHeaderText);

}  // namespace ShxFont
