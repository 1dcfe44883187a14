#include "viewer/StrokePainting.h"

#include <QPainter>

#include <vector>

namespace UfrmMain {

namespace {

// A path's line to the point it is at is dropped, so a dot is a line this
// long (in the path's units), which the pen's round caps draw as a disc; Qt
// draws its wide points so too.
constexpr double DotLength = 1.0 / 64;

// Whether the stroke never leaves its first point: a dot (of one point, or
// of two on one pixel as PixelStrokes gives it).
bool IsDot(const ShxFont::TStrokeDrawing& ADrawing, const ShxFont::TGlyphStroke& AStroke) {
  const ShxFont::TGlyphPoint* Points = ADrawing.Points.data() + AStroke.First;
  for (std::size_t Index = 1; Index < AStroke.Count; ++Index)
    if (Points[Index] != Points[0]) return false;
  return true;
}

}  // namespace

QPainterPath StrokePath(const ShxFont::TStrokeDrawing& ADrawing) {
  QPainterPath Path;
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    if (Stroke.Count == 0) continue;
    const ShxFont::TGlyphPoint* Points = ADrawing.Points.data() + Stroke.First;
    Path.moveTo(Points[0].X, Points[0].Y);
    if (IsDot(ADrawing, Stroke)) {
      Path.lineTo(Points[0].X + DotLength, Points[0].Y);
      continue;
    }
    for (std::size_t Index = 1; Index < Stroke.Count; ++Index) Path.lineTo(Points[Index].X, Points[Index].Y);
  }
  return Path;
}

void PaintPolylines(QPainter& APainter, const ShxFont::TStrokeDrawing& ADrawing) {
  std::vector<QPointF> Points;
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    if (Stroke.Count == 0) continue;
    if (IsDot(ADrawing, Stroke)) {
      // A point of the pen, round with its round cap.
      const ShxFont::TGlyphPoint& Dot = ADrawing.Points[Stroke.First];
      APainter.drawPoint(QPointF(Dot.X, Dot.Y));
      continue;
    }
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
