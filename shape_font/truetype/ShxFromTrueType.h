// An SHX font from a traced TrueType or OpenType font: its paths are in
// shape units already, so it is built at scale 1 with the Above the tracing
// was made for, and fitted at the options' tolerance.

#pragma once

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/truetype/TrueTypeReader.h"

namespace ShxFont {

// Builds AOut from ATraced as BuildShxFont does, with AOptions' code page
// and name; Below is AOptions' when given, else the traced font's
// descender. False with errors in ADiagnostics.
bool BuildShxFont(const TTracedFont& ATraced, TShxBuildOptions AOptions, TFormatDiagnostics& ADiagnostics,
                  TShxFont& AOut, TShxBuildStats* AStats = nullptr);

}  // namespace ShxFont
