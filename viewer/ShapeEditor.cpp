/*
 * Edits one shape record as text, with a drawing that follows the typing. A change of the text
 * reaches ReadRecord, which parses and colours it, lists the diagnostics and, if a record results,
 * hands it to the document and redraws through UpdateSteps and UpdatePicture. FGood keeps the last
 * record that read and FItemEnds its item boundaries, while FTokens follows the current text; a
 * text that fails to read leaves the old drawing up, marked stale. FOpening is set while the code
 * itself alters the text box, so that this is not taken for typing.
 */
#include "viewer/ShapeEditor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/runtime/PathUtils.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/PaintBox.h"
#include "platform/toolkit/SaveDialog.h"
#include "shape_font/ShxFont.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/shx/ShxFormat.h"
#include "viewer/FontDocument.h"
#include "viewer/FontFormatFilter.h"
#include "viewer/RecordEdit.h"
#include "viewer/QtUtf8.h"

namespace UfrmMain {

namespace {

constexpr const char* Caption = "Shape Editor";
// The record size the classic compilers take: the count shows it as the limit.
constexpr std::size_t RecordLimit = ShxFont::MaxShapeRecordBytes;
constexpr int DefaultWidth = 900;
constexpr int DefaultHeight = 560;


// Inserts from the right so that the places still to come keep their index: 1234567 becomes
// 1234,567 at place 4, then 1,234,567 at place 1.
QString Grouped(std::size_t AValue) {
  QString Digits = QString::number(AValue);
  for (qsizetype At = Digits.size() - 3; At > 0; At -= 3) Digits.insert(At, u',');
  return Digits;
}

// The record text as the text box shows it: lines separated by LF, no final break.
QString RecordLines(const std::string& AText) {
  QString Lines = ToQString(AText);
  Lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  while (Lines.endsWith(u'\n')) Lines.chop(1);
  return Lines;
}

std::string FileTitle(const ShxFont::TShxFont& AFont) { return Platform::ExtractFileName(AFont.FontFileName()); }

// Each diagnostic's list item carries its line and column, both from 1, under these roles, so a
// click can find the place without parsing the shown text.
constexpr int LineRole = Qt::UserRole;
constexpr int ColumnRole = Qt::UserRole + 1;

}  // namespace

QString RecordBytesText(std::size_t ABytes) {
  return QStringLiteral("%1 / %2 bytes").arg(Grouped(ABytes), Grouped(RecordLimit));
}

// Builds the widgets, then the layout, then the connections, and calls ShowFont last, because
// opening a record touches the text box, the slider, the labels and the diagnostics list.
TfrmShapeEditor::TfrmShapeEditor(TFontDocument& ADocument, QWidget* AParent)
    : QWidget(AParent, Qt::Window),
      FDocument(ADocument),
      FSubscription(ADocument.Subscribe([this](const TFontChange& AChange) { FontChanged(AChange); })),
      FBand(ADocument.Band()) {
  setObjectName(QStringLiteral("frmShapeEditor"));
  resize(DefaultWidth, DefaultHeight);

  memRecord = new TRecordEdit(this);
  memRecord->setObjectName(QStringLiteral("memRecord"));
  pbDrawing = new Platform::TPaintBox(this);
  pbDrawing->setObjectName(QStringLiteral("pbDrawing"));
  pbDrawing->setMinimumSize(200, 200);
  lblBytes = new QLabel(this);
  lblBytes->setObjectName(QStringLiteral("lblBytes"));
  lstDiagnostics = new QListWidget(this);
  lstDiagnostics->setObjectName(QStringLiteral("lstDiagnostics"));
  sldStep = new QSlider(Qt::Horizontal, this);
  sldStep->setObjectName(QStringLiteral("sldStep"));
  sldStep->setFocusPolicy(Qt::NoFocus);
  sldStep->setRange(0, 0);  // at its end: the whole shape
  lblStep = new QLabel(this);
  lblStep->setObjectName(QStringLiteral("lblStep"));
  btnNewShape = new QPushButton(QStringLiteral("New Shape"), this);
  btnNewShape->setObjectName(QStringLiteral("btnNewShape"));
  btnDeleteShape = new QPushButton(QStringLiteral("Delete Shape"), this);
  btnDeleteShape->setObjectName(QStringLiteral("btnDeleteShape"));
  btnSave = new QPushButton(QStringLiteral("Save"), this);
  btnSave->setObjectName(QStringLiteral("btnSave"));
  btnSaveAs = new QPushButton(QStringLiteral("Save As..."), this);
  btnSaveAs->setObjectName(QStringLiteral("btnSaveAs"));
  // The buttons, like the slider, take no focus, so a click on them leaves the keyboard in the
  // record text.
  for (QPushButton* Button : {btnNewShape, btnDeleteShape, btnSave, btnSaveAs}) Button->setFocusPolicy(Qt::NoFocus);

  auto* Right = new QWidget(this);
  auto* RightLayout = new QVBoxLayout(Right);
  RightLayout->setContentsMargins(0, 0, 0, 0);
  RightLayout->addWidget(pbDrawing, 1);
  auto* StepRow = new QHBoxLayout;
  StepRow->addWidget(sldStep, 1);
  StepRow->addWidget(lblStep);
  RightLayout->addLayout(StepRow);
  auto* Splitter = new QSplitter(Qt::Horizontal, this);
  Splitter->setChildrenCollapsible(false);
  Splitter->addWidget(memRecord);
  Splitter->addWidget(Right);
  Splitter->setSizes({DefaultWidth / 2, DefaultWidth / 2});
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(lblBytes, 1);
  Buttons->addWidget(btnNewShape);
  Buttons->addWidget(btnDeleteShape);
  Buttons->addWidget(btnSave);
  Buttons->addWidget(btnSaveAs);
  auto* Layout = new QVBoxLayout(this);
  Layout->addWidget(Splitter, 1);
  Layout->addLayout(Buttons);
  lstDiagnostics->setMaximumHeight(120);
  Layout->addWidget(lstDiagnostics);

  Platform::ConnectHandler(memRecord, &QPlainTextEdit::textChanged, this, &TfrmShapeEditor::memRecordChange);
  Platform::ConnectHandler(memRecord, &QPlainTextEdit::cursorPositionChanged, this, &TfrmShapeEditor::memRecordCursorChange);
  connect(lstDiagnostics, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* AItem) { Platform::Application().HandleEvent([&] { lstDiagnosticsClick(AItem); }); });
  connect(lstDiagnostics, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* AItem) { Platform::Application().HandleEvent([&] { lstDiagnosticsClick(AItem); }); });
  Platform::ConnectHandler(sldStep, &QSlider::valueChanged, this, &TfrmShapeEditor::sldStepChange);
  Platform::ConnectHandler(btnNewShape, &QPushButton::clicked, this, &TfrmShapeEditor::btnNewShapeClick);
  Platform::ConnectHandler(btnDeleteShape, &QPushButton::clicked, this, &TfrmShapeEditor::btnDeleteShapeClick);
  // The save handlers return a bool for MayLeaveFont and for each other; the lambdas drop it and
  // run the call inside HandleEvent.
  connect(btnSave, &QPushButton::clicked, this, [this] { Platform::Application().HandleEvent([&] { btnSaveClick(); }); });
  connect(btnSaveAs, &QPushButton::clicked, this, [this] { Platform::Application().HandleEvent([&] { btnSaveAsClick(); }); });
  const auto Shortcut = [this](QKeySequence AKeys, void (TfrmShapeEditor::*AMethod)()) {
    Platform::ConnectHandler(new QShortcut(AKeys, this), &QShortcut::activated, this, AMethod);
  };
  Shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmShapeEditor::btnNewShapeClick);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
          [this] { Platform::Application().HandleEvent([&] { btnSaveClick(); }); });
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, this,
          [this] { sldStep->setValue(sldStep->value() - 1); });
  connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, this,
          [this] { sldStep->setValue(sldStep->value() + 1); });
  // Undo and redo from anywhere in the window (the text box takes them itself when it has the focus).
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, memRecord, &QPlainTextEdit::undo);
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this), &QShortcut::activated, memRecord,
          &QPlainTextEdit::redo);
  pbDrawing->OnPaint = [this](QPainter& APainter) { pbDrawingPaint(APainter); };

  ShowFont();
}

