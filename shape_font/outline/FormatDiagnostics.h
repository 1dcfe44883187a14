#pragma once

// The readers of the single-line formats report through the one kind of
// diagnostics every reader uses.

#include "shape_font/format/Diagnostics.h"

namespace ShxFont {

using TFormatDiagnostics = TDiagnostics;
using TFormatDiagnostic = TDiagnostic;

}  // namespace ShxFont
