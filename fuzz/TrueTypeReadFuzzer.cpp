// Arbitrary bytes as a TrueType or OpenType font: FreeType parses them, and
// what the conversion does with what it gets stays bounded (the glyphs a
// unifont holds, the points and vertices a shape can hold, a fitting of a
// bounded depth). A font read without errors builds into an SHX font that
// loads back and draws (see OutlineCheck.h).

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/OutlineCheck.h"
#include "shape_font/truetype/TrueTypeReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::span<const std::uint8_t> Bytes(AData, ASize);
  (void)ShxFont::LooksLikeTrueType(Bytes);
  ShxFont::TFormatDiagnostics Diagnostics("fuzz.ttf");
  const ShxFont::TTracedFont Traced = ShxFont::ReadTrueTypeFont(Bytes, {}, Diagnostics);
  (void)Diagnostics.Text();
  if (Traced.Font.Glyphs.size() > ShxFont::MaxTrueTypeGlyphs) __builtin_trap();
  if (Diagnostics.Ok()) FuzzCheck::CheckOutlineFont(Traced.Font);
  return 0;
}
