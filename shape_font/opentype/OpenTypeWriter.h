#pragma once

// Fonts of single-line glyphs written as fonts every program reads: a
// TrueType font (glyf outlines of quadratic curves), an OpenType font of
// CFF outlines (cubic curves), or the TrueType font packed as WOFF2 for
// the web (through libwoff2enc). The glyphs are stroked with a round pen,
// or kept single-line, as TFontWriteOptions say. Each has the signature of
// a format's writer; errors go to ADiagnostics, with an empty result.

#include <string>

#include "shape_font/format/FontFormat.h"

namespace ShxFont {

std::string TrueTypeFontBytes(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics);
std::string CffFontBytes(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics);
std::string Woff2FontBytes(const TFontSource& ASource, const TFontWriteOptions& AOptions, TDiagnostics& ADiagnostics);

// The WOFF2 packing of the sfnt font AFont; empty when it cannot be packed.
std::string Woff2OfSfnt(const std::string& AFont);

}  // namespace ShxFont
