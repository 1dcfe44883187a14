#pragma once

// What the tests of drawing a drawing share: fonts made by hand whose
// shapes are plain boxes of known size, a font provider that answers from
// them alone, and the drawing of a DXF text.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DrawingRender.h"
#include "drawing/FontProvider.h"
#include "platform/runtime/AsciiText.h"
#include "shape_font/shx/ShxReader.h"
#include "tests/drawing/DxfFixtures.h"
#include "tests/support/ShxBuilder.h"

namespace RenderFixtures {

// "A": up 8, across 6, pen up, back down to the baseline, so the pen ends
// 6 on: it fills the box (0, 0) to (6, 8). " " moves 6 on and draws nothing.
inline const std::vector<std::uint8_t> LetterA = {0x84, 0x60, 0x02, 0x8C, 0x00};
inline const std::vector<std::uint8_t> Space = {0x02, 0x60, 0x00};
// "q": a stroke from 2 below the baseline up to it, then 6 on.
inline const std::vector<std::uint8_t> LetterQ = {0x02, 0x2C, 0x01, 0x24, 0x02, 0x60, 0x00};

inline std::shared_ptr<const ShxFont::TShxFont> FontOf(const TestSupport::TBytes& ABytes, const std::string& AName) {
  auto Font = std::make_shared<ShxFont::TShxFont>();
  ShxFont::ReadShxBytes(*Font, ABytes, AName);
  return Font;
}

// A shape font with Above 8 and Below 2, of "A", "q" and the space.
inline std::shared_ptr<const ShxFont::TShxFont> BoxFont() {
  return FontOf(TestSupport::BuildShpFont({{0, "BOXES", {8, 2, 0, 0}},
                                           {' ', "", Space},
                                           {'A', "", LetterA},
                                           {'q', "", LetterQ}}),
                "boxes.shx");
}

// The same shapes in a shape file, which has no information record: its
// heights are what it draws, 8 above and 2 below.
inline std::shared_ptr<const ShxFont::TShxFont> BoxShapeFile() {
  return FontOf(TestSupport::BuildShpFont({{'A', "LETTER", LetterA}, {'q', "DROP", LetterQ}}), "shapes.shx");
}

// Answers with the fonts it is given, by the style's font file or the name
// a font change gives (without letter case); none for any other.
class TFakeProvider final : public Drawing::TFontProvider {
public:
  void Add(std::string AName, std::shared_ptr<const ShxFont::TShxFont> AFont, bool AStandIn = false) {
    FFonts[Platform::AsciiLowered(AName)] = {std::move(AFont), AName, AStandIn};
  }
  std::vector<std::shared_ptr<const ShxFont::TShxFont>> Shapes;
  int Asked = 0;

  Drawing::TFontChoice FontOfStyle(const Drawing::TTextStyle& AStyle) override { return FontNamed(AStyle.FontFile); }
  Drawing::TFontChoice FontNamed(std::string_view AName) override {
    ++Asked;
    const auto Found = FFonts.find(Platform::AsciiLowered(AName));
    return Found == FFonts.end() ? Drawing::TFontChoice{} : Found->second;
  }
  std::vector<std::shared_ptr<const ShxFont::TShxFont>> ShapeFiles(const Drawing::TDrawing&) override { return Shapes; }

private:
  std::map<std::string, Drawing::TFontChoice> FFonts;
};

// A TABLES section with the styles given as (name, font file) and the
// layers as (name, colour, flags).
struct TStyleRow {
  std::string_view Name;
  std::string_view Font;
  std::string_view FixedHeight = "0";
  std::string_view Flags = "0";
};
struct TLayerRow {
  std::string_view Name;
  std::string_view Colour;
  std::string_view Flags = "0";
};
inline std::string Tables(std::initializer_list<TStyleRow> AStyles, std::initializer_list<TLayerRow> ALayers = {}) {
  using DxfFixtures::Groups;
  std::string Text = Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}});
  for (const TStyleRow& Style : AStyles)
    Text += Groups({{0, "STYLE"}, {2, Style.Name}, {70, Style.Flags}, {40, Style.FixedHeight}, {3, Style.Font}});
  Text += Groups({{0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"}});
  for (const TLayerRow& Layer : ALayers)
    Text += Groups({{0, "LAYER"}, {2, Layer.Name}, {62, Layer.Colour}, {70, Layer.Flags}});
  return Text + Groups({{0, "ENDTAB"}, {0, "ENDSEC"}});
}

// A drawing read and drawn, with its messages.
struct TRendered {
  std::optional<Drawing::TRenderedDrawing> Drawing;
  std::string Messages;

  const Drawing::TRenderedEntity* Entity(std::string_view AHandle) const {
    if (!Drawing) return nullptr;
    for (const Drawing::TRenderedEntity& Entity : Drawing->Entities)
      if (Entity.Handle == AHandle) return &Entity;
    return nullptr;
  }
};

inline TRendered Render(std::string_view AText, Drawing::TFontProvider& AProvider,
                        const Drawing::TRenderOptions& AOptions = {}) {
  TRendered Result;
  DxfFixtures::TRead Read = DxfFixtures::ReadText(AText);
  if (Read.Drawing) Result.Drawing = Drawing::RenderDrawing(*Read.Drawing, AProvider, AOptions, Read.Diagnostics);
  Result.Messages = Read.Diagnostics.Text();
  return Result;
}

}  // namespace RenderFixtures
