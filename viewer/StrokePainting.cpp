#include "viewer/StrokePainting.h"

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

QPen StrokePen(double AWidth, bool ACosmetic, const QColor& AColour) {
  QPen Pen(AColour, AWidth);
  Pen.setCosmetic(ACosmetic);
  Pen.setCapStyle(Qt::RoundCap);
  Pen.setJoinStyle(Qt::RoundJoin);
  return Pen;
}

}  // namespace UfrmMain
