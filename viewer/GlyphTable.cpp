/*
 * Runs a window that shows a font's shapes in a grid, with a search box above and a line of sample
 * text below. The document reports its changes through a subscription: a loaded font refills
 * everything at once, while an edit updates the grid at once and puts off the sample and the label
 * to a zero-interval timer. FBand and FSample hold the font's band and the laid-out sample between
 * events, and both painting and export read them. A search moves the grid's current shape, and the
 * label is written from that shape. The window's place is read from the settings file on
 * construction and written back on closing.
 */
#include "viewer/GlyphTable.h"

#include <QAction>
#include <QCloseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/PathUtils.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/PaintBox.h"
#include "platform/toolkit/SaveDialog.h"
#include "shape_font/format/FontWriting.h"
#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/ShxFont.h"
#include "viewer/DrawingExport.h"
#include "shape_font/shx/ShxFormat.h"
#include "viewer/FontDocument.h"
#include "viewer/FontFormatFilter.h"
#include "viewer/GlyphGrid.h"
#include "viewer/GlyphSearch.h"
#include "viewer/SampleText.h"
#include "viewer/StrokePainting.h"
#include "viewer/UfrmMain.h"
#include "viewer/WindowShortcut.h"
#include "viewer/QtUtf8.h"

namespace UfrmMain {

namespace {

constexpr const char* Caption = "Glyph Table";
constexpr const char* SettingsSection = "GlyphTable";
// This is plain text and not a printf format, so the doubled percent signs reach the layout as
// they stand.
constexpr const char* DefaultSample = "The quick brown fox jumps over the lazy dog. 0123456789 %%d %%p %%c";
constexpr const char* ExportFilter = "SVG drawing (*.svg)|*.svg|PNG picture (*.png)|*.png";
constexpr int DefaultWidth = 800;
constexpr int DefaultHeight = 660;
constexpr int MinWidth = 320;
constexpr int MinHeight = 240;
// Work the sample text may take, laid out anew at each key typed into it:
// a long line of real shapes takes a hundredth of it.
constexpr std::size_t SampleWork = 200'000;
constexpr int SamplePaneHeight = 210;  // room for the sample row and most of the waterfall
// Pixels for the font's height in an exported picture.
constexpr double ShapePicturePixels = 256;
constexpr double TextPicturePixels = 96;


// A character for the list of those the font lacks: itself and its code
// point, or the code point alone for a blank or a control character.
QString CharacterName(const std::string& ACharacter) {
  // Only the first code point is named. The letter é gives "é (U+00E9)" and a tab gives "U+0009";
  // four digits are the least, so a code point above U+FFFF shows five or six. toUpper is needed
  // because arg writes hex digits in lower case.
  const QList<uint> CodePoints = ToQString(ACharacter).toUcs4();
  if (CodePoints.isEmpty()) return {};
  const uint CodePoint = CodePoints.front();
  const QString Code = QStringLiteral("U+%1").arg(CodePoint, 4, 16, QChar(u'0')).toUpper();
  if (!QChar::isPrint(CodePoint) || QChar::isSpace(CodePoint)) return Code;
  return ToQString(ACharacter) + QStringLiteral(" (") + Code + u')';
}

// The keys of the window's place and size, in the order they are written.
constexpr std::array<const char*, 4> GeometryKeys = {"Left", "Top", "Width", "Height"};

// A place or size a window can have: within the largest widget size either
// way, so that a rectangle's far edge is still an int.
bool IsWindowMeasure(std::int32_t AValue) { return AValue >= -QWIDGETSIZE_MAX && AValue <= QWIDGETSIZE_MAX; }

}  // namespace

// The handler captures this, and the destructor calls back into ADocument, so the document must
// outlive the window.
TfrmGlyphTable::TfrmGlyphTable(TFontDocument& ADocument, std::string ASettingsFileName, QWidget* AParent)
    : QWidget(AParent, Qt::Window),
      FDocument(ADocument),
      FSubscription(ADocument.Subscribe([this](const TFontChange& AChange) { FontChanged(AChange); })),
      FSettingsFileName(std::move(ASettingsFileName)) {
  setObjectName(QStringLiteral("frmGlyphTable"));
  setMinimumSize(MinWidth, MinHeight);

  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  edSearch->setPlaceholderText(QStringLiteral("Find: 65, 0x41, U+0041, A or part of a name"));
  edSearch->setClearButtonEnabled(true);
  lblShape = new QLabel(this);
  lblShape->setObjectName(QStringLiteral("lblShape"));
  // Shape names come from the font, so plain text keeps one that looks like markup from being
  // rendered as such.
  lblShape->setTextFormat(Qt::PlainText);

  grdGlyphs = new TGlyphGrid(this);
  grdGlyphs->setObjectName(QStringLiteral("grdGlyphs"));

  edSample = new QLineEdit(QString::fromUtf8(DefaultSample), this);
  edSample->setObjectName(QStringLiteral("edSample"));
  btnExportShape = new QPushButton(QStringLiteral("Export Shape..."), this);
  btnExportShape->setObjectName(QStringLiteral("btnExportShape"));
  btnExportText = new QPushButton(QStringLiteral("Export Text..."), this);
  btnExportText->setObjectName(QStringLiteral("btnExportText"));
  btnExportFont = new QPushButton(QStringLiteral("Export Font..."), this);
  btnExportFont->setObjectName(QStringLiteral("btnExportFont"));
  pbSample = new Platform::TPaintBox(this);
  pbSample->setObjectName(QStringLiteral("pbSample"));
  pbSample->setMinimumHeight(60);
  lblMissing = new QLabel(this);
  lblMissing->setObjectName(QStringLiteral("lblMissing"));
  lblMissing->setTextFormat(Qt::PlainText);

  auto* Top = new QHBoxLayout;
  Top->addWidget(new QLabel(QStringLiteral("Find:"), this));
  Top->addWidget(edSearch, 1);
  Top->addWidget(lblShape, 1);
  auto* SampleRow = new QHBoxLayout;
  SampleRow->addWidget(new QLabel(QStringLiteral("Sample:"), this));
  SampleRow->addWidget(edSample, 1);
  SampleRow->addWidget(btnExportShape);
  SampleRow->addWidget(btnExportText);
  SampleRow->addWidget(btnExportFont);
  auto* SamplePane = new QWidget(this);
  auto* SampleLayout = new QVBoxLayout(SamplePane);
  SampleLayout->setContentsMargins(0, 0, 0, 0);
  SampleLayout->addLayout(SampleRow);
  SampleLayout->addWidget(pbSample, 1);
  SampleLayout->addWidget(lblMissing);
  auto* Splitter = new QSplitter(Qt::Vertical, this);
  Splitter->setChildrenCollapsible(false);
  Splitter->addWidget(grdGlyphs);
  Splitter->addWidget(SamplePane);
  // Height gained when the window grows goes to the grid; the sample pane keeps its own until the
  // user drags the splitter.
  Splitter->setStretchFactor(0, 1);
  Splitter->setStretchFactor(1, 0);
  // Starts with 660 - 210 = 450 pixels for the grid and 210 for the sample.
  Splitter->setSizes({DefaultHeight - SamplePaneHeight, SamplePaneHeight});
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Top);
  Layout->addWidget(Splitter, 1);
  setTabOrder(edSearch, grdGlyphs);
  setTabOrder(grdGlyphs, edSample);

