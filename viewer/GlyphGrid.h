#pragma once

// The grid of the glyph table: every shape of a font in a cell of its own,
// drawn at one scale for the whole font, with its number in hex below it and
// its name when the cell is wide enough. Only the cells in view are painted,
// and each shape's drawing is made once, when it first comes into view: as
// many as a short time allows while the cells are painted, the rest a few
// at a time between the window's events, so the window answers keys and
// clicks while a screen of costly drawings fills in; a cell whose drawing is
// not made yet is painted empty until it is.
// Keys: arrows, Page Up/Down, Home/End move the current cell; Enter chooses
// it; Ctrl with plus or minus (or the wheel) makes the cells larger or smaller.

#include <QAbstractScrollArea>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "viewer/GlyphScale.h"

class QPainter;

namespace ShxFont {
class TGlyphDrawer;
}

namespace UfrmMain {

class TGlyphCache;

// A shape number as the grid shows it: four upper-case hex digits.
QString HexNumberText(std::uint16_t ANumber);

class TGlyphGrid : public QAbstractScrollArea {
public:
  static constexpr int DefaultCellSize = 64;

  explicit TGlyphGrid(QWidget* AParent = nullptr);
  ~TGlyphGrid() override;

  // Shows the shapes of ADrawer's font (which the caller keeps while it is
  // shown) at the scale of ABand, the first one current; nullptr shows none.
  void SetFont(const ShxFont::TGlyphDrawer* ADrawer, const TFontBand& ABand);
  // The font was edited: ADrawer of it (which the caller keeps) stands in
  // for the old one at once. With AChangedIndex only that shape's drawing
  // changed (and those of shapes calling subshapes); with -1 any may have,
  // or the band moved, and every drawing is made anew. The current shape
  // and the place in the grid stay where the font still has them.
  void FollowEdit(const ShxFont::TGlyphDrawer* ADrawer, const TFontBand& ABand, int AChangedIndex);

  int Count() const;
  // The current shape's index in the font; -1 when the font has no shapes.
  int CurrentIndex() const { return FCurrent; }
  // Makes the shape at AIndex (kept within the font) current and scrolls it into view.
  void SetCurrentIndex(int AIndex);

  // The side of a cell's drawing in pixels, one of the zoom steps.
  int CellSize() const { return FCellSize; }
  void ZoomIn();
  void ZoomOut();

  int Columns() const;
  // Rows wholly in view, at least 1.
  int VisibleRows() const;
  // The cell of the shape at AIndex, in the coordinates of the viewport.
  QRect CellRect(int AIndex) const;
  // The index of the shape whose cell holds APoint of the viewport, or -1.
  int IndexAt(const QPoint& APoint) const;

  // The cells in view whose drawings are not made yet.
  int PendingCount() const;
  // The drawings kept for the cells, for a look at what they hold.
  const TGlyphCache* Cache() const { return FCache.get(); }

  // The current shape changed (by key, click or SetCurrentIndex).
  std::function<void()> OnCurrentChange;
  // Enter or a double click on the current shape.
  std::function<void()> OnChoose;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void wheelEvent(QWheelEvent* AEvent) override;

private:
  int CellWidth() const { return FCellSize; }
  int CellHeight() const;
  bool ShowsNames() const;
  void SetCellSize(int ASize);
  void MoveBy(int ADelta);
  void UpdateScrollBars();
  void EnsureVisible(int AIndex);
  void PaintCell(QPainter& APainter, int AIndex, const QRect& ACell);
  // The pad around a cell's drawing and the box it is drawn in.
  int Pad() const;
  QRectF DrawingBox(const QRect& ACell) const;
  void MakeCache();
  // The indexes of the shapes in view, row after row.
  std::pair<int, int> IndexesInView() const;
  // Makes drawings of cells in view for a slice of time, then lets the
  // window's events run; goes on until every cell in view is drawn.
  void DrawPendingSlice();

  const ShxFont::TGlyphDrawer* FDrawer = nullptr;  // not owned
  std::unique_ptr<TGlyphCache> FCache;
  QTimer FDrawTimer;
  // The cells in view when the slices last drew, and the drawings made for
  // them since: once every cell in view has been drawn, the slices stop,
  // even when the cache cannot keep them all.
  std::pair<int, int> FDrawnView{0, 0};
  int FDrawnInView = 0;
  TFontBand FBand;
  int FCurrent = -1;
  int FCellSize = DefaultCellSize;
};

}  // namespace UfrmMain
