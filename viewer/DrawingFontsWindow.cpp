/*
 * Shows the fonts and lines of one drawing in a window that fills itself in later. The constructor
 * builds the widgets and starts a worker, which makes the report and converts its lines to a Qt
 * picture. The result is queued back to the application's thread, where ShowReport fills the
 * table, the message label and the view. The report is kept afterwards, because a double click
 * looks up its row there to find the font file to load.
 */
#include "viewer/DrawingFontsWindow.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QTableWidget>
#include <QThreadPool>
#include <QVBoxLayout>

#include <array>
#include <memory>

#include "platform/runtime/PathUtils.h"
#include "platform/toolkit/VisibleText.h"
#include "viewer/DrawingView.h"
#include "viewer/QtUtf8.h"

namespace UfrmMain {

namespace {


// The columns of the table, in order.
constexpr std::array<const char*, 7> ColumnTitles = {"Style", "Font", "Status", "Drawn with", "Big font", "Texts",
                                                     "Missing characters"};

QColor StatusColour(TDrawingFontsRow::TStatus AStatus) {
  switch (AStatus) {
    case TDrawingFontsRow::TStatus::Found: return {0x1B, 0x7F, 0x2A};
    case TDrawingFontsRow::TStatus::StandIn: return {0xB0, 0x6A, 0x00};
    case TDrawingFontsRow::TStatus::Missing: break;
  }
  return {0xC0, 0x1C, 0x28};
}

// Copies the points unchanged, with y still up; the view does the flipping when it paints. It
// touches no widget, so it can run on the worker thread.
TDrawingPicture PictureOf(const TDrawingLines& ALines) {
  TDrawingPicture Picture;
  Picture.Entities.reserve(ALines.Entities.size());
  for (const TDrawingLines::TEntity& Entity : ALines.Entities) {
    TDrawingPicture::TStrokes& Strokes = Picture.Entities.emplace_back();
    // The colour is 0xRRGGBB with no alpha byte. fromRgb ignores alpha and gives an opaque colour,
    // where fromRgba would make it fully transparent.
    Strokes.Colour = QColor::fromRgb(static_cast<QRgb>(Entity.Colour));
    Strokes.Lines.reserve(Entity.Lines.size());
    for (const auto& Line : Entity.Lines) {
      QPolygonF& Polygon = Strokes.Lines.emplace_back();
      Polygon.reserve(static_cast<qsizetype>(Line.size()));
      for (const ShxFont::TPathPoint& Point : Line) Polygon.append({Point.X, Point.Y});
    }
  }
  Picture.HasBounds = ALines.HasBounds;
  // Built from the lowest and highest corners, so width and height come out positive even though
  // top() holds the lowest y. It means something only when HasBounds is set.
  Picture.Bounds = QRectF(QPointF(ALines.Min.X, ALines.Min.Y), QPointF(ALines.Max.X, ALines.Max.Y));
  return Picture;
}

}  // namespace

TfrmDrawingFonts::TfrmDrawingFonts(std::string AFileName, QWidget* AParent)
    : QWidget(AParent, Qt::Window), FFileName(std::move(AFileName)) {
  // The window can therefore vanish while the worker is still reading, which is why StartLoading
  // holds it through a QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Drawing Fonts - ") +
                 Platform::VisibleText(ToQString(Platform::ExtractFileName(FFileName))));

  FTable = new QTableWidget(0, static_cast<int>(ColumnTitles.size()), this);
  QStringList Titles;
  for (const char* Title : ColumnTitles) Titles << QString::fromLatin1(Title);
  FTable->setHorizontalHeaderLabels(Titles);
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FTable->verticalHeader()->hide();
  FTable->horizontalHeader()->setStretchLastSection(true);
  connect(FTable, &QTableWidget::cellDoubleClicked, this, [this](int ARow, int) { RowDoubleClicked(ARow); });

  FMessages = new QLabel(tr("Reading the drawing..."), this);
  FMessages->setWordWrap(true);
  FMessages->setTextInteractionFlags(Qt::TextSelectableByMouse);

  FView = new TDrawingView(this);

  auto* Splitter = new QSplitter(Qt::Vertical, this);
  auto* Upper = new QWidget(Splitter);
  auto* UpperLayout = new QVBoxLayout(Upper);
  UpperLayout->setContentsMargins(0, 0, 0, 0);
  UpperLayout->addWidget(FTable);
  UpperLayout->addWidget(FMessages);
  Splitter->addWidget(Upper);
  Splitter->addWidget(FView);
  // The indexes follow the order of the addWidget calls: of extra height, the table part gets one
  // share and the view two.
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 2);

  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Splitter);
  resize(900, 700);

  // The report comes back as a queued call, so it cannot arrive before this constructor has
  // returned and the caller has had a chance to set OnLoadFont.
  StartLoading();
}

