#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "tests/viewer/ImageInk.h"
#include "viewer/StrokePainting.h"

namespace {

using ShxFont::TStrokeDrawing;

// A drawing of one stroke of the points given.
TStrokeDrawing StrokeOf(std::initializer_list<ShxFont::TGlyphPoint> APoints) {
  TStrokeDrawing Drawing;
  Drawing.Strokes.push_back({0, APoints.size()});
  for (const ShxFont::TGlyphPoint& Point : APoints) {
    Drawing.Points.push_back(Point);
    Drawing.Include(Point);
  }
  return Drawing;
}

// The ink of ADrawing painted on white paper through each way the viewer paints strokes,
// with a pen APenWidth wide, cosmetic or of the painter's units scaled by AScale.
QRect InkOf(const TStrokeDrawing& ADrawing, bool AThroughPath, double APenWidth, bool ACosmetic, double AScale) {
  QImage Image(40, 40, QImage::Format_RGB32);
  Image.fill(UfrmMain::PaperColour);
  QPainter Painter(&Image);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.scale(AScale, AScale);
  Painter.setPen(UfrmMain::StrokePen(APenWidth, ACosmetic));
  if (AThroughPath)
    Painter.drawPath(UfrmMain::StrokePath(ADrawing));
  else
    UfrmMain::PaintPolylines(Painter, ADrawing);
  Painter.end();
  return TestSupport::InkBox(Image);
}

TEST(StrokePainting, ADotIsPaintedAsAPointOfThePen) {
  struct TCase {
    const char* Name;
    TStrokeDrawing Drawing;
    double PenWidth;
    bool Cosmetic;
    double Scale;
  };
  // A dot of one point, and one of two points on one pixel as PixelStrokes gives it.
  const TCase Cases[] = {
      {"one point, cosmetic", StrokeOf({{20, 20}}), 4, true, 1},
      {"two points on one, cosmetic", StrokeOf({{20, 20}, {20, 20}}), 4, true, 1},
      {"one point, scaled pen", StrokeOf({{2, 2}}), 0.4, false, 10},
      {"thin cosmetic pen on a pixel's middle", StrokeOf({{20.5, 20.5}}), 1.2, true, 1},
  };
  for (const TCase& Case : Cases)
    for (const bool ThroughPath : {true, false}) {
      const QRect Ink = InkOf(Case.Drawing, ThroughPath, Case.PenWidth, Case.Cosmetic, Case.Scale);
      ASSERT_FALSE(Ink.isEmpty()) << Case.Name << (ThroughPath ? " (path)" : " (polylines)");
      // Round: as wide as it is high, and about the pen's width, centred on the point.
      EXPECT_LE(std::abs(Ink.width() - Ink.height()), 1) << Case.Name << (ThroughPath ? " (path)" : " (polylines)");
      EXPECT_LE(Ink.width(), 6) << Case.Name;
      EXPECT_TRUE(Ink.contains(20, 20) || Ink.contains(19, 19)) << Case.Name;
    }
}

TEST(StrokePainting, ALineIsNoDot) {
  for (const bool ThroughPath : {true, false}) {
    const QRect Ink = InkOf(StrokeOf({{5, 20}, {35, 20}}), ThroughPath, 2, true, 1);
    EXPECT_GE(Ink.width(), 30) << ThroughPath;
    EXPECT_LE(Ink.height(), 4) << ThroughPath;
  }
}

}  // namespace
