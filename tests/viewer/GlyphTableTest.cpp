// The glyph table window driven through its controls on the offscreen
// platform, with the main window that opens it and follows its choices.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/draw/TextLayout.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/shx/ShxWriter.h"
#include "tests/support/ExplodingFont.h"
#include "tests/viewer/ImageInk.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/QtPrinting.h"
#include "viewer/GlyphCache.h"
#include "viewer/GlyphGrid.h"
#include "viewer/GlyphTable.h"

using namespace TestSupport;
using UfrmMain::TfrmGlyphTable;
using UfrmMain::TGlyphGrid;

namespace {

// In a vector byte the high half is the length and the low half the direction: 0x44 goes four
// units up. The records of letters.shx show the same seven bytes as "2,08C,1,044,040,04C,0".
const std::vector<std::uint8_t> Box = {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0};

// Tests open a font with OpenOn, then the table with OpenTable, and reach the table's controls by
// object name. The window is looked up anew on each call, as a test may close it and open another;
// nothing of it is kept here.
class GlyphTable : public TMainWindowTest {
protected:
  // letters.shx has 95 shapes numbered from 32 on, so index = number - 32: index 33 is shape 65.
  // uni.shx has just 65 and 19968 (0x4E00), and the header of broken.shx holds two values, which
  // makes its load fail.
  void SetUp() override {
    TMainWindowTest::SetUp();
    Fonts.Write("letters.shx", SampleFont({{65, "CAPITAL A"}, {66, "CAPITAL B"}}));
    Fonts.Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 2, 0}}, {65, "", {0x10, 0}}, {19968, "ONE", Box}}));
    Fonts.Write("broken.shx", BuildShpFont({{0, "BAD", {21, 7}}, {65, "", {0}}}));
  }

  void OpenTable() {
    QTest::mouseClick(Control<QPushButton>("btnGlyphTable"), Qt::LeftButton);
    QApplication::processEvents();
  }

  // Null until the table is first opened, as dynamic_cast passes a null on; tests use this to
  // check that no table exists yet.
  TfrmGlyphTable* Table() const { return dynamic_cast<TfrmGlyphTable*>(Form->findChild<QWidget*>("frmGlyphTable")); }
  template <typename TControl>
  TControl* TableControl(const char* AName) const {
    TControl* Found = Table() != nullptr ? dynamic_cast<TControl*>(Table()->findChild<QWidget*>(AName)) : nullptr;
    // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT. A missing
    // control is recorded as a failure here, and the null goes on to the caller.
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  TGlyphGrid* Grid() const { return TableControl<TGlyphGrid>("grdGlyphs"); }
  QLineEdit* SearchBox() const { return TableControl<QLineEdit>("edSearch"); }
  // The grid's index is the index of the shape in Font, so with letters.shx index 33 gives 65; -1
  // means that no cell is current.
  int CurrentNumber() const { return Grid()->CurrentIndex() < 0 ? -1 : Font[Grid()->CurrentIndex()].Number(); }

  // Types AText into the search box in one edit, as a paste does.
  void Search(const QString& AText) const {
    // The old text goes first, then the new one arrives whole, so that no beginning of it is
    // searched on the way, such as the "1" of "19968".
    SearchBox()->clear();
    SearchBox()->insert(AText);
  }
  void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {}) const { QTest::keyClick(Grid(), AKey, AModifiers); }
};

// grab() paints the control at once, so the answer does not depend on an earlier repaint.
bool IsBlank(QWidget* AControl) {
  const QImage Image = AControl->grab().toImage();
  return InkBox(Image).isEmpty();
}

TEST_F(GlyphTable, OpensWithTheButtonAndWithCtrlT) {
  // Both ways run through the same checks below, and each action is run twice per font: once to
  // make the window and once to find it again.
  const std::pair<const char*, std::function<void()>> Ways[] = {
      {"button", [this] { OpenTable(); }},
      {"Ctrl+T",
       [this] {
         // Shortcuts go to the active window; made so at once, not waited for.
         QApplication::setActiveWindow(Form.get());
         // Inside a lambda ASSERT leaves just the lambda. The test goes on, and its own ASSERT on
         // Table() stops it if no window came.
         ASSERT_EQ(QApplication::activeWindow(), Form.get());
         QTest::keyClick(Form.get(), Qt::Key_T, Qt::ControlModifier);
         QApplication::processEvents();
       }},
  };
  for (const auto& [Way, Action] : Ways) {
    OpenOn("letters.shx");
    EXPECT_EQ(Table(), nullptr) << Way;
    Action();
    ASSERT_NE(Table(), nullptr) << Way;
    EXPECT_TRUE(Table()->isVisible()) << Way;
    EXPECT_TRUE(Table()->isWindow()) << Way;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << Way;
    EXPECT_EQ(Table()->windowTitle(), "Glyph Table - letters.shx") << Way;
    EXPECT_EQ(Grid()->Count(), 95) << Way;
    EXPECT_FALSE(IsBlank(Grid()->viewport())) << Way;
    // Opening it again shows the same window.
    TfrmGlyphTable* First = Table();
    Action();
    EXPECT_EQ(Table(), First) << Way;
    // The main window is still in use beside it.
    ClickRow(ShapeNum(), 3);
    EXPECT_EQ(GlyphText(), "*35,7\n2,08C,1,044,040,04C,0") << Way;
    Close();
  }
}

