// Arbitrary bytes as an SVG font: any text reads or gives diagnostics, and
// what reads without errors builds into an SHX font that loads back and
// draws (see OutlineCheck.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/OutlineCheck.h"
#include "shape_font/svgfont/SvgFontReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view Text(reinterpret_cast<const char*>(AData), ASize);
  (void)ShxFont::LooksLikeSvgFont(Text);
  ShxFont::TFormatDiagnostics Diagnostics("fuzz.svg");
  const ShxFont::TOutlineFont Font = ShxFont::ReadSvgFontText(Text, 0.01, Diagnostics);
  (void)Diagnostics.Text();
  if (Diagnostics.Ok()) FuzzCheck::CheckOutlineFont(Font);
  return 0;
}
