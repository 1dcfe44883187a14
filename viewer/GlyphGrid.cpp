/*
 * Shows a font's shapes as a scrolling table of cells, with one current cell moved by keys and
 * mouse. Cell positions follow from the index, the column count and the scroll position, so hit
 * testing, scrolling and painting share the same sizes. Painting draws missing glyphs into the
 * cache for a limited time; a zero-interval timer then draws the rest in slices, each asking for
 * its cells to be repainted. FDrawnView and FDrawnInView count the drawings made for the present
 * view, which ends that cycle even if the cache cannot hold them all.
 */
#include "viewer/GlyphGrid.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>

#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/ShxFont.h"
#include "viewer/GlyphCache.h"
#include "viewer/StrokePainting.h"
#include "viewer/QtUtf8.h"

namespace UfrmMain {

namespace {

// Must stay in ascending order, as zooming searches it by halves.
constexpr std::array CellSizes = {24, 32, 40, 48, 64, 80, 96, 128, 160, 192, 256};
constexpr int NameMinCellSize = 80;  // narrower cells show the number only
constexpr int LabelPixelSize = 10;
constexpr int LabelGap = 2;           // pixels between the lines below a drawing
constexpr int MarkSize = 6;           // the corner marks of reduced and faulty drawings

// Time the drawings of one slice may take before the window's events run
// again: well within the time a key must be answered in, as each drawing is
// bounded by the drawer's work cap.
constexpr qint64 DrawSliceMilliseconds = 15;
// A paint spends at most this long drawing the cells it meets, so a screen
// of real shapes is drawn in the one paint, as before, and a costly one
// leaves the rest to the slices.
constexpr qint64 PaintDrawNanoseconds = 20'000'000;

const QColor CellLine(225, 225, 232);
const QColor CurrentFill(214, 230, 252);
const QColor CurrentLine(70, 130, 220);
const QColor BaselineColour(232, 232, 240);
const QColor LabelColour(90, 90, 105);
const QColor ReducedColour(235, 150, 40);
const QColor FaultColour(200, 30, 30);

QFont LabelFont(const QFont& ABase) {
  QFont Font = ABase;
  Font.setPixelSize(LabelPixelSize);
  return Font;
}

// ADirectionX is 1 for a triangle running right from the corner and -1 for one running left. The
// painter is left without a pen, so callers set one before drawing on.
void PaintCorner(QPainter& APainter, QPointF ACorner, double ADirectionX, const QColor& AColour) {
  const QPointF Points[] = {ACorner, ACorner + QPointF(ADirectionX * MarkSize, 0), ACorner + QPointF(0, MarkSize)};
  APainter.setPen(Qt::NoPen);
  APainter.setBrush(AColour);
  APainter.drawPolygon(Points, 3);
  APainter.setBrush(Qt::NoBrush);
}

}  // namespace

QString HexNumberText(std::uint16_t ANumber) { return QString::fromStdString(ShxFont::HexShapeNumber(ANumber)); }

TGlyphGrid::TGlyphGrid(QWidget* AParent) : QAbstractScrollArea(AParent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  viewport()->setAutoFillBackground(false);
  // Qt does not clear the viewport before a paint with this attribute, so paintEvent has to fill
  // the whole exposed area itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  FDrawTimer.setSingleShot(true);
  // An interval of zero fires once the waiting events are handled, which lets keys and paints in
  // between two slices.
  FDrawTimer.setInterval(0);
  connect(&FDrawTimer, &QTimer::timeout, this, [this] { DrawPendingSlice(); });
}

TGlyphGrid::~TGlyphGrid() = default;

void TGlyphGrid::SetFont(const ShxFont::TGlyphDrawer* ADrawer, const TFontBand& ABand) {
  FDrawer = ADrawer;
  FBand = ABand;
  MakeCache();
  // A null drawer counts as no shapes, which gives -1 for no current cell.
  FCurrent = Count() > 0 ? 0 : -1;
  UpdateScrollBars();
  verticalScrollBar()->setValue(0);
  viewport()->update();
  // Told even when the index is the same as before, since it now means a shape of another font.
  if (OnCurrentChange) OnCurrentChange();
}

void TGlyphGrid::FollowEdit(const ShxFont::TGlyphDrawer* ADrawer, const TFontBand& ABand, int AChangedIndex) {
  FDrawer = ADrawer;
  FBand = ABand;
  // Read before the scroll range is set anew, as a shorter range would pull the value down.
  const int Scroll = verticalScrollBar()->value();
  // Keeps the current cell within the font: with index 9 current and the last of ten shapes
  // deleted, it becomes 8.
  const int Current = Count() > 0 ? std::clamp(FCurrent, 0, Count() - 1) : -1;
  // This way suits only an edit that left the count and order of shapes alone; with -1 the cache,
  // which is kept by index, is made anew.
  if (FCache && FDrawer != nullptr && AChangedIndex >= 0) {
    // The shapes kept their places: only the cells of the drawings dropped are painted again.
    for (const int Index : FCache->ShapeChanged(*FDrawer, AChangedIndex)) viewport()->update(CellRect(Index));
    viewport()->update(CellRect(AChangedIndex));  // its name may have changed
    FDrawnInView = 0;  // the slices draw what was dropped
  } else {
    MakeCache();
    UpdateScrollBars();
    verticalScrollBar()->setValue(Scroll);
    viewport()->update();
  }
  if (Current != FCurrent) {
    FCurrent = Current;
    if (OnCurrentChange) OnCurrentChange();
  }
}

int TGlyphGrid::Count() const { return FDrawer != nullptr ? FDrawer->Lookup().Font().Count() : 0; }

void TGlyphGrid::SetCurrentIndex(int AIndex) {
  if (Count() == 0) return;
  AIndex = std::clamp(AIndex, 0, Count() - 1);
  // Comes before the test for the same index, so choosing the current cell again still scrolls it
  // back into view.
  EnsureVisible(AIndex);
  if (AIndex == FCurrent) return;
  // The old cell is marked while FCurrent still names it, and the new one after the change, so
  // both are repainted.
  viewport()->update(CellRect(FCurrent));
  FCurrent = AIndex;
  viewport()->update(CellRect(FCurrent));
  if (OnCurrentChange) OnCurrentChange();
}

void TGlyphGrid::SetCellSize(int ASize) {
  if (ASize == FCellSize) return;
  FCellSize = ASize;
  // The kept drawings are in pixels of the old box and cannot be used at another size.
  MakeCache();
  UpdateScrollBars();
  if (FCurrent >= 0) EnsureVisible(FCurrent);
  viewport()->update();
}

void TGlyphGrid::ZoomIn() {
  // Finds the first size above the present one, so 64 goes to 80; at 256 there is none and nothing
  // changes.
  const auto Next = std::upper_bound(CellSizes.begin(), CellSizes.end(), FCellSize);
  if (Next != CellSizes.end()) SetCellSize(*Next);
}

void TGlyphGrid::ZoomOut() {
  // Finds the first size not below the present one and takes the one before it: 64 goes to 48, and
  // 24 stays.
  const auto Next = std::lower_bound(CellSizes.begin(), CellSizes.end(), FCellSize);
  if (Next != CellSizes.begin()) SetCellSize(*(Next - 1));
}

bool TGlyphGrid::ShowsNames() const { return FCellSize >= NameMinCellSize; }

// Measured with the same label font that paintEvent sets. With a line of 12 pixels, a cell of 64
// is 80 high, and one of 80, which also shows names, is 108.
int TGlyphGrid::CellHeight() const {
  const int Line = QFontMetrics(LabelFont(font())).height();
  return FCellSize + LabelGap + Line + (ShowsNames() ? Line : 0) + LabelGap;
}

// A sixteenth of the cell, but at least 2 pixels: 24 gives 2 and 256 gives 16.
int TGlyphGrid::Pad() const { return std::max(2, FCellSize / 16); }

// Its side must equal the box size MakeCache gives the cache, or the drawings would not fit it: a
// cell of 96 has a pad of 6 and a side of 84.
QRectF TGlyphGrid::DrawingBox(const QRect& ACell) const {
  return {double(ACell.left() + Pad()), double(ACell.top() + Pad()), double(FCellSize - 2 * Pad()),
          double(FCellSize - 2 * Pad())};
}

// The drawings of one font at one cell size: another font or size starts
// anew, and drawings for the old one are never shown.
void TGlyphGrid::MakeCache() {
  // A slice still waiting belongs to the old cache; the next paint starts the timer again if cells
  // are missing.
  FDrawTimer.stop();
  FDrawnInView = 0;
  FCache = FDrawer != nullptr ? std::make_unique<TGlyphCache>(*FDrawer, FBand, FCellSize - 2 * Pad()) : nullptr;
}

// The first index and the one past the last, rows partly in view included. With cells 100 high, 5
// columns, a scroll of 250 and a height of 300, rows 2 to 5 show, giving 10 and 30, both cut to
// the shape count.
std::pair<int, int> TGlyphGrid::IndexesInView() const {
  if (Count() == 0) return {0, 0};
  const int Scroll = verticalScrollBar()->value();
  const int First = Scroll / CellHeight() * Columns();
  const int Last = ((Scroll + viewport()->height() - 1) / CellHeight() + 1) * Columns();
  return {std::min(First, Count()), std::min(Last, Count())};
}

int TGlyphGrid::PendingCount() const {
  if (!FCache) return 0;
  const auto [First, Last] = IndexesInView();
  int Pending = 0;
  for (int Index = First; Index < Last; ++Index) Pending += !FCache->Has(Index);
  return Pending;
}

void TGlyphGrid::DrawPendingSlice() {
  if (!FCache) return;
  QElapsedTimer Clock;
  Clock.start();
  const std::pair<int, int> View = IndexesInView();
  const auto [First, Last] = View;
  // Scrolling or resizing to another range starts the count afresh.
  if (View != FDrawnView) {
    FDrawnView = View;
    FDrawnInView = 0;
  }
  // The count ends the work after as many drawings as the view has cells. Without it, a view too
  // large for the cache would go on forever, each new drawing pushing out one still needed.
  for (int Index = First; Index < Last && FDrawnInView < Last - First; ++Index) {
    if (FCache->Has(Index)) continue;
    // Tested between drawings, so a single slow one can overrun the slice. The next slice walks
    // from the first cell again and passes over those already kept.
    if (Clock.elapsed() >= DrawSliceMilliseconds) {
      FDrawTimer.start();
      return;
    }
    FCache->Get(Index);
    ++FDrawnInView;
    viewport()->update(CellRect(Index));
  }
}

// At least one column even in a viewport narrower than a cell, since other methods divide by this.
int TGlyphGrid::Columns() const { return std::max(1, viewport()->width() / CellWidth()); }

int TGlyphGrid::VisibleRows() const { return std::max(1, viewport()->height() / CellHeight()); }

// In viewport coordinates, so it holds only for the present scroll position. A negative index
// gives an empty rectangle, which makes updating it harmless when no cell is current.
QRect TGlyphGrid::CellRect(int AIndex) const {
  if (AIndex < 0) return {};
  const int Row = AIndex / Columns(), Column = AIndex % Columns();
  return {Column * CellWidth(), Row * CellHeight() - verticalScrollBar()->value(), CellWidth(), CellHeight()};
}

int TGlyphGrid::IndexAt(const QPoint& APoint) const {
  // The strip to the right of the last column belongs to no cell; without this test it would count
  // as the start of the next row.
  if (APoint.x() < 0 || APoint.y() < 0 || APoint.x() >= Columns() * CellWidth()) return -1;
  const int Row = (APoint.y() + verticalScrollBar()->value()) / CellHeight();
  const int Index = Row * Columns() + APoint.x() / CellWidth();
  return Index < Count() ? Index : -1;
}

void TGlyphGrid::UpdateScrollBars() {
  // Rounded up, so 11 shapes in 5 columns take 3 rows.
  const int Rows = (Count() + Columns() - 1) / Columns();
  QScrollBar* Bar = verticalScrollBar();
  Bar->setRange(0, std::max(0, Rows * CellHeight() - viewport()->height()));
  Bar->setSingleStep(CellHeight());
  Bar->setPageStep(std::max(1, viewport()->height()));
}

void TGlyphGrid::EnsureVisible(int AIndex) {
  const QRect Cell = CellRect(AIndex);
  QScrollBar* Bar = verticalScrollBar();
  if (Cell.top() < 0)
    Bar->setValue(Bar->value() + Cell.top());
  else if (Cell.bottom() >= viewport()->height())
    Bar->setValue(Bar->value() + Cell.bottom() + 1 - viewport()->height());
}

void TGlyphGrid::MoveBy(int ADelta) {
  // SetCurrentIndex clamps the result, so a step past either end stops at the first or last shape.
  if (FCurrent >= 0) SetCurrentIndex(FCurrent + ADelta);
}

void TGlyphGrid::resizeEvent(QResizeEvent* AEvent) {
  QAbstractScrollArea::resizeEvent(AEvent);
  // The width sets the number of columns and so the number of rows, which changes the scroll
  // range.
  UpdateScrollBars();
}

void TGlyphGrid::keyPressEvent(QKeyEvent* AEvent) {
  const bool Control = AEvent->modifiers().testFlag(Qt::ControlModifier);
  switch (AEvent->key()) {
    case Qt::Key_Left: MoveBy(-1); break;
    case Qt::Key_Right: MoveBy(1); break;
    case Qt::Key_Up: MoveBy(-Columns()); break;
    case Qt::Key_Down: MoveBy(Columns()); break;
    case Qt::Key_PageUp: MoveBy(-Columns() * VisibleRows()); break;
    case Qt::Key_PageDown: MoveBy(Columns() * VisibleRows()); break;
    case Qt::Key_Home: SetCurrentIndex(0); break;
    case Qt::Key_End: SetCurrentIndex(Count() - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (FCurrent >= 0 && OnChoose) OnChoose();
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      // Without Control the key is passed to the base class, and the event is not accepted here.
      if (!Control) return QAbstractScrollArea::keyPressEvent(AEvent);
      ZoomIn();
      break;
    case Qt::Key_Minus:
      if (!Control) return QAbstractScrollArea::keyPressEvent(AEvent);
      ZoomOut();
      break;
    default: return QAbstractScrollArea::keyPressEvent(AEvent);
  }
  AEvent->accept();
}

void TGlyphGrid::mousePressEvent(QMouseEvent* AEvent) {
  if (const int Index = IndexAt(AEvent->position().toPoint()); Index >= 0 && AEvent->button() == Qt::LeftButton)
    SetCurrentIndex(Index);
}

void TGlyphGrid::mouseDoubleClickEvent(QMouseEvent* AEvent) {
  const int Index = IndexAt(AEvent->position().toPoint());
  if (Index < 0 || AEvent->button() != Qt::LeftButton) return;
  // Made current before OnChoose, so that the handler finds the shape that was clicked.
  SetCurrentIndex(Index);
  if (OnChoose) OnChoose();
}

void TGlyphGrid::wheelEvent(QWheelEvent* AEvent) {
  if (!AEvent->modifiers().testFlag(Qt::ControlModifier)) return QAbstractScrollArea::wheelEvent(AEvent);
  // One size for each event, however large its angle; an event with no vertical movement changes
  // nothing.
  if (AEvent->angleDelta().y() > 0) ZoomIn();
  if (AEvent->angleDelta().y() < 0) ZoomOut();
  AEvent->accept();
}

void TGlyphGrid::paintEvent(QPaintEvent* AEvent) {
  QPainter Painter(viewport());
  Painter.fillRect(AEvent->rect(), PaperColour);
  if (Count() == 0) return;
  Painter.setFont(LabelFont(font()));
  Painter.setRenderHint(QPainter::Antialiasing);
  qint64 Drawing = 0;  // nanoseconds spent drawing
  const int Scroll = verticalScrollBar()->value();
  // Only rows touching the exposed area are visited, so repainting a single cell stays cheap.
  const int FirstRow = (Scroll + AEvent->rect().top()) / CellHeight();
  const int LastRow = (Scroll + AEvent->rect().bottom()) / CellHeight();
  for (int Row = FirstRow; Row <= LastRow; ++Row)
    for (int Column = 0; Column < Columns(); ++Column) {
      const int Index = Row * Columns() + Column;
      // Indexes rise along the rows, so nothing after the first one past the end can be a shape.
      if (Index >= Count()) return;
      // Once the time is spent, missing cells are painted without a drawing and PaintCell starts
      // the timer for them. Drawings already kept cost nothing here.
      if (!FCache->Has(Index) && Drawing < PaintDrawNanoseconds) {
        QElapsedTimer Clock;
        Clock.start();
        FCache->Get(Index);
        Drawing += Clock.nsecsElapsed();
      }
      PaintCell(Painter, Index, CellRect(Index));
    }
}

void TGlyphGrid::PaintCell(QPainter& APainter, int AIndex, const QRect& ACell) {
  const ShxFont::TShxShape& Shape = FDrawer->Lookup().Font()[AIndex];
  const bool Current = AIndex == FCurrent;
  // Half a pixel in, so that the antialiased line of width 1 falls on whole pixels and stays
  // sharp.
  const QRectF Cell = QRectF(ACell).adjusted(0.5, 0.5, -0.5, -0.5);
  if (Current) APainter.fillRect(Cell, CurrentFill);
  APainter.setPen(QPen(Current ? CurrentLine : CellLine, 1));
  APainter.drawRect(Cell);

  const QRectF Box = DrawingBox(ACell);
  // A drawing not made yet leaves the cell empty; a slice of drawing fills it in.
  if (const TCachedGlyph* Glyph = FCache->Find(AIndex)) {
    const double Baseline = Box.top() + Glyph->Origin.y();
    APainter.setPen(QPen(BaselineColour, 1));
    APainter.drawLine(QPointF(Box.left(), Baseline), QPointF(Box.right(), Baseline));

    // Strokes are stored from the box's corner, so the painter is moved there. The clip is set
    // before the move, as ACell is in viewport coordinates, and the restore keeps both from the
    // marks and labels below.
    APainter.save();
    APainter.setClipRect(ACell);
    APainter.translate(Box.topLeft());
    APainter.setPen(StrokePen(FCellSize >= 128 ? 1.5 : 1.1));
    APainter.drawPath(Glyph->Strokes);
    APainter.restore();

    if (Glyph->Reduced) PaintCorner(APainter, QPointF(ACell.right(), ACell.top() + 1), -1, ReducedColour);
    if (Glyph->Faulty) PaintCorner(APainter, QPointF(ACell.left() + 1, ACell.top() + 1), 1, FaultColour);
  } else if (!FDrawTimer.isActive() && (IndexesInView() != FDrawnView || FDrawnInView < FDrawnView.second - FDrawnView.first)) {
    // Reached only for a new view or one with fewer drawings made than it has cells; otherwise
    // paints and slices would keep setting each other off when the cache cannot hold the view.
    FDrawTimer.start();
  }

  const int Line = APainter.fontMetrics().height();
  QRect Label(ACell.left() + 2, ACell.top() + FCellSize + LabelGap, ACell.width() - 4, Line);
  APainter.setPen(LabelColour);
  APainter.drawText(Label, Qt::AlignCenter, HexNumberText(Shape.Number()));
  if (ShowsNames() && !Shape.Name().empty()) {
    // The name goes one line below the number, in the space CellHeight adds under the same
    // ShowsNames test.
    Label.translate(0, Line);
    const QString Name = ToQString(Shape.Name());
    APainter.drawText(Label, Qt::AlignCenter, APainter.fontMetrics().elidedText(Name, Qt::ElideRight, Label.width()));
  }
}

}  // namespace UfrmMain
