#pragma once

// A drawing shown in a window: its lines, each in its colour, y up as in
// the drawing, at one scale. The wheel zooms about the pointer, a drag with
// any button pans, Home fits the whole drawing into the view again (as it
// is fitted when it is first shown and whenever a new drawing is given).

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace UfrmMain {

// The lines of a drawing in its own units, y up, and the box around them.
struct TDrawingPicture {
  struct TStrokes {
    QColor Colour;
    // Each a polyline; a polyline of one point is a dot.
    std::vector<QPolygonF> Lines;
  };
  std::vector<TStrokes> Entities;
  // The box around every point drawn (of no width or height for a line
  // along an axis); HasBounds false for a drawing with nothing drawn.
  bool HasBounds = false;
  QRectF Bounds;
};

class TDrawingView : public QWidget {
public:
  explicit TDrawingView(QWidget* AParent = nullptr);

  void SetPicture(TDrawingPicture APicture);
  const TDrawingPicture& Picture() const { return FPicture; }

  // Drawing units per pixel is 1 / Scale(); the drawing point at the
  // view's centre.
  double Scale() const { return FScale; }
  QPointF Centre() const { return FCentre; }
  // Where a drawing point is shown, and the drawing point under a pixel.
  QPointF ToView(QPointF ADrawingPoint) const;
  QPointF ToDrawing(QPointF AViewPoint) const;

  // Fits the whole drawing into the view, with a margin.
  void Fit();
  // Zooms by AFactor about the view point AAbout: the drawing point under
  // it stays under it.
  void ZoomAbout(QPointF AAbout, double AFactor);

  QSize sizeHint() const override { return {640, 400}; }

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  TDrawingPicture FPicture;
  double FScale = 1;
  QPointF FCentre;
  // Fitted since the picture or the size last changed: a resize fits again.
  bool FFitted = true;
  std::optional<QPointF> FDragFrom;
};

}  // namespace UfrmMain
