#pragma once

// A font read in one format made into what another format's writer takes:
// single-line glyphs built into an SHX font, an SHX font drawn as
// single-line glyphs, or single-line glyphs kept as they are (their curves
// fitted, scaled where asked), so that a font taken to its own format or to
// another single-line format never passes through the SHX grid.

#include <optional>
#include <string>

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/format/FontFormat.h"

namespace ShxFont {

struct TConversionOptions {
  // Into SHX: the scale, Above, Below, code page, name and the tolerance of
  // fitted curves (in shape units). Scale is also the output units per
  // source unit into a single-line format, whose curves are fitted within
  // the tolerance at the scale the font would take into SHX.
  TShxBuildOptions Build;
};

// Makes ASource, read as ASourceFormat, of the model ATarget writes.
// Errors and warnings go to ADiagnostics; false when there were errors.
// Raises Platform::Exception for what cannot be asked of this source (a
// scale of a font traced in shape units).
bool ConvertForWriting(TFontSource& ASource, const TFontFormat& ASourceFormat, const TFontFormat& ATarget,
                       const TConversionOptions& AOptions, TDiagnostics& ADiagnostics);

// The glyphs of AFont as ATarget (a format of single-line glyphs) holds
// them: drawn at the scale the options give, else at ATarget's capital
// height over Above, else in shape units.
TFontSource OutlineSourceOfShx(const TShxFont& AFont, const TFontFormat& ATarget, const TConversionOptions& AOptions,
                               TDiagnostics& ADiagnostics);

// The name a font gets from its file when it names none: the file's name
// without folder and extension.
std::string FontNameOfFile(const std::string& AFileName);

}  // namespace ShxFont