// The subscribed callback captures this window, so it must be withdrawn before the window is gone.
TfrmShapeEditor::~TfrmShapeEditor() { FDocument.Unsubscribe(FSubscription); }

bool TfrmShapeEditor::IsModified() const { return FDocument.IsModified(); }

// Gives no number while the text fails to read, even though FGood still holds the previous record;
// deleting relies on this so as not to act on a shape the text no longer describes.
std::optional<std::uint16_t> TfrmShapeEditor::ShapeNumber() const {
  if (FPicture.Stale || !FGood) return std::nullopt;
  return FGood->Number;
}

// A loaded font replaces the record being edited. Other changes, such as those this window makes
// itself, must leave the text alone, or typing would be interrupted; they refresh just the band
// and the title.
void TfrmShapeEditor::FontChanged(const TFontChange& AChange) {
  FBand = AChange.Band;
  if (AChange.Kind == TFontChange::TKind::Loaded) return ShowFont();
  UpdateTitle();
}

void TfrmShapeEditor::ShowFont() {
  FBand = FDocument.Band();
  EditShape(0);
}

// An index outside the font falls back to the first shape, and a font without shapes opens an
// empty text. FGood is cleared first, so that a record that fails to read is not shown with the
// drawing of the shape before it.
void TfrmShapeEditor::EditShape(int AIndex) {
  FDocument.ReleaseNumber();
  FGood.reset();
  const ShxFont::TShxFont& Font = FDocument.Font();
  if (Font.Count() == 0) return OpenText({});
  if (AIndex < 0 || AIndex >= Font.Count()) AIndex = 0;
  OpenText(RecordLines(ShxFont::ShapeText(Font[AIndex], Font.MaxStrLen())));
}

