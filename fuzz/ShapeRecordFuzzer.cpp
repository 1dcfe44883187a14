// Feeds arbitrary bytes to the reader of one shape record, as the shape
// editor reads what is typed: the first byte picks a shape font or a
// unifont (each with shapes that call each other), the rest is the record.
// Nothing crashes; a record that reads has no error and ends with 0, and
// every diagnostic has a place within the record's own lines. The tokens
// the editor colours are in text order, each within its line and none
// overlapping the next, and their items never go back within a record.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "shape_font/ShxFont.h"
#include "shape_font/model/ShapeLookup.h"
#include "tests/support/ShxBuilder.h"

namespace {

const ShxFont::TShxFont& OuterFont(bool AUniFont) {
  static ShxFont::TShxFont Fonts[2];
  static const bool Loaded = [] {
    using TestSupport::BuildShpFont;
    using TestSupport::BuildUniFont;
    ShxFont::ReadShxBytes(Fonts[0], BuildShpFont({{0, "F", {10, 2, 0}}, {65, "", {1, 0x14, 0}}, {66, "", {7, 65, 0}},
                                                  {67, "", {7, 68, 0}}, {68, "", {7, 67, 0}}}),
                          "f.shx");
    ShxFont::ReadShxBytes(Fonts[1], BuildUniFont({{0, "U", {8, 2, 0, 2, 0}}, {65, "", {7, 0, 66, 0}}, {66, "", {7, 0, 65, 0}}}),
                          "u.shx");
    return true;
  }();
  (void)Loaded;
  return Fonts[AUniFont ? 1 : 0];
}

[[noreturn]] void Fail(const char* AWhat) {
  std::fprintf(stderr, "%s\n", AWhat);
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  const ShxFont::TShapeLookup Lookup(OuterFont((AData[0] & 1) != 0));
  const std::string_view Text(reinterpret_cast<const char*>(AData + 1), ASize - 1);
  const ShxFont::TShapeRecordRead Read = ShxFont::ReadShapeRecord(Lookup, Text);
  if (Read.Record.has_value() != Read.Diagnostics.Ok()) Fail("a record without its diagnostics' say");
  if (Read.Record && (Read.Record->Definition.empty() || Read.Record->Definition.back() != 0))
    Fail("a record whose definition does not end with 0");
  const auto Lines = static_cast<int>(std::count(Text.begin(), Text.end(), '\n') + std::count(Text.begin(), Text.end(), '\r') + 1);
  for (const ShxFont::TDiagnostic& Diagnostic : Read.Diagnostics.Messages())
    if (Diagnostic.Line < 1 || Diagnostic.Line > Lines || Diagnostic.Column < 1) Fail("a diagnostic outside the record");
  int LastLine = 0;
  std::size_t LastEnd = 0;
  int LastItem = -1;
  for (const ShxFont::TShpToken& Token : Read.Tokens) {
    if (Token.Line < 1 || Token.Line > Lines || Token.Column < 1 || Token.Length == 0) Fail("a token outside the record");
    const std::size_t Start = static_cast<std::size_t>(Token.Column) - 1;
    if (Token.Line < LastLine || (Token.Line == LastLine && Start < LastEnd)) Fail("tokens out of order");
    if (Start + Token.Length > Text.size()) Fail("a token past the text's end");
    // Each record (a text may hold more than one, which is an error) counts its items from 0.
    if (Token.Kind == ShxFont::TShpTokenKind::Header) LastItem = -1;
    if (Token.Item >= 0) {
      if (Token.Item < LastItem) Fail("a token's item goes back");
      LastItem = Token.Item;
    }
    LastLine = Token.Line;
    LastEnd = Start + Token.Length;
  }
  return 0;
}
