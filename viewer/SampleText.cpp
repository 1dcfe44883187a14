#include "viewer/SampleText.h"

#include <QPainter>

#include <array>

#include "shape_font/render/PixelStrokes.h"
#include "viewer/GlyphScale.h"
#include "viewer/StrokePainting.h"

namespace UfrmMain {

namespace {

constexpr std::array Heights = {12, 18, 24, 36, 48};
constexpr int LineGap = 6;         // pixels between the lines
constexpr int LabelWidth = 36;     // room for the height's label on the left
constexpr int LabelPixelSize = 10;

const QColor LabelColour(120, 120, 135);

}  // namespace

std::span<const int> WaterfallHeights() { return Heights; }

void PaintWaterfall(QPainter& APainter, const QRect& ABox, const ShxFont::TStrokeDrawing& AText, const TFontBand& ABand) {
  APainter.fillRect(ABox, PaperColour);
  APainter.save();
  APainter.setClipRect(ABox);
  APainter.setRenderHint(QPainter::Antialiasing);
  QFont Small = APainter.font();
  Small.setPixelSize(LabelPixelSize);
  APainter.setFont(Small);
  const QPen Stroke = StrokePen(1.1);

  double Top = ABox.top() + LineGap;
  for (const int Height : Heights) {
    if (Top >= ABox.bottom()) break;
    const double Scale = Height / ABand.Height();
    const double Baseline = Top + ABand.Top * Scale;
    APainter.setPen(LabelColour);
    APainter.drawText(QRectF(ABox.left() + 4, Top, LabelWidth - 8, Height), Qt::AlignRight | Qt::AlignVCenter,
                      QString::number(Height));
    // Only what the line's pixels can show is painted, however many points the text has.
    APainter.setPen(Stroke);
    APainter.drawPath(StrokePath(ShxFont::PixelStrokes(AText, Scale, {double(ABox.left() + LabelWidth), Baseline})));
    Top += Height + LineGap;
  }
  APainter.restore();
}

}  // namespace UfrmMain
