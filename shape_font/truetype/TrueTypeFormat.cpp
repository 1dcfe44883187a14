#include "shape_font/truetype/TrueTypeFormat.h"

#include <string_view>

#include "shape_font/format/FontFormats.h"
#include "shape_font/opentype/OpenTypeFont.h"
#include "shape_font/opentype/OpenTypeWriter.h"
#include "shape_font/truetype/TrueTypeReader.h"

namespace ShxFont {

namespace {

// The extensions of the font files FreeType reads; "otf" names the
// OpenType format of CFF outlines, which reads them alike.
constexpr std::string_view TrueTypeExtensions[] = {"ttf", "ttc", "otc", "pfb", "pfa", "t1"};
constexpr std::string_view OpenTypeExtensions[] = {"otf"};
constexpr std::string_view Woff2Extensions[] = {"woff2"};

TFontSource Read(const TFontInput& AInput, const TFontReadOptions& AOptions, TDiagnostics& ADiagnostics) {
  TTrueTypeOptions Options;
  Options.Above = AOptions.Above.value_or(DefaultTrueTypeAbove);
  Options.Face = AOptions.Face;
  Options.Chars = AOptions.Chars;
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
    .Extensions = TrueTypeExtensions,
    .Title = "TrueType font",
    .Description = "TrueType or OpenType font (glyf or CFF outlines, collections, Type 1), read through FreeType; "
                   "written as TrueType, the strokes filled at a pen's width or single-line",
    .Detect = LooksLikeTrueType,
    .Read = Read,
    .Writes = TFontModel::Outline,
    .Write = TrueTypeFontBytes,
    .CapitalHeight = TrueTypeCapitalHeight,
};

const TFontFormat OpenTypeCffFormat = {
    .Name = "otf",
    .Extensions = OpenTypeExtensions,
    .Title = "OpenType font",
    .Description = "OpenType font, read through FreeType; written with CFF outlines",
    .Detect = LooksLikeTrueType,
    .Read = Read,
    .Writes = TFontModel::Outline,
    .Write = CffFontBytes,
    .CapitalHeight = CffCapitalHeight,
};

const TFontFormat Woff2Format = {
    .Name = "woff2",
    .Extensions = Woff2Extensions,
    .Title = "WOFF2 web font",
    .Description = "the TrueType font packed as WOFF2 for the web (written only)",
    .Writes = TFontModel::Outline,
    .Write = Woff2FontBytes,
    .CapitalHeight = TrueTypeCapitalHeight,
};

void RegisterTrueTypeFormat() {
  RegisterFontFormat(TrueTypeFormat);
  RegisterFontFormat(OpenTypeCffFormat);
  RegisterFontFormat(Woff2Format);
}

}  // namespace ShxFont
