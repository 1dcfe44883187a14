#pragma once

// How GoogleTest prints a drawn point in its failure messages.

#include <ostream>

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {
inline void PrintTo(const TGlyphPoint& APoint, std::ostream* AOut) { *AOut << '(' << APoint.X << ", " << APoint.Y << ')'; }
}  // namespace ShxFont