TEST_F(GlyphTable, ButtonStandsInFreeSpaceOfTheMainWindow) {
  OpenOn("letters.shx");
  auto* Button = Control<QPushButton>("btnGlyphTable");
  EXPECT_EQ(Button->text(), "Glyph Table");
  EXPECT_TRUE(QRect(0, 0, 679, 325).contains(Button->geometry()));
  // Direct children share the main window's coordinates, so their rectangles can be compared. A
  // child that is a window of its own, as the table is, has its place on the screen instead and is
  // passed over.
  for (const QWidget* Other : Form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (Other == Button || Other->isWindow()) continue;
    EXPECT_FALSE(Other->geometry().intersects(Button->geometry())) << Other->objectName().toStdString();
  }
}

TEST_F(GlyphTable, ClosingTheMainWindowClosesTheTableAndEndsTheProgram) {
  OpenOn("letters.shx");
  OpenTable();
  // A QPointer turns null when its widget is destroyed. That tells the two stages apart: after
  // Form->close() the table is hidden but still there, after the fixture's Close() it is gone.
  const QPointer<QWidget> Opened = Table();
  Form->close();
  ASSERT_FALSE(Opened.isNull());
  EXPECT_FALSE(Opened->isVisible());
  // No window is left open, so the event loop ends.
  for (const QWidget* Window : QApplication::topLevelWidgets()) EXPECT_FALSE(Window->isVisible()) << Window->objectName().toStdString();
  Close();
  EXPECT_TRUE(Opened.isNull());
  // The settings are saved as before.
  EXPECT_NE(SettingsText().find("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=letters.shx\r\nShapeIndex=-1\r\n"),
            std::string::npos);
}

TEST_F(GlyphTable, SearchTakesNumbersCharactersAndNames) {
  OpenOn("letters.shx");
  OpenTable();
  // A number is tried before a character, and a character before a name: "7" is no shape number
  // here, so it becomes character 55. Blanks around a number are dropped (" 40 " is 40), yet a
  // lone blank is the character 32. Names match in part and without regard to case.
  const std::pair<const char*, int> Cases[] = {
      {"65", 65},        {"0x41", 65},  {"0X42", 66},      {"U+0043", 67}, {"u+44", 68}, {"B", 66},
      {"7", 55},  // there is no shape 7, so the character "7"
      {"33", 33},        {" 40 ", 40},  {" ", 32},         {"capital b", 66}, {"Capital", 65},
  };
  for (const auto& [Typed, Number] : Cases) {
    Search(QString::fromUtf8(Typed));
    EXPECT_EQ(CurrentNumber(), Number) << '"' << Typed << '"';
  }
  // Nothing matches: the current shape stays, and the label says so.
  Search(QStringLiteral("0x7F"));
  // 0x7F is 127, one past the last shape, 126. The 65 is left over from the last case of the table
  // above, so the order of the cases matters.
  EXPECT_EQ(CurrentNumber(), 65);
  EXPECT_TRUE(TableControl<QLabel>("lblShape")->text().contains(QStringLiteral("0x7F")));
  // Enter finds the next shape whose name matches, going round at the end.
  Search(QStringLiteral("capital"));
  // Typing "capital" leaves 65 current and just two shapes have such a name, so three Enters go to
  // 66, round to 65 and to 66 again.
  std::vector<int> Found;
  for (int Step = 0; Step < 3; ++Step) {
    QTest::keyClick(SearchBox(), Qt::Key_Return);
    Found.push_back(CurrentNumber());
  }
  EXPECT_EQ(Found, (std::vector<int>{66, 65, 66}));

  // In a unifont a character is its code point.
  PickFont("uni.shx");
  for (const char* Typed : {"\u4E00", "U+4E00", "19968", "one"}) {
    Search(QString::fromUtf8(Typed));
    EXPECT_EQ(CurrentNumber(), 19968) << Typed;
    // Moves the current shape away from 19968, so that the next spelling has to find it by itself
    // instead of passing on the result of the one before.
    Search(QStringLiteral("A"));
    EXPECT_EQ(CurrentNumber(), 65) << Typed;
  }
}