  // textEdited fires for the user's typing only, so setting the search text from code would start
  // no search; textChanged, used for the sample below, fires for both.
  Platform::ConnectHandler(edSearch, &QLineEdit::textEdited, this, &TfrmGlyphTable::edSearchChange);
  Platform::ConnectHandler(edSearch, &QLineEdit::returnPressed, this, &TfrmGlyphTable::edSearchReturnPressed);
  Platform::ConnectHandler(edSample, &QLineEdit::textChanged, this, &TfrmGlyphTable::edSampleChange);
  Platform::ConnectHandler(btnExportShape, &QPushButton::clicked, this, &TfrmGlyphTable::btnExportShapeClick);
  Platform::ConnectHandler(btnExportText, &QPushButton::clicked, this, &TfrmGlyphTable::btnExportTextClick);
  Platform::ConnectHandler(btnExportFont, &QPushButton::clicked, this, &TfrmGlyphTable::btnExportFontClick);
  // The grid and the paint box report through plain callbacks, one handler each. They are set
  // before ShowFont runs, so whatever the grid reports while it takes the font reaches the label.
  grdGlyphs->OnCurrentChange = [this] { grdGlyphsCurrentChange(); };
  grdGlyphs->OnChoose = [this] { grdGlyphsChoose(); };
  pbSample->OnPaint = [this](QPainter& APainter) { pbSamplePaint(APainter); };
  // The edits of one turn of events (a keystroke's) set the sample once.
  FRefill.setSingleShot(true);
  // With an interval of 0 the timer fires once the events already waiting are handled, and a start
  // while it is pending only restarts it, so ten edits in a row cause one Refill.
  FRefill.setInterval(0);
  connect(&FRefill, &QTimer::timeout, this, [this] { Platform::Application().HandleEvent([&] { Refill(); }); });