// Puts a text in the box without changing the font: FOpening silences the change signal that
// setPlainText sends, and the record is then read once with applying switched off.
void TfrmShapeEditor::OpenText(const QString& AText) {
  FOpening = true;
  {
    // A record opens drawn whole.
    const QSignalBlocker Blocker(sldStep);
    // A range of 0 to 0 leaves the slider at its maximum, which UpdateSteps takes as the wish to
    // stay at the end.
    sldStep->setRange(0, 0);
  }
  memRecord->setPlainText(AText);  // a new text starts a new undo history
  FOpening = false;
  ReadRecord(false);
  UpdateTitle();
}

void TfrmShapeEditor::memRecordChange() {
  if (FOpening) return;
  ReadRecord(true);
}

// Reads the text in the box. Tokens and diagnostics are replaced whether or not a record results;
// FGood, the byte count and the steps change only on success. AApply tells typing, which goes into
// the font, from opening, which does not.
void TfrmShapeEditor::ReadRecord(bool AApply) {
  const QByteArray Text = memRecord->toPlainText().toUtf8();
  const std::string_view View(Text.constData(), static_cast<std::size_t>(Text.size()));
  ShxFont::TShapeRecordRead Read = ShxFont::ReadShapeRecord(FDocument.Drawer().Lookup(), View);
  FTokens = std::move(Read.Tokens);
  {
    // Colouring changes the document's formats, which reports a change of its text.
    const bool WasOpening = std::exchange(FOpening, true);
    memRecord->Highlighter().SetTokens(FTokens);
    FOpening = WasOpening;
  }
  ShowDiagnostics(Read.Diagnostics);
  if (!Read.Record) {
    // With an earlier good record its picture stays and is flagged stale; without one the picture
    // is emptied. FGood and FItemEnds are both left untouched, so they still fit each other when
    // the slider moves.
    FPicture.Stale = FGood.has_value();
    if (!FGood) FPicture = TEditorPicture{};
    FMarkedItem = -1;
    pbDrawing->update();
    return;
  }
  // An opened record leaves the font as it is until it is changed.
  FGood = std::move(Read.Record);
  if (AApply) FDocument.TakeRecord(*FGood);
  FPicture.Stale = false;
  lblBytes->setText(RecordBytesText(FGood->RecordSize()));
  // Past the limit the classic compilers take, the count says so in red.
  lblBytes->setStyleSheet(FGood->RecordSize() > RecordLimit ? QStringLiteral("color: #b01010") : QString());
  // The item boundaries must be renewed before the picture, since DrawItems cuts the new
  // definition at the offsets in FItemEnds.
  UpdateSteps();
  UpdatePicture();
}

