/*
 * Paints one editor picture in layers, each over the last: the preview, then the steps under a
 * veil or the raised pen's moves, then the marked item, and the stale veil on top. All layers
 * share one placement worked out from the whole drawing, so a partial drawing lines up with it and
 * does not rescale as the steps change.
 */
#include "viewer/ShapeEditorView.h"

#include <QPainter>

#include "shape_font/render/PixelStrokes.h"
#include "viewer/GlyphPreview.h"
#include "viewer/GlyphScale.h"
#include "viewer/StrokePainting.h"

namespace UfrmMain {

namespace {

const QColor PenUpColour(120, 150, 200);
const QColor ItemColour(230, 120, 0);
const QColor StepColour(0, 120, 200);
// An alpha of 170 in 255 covers what lies below with about two thirds white, and 190 with about
// three quarters.
const QColor StaleVeil(255, 255, 255, 170);
const QColor StepVeil(255, 255, 255, 190);
constexpr double PenMarkSize = 4;

// The moves between the strokes: from the start to the first stroke, from
// each stroke's end to the next one's start, and from the last to the end point.
void PaintPenUpMoves(QPainter& APainter, const TGlyphPlacement& AView, const ShxFont::TStrokeDrawing& ADrawing) {
  APainter.setPen(QPen(PenUpColour, 1, Qt::DashLine));
  ShxFont::TGlyphPoint At{0, 0};
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    const ShxFont::TGlyphPoint Start = ADrawing.Points[Stroke.First];
    if (!(Start == At)) APainter.drawLine(AView.Map(At), AView.Map(Start));
    // First 4 and Count 3 end at point 6, where the next move begins.
    At = ADrawing.Points[Stroke.First + Stroke.Count - 1];
  }
  if (!(ADrawing.EndPoint == At)) APainter.drawLine(AView.Map(At), AView.Map(ADrawing.EndPoint));
}

}  // namespace

void PaintShapeEditorView(QPainter& APainter, const QRect& ABox, const TEditorPicture& APicture,
                          const ShxFont::TFontBand& ABand) {
  PaintGlyphPreview(APainter, ABox, &APicture.Whole, ABand);
  const TGlyphPlacement View = PreviewPlacement(ABox, APicture.Whole, ABand);
  APainter.save();
  APainter.setClipRect(ABox);
  APainter.setRenderHint(QPainter::Antialiasing);
  if (APicture.Steps) {
    APainter.fillRect(ABox, StepVeil);
    // PixelStrokes is given the scale and origin, so its points go to the painter without Map.
    APainter.setPen(StrokePen(1.6, true, StepColour));
    // Only what the box's pixels can show is painted, as in the preview.
    PaintPolylines(APainter, ShxFont::PixelStrokes(*APicture.Steps, View.Scale, {View.Origin.x(), View.Origin.y()}));
    PaintPenUpMoves(APainter, View, *APicture.Steps);
    const QPointF Pen = View.Map(APicture.Steps->EndPoint);
    APainter.setPen(QPen(StepColour, 1.5));
    APainter.setBrush(APicture.PenDown ? QBrush(StepColour) : QBrush(Qt::NoBrush));
    APainter.drawEllipse(Pen, PenMarkSize, PenMarkSize);
    // Without this, the item's ring below would be filled too.
    APainter.setBrush(Qt::NoBrush);
  } else {
    PaintPenUpMoves(APainter, View, APicture.Whole);
  }
  if (APicture.BeforeItem && APicture.WithItem) {
    // The points the item added, from where the pen was before it.
    const std::size_t Before = APicture.BeforeItem->Points.size();
    APainter.setPen(StrokePen(3, true, ItemColour));
    // The shorter drawing's points are taken as a prefix of the longer: with 5 before and 8 after,
    // the line joins the old end point to points 5, 6 and 7.
    if (APicture.WithItem->Points.size() > Before) {
      QPolygonF Line;
      Line << View.Map(APicture.BeforeItem->EndPoint);
      for (std::size_t Index = Before; Index < APicture.WithItem->Points.size(); ++Index)
        Line << View.Map(APicture.WithItem->Points[Index]);
      APainter.drawPolyline(Line);
    } else {
      // No points were added, so the item at most moved the raised pen.
      APainter.setPen(QPen(ItemColour, 2, Qt::DashLine));
      APainter.drawLine(View.Map(APicture.BeforeItem->EndPoint), View.Map(APicture.WithItem->EndPoint));
    }
    APainter.setPen(QPen(ItemColour, 1.5));
    APainter.drawEllipse(View.Map(APicture.WithItem->EndPoint), PenMarkSize - 1, PenMarkSize - 1);
  }
  if (APicture.Stale) APainter.fillRect(ABox, StaleVeil);
  APainter.restore();
}

}  // namespace UfrmMain
