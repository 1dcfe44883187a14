#include "viewer/GlyphPreview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

#include "shape_font/GlyphDrawing.h"

namespace UfrmMain {

namespace {

constexpr double Margin = 8;        // pixels around the drawing
constexpr double MarkSize = 3;      // half the size of the origin and end marks
constexpr int FaultPixelSize = 9;   // small type for the fault's text

const QColor Background = Qt::white;
const QColor BaselineColour(215, 215, 225);
const QColor StrokeColour(20, 20, 20);
const QColor OriginColour(40, 110, 220);
const QColor EndColour(220, 90, 30);
const QColor FaultColour(170, 20, 20);

// Maps shape units (y up) onto the box (y down).
class TGlyphView {
public:
  TGlyphView(const QRectF& ABox, const ShxFont::TGlyphDrawing& ADrawing) {
    // What must be seen: what is drawn, the origin and the end point.
    double MinX = std::min(0.0, ADrawing.EndPoint.X), MaxX = std::max(0.0, ADrawing.EndPoint.X);
    double MinY = std::min(0.0, ADrawing.EndPoint.Y), MaxY = std::max(0.0, ADrawing.EndPoint.Y);
    if (ADrawing.HasBounds) {
      MinX = std::min(MinX, ADrawing.Min.X);
      MaxX = std::max(MaxX, ADrawing.Max.X);
      MinY = std::min(MinY, ADrawing.Min.Y);
      MaxY = std::max(MaxY, ADrawing.Max.Y);
    }
    const double Width = MaxX - MinX;
    const double Height = MaxY - MinY;
    const double RoomX = std::max(1.0, ABox.width() - 2 * Margin);
    const double RoomY = std::max(1.0, ABox.height() - 2 * Margin);
    if (Width > 0 && Height > 0)
      FScale = std::min(RoomX / Width, RoomY / Height);
    else if (Width > 0)
      FScale = RoomX / Width;
    else if (Height > 0)
      FScale = RoomY / Height;
    // Centre the content in the box.
    FOriginX = ABox.center().x() - (MinX + Width / 2) * FScale;
    FOriginY = ABox.center().y() + (MinY + Height / 2) * FScale;
  }

  QPointF Map(double AX, double AY) const { return {FOriginX + AX * FScale, FOriginY - AY * FScale}; }
  double BaselineY() const { return FOriginY; }

private:
  double FScale = 1;
  double FOriginX = 0;
  double FOriginY = 0;
};

void PaintCross(QPainter& APainter, QPointF AAt, const QColor& AColour) {
  APainter.setPen(QPen(AColour, 1));
  APainter.drawLine(AAt - QPointF(MarkSize, 0), AAt + QPointF(MarkSize, 0));
  APainter.drawLine(AAt - QPointF(0, MarkSize), AAt + QPointF(0, MarkSize));
}

}  // namespace

void PaintGlyphPreview(QPainter& APainter, const QRect& ABox, const ShxFont::TGlyphDrawing* ADrawing) {
  APainter.fillRect(ABox, Background);
  if (ADrawing == nullptr) return;
  const TGlyphView View(QRectF(ABox), *ADrawing);
  APainter.save();
  APainter.setClipRect(ABox);
  APainter.setRenderHint(QPainter::Antialiasing);

  APainter.setPen(QPen(BaselineColour, 1));
  APainter.drawLine(QPointF(ABox.left(), View.BaselineY()), QPointF(ABox.right(), View.BaselineY()));

  APainter.setPen(QPen(StrokeColour, 1.2));
  std::vector<QPointF> Points;
  for (const auto& Stroke : ADrawing->Strokes) {
    Points.clear();
    for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index)
      Points.push_back(View.Map(ADrawing->Points[Index].X, ADrawing->Points[Index].Y));
    APainter.drawPolyline(Points.data(), static_cast<int>(Points.size()));
  }

  PaintCross(APainter, View.Map(0, 0), OriginColour);
  const QPointF End = View.Map(ADrawing->EndPoint.X, ADrawing->EndPoint.Y);
  APainter.setPen(QPen(EndColour, 1));
  APainter.drawEllipse(End, MarkSize, MarkSize);

  if (!ADrawing->Fault.empty()) {
    QFont Small = APainter.font();
    Small.setPixelSize(FaultPixelSize);
    APainter.setFont(Small);
    APainter.setPen(FaultColour);
    APainter.drawText(QRectF(ABox).adjusted(3, 2, -3, -2), Qt::AlignLeft | Qt::AlignBottom,
                      QString::fromUtf8(ADrawing->Fault.c_str()));
  }
  APainter.restore();
}

}  // namespace UfrmMain