void TfrmDrawingFonts::StartLoading() {
  // The worker holds its own copy of the name and nothing of the window's;
  // its report reaches the window through the event loop, if the window is
  // still there.
  QPointer<TfrmDrawingFonts> Window(this);
  // The picture is made there too, and the report's own copy of the lines
  // dropped: a large drawing's points are copied once, on no window's time.
  QThreadPool::globalInstance()->start([Window, FileName = FFileName] {
    struct TLoaded {
      TDrawingFontsReport Report;
      TDrawingPicture Picture;
    };
    // Shared, so that the worker and the queued call hold the same result and the points are not
    // copied on the way.
    auto Loaded = std::make_shared<TLoaded>();
    Loaded->Report = ReportDrawingFonts(FileName);
    Loaded->Picture = PictureOf(Loaded->Report.Lines);
    // Must follow PictureOf, which reads these lines. From here on the report carries rows and
    // messages only, and so does the window's Report().
    Loaded->Report.Lines = {};
    // The application object is the receiver because the window may already be gone when the
    // worker finishes.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [Window, Loaded] {
          // The pointer is tested here, on the thread that also deletes the window, so the window
          // cannot go away between the test and the call.
          if (Window) Window->ShowReport(std::move(Loaded->Report), std::move(Loaded->Picture));
        },
        Qt::QueuedConnection);
  });
}

void TfrmDrawingFonts::ShowReport(TDrawingFontsReport AReport, TDrawingPicture APicture) {
  // Stored before the table is filled: the loop below reads FReport, and AReport has been moved
  // from.
  FReport = std::move(AReport);
  FLoaded = true;
  FTable->setRowCount(static_cast<int>(FReport.Rows.size()));
  for (int Row = 0; Row < static_cast<int>(FReport.Rows.size()); ++Row) {
    const TDrawingFontsRow& Values = FReport.Rows[static_cast<std::size_t>(Row)];
    const QString Drawn =
        Values.Status == TDrawingFontsRow::TStatus::StandIn ? ToQString(Values.StandIn) + QStringLiteral(" (") +
                                                                  ToQString(Values.Drawn) + u')'
                                                            : ToQString(Values.Drawn);
    // In the order of ColumnTitles. A value left out would still compile and leave an empty cell
    // at the end, so change both lists together.
    const std::array<QString, ColumnTitles.size()> Cells = {
        ToQString(Values.Style), ToQString(Values.Font), QString::fromLatin1(StatusText(Values.Status)), Drawn,
        ToQString(Values.BigFont.empty() ? std::string() : Values.BigFont + " (" + Values.BigFontState + ")"),
        QString::number(Values.Texts), ToQString(Values.MissingCharacters)};
    for (int Column = 0; Column < static_cast<int>(Cells.size()); ++Column) {
      auto* Item = new QTableWidgetItem(Platform::VisibleText(Cells[static_cast<std::size_t>(Column)]));
      // Columns 2 and 5 are Status and Texts; these numbers must follow if the columns are
      // reordered.
      if (Column == 2) Item->setForeground(StatusColour(Values.Status));
      if (Column == 5) Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes the one it replaces.
      FTable->setItem(Row, Column, Item);
    }
  }
  FTable->resizeColumnsToContents();
  const QString Messages = ToQString(FReport.Messages).trimmed();
  FMessages->setText(Messages);
  // With nothing to report the label is hidden and its height goes to the table. This also removes
  // the "Reading the drawing..." text.
  FMessages->setVisible(!Messages.isEmpty());
  FView->SetPicture(std::move(APicture));
}

void TfrmDrawingFonts::RowDoubleClicked(int ARow) {
  // The table's row number is used directly as an index into the report. That holds because the
  // table is not sorted; turning sorting on would load the wrong font.
  if (ARow < 0 || ARow >= static_cast<int>(FReport.Rows.size())) return;
  const TDrawingFontsRow& Row = FReport.Rows[static_cast<std::size_t>(ARow)];
  // A row with no drawn font has nothing to load, and calling an empty std::function would throw.
  if (Row.Drawn.empty() || !OnLoadFont) return;
  OnLoadFont(Row.Drawn);
}

}  // namespace UfrmMain
