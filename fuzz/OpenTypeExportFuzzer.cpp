// Damaged single-line sources (SHX, SHP, LFF, JHF, SVG fonts) exported as
// TrueType, OpenType (CFF) or WOFF2, stroked or single-line, at a pen the
// first byte picks: the rest is read as the converter reads it, and what
// reads without errors is written. An sfnt written must sum to the magic
// number its head table sets, and FreeType's reader must take it back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/Exception.h"
#include "shape_font/format/FontConversion.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/opentype/SfntTables.h"
#include "shape_font/truetype/TrueTypeFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize < 1) return 0;
  ShxFont::RegisterTrueTypeFormat();
  // Bits 0-1: the form; bit 2: single-line; bits 3-7: the pen, in
  // sixteenths of the capitals' height (0: the default).
  const std::uint8_t Choice = AData[0];
  const ShxFont::TFontFormat* Forms[] = {&ShxFont::TrueTypeFormat, &ShxFont::OpenTypeCffFormat, &ShxFont::Woff2Format,
                                         &ShxFont::TrueTypeFormat};
  const ShxFont::TFontFormat& Target = *Forms[Choice & 3];
  const std::span<const std::uint8_t> Bytes(AData + 1, ASize - 1);
  try {
    const ShxFont::TFontFormat& From = ShxFont::DetectFontFormat(Bytes, "fuzz");
    // Single-line sources only: a font file goes through the reader's own target.
    if (&From == &ShxFont::TrueTypeFormat || &From == &ShxFont::OpenTypeCffFormat ||
        &From == &ShxFont::FontCollectionFormat)
      return 0;
    ShxFont::TDiagnostics Diagnostics("fuzz");
    ShxFont::TFontSource Source = From.Read({"fuzz", Bytes, nullptr}, {}, Diagnostics);
    if (!Diagnostics.Ok()) return 0;
    if (!ShxFont::ConvertForWriting(Source, From, Target, {}, Diagnostics) || Source.IsEmpty()) return 0;
    ShxFont::TFontWriteOptions Options;
    Options.SingleLine = (Choice & 4) != 0;
    if ((Choice >> 3) != 0) Options.PenWidth = *Target.CapitalHeight * (Choice >> 3) / 16.0;
    const std::string Written = Target.Write(Source, Options, Diagnostics);
    if (!Diagnostics.Ok() || &Target == &ShxFont::Woff2Format) return 0;
    if (ShxFont::TableChecksum(Written) != ShxFont::SfntChecksumMagic) __builtin_trap();
    ShxFont::TDiagnostics Again("fuzz.out");
    const std::span<const std::uint8_t> Output(reinterpret_cast<const std::uint8_t*>(Written.data()), Written.size());
    (void)Target.Read({"fuzz.out", Output, nullptr}, {}, Again);
    // Every glyph has a character or a number; a font FreeType cannot open
    // is a fault of the writer.
    for (const ShxFont::TDiagnostic& Message : Again.Errors())
      if (Message.Message.starts_with("not a font FreeType can read")) __builtin_trap();
  } catch (const Platform::Exception&) {
  }
  return 0;
}
