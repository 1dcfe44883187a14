// Arbitrary bytes as an SHX file: whatever loads is written out as SHP text
// at both line-length limits, drawn, and exported. Every drawn point must be
// a finite number, and the export must hold every shape's text. The round
// trip check must name a problem (besides a 1.0 signature) exactly when the
// font's text does not compile back, with the font's signature, to the
// input bytes.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/ShxFont.h"

namespace {

bool IsFinite(const ShxFont::TGlyphPoint& APoint) { return std::isfinite(APoint.X) && std::isfinite(APoint.Y); }

void CheckDrawing(const ShxFont::TGlyphDrawing& ADrawing) {
  for (const auto& Point : ADrawing.Points)
    if (!IsFinite(Point)) __builtin_trap();
  if (!IsFinite(ADrawing.EndPoint) || !IsFinite(ADrawing.Min) || !IsFinite(ADrawing.Max)) __builtin_trap();
}

// Traps when the check's verdict and the compiled bytes disagree.
void CheckRoundTrip(const ShxFont::TShxFont& AFont, std::span<const std::uint8_t> AFile) {
  std::vector<ShxFont::TRoundTripProblem> Problems = ShxFont::RoundTripProblems(AFont, AFile);
  std::erase_if(Problems, [](const ShxFont::TRoundTripProblem& AProblem) {
    return !AProblem.Shape && AProblem.Reason.find("version 1.0") != std::string::npos;
  });
  ShxFont::TShxFont Again;
  bool Back = ShxFont::ReadShpText(Again, ShxFont::ShpText(AFont), "fuzz.shp").Ok();
  if (Back) {
    const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Again, AFont.ShapesVersion());
    Back = std::equal(Bytes.begin(), Bytes.end(), AFile.begin(), AFile.end());
  }
  if (Back != Problems.empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static const std::string Output = "/tmp/quillmark-fuzz-" + std::to_string(::getpid()) + ".shp";
  ShxFont::TShxFont Font;
  try {
    ShxFont::ReadShxBytes(Font, std::span(AData, ASize), "fuzz.shx");
  } catch (const Platform::Exception&) {
    return 0;
  }
  const ShxFont::TGlyphDrawer Drawer(Font);
  for (int Index = 0; Index < Font.Count(); ++Index) {
    Font[Index].GetGlyphDefinition(8);
    Font[Index].GetGlyphDefinition(128);
    CheckDrawing(Drawer.Draw(Index));
  }
  Font.SetMaxStrLen(static_cast<std::uint8_t>(ShxFont::MinMaxStrLen + ASize % 121));
  CheckRoundTrip(Font, std::span(AData, ASize));
  Font.ExportToShpFile(Output);
  ::unlink(Output.c_str());
  return 0;
}
