/*
 * Draws one shape into a box at the scale shared by its font. PreviewPlacement settles scale and
 * origin once, and the height lines, strokes and marks are all placed by that result. Painting
 * runs from back to front, so a later step covers an earlier one. The painter's state is saved
 * after the background is filled and restored at the end, so the caller's pen, font and clip come
 * back unchanged.
 */
#include "viewer/GlyphPreview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/render/PixelStrokes.h"
#include "viewer/GlyphScale.h"
#include "viewer/StrokePainting.h"

namespace UfrmMain {

namespace {

constexpr double Margin = 4;        // pixels around the drawing
constexpr double MarkSize = 3;      // half the size of the origin and end marks
constexpr int NotePixelSize = 9;    // small type for the notes

const QColor BaselineColour(200, 200, 215);
const QColor AboveLineColour(215, 215, 225);
const QColor OriginColour(40, 110, 220);
const QColor EndColour(220, 90, 30);
const QColor FaultColour(170, 20, 20);
const QColor NoteColour(110, 110, 130);

// The arms are 3 pixels each way whatever the drawing's scale. The pen stays set afterwards, so
// the next step sets its own.
void PaintCross(QPainter& APainter, QPointF AAt, const QColor& AColour) {
  APainter.setPen(QPen(AColour, 1));
  APainter.drawLine(AAt - QPointF(MarkSize, 0), AAt + QPointF(MarkSize, 0));
  APainter.drawLine(AAt - QPointF(0, MarkSize), AAt + QPointF(0, MarkSize));
}

}  // namespace

// In a box 100 pixels high the margins leave 92, and PlaceGlyph gives the band three quarters of
// that, 69 pixels; the rest is headroom.
TGlyphPlacement PreviewPlacement(const QRect& ABox, const ShxFont::TStrokeDrawing& ADrawing, const TFontBand& ABand) {
  return PlaceGlyph(QRectF(ABox).adjusted(Margin, Margin, -Margin, -Margin), ABand, ExtentOf(ADrawing));
}

void PaintGlyphPreview(QPainter& APainter, const QRect& ABox, const ShxFont::TGlyphDrawing* ADrawing,
                       const TFontBand& ABand) {
  APainter.fillRect(ABox, PaperColour);
  if (ADrawing == nullptr) return;
  const TGlyphPlacement View = PreviewPlacement(ABox, *ADrawing, ABand);
  APainter.save();
  APainter.setClipRect(ABox);
  APainter.setRenderHint(QPainter::Antialiasing);

  const auto Across = [&](double AY) {
    const double Y = View.Map({0, AY}).y();
    APainter.drawLine(QPointF(ABox.left(), Y), QPointF(ABox.right(), Y));
  };
  APainter.setPen(QPen(BaselineColour, 1));
  Across(0);
  if (ABand.AboveLine) {
    APainter.setPen(QPen(AboveLineColour, 1, Qt::DashLine));
    Across(*ABand.AboveLine);
  }

  // Only what the box's pixels can show is painted, however many points the drawing has.
  APainter.setPen(StrokePen(1.2));
  // Takes the scale and origin that View.Map uses, so that strokes and marks line up.
  PaintPolylines(APainter, ShxFont::PixelStrokes(*ADrawing, View.Scale, {View.Origin.x(), View.Origin.y()}));

  PaintCross(APainter, View.Map({0, 0}), OriginColour);
  APainter.setPen(QPen(EndColour, 1));
  APainter.drawEllipse(View.Map(ADrawing->EndPoint), MarkSize, MarkSize);

  QFont Small = APainter.font();
  Small.setPixelSize(NotePixelSize);
  APainter.setFont(Small);
  const QRectF NoteBox = QRectF(ABox).adjusted(3, 2, -3, -2);
  if (View.Reduced) {
    APainter.setPen(NoteColour);
    // A share of 0.426 is cut to 42%, and one under 0.01 is raised to 1% so that the note does not
    // say 0%.
    APainter.drawText(NoteBox, Qt::AlignRight | Qt::AlignTop,
                      QStringLiteral("drawn at %1% of the font's scale to fit").arg(std::max(1, static_cast<int>(View.Share * 100))));
  }
  if (!ADrawing->Fault.empty()) {
    APainter.setPen(FaultColour);
    APainter.drawText(NoteBox, Qt::AlignLeft | Qt::AlignBottom, QString::fromUtf8(ADrawing->Fault.c_str()));
  }
  APainter.restore();
}

}  // namespace UfrmMain
