// Arbitrary bytes as an LFF font: any text reads or gives diagnostics, and
// what reads without errors builds into an SHX font that loads back and
// draws (see OutlineCheck.h), and is written as LFF that reads back without
// errors to as many glyphs, strokes and vertices, its header lines too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/OutlineCheck.h"
#include "shape_font/lff/LffReader.h"
#include "shape_font/lff/LffWriter.h"

namespace {

struct TCounts {
  std::size_t Strokes = 0;
  std::size_t Vertices = 0;
};

TCounts CountsOf(const ShxFont::TOutlineFont& AFont) {
  TCounts Counts;
  for (const ShxFont::TOutlineGlyph& Glyph : AFont.Glyphs)
    for (const ShxFont::TOutlineStroke& Stroke : Glyph.Strokes) {
      ++Counts.Strokes;
      Counts.Vertices += Stroke.Vertices.size();
    }
  return Counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  ShxFont::TFormatDiagnostics Diagnostics("fuzz.lff");
  const ShxFont::TLffFont Font =
      ShxFont::ReadLffText({reinterpret_cast<const char*>(AData), ASize}, Diagnostics);
  (void)Diagnostics.Text();
  if (!Diagnostics.Ok()) return 0;
  FuzzCheck::CheckOutlineFont(Font.Font);
  ShxFont::TFormatDiagnostics Again("fuzz-written.lff");
  const ShxFont::TLffFont Back = ShxFont::ReadLffText(ShxFont::LffText(Font), Again);
  const TCounts Read = CountsOf(Font.Font);
  const TCounts Written = CountsOf(Back.Font);
  // The header lines come back after the Format, Creator and Version lines
  // the writer gives where the font had none.
  const auto& Properties = Font.Font.Properties;
  const auto& BackProperties = Back.Font.Properties;
  if (!Again.Ok() || Back.Font.Glyphs.size() != Font.Font.Glyphs.size() || Written.Strokes != Read.Strokes ||
      Written.Vertices != Read.Vertices || BackProperties.size() < Properties.size() ||
      BackProperties.size() > Properties.size() + 3 ||
      !std::equal(Properties.rbegin(), Properties.rend(), BackProperties.rbegin()))
    __builtin_trap();
  return 0;
}