// Fills the list and underlines the places in the text. Diagnostics count lines and byte columns
// from 1, while text blocks count from 0 and positions in them are characters, hence the
// subtractions and CharacterOfByte.
void TfrmShapeEditor::ShowDiagnostics(const ShxFont::TDiagnostics& ADiagnostics) {
  lstDiagnostics->clear();
  QList<QTextEdit::ExtraSelection> Marks;
  for (const ShxFont::TDiagnostic& Diagnostic : ADiagnostics.Messages()) {
    const bool IsError = Diagnostic.Severity == ShxFont::TSeverity::Error;
    auto* Item = new QListWidgetItem(
        QStringLiteral("%1:%2: %3").arg(Diagnostic.Line).arg(Diagnostic.Column).arg(ToQString(Diagnostic.Message)),
        lstDiagnostics);
    Item->setData(LineRole, Diagnostic.Line);
    Item->setData(ColumnRole, Diagnostic.Column);
    Item->setForeground(IsError ? QColor(170, 20, 20) : QColor(150, 100, 0));
    const QTextBlock Block = memRecord->document()->findBlockByNumber(Diagnostic.Line - 1);
    // A diagnostic whose line is not in the text stays in the list but gets no underline.
    if (!Block.isValid()) continue;
    const QString Line = Block.text();
    const int From = CharacterOfByte(Line, static_cast<std::size_t>(std::max(0, Diagnostic.Column - 1)));
    // The underline runs up to the next comma or semicolon. In "5,300,0" column 3 gives From 2 and
    // To 5, which marks "300".
    int To = From;
    while (To < Line.size() && Line[To] != u',' && Line[To] != u';') ++To;
    QTextEdit::ExtraSelection Mark;
    Mark.cursor = QTextCursor(Block);
    Mark.cursor.setPosition(Block.position() + From);
    // If the place is itself a separator, To equals From and one character is marked instead of
    // none; the line's length caps this so the selection stays in its block.
    Mark.cursor.setPosition(Block.position() + std::max(To, std::min<int>(From + 1, static_cast<int>(Line.size()))),
                            QTextCursor::KeepAnchor);
    Mark.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    Mark.format.setUnderlineColor(IsError ? Qt::red : QColor(200, 140, 0));
    Marks << Mark;
  }
  memRecord->setExtraSelections(Marks);
}

// Moves the text cursor to the diagnostic's place. The text may have fewer lines than the number
// asks for, so an invalid block ends the click without effect.
void TfrmShapeEditor::lstDiagnosticsClick(QListWidgetItem* AItem) {
  if (AItem == nullptr) return;
  const QTextBlock Block = memRecord->document()->findBlockByNumber(AItem->data(LineRole).toInt() - 1);
  if (!Block.isValid()) return;
  const int Column = std::max(0, AItem->data(ColumnRole).toInt() - 1);
  QTextCursor Cursor(Block);
  Cursor.setPosition(Block.position() + CharacterOfByte(Block.text(), static_cast<std::size_t>(Column)));
  memRecord->setTextCursor(Cursor);
  memRecord->setFocus();
}

