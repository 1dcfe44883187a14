#include "shape_font/truetype/TrueTypeFormat.h"

#include <string_view>

#include "shape_font/format/FontFormats.h"
#include "shape_font/opentype/OpenTypeFont.h"
#include "shape_font/opentype/OpenTypeWriter.h"
#include "shape_font/truetype/TrueTypeReader.h"

namespace ShxFont {

namespace {

// The extensions of the font files FreeType reads: each of the formats
// written has its own, and the files that are only read (collections,
// Type 1 fonts) theirs, so that no file is written under an extension of
// another kind of font.
constexpr std::string_view TrueTypeExtensions[] = {"ttf"};
constexpr std::string_view OtherFreeTypeExtensions[] = {"ttc", "otc", "pfb", "pfa", "t1"};
constexpr std::string_view OpenTypeExtensions[] = {"otf"};
constexpr std::string_view Woff2Extensions[] = {"woff2"};

// An sfnt of CFF outlines: OpenType's own signature.
bool LooksLikeCff(std::span<const std::uint8_t> ABytes) {
  return ABytes.size() >= 4 && ABytes[0] == 'O' && ABytes[1] == 'T' && ABytes[2] == 'T' && ABytes[3] == 'O';
}

// Any other font FreeType reads; a font of CFF outlines is the OpenType
// format's.
bool LooksLikeOtherThanCff(std::span<const std::uint8_t> ABytes) {
  return !LooksLikeCff(ABytes) && LooksLikeTrueType(ABytes);
}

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
    .Extensions = TrueTypeExtensions,
    .Title = "TrueType font",
    .Description = "TrueType or OpenType font (glyf or CFF outlines), read through FreeType; written with glyf "
                   "outlines, the strokes filled at a pen's width or single-line",
    .Detect = LooksLikeOtherThanCff,
    .Read = Read,
    .Writes = TFontModel::Outline,
    .Write = TrueTypeFontBytes,
    .CapitalHeight = TrueTypeCapitalHeight,
};

const TFontFormat OpenTypeCffFormat = {
    .Name = "otf",
    .Extensions = OpenTypeExtensions,
    .Title = "OpenType font",
    .Description = "OpenType font of CFF outlines, read through FreeType and written",
    .Detect = LooksLikeCff,
    .Read = Read,
    .Writes = TFontModel::Outline,
    .Write = CffFontBytes,
    .CapitalHeight = CffCapitalHeight,
};

const TFontFormat FontCollectionFormat = {
    .Name = "ttc",
    .Extensions = OtherFreeTypeExtensions,
    .Title = "font collection or Type 1 font",
    .Description = "TrueType or OpenType collection or Type 1 font, read through FreeType",
    .Detect = LooksLikeTrueType,
    .Read = Read,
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

bool WritesFilledOutlines(const TFontFormat& AFormat) {
  return &AFormat == &TrueTypeFormat || &AFormat == &OpenTypeCffFormat || &AFormat == &Woff2Format;
}

void RegisterTrueTypeFormat() {
  RegisterFontFormat(TrueTypeFormat);
  RegisterFontFormat(OpenTypeCffFormat);
  RegisterFontFormat(FontCollectionFormat);
  RegisterFontFormat(Woff2Format);
}

}  // namespace ShxFont
