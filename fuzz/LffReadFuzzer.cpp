// Arbitrary bytes as an LFF font: any text reads or gives diagnostics, and
// what reads without errors builds into an SHX font that loads back and
// draws (see OutlineCheck.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/OutlineCheck.h"
#include "shape_font/lff/LffReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  ShxFont::TFormatDiagnostics Diagnostics("fuzz.lff");
  const ShxFont::TLffFont Font =
      ShxFont::ReadLffText({reinterpret_cast<const char*>(AData), ASize}, Diagnostics);
  (void)Diagnostics.Text();
  if (Diagnostics.Ok()) FuzzCheck::CheckOutlineFont(Font.Font);
  return 0;
}
