#include "shape_font/truetype/TrueTypeFormat.h"

#include <string_view>

#include "shape_font/format/FontFormats.h"
#include "shape_font/truetype/TrueTypeReader.h"

namespace ShxFont {

namespace {

// The extensions of the font files FreeType reads.
constexpr std::string_view Extensions[] = {"ttf", "otf", "ttc", "otc", "pfb", "pfa", "t1"};

TFontSource Read(const TFontInput& AInput, const TFontReadOptions& AOptions, TDiagnostics& ADiagnostics) {
  TTrueTypeOptions Options;
  Options.Above = AOptions.Above.value_or(DefaultTrueTypeAbove);
  Options.Face = AOptions.Face;
  Options.Chars = AOptions.Chars;
  Options.Centerline = AOptions.Centerline;
  Options.Tolerance = AOptions.Tolerance.value_or(DefaultTolerance);
  TTracedFont Traced = ReadTrueTypeFont(AInput.Bytes, Options, ADiagnostics);
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  Source.Outline = std::move(Traced.Font);
  // The strokes are in shape units at the Above they were traced for.
  Source.FixedScale = 1;
  Source.Above = Traced.Above;
  Source.Below = Traced.Below;
  return Source;
}

}  // namespace

const TFontFormat TrueTypeFormat = {
    .Name = "ttf",
    .Extensions = Extensions,
    .Title = "TrueType or OpenType font",
    .Description = "TrueType or OpenType font (glyf or CFF outlines, collections, Type 1), read through FreeType",
    .Detect = LooksLikeTrueType,
    .Read = Read,
};

void RegisterTrueTypeFormat() { RegisterFontFormat(TrueTypeFormat); }

}  // namespace ShxFont
