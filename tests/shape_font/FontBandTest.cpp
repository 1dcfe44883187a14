// The height band of a font, from its header or, without one, from its drawings.

#include <gtest/gtest.h>

#include "shape_font/draw/FontBand.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

// A vector byte: length 1..15 in direction 0..15 (4 up, 12 down).
constexpr std::uint8_t Vector(int ALength, int ADirection) { return static_cast<std::uint8_t>(ALength << 4 | ADirection); }
constexpr int Up = 4, Down = 12;

TEST(FontBand, FromTheHeaderOrFromTheDrawings) {
  // Vector(12, Up) is 12 << 4 | 4, or 0xC4. The 2 lifts the pen before the move down, so the
  // strokes span 0 to 12 and the -3 must not show in a band.
  const std::vector<std::uint8_t> Shapes = {Vector(12, Up), 2, Vector(15, Down), 0};  // reaches 12 up, then moves to -3
  const std::vector<std::uint8_t> Low = {2, Vector(3, Down), 1, Vector(3, Down), 0};   // draws from -3 to -6
  struct TCase {
    const char* What;
    TBytes Font;
    double Bottom, Top;
    // Set only when the header gives a height above zero: {21, 7} gives 21, while {0, 4} leaves it
    // empty although that header still decides the band, -4 to 0.
    std::optional<double> AboveLine;
  } Cases[] = {
      {"shape font", BuildShpFont({{0, "F", {21, 7, 0, 0}}, {65, "", Shapes}}), -7, 21, 21},
      {"unifont", BuildUniFont({{0, "U", {32, 0, 2, 0, 0, 0}}, {65, "", Shapes}}), 0, 32, 32},
      {"shape file", BuildShpFont({{1, "", Shapes}, {2, "", Low}}), -6, 12, std::nullopt},
      {"font of no height", BuildShpFont({{0, "F", {0, 0, 0, 0}}, {65, "", Shapes}}), 0, 12, std::nullopt},
      {"only below", BuildShpFont({{0, "F", {0, 4, 0, 0}}, {65, "", Shapes}}), -4, 0, std::nullopt},
      {"nothing drawn", BuildShpFont({{1, "", {2, Vector(3, Up), 0}}}), 0, 1, std::nullopt},
  };
  for (const TCase& Case : Cases) {
    TShxFont Font;
    ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, Case.Font, "band.shx")) << Case.What;
    // A header with a height wins over the drawings: {21, 7} gives -7 to 21. With {0, 0} the
    // strokes decide, and without strokes the band is 0 to 1, so it still has a height.
    const TFontBand Band = FontBandOf(TGlyphDrawer(Font));
    EXPECT_EQ(Band.Bottom, Case.Bottom) << Case.What;
    EXPECT_EQ(Band.Top, Case.Top) << Case.What;
    EXPECT_EQ(Band.AboveLine, Case.AboveLine) << Case.What;
  }
}

}  // namespace
