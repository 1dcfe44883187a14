// The shape editor driven through its controls on the offscreen platform,
// with the main window that opens it and the font both share.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <filesystem>

#include "platform/runtime/PathUtils.h"

#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/viewer/MainWindowFixture.h"
#include "viewer/GlyphGrid.h"
#include "viewer/ShapeEditor.h"

using namespace TestSupport;
using UfrmMain::TfrmShapeEditor;

namespace {

const std::vector<std::uint8_t> Box = {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0};

// Reads a question's text and answers it with AButton.
TModalAnswers::TAnswer Answer(QString& AText, QMessageBox::StandardButton AButton) {
  return [&AText, AButton](QWidget& AModal) {
    auto& Question = dynamic_cast<QMessageBox&>(AModal);
    AText = Question.text();
    Question.button(AButton)->click();
  };
}

class ShapeEditor : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Fonts.Write("letters.shx", SampleFont({{65, "CAPITAL A"}, {66, "CAPITAL B"}}));
    Fonts.Write("other.shx", SampleFont({{65, "OTHER A"}}));
  }
  void TearDown() override {
    // A test that leaves changes answers the question closing asks.
    QString Ignored;
    if (Editor() != nullptr && Editor()->IsModified()) Answers.Then(Answer(Ignored, QMessageBox::Discard));
    TMainWindowTest::TearDown();
  }

  // Opens the main window on letters.shx with shape 65 chosen, and the editor on it.
  void OpenEditorOn65() {
    OpenOn("letters.shx");
    ClickRow(ShapeNum(), 65 - 32);
    QTest::mouseClick(Control<QPushButton>("btnEditShape"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
  }

  TfrmShapeEditor* Editor() const {
    return Form ? dynamic_cast<TfrmShapeEditor*>(Form->findChild<QWidget*>("frmShapeEditor")) : nullptr;
  }
  template <typename TControl>
  TControl* EditorControl(const char* AName) const {
    TControl* Found = Editor() != nullptr ? Editor()->findChild<TControl*>(AName) : nullptr;
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  QPlainTextEdit* RecordBox() const { return EditorControl<QPlainTextEdit>("memRecord"); }
  QListWidget* DiagnosticList() const { return EditorControl<QListWidget>("lstDiagnostics"); }
  QStringList DiagnosticTexts() const {
    QStringList Result;
    for (int Row = 0; Row < DiagnosticList()->count(); ++Row) Result << DiagnosticList()->item(Row)->text();
    return Result;
  }
  // Replaces the record's text in one edit, as a paste does.
  void Type(const QString& AText) const {
    RecordBox()->selectAll();
    RecordBox()->insertPlainText(AText);
    QApplication::processEvents();
  }
  void EditorKey(Qt::Key AKey, Qt::KeyboardModifiers AModifiers) const {
    QApplication::setActiveWindow(Editor());
    QTest::keyClick(RecordBox(), AKey, AModifiers);
    QApplication::processEvents();
  }

  int IndexOf(std::uint16_t ANumber) const {
    for (int Index = 0; Index < Font.Count(); ++Index)
      if (Font[Index].Number() == ANumber) return Index;
    return -1;
  }
  std::vector<std::uint8_t> Glyph(std::uint16_t ANumber) const {
    const int Index = IndexOf(ANumber);
    if (Index < 0) return {};
    return {Font[Index].Glyph().begin(), Font[Index].Glyph().end()};
  }
  QImage Drawing() const { return EditorControl<QWidget>("pbDrawing")->grab().toImage(); }
};

TEST_F(ShapeEditor, OpensOnTheChosenShapeOrTheFirst) {
  OpenEditorOn65();
  EXPECT_TRUE(Editor()->isWindow());
  EXPECT_TRUE(Editor()->isVisible());
  EXPECT_EQ(Editor()->windowTitle(), "Shape Editor - letters.shx[*]");
  EXPECT_FALSE(Editor()->isWindowModified());
  EXPECT_TRUE(RecordBox()->toPlainText().startsWith("*65,7,CAPITAL A\n")) << RecordBox()->toPlainText().toStdString();
  EXPECT_EQ(EditorControl<QLabel>("lblBytes")->text(), "17 / 2,000 bytes");
  EXPECT_TRUE(DiagnosticTexts().isEmpty());
  // Opening it does not change the font.
  EXPECT_EQ(Glyph(65), Box);
  EXPECT_FALSE(Editor()->IsModified());

  // Ctrl+E with no row chosen opens the first shape.
  ShapeNum()->setCurrentIndex(-1);
  QApplication::setActiveWindow(Form.get());
  QTest::keyClick(Form.get(), Qt::Key_E, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(RecordBox()->toPlainText().startsWith("*32,7\n")) << RecordBox()->toPlainText().toStdString();
}

TEST_F(ShapeEditor, ATypedRecordRedrawsAndUpdatesTheMainWindow) {
  OpenEditorOn65();
  const QImage Before = Drawing();
  Type("*65,5,WIDE A\n1,0A0,2,014,0");
  EXPECT_TRUE(DiagnosticTexts().isEmpty()) << DiagnosticTexts().join('\n').toStdString();
  EXPECT_EQ(Glyph(65), (std::vector<std::uint8_t>{1, 0xA0, 2, 0x14, 0}));
  EXPECT_EQ(Font[IndexOf(65)].Name(), "WIDE A");
  EXPECT_NE(Drawing(), Before);
  EXPECT_FALSE(Editor()->IsStale());
  EXPECT_TRUE(Editor()->isWindowModified());
  EXPECT_EQ(EditorControl<QLabel>("lblBytes")->text(), "12 / 2,000 bytes");
  // The main window's list and the chosen shape's text follow.
  EXPECT_TRUE(Rows(ShapeNum()).value(65 - 32).endsWith("] WIDE A")) << Rows(ShapeNum()).value(33).toStdString();
  EXPECT_EQ(ShapeNum()->currentIndex(), 65 - 32);
  EXPECT_TRUE(GlyphText().contains("0A0")) << GlyphText().toStdString();
}

TEST_F(ShapeEditor, AnErrorIsListedAtItsPlaceAndTheLastGoodDrawingStays) {
  OpenEditorOn65();
  Type("*65,3,\n1,0X4,0");
  const QImage Greyed = Drawing();
  ASSERT_FALSE(DiagnosticTexts().isEmpty());
  EXPECT_TRUE(DiagnosticTexts()[0].startsWith("2:3: ")) << DiagnosticTexts()[0].toStdString();
  EXPECT_TRUE(Editor()->IsStale());
  EXPECT_EQ(Glyph(65), Box);  // the font keeps the last record that read
  EXPECT_FALSE(RecordBox()->extraSelections().isEmpty());  // the place is underlined
  // A click on the error moves the cursor there.
  DiagnosticList()->itemClicked(DiagnosticList()->item(0));
  EXPECT_EQ(RecordBox()->textCursor().blockNumber(), 1);
  EXPECT_EQ(RecordBox()->textCursor().positionInBlock(), 2);
  // Mended, it reads again and draws in full.
  Type("*65,2,\n1,0");
  EXPECT_FALSE(Editor()->IsStale());
  EXPECT_NE(Drawing(), Greyed);
  // A warning is listed too, and the record still reads.
  Type("*65,3,\n7,200,0");
  EXPECT_EQ(DiagnosticTexts(), QStringList{"2:3: code 7 names shape 200, which the font lacks"});
  EXPECT_EQ(Glyph(65), (std::vector<std::uint8_t>{7, 200, 0}));
}

TEST_F(ShapeEditor, ANewNumberAddsAShapeAndAnExistingOneReplacesIt) {
  OpenEditorOn65();
  Type("*200,2,NEW\n1,0");
  EXPECT_EQ(Font.Count(), 96);
  EXPECT_EQ(Font[95].Number(), 200);
  EXPECT_EQ(Font[95].Name(), "NEW");
  EXPECT_EQ(Glyph(65), Box);  // the shape the record came from stays
  EXPECT_EQ(ShapeNum()->count(), 96);
  // The record moves on to 66: it replaces 66, and the shape it had added goes.
  Type("*66,2,\n1,0");
  EXPECT_EQ(Font.Count(), 95);
  EXPECT_EQ(IndexOf(200), -1);
  EXPECT_EQ(Glyph(66), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(Glyph(65), Box);
  // A number between others goes in number order.
  Type("*127,2,\n1,0");
  EXPECT_EQ(Glyph(66), Box);  // given back as it was
  EXPECT_EQ(Font[95].Number(), 127);
  // Ctrl+N starts a record with the next free number, in the font at once.
  EditorKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(RecordBox()->toPlainText(), "*128,1,\n0");
  EXPECT_EQ(Font.Count(), 97);
  EXPECT_EQ(Font[96].Number(), 128);
  EXPECT_EQ(Font[95].Number(), 127);  // the earlier record's shape stays
}

TEST_F(ShapeEditor, DeleteShapeAsksThenRemovesIt) {
  OpenEditorOn65();
  QString Question;
  Answers.Then(Answer(Question, QMessageBox::No));
  QTest::mouseClick(EditorControl<QPushButton>("btnDeleteShape"), Qt::LeftButton);
  EXPECT_EQ(Question, "Delete shape 65?");
  EXPECT_EQ(IndexOf(65), 33);
  Answers.Then(Answer(Question, QMessageBox::Yes));
  QTest::mouseClick(EditorControl<QPushButton>("btnDeleteShape"), Qt::LeftButton);
  EXPECT_TRUE(Answers.AllUsed());
  EXPECT_EQ(IndexOf(65), -1);
  EXPECT_EQ(ShapeNum()->count(), 94);
  EXPECT_TRUE(Editor()->IsModified());
  EXPECT_TRUE(RecordBox()->toPlainText().startsWith("*66,")) << RecordBox()->toPlainText().toStdString();
}

TEST_F(ShapeEditor, UndoRestoresTheFont) {
  OpenEditorOn65();
  const QString Original = RecordBox()->toPlainText();
  Type("*65,2,CHANGED\n1,0");
  Type("*70,2,\n1,0");
  EXPECT_EQ(Glyph(70), (std::vector<std::uint8_t>{1, 0}));
  EditorKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Glyph(65), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(Glyph(70), Box);
  EditorKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(RecordBox()->toPlainText(), Original);
  EXPECT_EQ(Glyph(65), Box);
  EXPECT_EQ(Font[IndexOf(65)].Name(), "CAPITAL A");
  EXPECT_TRUE(Rows(ShapeNum()).value(33).endsWith("] CAPITAL A"));
  // And redo takes the change again, also with the focus in the list of errors.
  DiagnosticList()->setFocus();
  QTest::keyClick(DiagnosticList(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_EQ(Glyph(65), (std::vector<std::uint8_t>{1, 0}));
}

TEST_F(ShapeEditor, SaveWritesTheFontInItsKindWithEveryOtherShapeAsItWas) {
  OpenEditorOn65();
  const std::string Path = Fonts.File("letters.shx");
  ShxFont::TShxFont Original;
  LoadFromFile(Original, Path);
  Type("*65,5,WIDE A\n1,0A0,2,014,0");
  EditorKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Editor()->IsModified());
  EXPECT_FALSE(Editor()->isWindowModified());
  const std::string Saved = ReadText(Path);
  EXPECT_EQ(Saved.substr(0, 21), "AutoCAD-86 shapes 1.0");  // a 1.0 file stays 1.0
  ShxFont::TShxFont Read;
  LoadFromFile(Read, Path);
  ASSERT_EQ(Read.Count(), Original.Count());
  for (int Index = 0; Index < Read.Count(); ++Index) {
    const auto Bytes = Read[Index].Glyph();
    if (Read[Index].Number() == 65) {
      EXPECT_EQ(std::vector<std::uint8_t>(Bytes.begin(), Bytes.end()), (std::vector<std::uint8_t>{1, 0xA0, 2, 0x14, 0}));
      EXPECT_EQ(Read[Index].Name(), "WIDE A");
      continue;
    }
    const auto Was = Original[Index].Glyph();
    EXPECT_EQ(Read[Index].Number(), Original[Index].Number());
    EXPECT_EQ(Read[Index].Name(), Original[Index].Name());
    EXPECT_TRUE(std::equal(Bytes.begin(), Bytes.end(), Was.begin(), Was.end())) << Read[Index].Number();
  }
  EXPECT_EQ(Read.Info().FontName, Original.Info().FontName);
  EXPECT_EQ(Read.Above(), Original.Above());
  // Every other shape's record is in the file as it was, byte for byte, and in its order.
  std::size_t From = 0;
  for (std::uint16_t Number = 32; Number <= 126; ++Number) {
    if (Number == 65) continue;
    const std::string Name = Number == 66 ? "CAPITAL B" : "";
    const TBytes Block = RecordBlock({Number, Name, Box});
    const std::size_t At = Saved.find(std::string(Block.begin(), Block.end()), From);
    ASSERT_NE(At, std::string::npos) << Number;
    From = At + Block.size();
  }
}

TEST_F(ShapeEditor, AUniFontIsEditedAndSavedAsAUniFont) {
  Fonts.Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 2, 0}}, {65, "", {0x10, 0}}, {19968, "ONE", Box}}));
  OpenOn("uni.shx");
  QTest::mouseClick(Control<QPushButton>("btnEditShape"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_NE(Editor(), nullptr);
  // Code 7 takes a 16-bit number in a unifont; 65 is in the font.
  Type("*19968,4,ONE\n7,(00041),0");
  EXPECT_TRUE(DiagnosticTexts().isEmpty()) << DiagnosticTexts().join('\n').toStdString();
  EXPECT_EQ(Glyph(19968), (std::vector<std::uint8_t>{7, 0x00, 0x41, 0}));
  EditorKey(Qt::Key_S, Qt::ControlModifier);
  ShxFont::TShxFont Read;
  LoadFromFile(Read, Fonts.File("uni.shx"));
  EXPECT_TRUE(Read.IsUniFont());
  EXPECT_EQ(Read.Count(), 2);
  EXPECT_EQ(Read[Read.GetShapeIndex(19968)].Glyph().size(), 4u);
  EXPECT_EQ(Read[Read.GetShapeIndex(65)].Glyph().size(), 2u);
}

TEST_F(ShapeEditor, TheItemUnderTheCursorIsPickedOutInTheDrawing) {
  OpenEditorOn65();
  Type("*65,4,\n1,0A0,0A4,0");
  QTextCursor Cursor = RecordBox()->textCursor();
  Cursor.setPosition(RecordBox()->document()->findBlockByNumber(1).position() + 3);  // in 0A0
  RecordBox()->setTextCursor(Cursor);
  const QImage OnFirst = Drawing();
  Cursor.setPosition(RecordBox()->document()->findBlockByNumber(1).position() + 7);  // in 0A4
  RecordBox()->setTextCursor(Cursor);
  EXPECT_NE(Drawing(), OnFirst);
}

TEST_F(ShapeEditor, TheMarkedItemFollowsWhatIsTypedInIt) {
  OpenEditorOn65();
  // Typed in the item under the cursor: the item stays, its drawing changes.
  Type("*65,4,\n1,0A0,0A4,0");
  QTextCursor Cursor = RecordBox()->textCursor();
  Cursor.setPosition(RecordBox()->document()->findBlockByNumber(1).position() + 8);  // before the 4 of 0A4
  RecordBox()->setTextCursor(Cursor);
  EditorKey(Qt::Key_Delete, {});
  EditorKey(Qt::Key_8, {});
  EXPECT_EQ(RecordBox()->toPlainText(), "*65,4,\n1,0A0,0A8,0");
  const QImage Typed = Drawing();
  // The same text opened anew, the cursor where the typing left it.
  Type("*65,4,\n1,0A0,0A8,0");
  Cursor.setPosition(RecordBox()->document()->findBlockByNumber(1).position() + 9);
  RecordBox()->setTextCursor(Cursor);
  EXPECT_EQ(Drawing(), Typed);
  // A move within the item changes nothing; one to another item marks that one.
  Cursor.setPosition(RecordBox()->document()->findBlockByNumber(1).position() + 7);
  RecordBox()->setTextCursor(Cursor);
  EXPECT_EQ(Drawing(), Typed);
  Cursor.setPosition(RecordBox()->document()->findBlockByNumber(1).position() + 3);
  RecordBox()->setTextCursor(Cursor);
  EXPECT_NE(Drawing(), Typed);
}

// Under X a line edit takes Ctrl+E for itself (the end of the line) unless
// the window's shortcut is left the key.
TEST_F(ShapeEditor, CtrlEOpensItFromTheTextBoxesOfTheMainWindowAndTheGlyphTable) {
  OpenOn("letters.shx");
  QTest::mouseClick(Control<QPushButton>("btnGlyphTable"), Qt::LeftButton);
  QApplication::processEvents();
  QWidget* Table = Form->findChild<QWidget*>("frmGlyphTable");
  ASSERT_NE(Table, nullptr);
  struct TCase {
    QWidget* Window;
    const char* Box;
  } const Cases[] = {{Form.get(), "edMaxStrLen"}, {Form.get(), "memGlyphDef"}, {Table, "edSearch"}, {Table, "edSample"}};
  for (const TCase& Case : Cases) {
    if (Editor() != nullptr) Editor()->hide();
    auto* Box = Case.Window->findChild<QWidget*>(Case.Box);
    ASSERT_NE(Box, nullptr) << Case.Box;
    QApplication::setActiveWindow(Case.Window);
    Box->setFocus();
    QTest::keyClick(Box, Qt::Key_E, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr) << Case.Box;
    EXPECT_TRUE(Editor()->isVisible()) << Case.Box;
  }
}

TEST_F(ShapeEditor, SaveAsWritesShxOrShpByTheExtension) {
  OpenEditorOn65();
  Type("*65,2,\n1,0");
  const TTempDir Out;
  for (const char* Name : {"copy.shp", "copy.shx"}) {
    Answers.Then([&](QWidget& AModal) {
      auto& Dialog = dynamic_cast<QFileDialog&>(AModal);
      Dialog.selectFile(Q(Out.File(Name)));
      static_cast<QDialog&>(Dialog).accept();
    });
    QTest::mouseClick(EditorControl<QPushButton>("btnSaveAs"), Qt::LeftButton);
    EXPECT_TRUE(Answers.AllUsed());
  }
  EXPECT_EQ(ReadText(Out.File("copy.shp")).substr(0, 13), "*0,4,MYFONT\r\n");
  ShxFont::TShxFont Copy;
  LoadFromFile(Copy, Out.File("copy.shx"));
  EXPECT_EQ(Copy.Count(), 95);
  EXPECT_EQ(Copy[Copy.GetShapeIndex(65)].Glyph().size(), 2u);
  // The font's own file is not saved by a copy elsewhere.
  EXPECT_TRUE(Editor()->IsModified());
}

TEST_F(ShapeEditor, LeavingAChangedFontAsksFirst) {
  OpenEditorOn65();
  Type("*65,2,\n1,0");
  QString Question;
  // Another font: Cancel keeps the font and its changes.
  Answers.Then(Answer(Question, QMessageBox::Cancel));
  PickFont("other.shx");
  EXPECT_EQ(Question, "Save changes to letters.shx?");
  EXPECT_EQ(Platform::ExtractFileName(Font.FontFileName()), "letters.shx");
  EXPECT_EQ(FontNames()->currentText(), "letters.shx");
  EXPECT_EQ(Glyph(65), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_TRUE(Editor()->IsModified());
  // Discard: the other font comes, and the editor shows it.
  Answers.Then(Answer(Question, QMessageBox::Discard));
  PickFont("other.shx");
  EXPECT_TRUE(Answers.AllUsed());
  EXPECT_EQ(Platform::ExtractFileName(Font.FontFileName()), "other.shx");
  EXPECT_EQ(Editor()->windowTitle(), "Shape Editor - other.shx[*]");
  EXPECT_FALSE(Editor()->IsModified());
  ShxFont::TShxFont Untouched;
  EXPECT_NO_THROW(ShxFont::ReadShxFile(Untouched, Fonts.File("letters.shx")));  // the file is untouched
  // Closing the main window: Cancel keeps it open, Save writes the font first.
  Type("*65,2,\n1,0");
  Answers.Then(Answer(Question, QMessageBox::Cancel));
  EXPECT_FALSE(Form->close());
  EXPECT_TRUE(Form->isVisible());
  Answers.Then(Answer(Question, QMessageBox::Save));
  EXPECT_TRUE(Form->close());
  EXPECT_TRUE(Answers.AllUsed());
  ShxFont::TShxFont Saved;
  LoadFromFile(Saved, Fonts.File("other.shx"));
  EXPECT_EQ(Saved[Saved.GetShapeIndex(65)].Glyph().size(), 2u);
}

TEST_F(ShapeEditor, ClosingTheEditorAndDiscardingReadsTheFontAgain) {
  OpenEditorOn65();
  Type("*65,2,\n1,0");
  QString Question;
  Answers.Then(Answer(Question, QMessageBox::Discard));
  EXPECT_TRUE(Editor()->close());
  EXPECT_EQ(Question, "Save changes to letters.shx?");
  EXPECT_EQ(Glyph(65), Box);
  EXPECT_EQ(ShapeNum()->count(), 95);
}

TEST_F(ShapeEditor, AFailedSaveSaysWhyAndKeepsTheChanges) {
  OpenEditorOn65();
  Type("*65,2,\n1,0");
  // The font's file has become a folder: it cannot be written.
  std::filesystem::remove(Fonts.File("letters.shx"));
  std::filesystem::create_directory(Fonts.File("letters.shx"));
  QString Message;
  Answers.Then(AcceptMessage(Message));
  EditorKey(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(Answers.AllUsed());
  EXPECT_TRUE(Message.contains("letters.shx")) << Message.toStdString();
  EXPECT_FALSE(Message.contains("not a Quillmark error box")) << Message.toStdString();
  EXPECT_TRUE(Editor()->IsModified());
  EXPECT_TRUE(Editor()->isWindowModified());
  EXPECT_EQ(Glyph(65), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(RecordBox()->toPlainText(), "*65,2,\n1,0");
  // Leaving then: a save that fails keeps the window open.
  QString Question;
  Answers.Then(Answer(Question, QMessageBox::Save));
  Answers.Then(AcceptMessage(Message));
  EXPECT_FALSE(Editor()->close());
  EXPECT_TRUE(Editor()->IsModified());
  std::filesystem::remove(Fonts.File("letters.shx"));
}

TEST_F(ShapeEditor, TheStepSliderDrawsTheFirstItems) {
  OpenEditorOn65();
  auto* Slider = EditorControl<QSlider>("sldStep");
  // 2 / 08C / 1 / 044 / 040 / 04C / 0
  EXPECT_EQ(Slider->maximum(), 7);
  EXPECT_EQ(Slider->value(), 7);
  const QImage Whole = Drawing();
  EditorKey(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Slider->value(), 6);
  EditorKey(Qt::Key_Left, Qt::AltModifier);
  EditorKey(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(Slider->value(), 4);
  EXPECT_NE(Drawing(), Whole);
  EditorKey(Qt::Key_Right, Qt::AltModifier);
  EditorKey(Qt::Key_Right, Qt::AltModifier);
  EditorKey(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(Slider->value(), 7);
}

TEST_F(ShapeEditor, TheGlyphTableOpensItOnItsShape) {
  OpenOn("letters.shx");
  QTest::mouseClick(Control<QPushButton>("btnGlyphTable"), Qt::LeftButton);
  QApplication::processEvents();
  QWidget* Table = Form->findChild<QWidget*>("frmGlyphTable");
  ASSERT_NE(Table, nullptr);
  QApplication::setActiveWindow(Table);
  QTest::keyClick(Table, Qt::Key_E, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_TRUE(RecordBox()->toPlainText().startsWith("*32,")) << RecordBox()->toPlainText().toStdString();
  // The grid's context menu opens it on the grid's current shape.
  auto* Grid = dynamic_cast<UfrmMain::TGlyphGrid*>(Table->findChild<QWidget*>("grdGlyphs"));
  ASSERT_NE(Grid, nullptr);
  Grid->SetCurrentIndex(5);
  auto* Action = Grid->findChild<QAction*>("actEditShape");
  ASSERT_NE(Action, nullptr);
  EXPECT_EQ(Action->text(), "Edit Shape");
  EXPECT_EQ(Grid->contextMenuPolicy(), Qt::ActionsContextMenu);
  Action->trigger();
  EXPECT_TRUE(RecordBox()->toPlainText().startsWith("*37,")) << RecordBox()->toPlainText().toStdString();
  // An edit reaches the table through the font, the table keeping its place.
  Type("*37,2,\n1,0");
  EXPECT_EQ(Glyph(37), (std::vector<std::uint8_t>{1, 0}));
  EXPECT_EQ(Grid->CurrentIndex(), 5);
}

}  // namespace
