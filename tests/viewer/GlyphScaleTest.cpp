// One scale for a whole font: where a drawing goes in a box, and the
// preview painted at that scale (the band itself is the library's).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/viewer/ImageInk.h"
#include "viewer/GlyphPreview.h"
#include "viewer/GlyphScale.h"

using namespace TestSupport;
using namespace UfrmMain;

namespace {

// A vector byte: length 1..15 in direction 0..15 (4 up, 0 right, 12 down).
constexpr std::uint8_t Vector(int ALength, int ADirection) { return static_cast<std::uint8_t>(ALength << 4 | ADirection); }
constexpr int Up = 4, Right = 0, Down = 12;

class TLoadedFont {
public:
  explicit TLoadedFont(const TBytes& ABytes) {
    ShxFont::ReadShxBytes(Font, ABytes, "test.shx");
    Drawer = std::make_unique<ShxFont::TGlyphDrawer>(Font);
  }
  ShxFont::TGlyphDrawing Draw(std::uint16_t ANumber) const { return Drawer->Draw(Drawer->Lookup().FirstIndexOf(ANumber)); }

  ShxFont::TShxFont Font;
  std::unique_ptr<ShxFont::TGlyphDrawer> Drawer;
};

// A shape whose one stroke goes AHeight units up, clear of the marks at its origin and end point.
std::vector<std::uint8_t> Upright(int AHeight) {
  return {2, Vector(5, Right), 1, Vector(AHeight, Up), 2, Vector(AHeight, Down), Vector(5, Right), 0};
}

// A shape that draws ACount strokes of 15 units to the right.
std::vector<std::uint8_t> Wide(int ACount) {
  std::vector<std::uint8_t> Bytes(static_cast<std::size_t>(ACount), Vector(15, Right));
  Bytes.push_back(0);
  return Bytes;
}

// Above 20, Below 5: "." 2 units high, "A" 15, "T" 40 (much taller than the font), "W" 150 units wide.
TBytes LetterFont() {
  return BuildShpFont({{0, "LETTERS", {20, 5, 0, 0}},
                       {46, "", Upright(2)},
                       {65, "", Upright(15)},
                       {84, "", {Vector(15, Up), Vector(15, Up), Vector(10, Up), 0}},
                       {87, "", Wide(10)}});
}

TEST(PlaceGlyph, OneScaleForWhatFitsAndLessForWhatDoesNot) {
  // The band of 25 units fills the middle 75 of the box's 100 pixels: 3 pixels a unit,
  // the baseline 12.5 + 20 * 3 pixels below the top, and 12.5 pixels (4 1/6 units) free above and below.
  const QRectF Box(10, 20, 200, 100);
  const TFontBand Band{-5, 20, 20};
  struct TCase {
    const char* What;
    TGlyphExtent Extent;
    double Scale;
    double BaselineY;
  } Cases[] = {
      {"small", {{0, 0}, {2, 2}}, 3, 20 + 72.5},
      {"as tall as the band", {{0, -5}, {10, 20}}, 3, 20 + 72.5},
      {"into the room above", {{0, 0}, {10, 24}}, 3, 20 + 72.5},
      {"into the room below", {{0, -9}, {10, 10}}, 3, 20 + 72.5},
      {"as wide as the box", {{0, 0}, {200.0 / 3, 10}}, 3, 20 + 72.5},
      {"taller than the box", {{0, 0}, {10, 45}}, 2, 20 + 90},     // band and shape: -5 .. 45, 50 units in 100 pixels
      {"deeper than the box", {{0, -30}, {10, 10}}, 2, 20 + 40},   // -30 .. 20
      {"wider than the box", {{0, 0}, {100, 10}}, 2, 20 + 25 + 40},  // 2 a unit for the width; the band's 50 pixels centred
  };
  for (const TCase& Case : Cases) {
    const TGlyphPlacement Placement = PlaceGlyph(Box, Band, Case.Extent);
    EXPECT_DOUBLE_EQ(Placement.Scale, Case.Scale) << Case.What;
    EXPECT_EQ(Placement.Reduced, Case.Scale < 3) << Case.What;
    EXPECT_DOUBLE_EQ(Placement.Share, Case.Scale / 3) << Case.What;
    EXPECT_DOUBLE_EQ(Placement.Origin.y(), Case.BaselineY) << Case.What;
    // Centred across: the extent's middle at the box's middle.
    EXPECT_DOUBLE_EQ(Placement.Map({(Case.Extent.Min.X + Case.Extent.Max.X) / 2, 0}).x(), Box.center().x()) << Case.What;
  }
}

// The preview of the main window, as its paint box shows it.
QImage Preview(const TLoadedFont& AFont, std::uint16_t ANumber) {
  QImage Image(417, 121, QImage::Format_RGB32);
  QPainter Painter(&Image);
  const ShxFont::TGlyphDrawing Drawing = AFont.Draw(ANumber);
  PaintGlyphPreview(Painter, Image.rect(), &Drawing, FontBandOf(*AFont.Drawer));
  return Image;
}

TEST(GlyphPreview, DotAndLetterAtOneScaleOnOneBaseline) {
  const TLoadedFont Font(LetterFont());
  const QRect Dot = InkBox(Preview(Font, '.'));
  const QRect Letter = InkBox(Preview(Font, 'A'));
  ASSERT_FALSE(Dot.isEmpty());
  ASSERT_FALSE(Letter.isEmpty());
  // The strokes are 2 and 15 units long; their ink reaches about half a pixel past each end.
  EXPECT_NEAR(static_cast<double>(Letter.height() - 1) / (Dot.height() - 1), 15.0 / 2, 1.0);
  EXPECT_NEAR(Dot.bottom(), Letter.bottom(), 1);
  // The band of 25 units fills much of the box's 121 pixels.
  EXPECT_GT(Letter.height(), 121 * 15 / 25 / 2);
}

TEST(GlyphPreview, WhatDoesNotFitIsDrawnWhole) {
  const TLoadedFont Font(LetterFont());
  for (const std::uint16_t Number : {std::uint16_t{'T'}, std::uint16_t{'W'}}) {
    const QImage Image = Preview(Font, Number);
    const QRect Ink = InkBox(Image);
    ASSERT_FALSE(Ink.isEmpty()) << Number;
    EXPECT_TRUE(Image.rect().adjusted(1, 1, -1, -1).contains(Ink)) << Number << " is cut off";
  }
}

}  // namespace