// Walks the definition and notes the byte offset just past each item: items of 1, 3 and 1 bytes
// give 1, 4, 5 and a slider range of 0 to 3. The cursor is told whether the font is a UniFont
// because operand sizes depend on it. FGood must be set.
void TfrmShapeEditor::UpdateSteps() {
  FItemEnds.clear();
  ShxFont::TShapeCursor Cursor(FGood->Definition, FDocument.Font().IsUniFont());
  // One item at least a byte: bounded by the definition.
  while (!Cursor.AtEnd()) {
    Cursor.Next();
    FItemEnds.push_back(Cursor.Position());
  }
  // Taken before the range changes, as the new maximum would hide it. A slider at 5 of 5 moves to
  // 6 when an item is added; one at 3 of 5 stays at 3.
  const bool AtEnd = sldStep->value() == sldStep->maximum();
  // With its signals blocked the slider does not start a redraw halfway through; the caller draws
  // afterwards, and the step label has to be set here by hand.
  const QSignalBlocker Blocker(sldStep);
  sldStep->setRange(0, static_cast<int>(FItemEnds.size()));
  if (AtEnd) sldStep->setValue(sldStep->maximum());
  lblStep->setText(QStringLiteral("%1 / %2").arg(sldStep->value()).arg(sldStep->maximum()));
}

// Draws the first ACount items by cutting the definition at an item's end, so operands are not
// split from their code, and closing it with the end code in a temporary shape. With ends 1, 4, 5
// a count of 2 takes 4 bytes; a count of 0 leaves the end code alone, and a count past the last
// item takes them all. FGood must be set.
ShxFont::TGlyphDrawing TfrmShapeEditor::DrawItems(std::size_t ACount) const {
  std::vector<std::uint8_t> Bytes;
  if (ACount > 0 && !FItemEnds.empty())
    Bytes.assign(FGood->Definition.begin(),
                 FGood->Definition.begin() + static_cast<std::ptrdiff_t>(FItemEnds[std::min(ACount, FItemEnds.size()) - 1]));
  Bytes.push_back(ShxFont::EndOfShapeCode);
  // The cap stops a long record from wrapping in the 16-bit size, where 65540 would turn into 4.
  ShxFont::TShxShape Shape(&FDocument.Font(), FGood->Number,
                          static_cast<std::uint16_t>(std::min<std::size_t>(Bytes.size() + 1, UINT16_MAX)));
  Shape.AssignGlyph(Bytes);
  return FDocument.Drawer().Draw(Shape);
}

// Prepares the drawings that painting uses: the whole shape, the part up to the slider when it is
// short of the end, and the item at the text cursor. Without a good record there is nothing to
// prepare.
void TfrmShapeEditor::UpdatePicture() {
  if (!FGood) return;
  FPicture.Whole = DrawItems(FItemEnds.size());
  FPicture.Steps.reset();
  FPicture.PenDown = true;
  const auto Step = static_cast<std::size_t>(sldStep->value());
  if (Step < FItemEnds.size()) {
    FPicture.Steps = DrawItems(Step);
    std::size_t Start = 0;
    // Finds the pen's state after the first Step items, starting with the pen down. Start moves
    // from one item's first byte to the next, so an operand that happens to equal a pen code is
    // not mistaken for one.
    for (std::size_t Item = 0; Item < Step; Start = FItemEnds[Item++]) {
      const std::uint8_t Code = FGood->Definition[Start];
      if (Code == ShxFont::PenDownCode) FPicture.PenDown = true;
      if (Code == ShxFont::PenUpCode) FPicture.PenDown = false;
    }
  }
  // Forced, because the definition may have changed while the cursor is still in the item with the
  // same index.
  UpdateItemMarks(true);
  pbDrawing->update();
}

