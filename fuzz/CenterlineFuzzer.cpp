// Arbitrary bytes as a TrueType or OpenType font traced into centerlines
// (convert --centerline): whatever outlines FreeType makes of them (rings
// that cross, of no area, of many points, far off), the tracing stays
// bounded and each glyph gives strokes or a warning; a font read without
// errors builds into an SHX font that loads back and draws (OutlineCheck.h).
// The first byte picks the tolerance, so the fine and the coarse
// flattenings are both tried.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/OutlineCheck.h"
#include "shape_font/truetype/TrueTypeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  const std::span<const std::uint8_t> Bytes(AData + 1, ASize - 1);
  ShxFont::TTrueTypeOptions Options;
  Options.Centerline = true;
  Options.Tolerance = ShxFont::MinTolerance + AData[0] / 64.0;
  ShxFont::TFormatDiagnostics Diagnostics("fuzz.ttf");
  const ShxFont::TTracedFont Traced = ShxFont::ReadTrueTypeFont(Bytes, Options, Diagnostics);
  (void)Diagnostics.Text();
  if (Traced.Font.Glyphs.size() > ShxFont::MaxTrueTypeGlyphs) __builtin_trap();
  if (Diagnostics.Ok()) FuzzCheck::CheckOutlineFont(Traced.Font);
  return 0;
}
