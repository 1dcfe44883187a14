#include "viewer/StrokePainting.h"

#include <QPainter>

#include <vector>

namespace UfrmMain {

QPainterPath StrokePath(const ShxFont::TStrokeDrawing& ADrawing) {
  QPainterPath Path;
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    const ShxFont::TGlyphPoint* Points = ADrawing.Points.data() + Stroke.First;
    Path.moveTo(Points[0].X, Points[0].Y);
    for (std::size_t Index = 1; Index < Stroke.Count; ++Index) Path.lineTo(Points[Index].X, Points[Index].Y);
  }
  return Path;
}

void PaintPolylines(QPainter& APainter, const ShxFont::TStrokeDrawing& ADrawing) {
  std::vector<QPointF> Points;
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    Points.clear();
    for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count; ++Index)
      Points.emplace_back(ADrawing.Points[Index].X, ADrawing.Points[Index].Y);
    APainter.drawPolyline(Points.data(), static_cast<int>(Points.size()));
  }
}

QPen StrokePen(double AWidth, bool ACosmetic, const QColor& AColour) {
  QPen Pen(AColour, AWidth);
  Pen.setCosmetic(ACosmetic);
  Pen.setCapStyle(Qt::RoundCap);
  Pen.setJoinStyle(Qt::RoundJoin);
  return Pen;
}

}  // namespace UfrmMain
