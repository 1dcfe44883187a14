// Arbitrary bytes as a DXF drawing drawn as render draws it: every entity
// through its blocks, every text's codes read and set in a small font (the
// one font every style and font change gets), shapes from it by name,
// within small bounds of placements and points.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "drawing/DrawingRender.h"
#include "drawing/DxfReader.h"
#include "shape_font/shx/ShxReader.h"
#include "tests/support/ShxBuilder.h"

namespace {

// Capitals, digits, the space, "?" and the signs 127 to 129, each a short
// line and an arc, in a font 8 high and 2 deep.
std::shared_ptr<const ShxFont::TShxFont> SmallFont() {
  std::vector<TestSupport::TShxRecord> Records = {{0, "FUZZ", {8, 2, 0, 0}}};
  const auto Add = [&](std::uint16_t ANumber) {
    Records.push_back({ANumber, "S" + std::to_string(ANumber), {0x84, 0x0A, 0x03, 0x02, 0x02, 0x60, 0x00}});
  };
  for (std::uint16_t Number = ' '; Number <= 'Z'; ++Number) Add(Number);
  for (std::uint16_t Number = 127; Number <= 129; ++Number) Add(Number);
  auto Font = std::make_shared<ShxFont::TShxFont>();
  ShxFont::ReadShxBytes(*Font, TestSupport::BuildShpFont(Records), "fuzz.shx");
  return Font;
}

class TOneFont final : public Drawing::TFontProvider {
public:
  Drawing::TFontChoice FontOfStyle(const Drawing::TTextStyle&) override { return {FFont, "fuzz.shx", false}; }
  Drawing::TFontChoice FontNamed(std::string_view) override { return {FFont, "fuzz.shx", true}; }
  std::vector<std::shared_ptr<const ShxFont::TShxFont>> ShapeFiles(const Drawing::TDrawing&) override {
    return {FFont};
  }

private:
  std::shared_ptr<const ShxFont::TShxFont> FFont = SmallFont();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  ShxFont::TDiagnostics Diagnostics("fuzz.dxf");
  const std::optional<Drawing::TDrawing> Drawing = Drawing::ReadDxf(std::span(AData, ASize), Diagnostics);
  if (!Drawing) return 0;
  static TOneFont Provider;
  Drawing::TRenderOptions Options;
  Options.MaxPlacements = 2000;
  Options.MaxPoints = 200'000;
  for (const char* Layout : {"", "Layout1"}) {
    Options.Layout = Layout;
    (void)Drawing::RenderDrawing(*Drawing, Provider, Options, Diagnostics);
  }
  (void)Diagnostics.Text();
  return 0;
}