// Marks the item at the text cursor by two drawings, one that stops before it and one that
// includes it. If the item is the one already marked, nothing is redrawn unless AForce is set.
void TfrmShapeEditor::UpdateItemMarks(bool AForce) {
  const QTextCursor Cursor = memRecord->textCursor();
  const QString Line = Cursor.block().text().left(Cursor.positionInBlock());
  // The token lookup wants line and byte column from 1, so the text left of the cursor is measured
  // in UTF-8: after four ASCII characters the column is 5.
  int Item = ShxFont::ShpItemAt(FTokens, Cursor.blockNumber() + 1, static_cast<int>(Line.toUtf8().size()) + 1);
  // FTokens and FItemEnds are built separately, so an index without a matching end counts as no
  // item.
  if (Item < 0 || static_cast<std::size_t>(Item) >= FItemEnds.size()) Item = -1;
  if (Item == FMarkedItem && !AForce) return;
  FMarkedItem = Item;
  FPicture.BeforeItem.reset();
  FPicture.WithItem.reset();
  if (Item >= 0) {
    FPicture.BeforeItem = DrawItems(static_cast<std::size_t>(Item));
    FPicture.WithItem = DrawItems(static_cast<std::size_t>(Item) + 1);
  }
  pbDrawing->update();
}

// While the text fails to read, FTokens describes the new text but FItemEnds the last good record,
// so their indexes need not agree and the marks are left alone.
void TfrmShapeEditor::memRecordCursorChange() {
  // A move of the cursor (also the one a keystroke makes after its change
  // was read and drawn) marks another item at most.
  if (!FPicture.Stale && FGood) UpdateItemMarks(false);
}

void TfrmShapeEditor::sldStepChange() {
  lblStep->setText(QStringLiteral("%1 / %2").arg(sldStep->value()).arg(sldStep->maximum()));
  UpdatePicture();
}

void TfrmShapeEditor::pbDrawingPaint(QPainter& APainter) {
  // A drawing never raises an error box: whatever goes wrong leaves it blank.
  try {
    if (FGood)
      PaintShapeEditorView(APainter, pbDrawing->rect(), FPicture, FBand);
    else
      APainter.fillRect(pbDrawing->rect(), Qt::white);
  } catch (...) {
  }
}

void TfrmShapeEditor::btnNewShapeClick() {
  // An empty file name stands for no open font; saving checks the same.
  if (FDocument.Font().FontFileName().empty()) return;
  // The next number the font lacks after the record's own, else the first it lacks.
  const std::optional<std::uint16_t> Number = FDocument.NextFreeNumber(FGood ? FGood->Number : 0);
  if (!Number) return;
  FDocument.ReleaseNumber();
  // Cleared only after the number is found, since the search starts from the old record's number.
  FGood.reset();
  // A new record reads at once, so the font has the shape from the start.
  FOpening = true;
  // The text is a header with the number, a size of one byte and an empty name, then the single
  // value 0; for number 65 it is "*65,1," above "0". FOpening keeps the change signal from reading
  // it a first time before the applying read below.
  memRecord->setPlainText(QStringLiteral("*%1,1,\n0").arg(*Number));
  FOpening = false;
  ReadRecord(true);
  UpdateTitle();
}

