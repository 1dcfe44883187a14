#include "viewer/DrawingView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace UfrmMain {

namespace {

// The share of the view around a fitted drawing.
constexpr double FitMargin = 0.05;
// Zoom steps of one notch of the wheel, and the scales a zoom stays in
// (drawing units of 1e-9 to 1e9 a pixel), so that no zoom runs into
// numbers the painter cannot place.
constexpr double WheelStep = 1.25;
constexpr double MinScale = 1e-9;
constexpr double MaxScale = 1e9;

}  // namespace

TDrawingView::TDrawingView(QWidget* AParent) : QWidget(AParent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  setAutoFillBackground(true);
  QPalette Palette = palette();
  // White, as render's pictures are: colour 7 is drawn black.
  Palette.setColor(QPalette::Window, Qt::white);
  setPalette(Palette);
}

void TDrawingView::SetPicture(TDrawingPicture APicture) {
  FPicture = std::move(APicture);
  Fit();
}

QPointF TDrawingView::ToView(QPointF ADrawingPoint) const {
  return {width() / 2.0 + (ADrawingPoint.x() - FCentre.x()) * FScale,
          height() / 2.0 - (ADrawingPoint.y() - FCentre.y()) * FScale};
}

QPointF TDrawingView::ToDrawing(QPointF AViewPoint) const {
  return {FCentre.x() + (AViewPoint.x() - width() / 2.0) / FScale,
          FCentre.y() - (AViewPoint.y() - height() / 2.0) / FScale};
}

void TDrawingView::Fit() {
  FFitted = true;
  const QRectF Bounds = FPicture.Bounds;
  if (!FPicture.HasBounds) {
    FScale = 1;
    FCentre = {};
    update();
    return;
  }
  FCentre = Bounds.center();
  const double Usable = 1 - 2 * FitMargin;
  const double ScaleX = Bounds.width() > 0 ? width() * Usable / Bounds.width() : MaxScale;
  const double ScaleY = Bounds.height() > 0 ? height() * Usable / Bounds.height() : MaxScale;
  double Fitted = std::min(ScaleX, ScaleY);
  // A drawing of one point (or a line along an axis) has no extent to fit.
  if (!(Fitted < MaxScale)) Fitted = 1;
  FScale = std::clamp(Fitted, MinScale, MaxScale);
  update();
}

void TDrawingView::ZoomAbout(QPointF AAbout, double AFactor) {
  if (!(AFactor > 0) || !std::isfinite(AFactor)) return;
  const QPointF Before = ToDrawing(AAbout);
  FScale = std::clamp(FScale * AFactor, MinScale, MaxScale);
  // Keep Before under the pointer: move the centre by what it moved.
  const QPointF After = ToDrawing(AAbout);
  FCentre += Before - After;
  FFitted = false;
  update();
}

void TDrawingView::paintEvent(QPaintEvent* AEvent) {
  QPainter Painter(this);
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setClipRect(AEvent->rect());
  // The drawing's lines are one pixel whatever the zoom: they are centre
  // lines, not areas.
  const QTransform ToViewTransform(FScale, 0, 0, -FScale, width() / 2.0 - FCentre.x() * FScale,
                                   height() / 2.0 + FCentre.y() * FScale);
  const QRectF Visible = ToViewTransform.inverted().mapRect(QRectF(AEvent->rect()).adjusted(-2, -2, 2, 2));
  for (const TDrawingPicture::TStrokes& Entity : FPicture.Entities) {
    QPen Pen(Entity.Colour, 1.0);
    Pen.setCosmetic(true);
    Pen.setCapStyle(Qt::RoundCap);
    Pen.setJoinStyle(Qt::RoundJoin);
    Painter.setPen(Pen);
    for (const QPolygonF& Line : Entity.Lines) {
      if (Line.isEmpty() || !Line.boundingRect().adjusted(-1e-9, -1e-9, 1e-9, 1e-9).intersects(Visible)) continue;
      const QPolygonF Shown = ToViewTransform.map(Line);
      if (Shown.size() == 1)
        Painter.drawPoint(Shown.front());
      else
        Painter.drawPolyline(Shown);
    }
  }
}

void TDrawingView::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  if (FFitted) Fit();
}

void TDrawingView::wheelEvent(QWheelEvent* AEvent) {
  const double Notches = AEvent->angleDelta().y() / 120.0;
  if (Notches != 0) ZoomAbout(AEvent->position(), std::pow(WheelStep, Notches));
  AEvent->accept();
}

void TDrawingView::mousePressEvent(QMouseEvent* AEvent) {
  FDragFrom = AEvent->position();
  AEvent->accept();
}

void TDrawingView::mouseMoveEvent(QMouseEvent* AEvent) {
  if (!FDragFrom) return;
  const QPointF Moved = AEvent->position() - *FDragFrom;
  FDragFrom = AEvent->position();
  FCentre += QPointF(-Moved.x() / FScale, Moved.y() / FScale);
  FFitted = false;
  update();
  AEvent->accept();
}

void TDrawingView::mouseReleaseEvent(QMouseEvent* AEvent) {
  FDragFrom.reset();
  AEvent->accept();
}

void TDrawingView::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Home) {
    Fit();
    AEvent->accept();
    return;
  }
  QWidget::keyPressEvent(AEvent);
}

}  // namespace UfrmMain