  // Ctrl+E from anywhere in the window (the Find box too) and the grid's menu open the shape editor.
  QShortcut* EditShortcut = WindowShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_E));
  Platform::ConnectHandler(EditShortcut, &QShortcut::activated, this, &TfrmGlyphTable::EditCurrentShape);
  // With this policy Qt builds the context menu from the grid's own actions, so adding EditAction
  // to the grid is all the menu needs.
  grdGlyphs->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* EditAction = new QAction(QStringLiteral("Edit Shape"), grdGlyphs);
  EditAction->setObjectName(QStringLiteral("actEditShape"));
  grdGlyphs->addAction(EditAction);
  Platform::ConnectHandler(EditAction, &QAction::triggered, this, &TfrmGlyphTable::EditCurrentShape);

  LoadGeometry();
  // The sample's first text was set before its signal was connected, so this call is what lays it
  // out for the first time.
  ShowFont();
  grdGlyphs->setFocus();
}

// Without this the document would go on calling a handler whose window is gone.
TfrmGlyphTable::~TfrmGlyphTable() { FDocument.Unsubscribe(FSubscription); }

void TfrmGlyphTable::ShowFont() {
  const std::string& FileName = FDocument.Font().FontFileName();
  setWindowTitle(FileName.empty() ? QString::fromLatin1(Caption)
                                  : QString::fromLatin1(Caption) + QStringLiteral(" - ") + ToQString(Platform::ExtractFileName(FileName)));
  // A refill still waiting from an earlier edit is dropped, since the sample is laid out below
  // anyway. FBand is set before the grid and the sample are refreshed, as both are drawn by it.
  FRefill.stop();
  FBand = FDocument.Band();
  grdGlyphs->SetFont(&FDocument.Drawer(), FBand);
  LayOutSample();
}

void TfrmGlyphTable::FontChanged(const TFontChange& AChange) {
  switch (AChange.Kind) {
    case TFontChange::TKind::Loaded: ShowFont(); break;
    case TFontChange::TKind::Edited:
      // The grid takes the new drawer at once (the old one is gone), keeping
      // its place and every drawing the edit left as it was; the rest waits
      // for the turn's last edit.
      FBand = AChange.Band;
      // An edit in place of shape 12 that leaves the band alone passes 12, so the grid can keep
      // the other drawings. If shapes were not edited in place, indexes may no longer match; if
      // the band moved, the scale of every cell changes. Both cases pass -1 to have all drawings
      // made anew.
      grdGlyphs->FollowEdit(&FDocument.Drawer(), FBand, AChange.InPlace && !AChange.BandChanged ? AChange.Index : -1);
      FRefill.start();
      break;
    // Neither the grid nor the sample is touched for this kind.
    case TFontChange::TKind::Modified: break;
  }
}

// The label is written again too, because it shows the current shape's number and name as read
// from the font. This also replaces a "Nothing matches" note left by a search.
void TfrmGlyphTable::Refill() {
  LayOutSample();
  grdGlyphsCurrentChange();
}

void TfrmGlyphTable::EditCurrentShape() {
  // In a font without shapes CurrentIndex is -1 and 0 is passed, so the handler must be ready for
  // index 0 with nothing there. grdGlyphsChoose differs: it calls nothing in that case.
  if (OnEditShape) OnEditShape(std::max(0, grdGlyphs->CurrentIndex()));
}

// Fills FSample, which stays as it is until the next call; repaints and the text export reuse it.
// Characters the font lacks come first in the note line, then the layout's faults, joined by
// semicolons; with neither, the label is emptied.
void TfrmGlyphTable::LayOutSample() {
  const QByteArray Text = edSample->text().toUtf8();
  ShxFont::TTextLayoutOptions Options;
  Options.MaxWork = SampleWork;
  // Text has to be a named variable: the view points into its bytes while the layout runs.
  FSample = ShxFont::LayOutText(FDocument.Drawer(), std::string_view(Text.constData(), static_cast<std::size_t>(Text.size())), Options);
  QStringList Notes;
  if (!FSample.Missing.empty()) {
    QStringList Missing;
    for (const std::string& Character : FSample.Missing) Missing << CharacterName(Character);
    Notes << QStringLiteral("Not in the font: ") + Missing.join(QStringLiteral(", "));
  }
  for (const std::string& Fault : FSample.Faults) Notes << ToQString(Fault);
  lblMissing->setText(Notes.join(QStringLiteral("; ")));
  pbSample->update();
}