// Deletes the shape after a question that defaults to No. A text that does not read yields no
// number, and a number the font lacks has nothing to delete; both end here.
void TfrmShapeEditor::btnDeleteShapeClick() {
  const std::optional<std::uint16_t> Number = ShapeNumber();
  if (!Number || FDocument.IndexOf(*Number) < 0) return;
  if (QMessageBox::question(this, QString::fromLatin1(Caption), QStringLiteral("Delete shape %1?").arg(*Number),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return;
  const int Index = FDocument.DeleteShape(*Number);
  // Opens the shape that moved into the freed place, or the new last one: index 9 with 9 shapes
  // left gives 8. When none is left the result is -1, and EditShape opens an empty text.
  EditShape(std::min(Index, FDocument.Font().Count() - 1));
}

// Runs a save action and turns an exception into a message and false, so that callers can tell
// whether they may go on.
template <typename TSave>
bool TfrmShapeEditor::Saved(TSave ASave) {
  // The document's writers name the file and the reason in their messages;
  // the error display shows them, and the changes stay in the window.
  try {
    ASave();
  } catch (const std::exception& Error) {
    Platform::Application().ShowException(Error);
    return false;
  }
  return true;
}

// The result is true only if the font was written; no open font, a cancelled dialog and a failed
// write all give false.
bool TfrmShapeEditor::btnSaveClick() {
  if (FDocument.Font().FontFileName().empty()) return false;
  // A font made of another format's file is saved as a file the user names.
  if (!FDocument.HasShxFile()) return btnSaveAsClick();
  return Saved([this] { FDocument.Save(); });
}

bool TfrmShapeEditor::btnSaveAsClick() {
  const ShxFont::TShxFont& Font = FDocument.Font();
  if (Font.FontFileName().empty()) return false;
  Platform::TSaveDialog Dialog;
  Dialog.Filter = FontFormatFilter(true);
  Dialog.DefaultExt = "shx";
  // A font that came from another format gets its own name with the extension changed, so "a.shp"
  // is suggested as "a.shx".
  Dialog.FileName = FDocument.HasShxFile() ? FileTitle(Font) : Platform::ChangeFileExt(FileTitle(Font), ".shx");
  Dialog.InitialDir = Platform::ExtractFilePath(Font.FontFileName());
  Dialog.Options = Platform::TSaveDialog::ofOverwritePrompt | Platform::TSaveDialog::ofHideReadOnly |
                   Platform::TSaveDialog::ofPathMustExist | Platform::TSaveDialog::ofNoReadOnlyReturn |
                   Platform::TSaveDialog::ofEnableSizing;
  if (!Dialog.Execute(this)) return false;
  const std::string& Name = Dialog.FileName;
  // The name's extension picks the format; a name of none the list knows is an SHX font.
  return Saved([&] { FDocument.SaveAs(Name, FontFormatToSave(Name)); });
}

// Asks what to do with unsaved changes; true lets the caller go on. Cancel, or a save that was
// cancelled or failed, gives false and keeps the font. ARevert selects how changes are dropped: by
// reverting the font and opening its first shape, or by discarding them without touching the text
// box.
bool TfrmShapeEditor::MayLeaveFont(bool ARevert) {
  if (!FDocument.IsModified()) return true;
  QMessageBox Box(QMessageBox::Question, QString::fromLatin1(Caption),
                  QStringLiteral("Save changes to %1?").arg(ToQString(FileTitle(FDocument.Font()))),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  Box.setDefaultButton(QMessageBox::Save);
  switch (Box.exec()) {
    case QMessageBox::Save: return btnSaveClick();
    case QMessageBox::Discard:
      if (ARevert) {
        // Saved is used here for its error display; its result does not decide whether the font
        // may be left.
        Saved([this] { FDocument.Revert(); });
        // The box still holds the dropped text, so a record is opened afresh from the reverted
        // font.
        EditShape(0);
      } else {
        FDocument.DiscardChanges();
      }
      return true;
    default: return false;
  }
}

// Passes true so that a closed window's font is back without the discarded changes; ignoring the
// event keeps the window open.
void TfrmShapeEditor::closeEvent(QCloseEvent* AEvent) {
  if (!MayLeaveFont(true)) {
    AEvent->ignore();
    return;
  }
  QWidget::closeEvent(AEvent);
}

void TfrmShapeEditor::UpdateTitle() {
  // Qt shows its modified mark at "[*]", so the title must contain it for setWindowModified to
  // have a visible effect.
  setWindowTitle(QString::fromLatin1(Caption) + QStringLiteral(" - ") + ToQString(FileTitle(FDocument.Font())) +
                 QStringLiteral("[*]"));
  setWindowModified(FDocument.IsModified());
}

}  // namespace UfrmMain