TEST_F(GlyphTable, ChosenShapeIsShownInTheMainWindow) {
  OpenOn("letters.shx");
  OpenTable();
  QWidget* Preview = Control<QWidget>("pbGlyph");
  ASSERT_TRUE(IsBlank(Preview));
  Grid()->setFocus();
  // Home goes to index 0 and the two steps right to index 2, which is shape 34. Return then hands
  // that index to the main window's list.
  for (const Qt::Key Step : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right}) Key(Step);
  EXPECT_EQ(ShapeNum()->currentIndex(), -1);  // moving in the grid chooses nothing yet
  Key(Qt::Key_Return);
  EXPECT_EQ(ShapeNum()->currentIndex(), 2);
  EXPECT_EQ(GlyphText(), "*34,7\n2,08C,1,044,040,04C,0");
  EXPECT_FALSE(IsBlank(Preview));

  // The cell's rectangle is in the viewport's coordinates, so the click goes to the viewport and
  // not to the grid. A double click both makes the cell current and chooses its shape, with no
  // Return.
  const QRect Cell = Grid()->CellRect(33);
  QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, Cell.center());
  EXPECT_EQ(Grid()->CurrentIndex(), 33);
  EXPECT_EQ(ShapeNum()->currentIndex(), 33);
  EXPECT_EQ(GlyphText(), "*65,7,CAPITAL A\n2,08C,1,044,040,04C,0");
}

TEST_F(GlyphTable, FollowsTheMainWindowsFont) {
  OpenOn("letters.shx");
  OpenTable();
  // Makes 66 current, a number that uni.shx lacks, so after the change of font the current shape
  // is 65, at index 0.
  Search(QStringLiteral("B"));
  PickFont("uni.shx");
  EXPECT_EQ(Table()->windowTitle(), "Glyph Table - uni.shx");
  EXPECT_EQ(Grid()->Count(), 2);
  EXPECT_EQ(CurrentNumber(), 65);
  Search(QStringLiteral("one"));
  // The current shape must not be the one at index 0 before the failed load: otherwise a table
  // that was set anew would look the same as one left alone.
  ASSERT_EQ(CurrentNumber(), 19968);

  // A failed load leaves the table as it was.
  QString Error;
  // The answer is queued before the font is picked, because the message box is modal and PickFont
  // does not return until it is closed.
  Answers.Then(AcceptMessage(Error));
  PickFont("broken.shx");
  EXPECT_EQ(Error, "Error Shape 0 Corrupt [2, 3]!");
  EXPECT_EQ(Table()->windowTitle(), "Glyph Table - uni.shx");
  EXPECT_EQ(Grid()->Count(), 2);
  EXPECT_EQ(CurrentNumber(), 19968);
  EXPECT_FALSE(IsBlank(Grid()->viewport()));
}