// Paints what LayOutSample left, so resizing the pane does not lay the text out again.
void TfrmGlyphTable::pbSamplePaint(QPainter& APainter) { PaintWaterfall(APainter, pbSample->rect(), FSample, FBand); }

void TfrmGlyphTable::edSampleChange() { LayOutSample(); }

// FindShape goes round past the end, so a search from any start reaches every shape. On a miss the
// current shape stays where it was and only the label tells of it.
void TfrmGlyphTable::Search(int AFrom) {
  const QByteArray Query = edSearch->text().toUtf8();
  // Clearing the box puts the current shape's description back in the label.
  if (Query.isEmpty()) return grdGlyphsCurrentChange();
  const int Found = FindShape(FDocument.Font(), std::string_view(Query.constData(), static_cast<std::size_t>(Query.size())), AFrom);
  if (Found < 0) {
    lblShape->setText(QStringLiteral("Nothing matches \"%1\"").arg(edSearch->text()));
    return;
  }
  grdGlyphs->SetCurrentIndex(Found);
  // Written even when the shape found was already current, since the label may still hold the note
  // of a failed search.
  grdGlyphsCurrentChange();
}

// Each keystroke searches from the first shape, so the result depends on the text alone and not on
// where the last search ended.
void TfrmGlyphTable::edSearchChange() { Search(0); }

// Starting one past the current shape makes Enter step through the matches. On the last of 10
// shapes this passes 10, which FindShape takes as 0; when only one shape matches, it is found
// again.
void TfrmGlyphTable::edSearchReturnPressed() { Search(grdGlyphs->CurrentIndex() + 1); }

void TfrmGlyphTable::grdGlyphsCurrentChange() {
  const int Index = grdGlyphs->CurrentIndex();
  if (Index < 0) {
    lblShape->clear();
    return;
  }
  const ShxFont::TShxShape& Shape = FDocument.Font()[Index];
  // Number 65 reads "Shape 65 (0x0041)", followed by the name if the shape has one.
  QString Text = QStringLiteral("Shape %1 (0x%2)").arg(Shape.Number()).arg(HexNumberText(Shape.Number()));
  if (!Shape.Name().empty()) Text += QStringLiteral("  ") + ToQString(Shape.Name());
  lblShape->setText(Text);
}

void TfrmGlyphTable::grdGlyphsChoose() {
  if (OnChooseShape && grdGlyphs->CurrentIndex() >= 0) OnChooseShape(grdGlyphs->CurrentIndex());
}

// Asks for a file name and writes ADrawing there; cancelling writes nothing. APixelsPerFontHeight
// sets the size by the font's height, not the drawing's own, so shapes of one font exported alike
// keep their relative sizes.
void TfrmGlyphTable::Export(const ShxFont::TStrokeDrawing& ADrawing, const std::string& AName, const std::string& ATitle,
                            double APixelsPerFontHeight) {
  Platform::TSaveDialog Dialog;
  Dialog.Filter = ExportFilter;
  Dialog.DefaultExt = "svg";
  const std::string& FileName = FDocument.Font().FontFileName();
  // A font file txt.shx with AName "sample" proposes txt-sample.svg, in the font's own folder.
  Dialog.FileName = Platform::ChangeFileExt(Platform::ExtractFileName(FileName), "") + "-" + AName + ".svg";
  Dialog.InitialDir = Platform::ExtractFilePath(FileName);
  Dialog.Options = Platform::TSaveDialog::ofOverwritePrompt | Platform::TSaveDialog::ofHideReadOnly |
                   Platform::TSaveDialog::ofPathMustExist | Platform::TSaveDialog::ofNoReadOnlyReturn |
                   Platform::TSaveDialog::ofEnableSizing;
  if (!Dialog.Execute(this)) return;
  ExportDrawing(ADrawing, FBand, ATitle, APixelsPerFontHeight, Dialog.FileName);
}

void TfrmGlyphTable::btnExportShapeClick() {
  const int Index = grdGlyphs->CurrentIndex();
  if (Index < 0) return;
  const ShxFont::TShxShape& Shape = FDocument.Font()[Index];
  // The shape is drawn afresh from the document's drawer rather than taken from the grid, whose
  // drawing of it may not be made yet.
  Export(FDocument.Drawer().Draw(Index), ShxFont::HexShapeNumber(Shape.Number()), ShxFont::ShapeTitle(Shape), ShapePicturePixels);
}

