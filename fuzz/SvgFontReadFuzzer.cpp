// Arbitrary bytes as an SVG font: any text reads or gives diagnostics, and
// what reads without errors, its curves fitted within a hundredth of the
// font's size, builds into an SHX font that loads back and draws (see
// OutlineCheck.h).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/OutlineCheck.h"
#include "shape_font/geometry/PathSink.h"
#include "shape_font/outline/OutlineCurves.h"
#include "shape_font/svgfont/SvgFontReader.h"

namespace {

// The largest distance from the origin along an axis of the points a path
// gives, controls included.
class TExtentSink : public ShxFont::TPathSink {
public:
  double Extent() const { return FExtent; }
  void MoveTo(ShxFont::TPathPoint APoint) override { Take(APoint); }
  void LineTo(ShxFont::TPathPoint APoint) override { Take(APoint); }
  void ArcTo(ShxFont::TPathPoint APoint, double) override { Take(APoint); }
  void CurveTo(ShxFont::TPathPoint AControl1, ShxFont::TPathPoint AControl2, ShxFont::TPathPoint APoint) override {
    Take(AControl1);
    Take(AControl2);
    Take(APoint);
  }
  void End() override {}

private:
  void Take(ShxFont::TPathPoint APoint) { FExtent = std::max({FExtent, std::abs(APoint.X), std::abs(APoint.Y)}); }
  double FExtent = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string_view Text(reinterpret_cast<const char*>(AData), ASize);
  (void)ShxFont::LooksLikeSvgFont(Text);
  ShxFont::TFormatDiagnostics Diagnostics("fuzz.svg");
  ShxFont::TOutlineFont Font = ShxFont::ReadSvgFontText(Text, Diagnostics);
  (void)Diagnostics.Text();
  if (!Diagnostics.Ok()) return 0;
  TExtentSink Extent;
  for (const ShxFont::TOutlineGlyph& Glyph : Font.Glyphs) {
    if (Glyph.Path) Glyph.Path->Replay(Extent);
    for (const ShxFont::TOutlineStroke& Stroke : Glyph.Strokes)
      for (const ShxFont::TOutlineVertex& Vertex : Stroke.Vertices) Extent.LineTo({Vertex.X, Vertex.Y});
  }
  ShxFont::FitOutlineCurves(Font, 0.01 * std::max(Extent.Extent(), 1.0));
  FuzzCheck::CheckOutlineFont(Font);
  return 0;
}