TEST_F(GlyphTable, KeysMoveTheCurrentCellAndZoom) {
  OpenOn("letters.shx");
  OpenTable();
  // A small window keeps a page short, so that two pages down from the first cell still end before
  // the last one.
  Table()->resize(420, 360);
  QApplication::processEvents();
  Grid()->setFocus();
  const int Columns = Grid()->Columns();
  const int Page = Columns * Grid()->VisibleRows();
  // The steps below count on these two: with a single column Right and Down would be the same
  // move, and with longer pages the second Page Down would run into the end.
  ASSERT_GT(Columns, 1);
  ASSERT_LT(2 * Page, 95);
  // Each step starts where the one before it ended. With 6 columns and 4 rows in view a page is
  // 24, and the indexes run 94, 0, 1, 7, 31, 7, 6, 0, 0, 24, 48, 94, 94, 94: a move past either
  // end stays on the cell it is on.
  const std::pair<Qt::Key, int> Steps[] = {
      {Qt::Key_End, 94},   {Qt::Key_Home, 0},           {Qt::Key_Right, 1},           {Qt::Key_Down, 1 + Columns},
      {Qt::Key_PageDown, 1 + Columns + Page},           {Qt::Key_PageUp, 1 + Columns}, {Qt::Key_Left, Columns},
      {Qt::Key_Up, 0},     {Qt::Key_Left, 0},           {Qt::Key_PageDown, Page},     {Qt::Key_PageDown, 2 * Page},
      {Qt::Key_End, 94},   {Qt::Key_Right, 94},         {Qt::Key_Down, 94},
  };
  for (const auto& [Step, Index] : Steps) {
    Key(Step);
    EXPECT_EQ(Grid()->CurrentIndex(), Index) << QTest::toString(QKeySequence(Step));
    EXPECT_TRUE(Grid()->viewport()->rect().contains(Grid()->CellRect(Index))) << "cell " << Index << " out of view";
  }

  const int Start = Grid()->CellSize();
  Key(Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_GT(Grid()->CellSize(), Start);
  // The first Minus takes back the Plus, the second goes below the starting size.
  Key(Qt::Key_Minus, Qt::ControlModifier);
  Key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_LT(Grid()->CellSize(), Start);
  const int Smaller = Grid()->CellSize();
  EXPECT_GT(Grid()->Columns(), Columns);
  // An angle of 120 is one notch of a common wheel, turned away from the user. With Ctrl held it
  // enlarges the cells instead of scrolling them.
  QWheelEvent Wheel(QPointF(10, 10), Grid()->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(Grid()->viewport(), &Wheel);
  EXPECT_GT(Grid()->CellSize(), Smaller);
  // The current cell stays in view.
  EXPECT_TRUE(Grid()->viewport()->rect().contains(Grid()->CellRect(94)));
}

TEST_F(GlyphTable, SampleTextNamesWhatTheFontLacks) {
  OpenOn("letters.shx");
  OpenTable();
  auto* Sample = TableControl<QLineEdit>("edSample");
  auto* Missing = TableControl<QLabel>("lblMissing");
  QWidget* Waterfall = TableControl<QWidget>("pbSample");
  Sample->clear();
  EXPECT_TRUE(IsBlank(Waterfall));
  EXPECT_EQ(Missing->text(), "");
  QTest::keyClicks(Sample, QStringLiteral("AB"));
  EXPECT_FALSE(IsBlank(Waterfall));
  EXPECT_EQ(Missing->text(), "");
  // Missing characters are listed in the order of the text, each with its code. A tab cannot be
  // shown, so it appears as its code alone.
  Sample->setText(QStringLiteral("A\u00E9B\u4E00\t"));
  EXPECT_EQ(Missing->text(), QStringLiteral("Not in the font: \u00E9 (U+00E9), \u4E00 (U+4E00), U+0009"));
  // The text stays, just the font changes: uni.shx has U+4E00 but no B, so the label must be
  // worked out again for the new font.
  PickFont("uni.shx");
  EXPECT_EQ(Missing->text(), QStringLiteral("Not in the font: \u00E9 (U+00E9), B (U+0042), U+0009"));
}

// The polylines of an SVG document, read as XML.
int PolylineCount(const tinyxml2::XMLElement* AElement) {
  // Counts at any depth below AElement, but not AElement itself. The comparison adds 1 for a
  // polyline and 0 for any other element, and an element without children gives 0.
  int Count = 0;
  for (const tinyxml2::XMLElement* Child = AElement->FirstChildElement(); Child != nullptr; Child = Child->NextSiblingElement())
    Count += (std::string_view(Child->Name()) == "polyline") + PolylineCount(Child);
  return Count;
}

// "Export Font..." saves a copy of the font in any format the list of
// formats writes, by the name's extension; its filter lists those formats.
TEST_F(GlyphTable, ExportsTheFontInAnyFormatWritten) {
  OpenOn("letters.shx");
  OpenTable();
  const TTempDir Out;
  std::size_t Written = 0;
  // The expected number of filters is taken from the list of formats itself, so a new format that
  // can be written needs no change here.
  for (const ShxFont::TFontFormat* Format : ShxFont::FontFormats()) Written += Format->CanWrite() ? 1 : 0;
  for (const char* Name : {"copy.lff", "copy.svg", "copy.shp", "copy.shx", "copy.ttf"}) {
    QStringList Filters;
    // Queued before the click, because the dialog runs its own event loop and the click returns
    // after it has closed.
    Answers.Then([&](QWidget& AModal) {
      auto& Dialog = dynamic_cast<QFileDialog&>(AModal);
      Filters = Dialog.nameFilters();
      Dialog.selectFile(Q(Out.File(Name)));
      // QFileDialog makes accept() protected, while QDialog has it public. As it is virtual, the
      // call through the base class still runs the file dialog's own version, which takes the
      // selected file.
      static_cast<QDialog&>(Dialog).accept();
    });
    QTest::mouseClick(TableControl<QPushButton>("btnExportFont"), Qt::LeftButton);
    EXPECT_TRUE(Answers.AllUsed()) << Name;
    EXPECT_EQ(static_cast<std::size_t>(Filters.size()), Written) << Filters.join(u'|').toStdString();
    const ShxFont::TFontFormat& Format = ShxFont::DetectFontFormat(
        [&] {
          const std::string Text = ReadText(Out.File(Name));
          return std::vector<std::uint8_t>(Text.begin(), Text.end());
        }(),
        Name);
    // substr(5) cuts off "copy.", and the extension left over is the name of the format expected:
    // "copy.lff" gives "lff".
    EXPECT_EQ(std::string(Format.Name), std::string(Name).substr(5)) << Name;
  }
}

TEST_F(GlyphTable, ExportsTheShapeOrTheTextAsSvgOrPng) {
  OpenOn("letters.shx");
  OpenTable();
  Search(QStringLiteral("A"));
  TableControl<QLineEdit>("edSample")->setText(QStringLiteral("AB A"));
  // The expected stroke counts come from the library's own drawer and layout, so the exported
  // files are checked against what the font draws and not against fixed numbers.
  const ShxFont::TGlyphDrawer Drawer(Font);
  const std::size_t ShapeStrokes = Drawer.Draw(Grid()->CurrentIndex()).Strokes.size();
  const std::size_t TextStrokes = ShxFont::LayOutText(Drawer, "AB A").Strokes.size();
  // If both counts were equal, an export of the shape in place of the text, or the other way
  // round, would go unnoticed.
  ASSERT_GT(TextStrokes, ShapeStrokes);

  // Title also says how the file is checked: with a title it is read as SVG, with null as PNG.
  // "text.PNG" shows that the case of the extension does not matter.
  struct TCase {
    const char* Button;
    const char* Proposed;
    const char* FileName;
    std::size_t Strokes;
    const char* Title;
  } Cases[] = {
      {"btnExportShape", "letters-0041.svg", "shape.svg", ShapeStrokes, "65 0x0041 CAPITAL A"},
      {"btnExportShape", "letters-0041.svg", "shape.png", ShapeStrokes, nullptr},
      {"btnExportText", "letters-sample.svg", "text.svg", TextStrokes, "AB A"},
      {"btnExportText", "letters-sample.svg", "text.PNG", TextStrokes, nullptr},
  };
  const TTempDir Out;
  for (const TCase& Case : Cases) {
    QString Proposed, Folder;
    Answers.Then([&](QWidget& AModal) {
      auto& Dialog = dynamic_cast<QFileDialog&>(AModal);
      // value(0) gives an empty name when the dialog proposes nothing, so the comparison below
      // fails instead of an index out of range.
      Proposed = QFileInfo(Dialog.selectedFiles().value(0)).fileName();
      Folder = Dialog.directory().absolutePath();
      Dialog.selectFile(Q(Out.File(Case.FileName)));
      static_cast<QDialog&>(Dialog).accept();
    });
    QTest::mouseClick(TableControl<QPushButton>(Case.Button), Qt::LeftButton);
    EXPECT_TRUE(Answers.AllUsed()) << Case.FileName;
    EXPECT_EQ(Proposed, Case.Proposed) << Case.FileName;
    // absolutePath() has no slash at its end while FontsDir() does, hence the one added here.
    EXPECT_EQ(Folder + "/", Q(FontsDir())) << Case.FileName;

    const std::string Written = Out.File(Case.FileName);
    if (Case.Title != nullptr) {
      tinyxml2::XMLDocument Document;
      ASSERT_EQ(Document.LoadFile(Written.c_str()), tinyxml2::XML_SUCCESS) << Case.FileName;
      const tinyxml2::XMLElement* Root = Document.RootElement();
      ASSERT_NE(Root, nullptr);
      EXPECT_STREQ(Root->Name(), "svg");
      EXPECT_NE(Root->Attribute("viewBox"), nullptr);
      EXPECT_EQ(PolylineCount(Root), static_cast<int>(Case.Strokes)) << Case.FileName;
      // The title belongs to the drawing and not to the whole document: it stands in the second of
      // two nested groups, and each step relies on that nesting.
      const tinyxml2::XMLElement* Title = Root->FirstChildElement("g")->FirstChildElement("g")->FirstChildElement("title");
      ASSERT_NE(Title, nullptr);
      EXPECT_STREQ(Title->GetText(), Case.Title);
    } else {
      QImage Picture;
      // The format is named, so the file has to hold PNG data whatever its extension suggests.
      ASSERT_TRUE(Picture.load(Q(Written), "PNG")) << Case.FileName;
      EXPECT_GT(Picture.height(), 50) << Case.FileName;
      const QRect Ink = InkBox(Picture);
      EXPECT_FALSE(Ink.isEmpty()) << Case.FileName;
      // The strokes lie inside the picture, with a margin.
      EXPECT_TRUE(Picture.rect().adjusted(1, 1, -1, -1).contains(Ink)) << Case.FileName;
    }
  }
}

TEST_F(GlyphTable, KeepsItsPlaceInASectionOfItsOwn) {
  OpenOn("letters.shx");
  OpenTable();
  const QRect Place(40, 50, 500, 400);
  Table()->setGeometry(Place);
  // Lets the window take its new place before Close() saves it.
  QApplication::processEvents();
  Close();
  // The whole file is compared, so the table's values must come in a section after [Main] and
  // leave the main window's keys as they are.
  EXPECT_EQ(SettingsText(), "[Main]\r\nFontsDirPath=" + FontsDir() +
                                "\r\nFontFileName=letters.shx\r\nShapeIndex=-1\r\nMaxStrLen=10\r\n"
                                "\r\n[GlyphTable]\r\nLeft=40\r\nTop=50\r\nWidth=500\r\nHeight=400\r\n");
  Open();
  OpenTable();
  EXPECT_EQ(Table()->geometry(), Place);
}

// A place in the file that no window can have (edited by hand, or written
// for a screen long gone) is not taken: the table opens at its default size,
// centred, and nothing overflows on the way.
TEST_F(GlyphTable, AnImpossibleSavedPlaceGivesTheDefaultPlace) {
  struct TCase {
    const char* Values;
  };
  // One bad value spoils the whole place, even when the other three would do: in turn the largest
  // and smallest int, a width near that limit, a height one more than Qt's widget maximum of
  // 16777215, no Left at all, and a width that is too small.
  const TCase Cases[] = {
      {"Left=2147483647\r\nTop=2147483647\r\nWidth=2147483647\r\nHeight=2147483647"},
      {"Left=-2147483648\r\nTop=-2147483648\r\nWidth=-2147483648\r\nHeight=-2147483648"},
      {"Left=40\r\nTop=50\r\nWidth=2147483000\r\nHeight=400"},
      {"Left=40\r\nTop=50\r\nWidth=500\r\nHeight=16777216"},
      {"Top=50\r\nWidth=500\r\nHeight=400"},
      {"Left=40\r\nTop=50\r\nWidth=100\r\nHeight=400"},
  };
  for (const TCase& Case : Cases) {
    // Written before Open(), so that the window starts with these settings.
    WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=letters.shx\r\nShapeIndex=-1\r\n\r\n[GlyphTable]\r\n" +
                  Case.Values + "\r\n");
    Open();
    OpenTable();
    ASSERT_NE(Table(), nullptr) << Case.Values;
    EXPECT_EQ(Table()->size(), QSize(800, 660)) << Case.Values;
    // With the default size the place must also be on the screen: some part of the frame has to
    // lie within the usable area.
    EXPECT_TRUE(Table()->screen()->availableGeometry().intersects(Table()->frameGeometry())) << Case.Values;
    Close();
  }
}

TEST(GlyphCache, KeepsAtMostItsCapacityAndEachShapesOwnDrawing) {
  // Shape k draws one stroke k units up; the band is 5 units high, so in a
  // box of 80 pixels each unit is 12 pixels.
  std::vector<TShxRecord> Records;
  // The length goes into the high half of the byte and 4, up, into the low one: length 3 gives
  // 0x34. Shape k stands at index k - 1.
  for (std::uint8_t Length = 1; Length <= 5; ++Length) Records.push_back({Length, "", {static_cast<std::uint8_t>(Length << 4 | 4), 0}});
  ShxFont::TShxFont Font;
  ShxFont::ReadShxBytes(Font, BuildShpFont(Records), "cache.shx");
  const ShxFont::TGlyphDrawer Drawer(Font);
  const ShxFont::TFontBand Band{0, 5, std::nullopt};
  // The cost of one entry is measured and not assumed. It holds for each shape here, as each is a
  // single stroke.
  const std::size_t EntryBytes = [&] {
    UfrmMain::TGlyphCache One(Drawer, Band, 80);
    One.Get(0);
    return One.Bytes();
  }();
  // Room for three entries and a half: a fourth does not fit, so one has to go before it can stay.
  UfrmMain::TGlyphCache Cache(Drawer, Band, 80, 3 * EntryBytes + EntryBytes / 2);
  // The order mixes new shapes, ones asked for twice in a row and ones that may have been dropped
  // meanwhile.
  for (const int Index : {0, 1, 2, 0, 3, 4, 1, 0, 4, 2, 2, 3}) {
    const UfrmMain::TCachedGlyph& Glyph = Cache.Get(Index);
    // Each shape has a height of its own, 48 pixels for index 3, so a drawing handed out for the
    // wrong shape shows up here.
    EXPECT_NEAR(Glyph.Strokes.boundingRect().height(), 12 * (Index + 1), 1e-9) << Index;
    EXPECT_TRUE(Cache.Has(Index));
    EXPECT_LE(Cache.Size(), 3u);
    EXPECT_LE(Cache.Bytes(), Cache.ByteCapacity());
  }
  EXPECT_EQ(Cache.Size(), 3u);
  EXPECT_EQ(Cache.Bytes(), 3 * EntryBytes);
}

TEST(GlyphCache, AnEditDropsTheChangedShapesDrawingAndThoseOfShapesCallingSubshapes) {
  // Shape k draws k units up; shape 6 calls shape 2, shape 7 nothing.
  std::vector<TShxRecord> Records;
  for (std::uint8_t Length = 1; Length <= 5; ++Length) Records.push_back({Length, "", {static_cast<std::uint8_t>(Length << 4 | 4), 0}});
  Records.push_back({6, "", {7, 2, 0}});
  Records.push_back({7, "", {0x14, 0}});
  ShxFont::TShxFont Font;
  ShxFont::ReadShxBytes(Font, BuildShpFont(Records), "cache.shx");
  const ShxFont::TFontBand Band{0, 5, std::nullopt};
  // Held by pointer so that it can be destroyed in the middle of the test, while the cache lives
  // on.
  auto Drawer = std::make_unique<ShxFont::TGlyphDrawer>(Font);
  UfrmMain::TGlyphCache Cache(*Drawer, Band, 80);
  for (int Index = 0; Index < Font.Count(); ++Index) Cache.Get(Index);
  EXPECT_NEAR(Cache.Get(5).Strokes.boundingRect().height(), 24, 1e-9);
  // Shape 2 becomes four units long; the old drawer goes.
  auto Shape = Font.NewShape(2, 3);
  // The byte 0x44 is four units up, so shape 2 and shape 6, which calls it, should both grow from
  // 24 to 48 pixels.
  Shape->AssignGlyph(std::vector<std::uint8_t>{0x44, 0});
  Font.SetShape(1, std::move(Shape));
  // Made after SetShape, so that it draws the font as edited. The cache has to change over to it
  // in ShapeChanged, because the old drawer is destroyed right after and must not be used again.
  auto Edited = std::make_unique<ShxFont::TGlyphDrawer>(Font);
  Cache.ShapeChanged(*Edited, 1);
  Drawer.reset();
  for (const int Index : {0, 2, 3, 4, 6}) EXPECT_TRUE(Cache.Has(Index)) << Index;
  EXPECT_FALSE(Cache.Has(1));
  // Index 5 is shape 6: its own bytes did not change, but its drawing contains shape 2. Shape 7
  // calls nothing and keeps its drawing.
  EXPECT_FALSE(Cache.Has(5));
  EXPECT_EQ(Cache.Size(), 5u);
  EXPECT_NEAR(Cache.Get(1).Strokes.boundingRect().height(), 48, 1e-9);
  EXPECT_NEAR(Cache.Get(5).Strokes.boundingRect().height(), 48, 1e-9);
  // What the cache counts is what it keeps.
  UfrmMain::TGlyphCache Fresh(*Edited, Band, 80);
  for (int Index = 0; Index < Font.Count(); ++Index) Fresh.Get(Index);
  // By now both caches hold the same seven drawings. Equal bytes show that the dropped ones were
  // taken off the count and the redrawn ones added once.
  EXPECT_EQ(Cache.Bytes(), Fresh.Bytes());
}

TEST_F(GlyphTable, AnEditRedrawsOnlyTheChangedShapeAndSetsTheSampleAnew) {
  OpenOn("letters.shx");
  OpenTable();
  auto* Sample = TableControl<QLineEdit>("edSample");
  auto* Missing = TableControl<QLabel>("lblMissing");
  Sample->setText(QStringLiteral("A\u00E9"));
  EXPECT_EQ(Missing->text(), QStringLiteral("Not in the font: \u00E9 (U+00E9)"));
  // Painting the grid puts the drawings of its visible cells into the cache; without it the checks
  // on indexes 4 and 5 would have nothing to compare with.
  Grid()->viewport()->grab();
  ASSERT_TRUE(Grid()->Cache()->Has(4) && Grid()->Cache()->Has(5));
  Grid()->SetCurrentIndex(6);
  Form->EditShape(5);  // shape 37
  auto* Record = Form->findChild<QPlainTextEdit*>("memRecord");
  ASSERT_NE(Record, nullptr);
  // Replaces the whole record in one edit, so that no half-typed record reaches the font.
  const auto Type = [&](const QString& AText) {
    Record->selectAll();
    Record->insertPlainText(AText);
  };
  // In place: the other drawings stay, the grid keeps its current shape.
  Type(QStringLiteral("*37,2,\n1,0"));
  EXPECT_TRUE(Grid()->Cache()->Has(4));
  EXPECT_FALSE(Grid()->Cache()->Has(5));
  EXPECT_EQ(Grid()->CurrentIndex(), 6);
  // A shape added: the sample is set anew once the turn of events ends.
  Type(QStringLiteral("*233,2,\n1,0"));
  QApplication::processEvents();
  // 233 is U+00E9, the character the sample lacked. Shape 37 stays in the font beside the new one,
  // so the count goes from 95 to 96.
  EXPECT_EQ(Missing->text(), "");
  EXPECT_EQ(Grid()->Count(), 96);
  // The changes are let go as the test ends.
  Answers.Then([](QWidget& AModal) { dynamic_cast<QMessageBox&>(AModal).button(QMessageBox::Discard)->click(); });
}

TEST(GlyphCache, StaysWithinItsBytesWhileScrollingTheExplodingFont) {
  ShxFont::TShxFont Font;
  LoadExplodingFont(Font);
  const ShxFont::TGlyphDrawer Drawer(Font);
  const ShxFont::TFontBand Band = ShxFont::FontBandOf(Drawer);
  // 65,536 bytes: more than one screen of 44 drawings, but less than the 528 asked for below, so
  // the cache has to drop some on the way.
  constexpr std::size_t Capacity = 64 << 10;
  UfrmMain::TGlyphCache Cache(Drawer, Band, 60, Capacity);
  // Screens of 44 cells one after the other, as Page Down shows them.
  for (int Index = 0; Index < 44 * 12; ++Index) {
    const UfrmMain::TCachedGlyph& Glyph = Cache.Get(Index);
    EXPECT_LE(Cache.Bytes(), Capacity) << Index;
    // A drawing of thousands of points, stopped by the work cap, is brought down to what a cell shows.
    ASSERT_LT(Glyph.Strokes.elementCount(), 2000) << Index;
  }
  EXPECT_GT(Cache.Size(), 44u);
  EXPECT_TRUE(Cache.Has(44 * 12 - 1));
  // The most recent drawing, index 527, is kept while the first one has made room.
  EXPECT_FALSE(Cache.Has(0));
}

TEST_F(GlyphTable, AnswersKeysWhileTheDrawingsOfTheExplodingFontArePending) {
  ShxFont::TShxFont Exploding;
  LoadExplodingFont(Exploding);
  Fonts.Write("exploding.shx", ShxFont::ShxBytes(Exploding));
  OpenOn("exploding.shx");
  OpenTable();
  Grid()->setFocus();
  // The smallest cells: hundreds of them in view, none drawn yet, as each
  // size starts its drawings anew.
  for (int Step = 0; Step < 12; ++Step) Key(Qt::Key_Minus, Qt::ControlModifier);
  // Drawings must still be waiting here, or the key checks below would say nothing about a busy
  // grid.
  ASSERT_GT(Grid()->PendingCount(), 0);
  const int Before = Grid()->CurrentIndex();
  Key(Qt::Key_Right);
  EXPECT_EQ(Grid()->CurrentIndex(), Before + 1);
  Key(Qt::Key_PageDown);
  EXPECT_GT(Grid()->CurrentIndex(), Before + 1);
  EXPECT_GT(Grid()->PendingCount(), 0);
  // A turn of the window's events paints the grid without drawing it all.
  QApplication::processEvents();
  // One turn of events may draw some cells but must not finish them all, or the window would be
  // held up until the last one is done.
  EXPECT_GT(Grid()->PendingCount(), 0);
  // The cells fill in while the window runs, and the cache keeps within its bytes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Grid()->PendingCount() == 0; }, 60'000));
  EXPECT_LE(Grid()->Cache()->Bytes(), Grid()->Cache()->ByteCapacity());
  EXPECT_FALSE(IsBlank(Grid()->viewport()));
}

// A unifont with a shape for every number from 1 to 65,534.
TBytes FullUniFont() {
  // The header comes first and is not counted as a shape: 65,535 records give 65,534 cells.
  std::vector<TShxRecord> Records = {{0, "FULL", {8, 2, 0, 0, 0}}};
  Records.reserve(65535);
  for (unsigned Number = 1; Number <= 65534; ++Number)
    Records.push_back({static_cast<std::uint16_t>(Number), "", {static_cast<std::uint8_t>(0x10 + Number % 16), 0x14, 0}});
  // Each shape is one unit in a direction taken from its number and then one unit up, so
  // neighbours differ: 32768 starts with 0x10, 65534 with 0x1E.
  return BuildUniFont(Records);
}

TEST_F(GlyphTable, AFullUnifontIsShownWhole) {
  Fonts.Write("full.shx", FullUniFont());
  OpenOn("full.shx");
  OpenTable();
  EXPECT_EQ(Grid()->Count(), 65534);
  Grid()->setFocus();
  Key(Qt::Key_End);
  EXPECT_EQ(CurrentNumber(), 65534);
  EXPECT_FALSE(IsBlank(Grid()->viewport()));
  // 0x8000 is 32768, the first number that a signed 16-bit value cannot hold. The search starts
  // with the last cell current, so the grid also has to scroll back to show what it found.
  Search(QStringLiteral("U+8000"));
  EXPECT_EQ(CurrentNumber(), 0x8000);
  EXPECT_TRUE(Grid()->viewport()->rect().contains(Grid()->CellRect(Grid()->CurrentIndex())));
}

}  // namespace