void TfrmGlyphTable::btnExportTextClick() {
  if (edSample->text().isEmpty()) return;
  // Exports the layout on show, so characters the font lacks and any cut made by the work limit
  // are the same as in the pane.
  Export(FSample, "sample", edSample->text().toStdString(), TextPicturePixels);
}

// The loaded font saved as a copy in any format the list of formats writes,
// told by the name's extension (an SHX font when it names none).
void TfrmGlyphTable::btnExportFontClick() {
  const ShxFont::TShxFont& Font = FDocument.Font();
  if (Font.Count() == 0) return;
  Platform::TSaveDialog Dialog;
  Dialog.Filter = FontFormatFilter(true);
  Dialog.DefaultExt = "shx";
  const std::string& FileName = Font.FontFileName();
  // The "-copy" keeps the proposed name apart from that of the loaded font, so accepting it does
  // not aim at the original file.
  Dialog.FileName = Platform::ChangeFileExt(Platform::ExtractFileName(FileName), "") + "-copy.shx";
  Dialog.InitialDir = Platform::ExtractFilePath(FileName);
  Dialog.Options = Platform::TSaveDialog::ofOverwritePrompt | Platform::TSaveDialog::ofHideReadOnly |
                   Platform::TSaveDialog::ofPathMustExist | Platform::TSaveDialog::ofNoReadOnlyReturn |
                   Platform::TSaveDialog::ofEnableSizing;
  if (!Dialog.Execute(this)) return;
  ShxFont::WriteFontFile(Font, Dialog.FileName, FontFormatToSave(Dialog.FileName));
}

void TfrmGlyphTable::LoadGeometry() {
  const Platform::TIniFile Ini(FSettingsFileName);
  // The smallest int lies outside the range IsWindowMeasure accepts, so a single missing key is
  // enough to reject all four values.
  constexpr std::int32_t Missing = std::numeric_limits<std::int32_t>::min();
  std::array<std::int32_t, GeometryKeys.size()> Values{};
  for (std::size_t Index = 0; Index < Values.size(); ++Index)
    Values[Index] = Ini.ReadInteger(SettingsSection, GeometryKeys[Index], Missing);
  // A missing value, or one no window has (a file edited by hand), leaves the default place.
  if (std::all_of(Values.begin(), Values.end(), IsWindowMeasure)) {
    const QRect Saved(Values[0], Values[1], Values[2], Values[3]);
    bool OnScreen = false;
    // One screen that shows any part of the window is enough. A place saved on a monitor since
    // unplugged meets none, and the default is used.
    for (const QScreen* Screen : QGuiApplication::screens()) OnScreen = OnScreen || Screen->availableGeometry().intersects(Saved);
    if (Saved.width() >= MinWidth && Saved.height() >= MinHeight && OnScreen) {
      setGeometry(Saved);
      return;
    }
  }
  resize(DefaultWidth, DefaultHeight);
  CenterOnScreen(*this);
}

// Writes the four values in the order of GeometryKeys, which LoadGeometry relies on when it builds
// its rectangle.
void TfrmGlyphTable::SaveGeometry() const {
  // The settings folder may not exist yet when the table closes before the main window first saves.
  std::error_code Ignored;
  // The error_code overload reports a failure there instead of throwing, and the result is not
  // looked at.
  std::filesystem::create_directories(std::filesystem::path(FSettingsFileName).parent_path(), Ignored);
  Platform::TIniFile Ini(FSettingsFileName);
  // For a maximized window this is the place it returns to when restored, so the full-screen size
  // is not saved as the normal one.
  const QRect Place = normalGeometry();
  const std::array<int, GeometryKeys.size()> Values = {Place.x(), Place.y(), Place.width(), Place.height()};
  for (std::size_t Index = 0; Index < Values.size(); ++Index) Ini.WriteInteger(SettingsSection, GeometryKeys[Index], Values[Index]);
}

// Closing is what saves the place; the destructor does not. The base class handles the event
// afterwards.
void TfrmGlyphTable::closeEvent(QCloseEvent* AEvent) {
  Platform::Application().HandleEvent([&] { SaveGeometry(); });
  QWidget::closeEvent(AEvent);
}

}  // namespace UfrmMain
