// The window driven through its controls on the offscreen platform: key and
// mouse events on the lists, text typed into the limit box, dialogs and
// message boxes answered as they appear.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/runtime/DirectorySearch.h"
#include "platform/runtime/PathUtils.h"
#include "platform/toolkit/Application.h"
#include "platform/toolkit/ComboBox.h"
#include "platform/toolkit/FolderPicker.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/viewer/MainWindowFixture.h"
#include "tests/viewer/ModalAnswer.h"
#include "tests/viewer/QtPrinting.h"
#include "viewer/UfrmMain.h"

using namespace TestSupport;
using UfrmMain::TfrmMain;

namespace {

class Window : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Fonts.Write("sample.shx", SampleFont());
    Fonts.Write("plain.shx", BuildShpFont({{1, "ONE", {0x10, 0}}, {2, "", {0}}}));
    Fonts.Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 2, 0}}, {65, "", {0x10, 0}}, {19968, "", {0}}}));
    Fonts.Write("broken.shx", BuildShpFont({{0, "BAD", {21, 7}}, {65, "", {0}}}));
  }

  QString Info() const { return Control<QPlainTextEdit>("memFontInfo")->toPlainText(); }
  QLineEdit* MaxStrLenBox() const { return Control<QLineEdit>("edMaxStrLen"); }

  // Chooses the row with the keyboard: to the first row, then down.
  static void KeyToRow(QComboBox* ACombo, int ARow) {
    ACombo->setFocus();
    QTest::keyClick(ACombo, Qt::Key_Home);
    for (int Step = 0; Step < ARow; ++Step) QTest::keyClick(ACombo, Qt::Key_Down);
    QApplication::processEvents();
  }
};

TEST_F(Window, FirstStartWithoutSettingsFile) {
  Home.Write("zeta.shx", SampleFont());
  Home.Write("ALPHA.SHX", SampleFont());
  Home.Write("notes.txt", std::string_view("x"));
  Open();
  EXPECT_EQ(Form->windowTitle(), "Quillmark");
  EXPECT_EQ(Control<QLineEdit>("edFontsDirPath")->text(), Q(Home.File("")));
  QStringList Names = Rows(FontNames());
  Names.sort();
  EXPECT_EQ(Names, (QStringList{"ALPHA.SHX", "zeta.shx"}));
  EXPECT_EQ(FontNames()->currentIndex(), 0);
  EXPECT_EQ(Font.FontFileName(), "");  // listed, but nothing loaded
  EXPECT_EQ(ShapeNum()->count(), 0);
  EXPECT_EQ(Info(), "FontName\nFontKind\nAbove: 10\nBelow: 3\nModes: 0");
  EXPECT_EQ(MaxStrLenBox()->text(), "10");
  EXPECT_EQ(GlyphText(), "");
  Close();
  EXPECT_EQ(SettingsText(), "[Main]\r\nFontsDirPath=" + Home.File("") + "\r\nFontFileName=\r\nShapeIndex=-1\r\nMaxStrLen=10\r\n");
}

TEST_F(Window, ShapeFontChosenFromTheList) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\n");
  Open();
  PickFont("sample.shx");
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + FontsDir() + "sample.shx"));
  const QStringList ShapeRows = Rows(ShapeNum());
  ASSERT_EQ(ShapeRows.size(), 95);
  EXPECT_EQ(ShapeRows[0], " 0  [ 32 0x0020] ");
  EXPECT_EQ(ShapeRows[33], "33 A[ 65 0x0041] ");
  EXPECT_EQ(ShapeRows[34], "34 B[ 66 0x0042] CAPITAL B");
  EXPECT_EQ(ShapeNum()->currentIndex(), -1);
  EXPECT_EQ(Info(), "FontName: MYFONT\nFontKind: Формы\nAbove: 21\nBelow: 7\nModes: 2");
  EXPECT_EQ(GlyphText(), "");

  KeyToRow(ShapeNum(), 34);
  EXPECT_EQ(GlyphText(), "*66,7,CAPITAL B\n2,08C,1,044,040,04C,0");
  // Choosing the same row again shows it again.
  Control<QPlainTextEdit>("memGlyphDef")->clear();
  ClickRow(ShapeNum(), 34);
  EXPECT_EQ(GlyphText(), "*66,7,CAPITAL B\n2,08C,1,044,040,04C,0");
}

TEST_F(Window, TheTextFollowsAnotherFontPickedInTheList) {
  Fonts.Write("hangul.shx", BuildShpFont({{0, "H", {21, 7, 0, 0}}, {65, "", {0x14, 0}}, {4352, "KIYEOK", {0x24, 0}}}));
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\n");
  Open();
  PickFont("hangul.shx");
  KeyToRow(ShapeNum(), 1);
  EXPECT_EQ(GlyphText(), "*4352,2,KIYEOK\n024,0");
  // The font picked next lacks 4352 and has no shape chosen: no text, no drawing.
  PickFont("sample.shx");
  EXPECT_EQ(ShapeNum()->currentIndex(), -1);
  EXPECT_EQ(GlyphText(), "");
  const QImage Preview = Control<QWidget>("pbGlyph")->grab().toImage();
  // Then a shape chosen in it shows its own text.
  KeyToRow(ShapeNum(), 34);
  EXPECT_EQ(GlyphText(), "*66,7,CAPITAL B\n2,08C,1,044,040,04C,0");
  EXPECT_NE(Control<QWidget>("pbGlyph")->grab().toImage(), Preview);
}

TEST_F(Window, PlainShapeFileAndUnifont) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=plain.shx\r\n");
  Open();
  EXPECT_EQ(Info(), "Файл форм\nFontKind: Формы\nAbove: 10\nBelow: 3\nModes: 0");
  EXPECT_EQ(Rows(ShapeNum()), (QStringList{"0 \u0001[1 0x0001] ONE", "1 \u0002[2 0x0002] "}));
  PickFont("uni.shx");
  EXPECT_EQ(Info(), "FontName: UNI\nFontKind: Юникод\nAbove: 8\nBelow: 2\nModes: 0\nEncoding: 2\nType: 0");
  EXPECT_EQ(Rows(ShapeNum()), (QStringList{"0 A[   65 0x0041] ", "1 \u4E00[19968 0x4E00] "}));
}

TEST_F(Window, LimitBoxIsAppliedWhenAShapeIsChosen) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\nMaxStrLen=500\r\n");
  Open();
  EXPECT_EQ(MaxStrLenBox()->text(), "500");
  KeyToRow(ShapeNum(), 1);
  EXPECT_EQ(MaxStrLenBox()->text(), "128");
  // Typed text, and the limit it leaves: what is no whole number keeps the current limit.
  const std::pair<const char*, const char*> Cases[] = {
      {"20", "20"}, {"abc", "20"}, {"", "20"}, {"20 ", "20"}, {" 30", "30"}, {"$14", "20"},
      {"5", "8"},   {"300", "128"}, {"-1", "8"},
  };
  for (const auto& [Typed, Shown] : Cases) {
    MaxStrLenBox()->clear();
    QTest::keyClicks(MaxStrLenBox(), QString::fromLatin1(Typed));
    KeyToRow(ShapeNum(), 2);
    EXPECT_EQ(MaxStrLenBox()->text(), Shown) << '"' << Typed << '"';
    EXPECT_EQ(QString::number(Font.MaxStrLen()), Shown) << '"' << Typed << '"';
  }
  Close();
  EXPECT_NE(SettingsText().find("MaxStrLen=8\r\n"), std::string::npos);
}

TEST_F(Window, ExportWritesTheChosenFile) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\n");
  Open();
  // Before any font is loaded the button does nothing.
  QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  PickFont("sample.shx");
  MaxStrLenBox()->setText("8");
  const TTempDir Out;
  QString Proposed, Folder;
  QStringList Filters;
  Answers.Then([&](QWidget& AModal) {
    auto& Dialog = dynamic_cast<QFileDialog&>(AModal);
    Proposed = QFileInfo(Dialog.selectedFiles().value(0)).fileName();
    Folder = Dialog.directory().absolutePath();
    Filters = Dialog.nameFilters();
    Dialog.selectFile(Q(Out.File("exported")));
    static_cast<QDialog&>(Dialog).accept();
  });
  QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
  EXPECT_TRUE(Answers.AllUsed());
  EXPECT_EQ(Proposed, "sample.shp");
  EXPECT_EQ(Folder + "/", Q(FontsDir()));
  EXPECT_EQ(Filters, QStringList{"Файлы описания форм AutoCAD (*.shp)"});
  const std::string Text = ReadText(Out.File("exported.shp"));
  EXPECT_EQ(Text.substr(0, 44), "*0,4,MYFONT\r\n21,7,2,0\r\n*32,7\r\n2,08C,1,044,04");
  EXPECT_NE(Text.find("*66,7,CAPITAL B\r\n2,08C,1,044,040,04C,0\r\n*67,7\r\n"), std::string::npos);
  EXPECT_EQ(Text.substr(Text.size() - 6), ",0\r\n\r\n");
  EXPECT_EQ(MaxStrLenBox()->text(), "8");
}

// Answers for the save dialog: choose AFileName (or keep the proposal when
// it is empty) and confirm.
TModalAnswers::TAnswer SaveAs(const std::string& AFileName) {
  return [AFileName](QWidget& AModal) {
    auto& Dialog = dynamic_cast<QFileDialog&>(AModal);
    if (!AFileName.empty()) Dialog.selectFile(QString::fromStdString(AFileName));
    static_cast<QDialog&>(Dialog).accept();
  };
}
TModalAnswers::TAnswer Cancel() {
  return [](QWidget& AModal) { dynamic_cast<QDialog&>(AModal).reject(); };
}
// Reads a question's text and answers it with AButton.
TModalAnswers::TAnswer Answer(QString& AText, QMessageBox::StandardButton AButton) {
  return [&AText, AButton](QWidget& AModal) {
    auto& Box = dynamic_cast<QMessageBox&>(AModal);
    AText = Box.text();
    Box.button(AButton)->click();
  };
}

TEST_F(Window, ExportAppliesTheLimit) {
  std::vector<std::uint8_t> Long(40, 0x44);
  Long.push_back(0);
  Fonts.Write("long.shx", BuildShpFont({{0, "LONG", {21, 7, 2, 0}}, {1, "", Long}}));
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=long.shx\r\n");
  Open();
  const TTempDir Out;
  const std::pair<const char*, const char*> Cases[] = {{"300", "128"}, {"8", "8"}};
  for (const auto& [Typed, Applied] : Cases) {
    MaxStrLenBox()->setText(QString::fromLatin1(Typed));
    Answers.Then(SaveAs(Out.File(Typed)));
    QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
    EXPECT_EQ(MaxStrLenBox()->text(), Applied);
    // The exported text is wrapped at the applied limit, as the shape's own text is.
    EXPECT_EQ(ReadText(Out.File(std::string(Typed) + ".shp")),
              "*0,4,LONG\r\n21,7,2,0\r\n" + GetGlyphDefinition(Font[0], Font.MaxStrLen()) + "\r\n\r\n")
        << Typed;
  }
  EXPECT_NE(ReadText(Out.File("300.shp")), ReadText(Out.File("8.shp")));
}

// Replacing a file is asked first; a read-only file is refused.
TEST_F(Window, ExportAsksBeforeReplacingAFile) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\n");
  Open();
  const TTempDir Out;
  const std::string Target = Out.Write("old.shp", std::string_view("old"));
  QString Question;
  Answers.Then(SaveAs(Target));
  Answers.Then(Answer(Question, QMessageBox::No));
  Answers.Then(Cancel());
  QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
  EXPECT_EQ(Question, "old.shp already exists.\nDo you want to replace it?");
  EXPECT_EQ(ReadText(Target), "old");

  Answers.Then(SaveAs(Target));
  Answers.Then(Answer(Question, QMessageBox::Yes));
  QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
  EXPECT_EQ(ReadText(Target).substr(0, 11), "*0,4,MYFONT");
}

TEST_F(Window, ExportRefusesAReadOnlyFile) {
  // Root may write any file: a user without special rights sees the refusal.
  if (::geteuid() == 0) {
    EXPECT_EQ(RunTestsInChild("Window.ExportRefusesAReadOnlyFile"), 0)
        << "the run as an unprivileged user failed (127: it cannot start this program)";
    return;
  }
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\n");
  Open();
  const TTempDir Out;
  const std::string Target = Out.Write("locked.shp", std::string_view("old"));
  std::filesystem::permissions(Target, std::filesystem::perms(0444));
  QString Warning;
  Answers.Then(SaveAs(Target));
  Answers.Then([&](QWidget& AModal) {
    auto& Box = dynamic_cast<QMessageBox&>(AModal);
    Warning = Box.text();
    Box.button(QMessageBox::Ok)->click();
  });
  Answers.Then(Cancel());
  QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
  EXPECT_EQ(Warning, Q(Target + "\nThis file is read-only.\nTry again with a different file name."));
  EXPECT_EQ(ReadText(Target), "old");
}

// A font whose name is not UTF-8 is exported, as proposed, under the same bytes.
TEST_F(Window, ExportKeepsTheBytesOfTheProposedName) {
  Fonts.Write("caf\xE9.shx", SampleFont());
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=caf\xE9.shx\r\n");
  Open();
  QString Proposed;
  Answers.Then([&](QWidget& AModal) {
    Proposed = QFileInfo(dynamic_cast<QFileDialog&>(AModal).selectedFiles().value(0)).fileName();
    SaveAs("")(AModal);
  });
  QTest::mouseClick(Control<QPushButton>("btnExportShp"), Qt::LeftButton);
  EXPECT_EQ(Proposed, "caf\uFFFD.shp");
  EXPECT_EQ(ReadText(Fonts.File("caf\xE9.shp")).substr(0, 11), "*0,4,MYFONT");
}

TEST_F(Window, AnotherFolderIsChosen) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\n");
  const TTempDir Other;
  Other.Write("other.shx", BuildShpFont({{1, "", {0}}}));
  Open();
  QPushButton* Select = Control<QPushButton>("btnSelFontsDirPath");

  // Cancelled: nothing changes.
  Answers.Then([](QWidget& AModal) { dynamic_cast<QDialog&>(AModal).reject(); });
  QTest::mouseClick(Select, Qt::LeftButton);
  EXPECT_EQ(Control<QLineEdit>("edFontsDirPath")->text(), Q(FontsDir()));

  // Confirmed: the folder's files are listed, and the current name, which the
  // folder lacks, fails to load while the window keeps the previous font.
  QString Prompt, Error;
  std::string Preselected;
  Answers.Then([&](QWidget& AModal) {
    auto& Picker = dynamic_cast<Platform::TFolderPicker&>(AModal);
    Prompt = Picker.Prompt();
    Preselected = Picker.Directory();
    Picker.SetDirectory(Other.Path().string());
    Picker.accept();
  });
  Answers.Then(AcceptMessage(Error));
  QTest::mouseClick(Select, Qt::LeftButton);
  EXPECT_TRUE(Answers.AllUsed());
  EXPECT_EQ(Prompt, "Выберите папку:");
  EXPECT_EQ(Preselected, Fonts.Path().string());
  EXPECT_EQ(Error, "Error Font Kind [3]!");
  EXPECT_EQ(Control<QLineEdit>("edFontsDirPath")->text(), Q(Other.File("")));
  EXPECT_EQ(Rows(FontNames()), QStringList{"other.shx"});
  EXPECT_EQ(FontNames()->currentIndex(), 0);
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + FontsDir() + "sample.shx"));
  EXPECT_EQ(ShapeNum()->count(), 95);

  ClickRow(FontNames(), 0);
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + Other.File("other.shx")));
  EXPECT_EQ(Rows(ShapeNum()), QStringList{"0 \u0001[1 0x0001] "});
}

// A folder whose name is not UTF-8 is listed in the picker and chosen as
// its bytes.
TEST_F(Window, AFolderNamedInBytesIsChosenInThePicker) {
  const std::string Folder = Fonts.File("caf\xE9");
  std::filesystem::create_directory(Folder);
  Fonts.Write("caf\xE9/inside.shx", BuildShpFont({{1, "", {0}}}));
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=inside.shx\r\n");
  QString Error;
  Answers.Then(AcceptMessage(Error));  // the fonts folder has no inside.shx
  Open();
  EXPECT_EQ(Error, "Error Font Kind [3]!");
  QStringList Listed;
  Answers.Then([&](QWidget& AModal) {
    auto* Tree = AModal.findChild<QTreeWidget*>();
    QTreeWidgetItem* Current = Tree->currentItem();
    Tree->expandItem(Current);
    for (int Index = 0; Index < Current->childCount(); ++Index) Listed << Current->child(Index)->text(0);
    QTreeWidgetItem* Child = Current->child(static_cast<int>(Listed.indexOf(QStringLiteral("caf\uFFFD"))));
    Tree->scrollToItem(Child);
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Tree->visualItemRect(Child).center());
    dynamic_cast<QDialog&>(AModal).accept();
  });
  QTest::mouseClick(Control<QPushButton>("btnSelFontsDirPath"), Qt::LeftButton);
  EXPECT_EQ(Listed, QStringList{"caf\uFFFD"});
  EXPECT_EQ(Control<QLineEdit>("edFontsDirPath")->text(), Q(FontsDir()) + QStringLiteral("caf\uFFFD/"));
  EXPECT_EQ(Rows(FontNames()), QStringList{"inside.shx"});
  EXPECT_EQ(Font.FontFileName(), Folder + "/inside.shx");
  Close();
  EXPECT_NE(SettingsText().find("FontsDirPath=bytes:" + FontsDir() + "caf%E9/\r\n"), std::string::npos);
}

TEST_F(Window, FailedLoadIsShownAndThePreviousFontStays) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\n");
  Open();
  QString Error;
  QString Details;
  Answers.Then(AcceptMessage(Error, Details));
  PickFont("broken.shx");
  EXPECT_EQ(Error, "Error Shape 0 Corrupt [2, 3]!");
  // Beneath it, the file and the plain reason.
  EXPECT_EQ(Details,
            Q(FontsDir() + "broken.shx: the information record holds 2 bytes of header values, at least 3 are needed"));
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + FontsDir() + "sample.shx"));
  EXPECT_EQ(Info(), "FontName: MYFONT\nFontKind: Формы\nAbove: 21\nBelow: 7\nModes: 2");
  ASSERT_EQ(ShapeNum()->count(), 95);
  // The rows still belong to the font that is loaded.
  KeyToRow(ShapeNum(), 94);
  EXPECT_EQ(GlyphText(), "*126,7\n2,08C,1,044,040,04C,0");
}

// A folder written by hand without its trailing "/" is the same folder.
TEST_F(Window, FontsFolderWithoutTrailingSeparator) {
  std::string Folder = FontsDir();
  Folder.pop_back();
  WriteSettings("[Main]\r\nFontsDirPath=" + Folder + "\r\nFontFileName=sample.shx\r\n");
  Open();
  EXPECT_EQ(Control<QLineEdit>("edFontsDirPath")->text(), Q(FontsDir()));
  EXPECT_EQ(FontNames()->count(), 4);
  EXPECT_EQ(FontNames()->currentText(), "sample.shx");
  EXPECT_EQ(Font.FontFileName(), FontsDir() + "sample.shx");
  Close();
  EXPECT_NE(SettingsText().find("FontsDirPath=" + FontsDir() + "\r\n"), std::string::npos);
}

// File and folder names are bytes, not always UTF-8: the lists show them
// with the replacement character, and everything else keeps the bytes.
TEST_F(Window, NamesThatAreNotUtf8KeepTheirBytes) {
  const std::string Folder = Fonts.File("d\xFF") + "/";
  std::filesystem::create_directory(Folder);
  Fonts.Write("d\xFF/caf\xE9.shx", SampleFont());
  Fonts.Write("d\xFF/caf\xE8.shx", BuildShpFont({{1, "", {0}}}));
  WriteSettings("[Main]\r\nFontsDirPath=bytes:" + FontsDir() + "d%FF/\r\n");
  Open();
  EXPECT_EQ(Control<QLineEdit>("edFontsDirPath")->text(), Q(FontsDir()) + QStringLiteral("d\uFFFD/"));
  EXPECT_EQ(Rows(FontNames()), (QStringList{"caf\uFFFD.shx", "caf\uFFFD.shx"}));
  // The two rows look alike but each loads its own file.
  std::vector<std::string> Loaded;
  for (int Row = 0; Row < 2; ++Row) {
    ClickRow(FontNames(), Row);
    Loaded.push_back(Font.FontFileName());
  }
  const std::string Chosen = Loaded.back();
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - ") + QString::fromUtf8(Chosen.c_str()));
  std::sort(Loaded.begin(), Loaded.end());
  EXPECT_EQ(Loaded, (std::vector<std::string>{Folder + "caf\xE8.shx", Folder + "caf\xE9.shx"}));
  Close();
  const bool IsSample = Chosen == Folder + "caf\xE9.shx";
  EXPECT_EQ(SettingsText(), "[Main]\r\nFontsDirPath=bytes:" + FontsDir() + "d%FF/\r\nFontFileName=bytes:caf%" +
                                (IsSample ? "E9" : "E8") + ".shx\r\nShapeIndex=-1\r\nMaxStrLen=10\r\n");

  // The next start finds the same file again, and loads it.
  Open();
  EXPECT_EQ(FontNames()->itemData(FontNames()->currentIndex()).toByteArray().toStdString(), Platform::ExtractFileName(Chosen));
  EXPECT_EQ(ShapeNum()->count(), IsSample ? 95 : 1);
}

// A named pipe or an endless device named like a font is refused as
// unreadable at once, both as the saved font at start and picked from the list.
TEST_F(Window, PipesAndDevicesAreUnreadableFonts) {
  ASSERT_EQ(::mkfifo(Fonts.File("fifo.shx").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", Fonts.File("zero.shx"));
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=fifo.shx\r\n");
  QString AtStart, Picked;
  Answers.Then(AcceptMessage(AtStart));
  Open();
  EXPECT_EQ(AtStart, "Error Font Kind [3]!");
  Answers.Then(AcceptMessage(Picked));
  PickFont("zero.shx");
  EXPECT_EQ(Picked, "Error Font Kind [3]!");
  EXPECT_TRUE(Answers.AllUsed());
}

TEST_F(Window, SettingsRoundTripKeepsTheRestOfTheFile) {
  WriteSettings("[Window]\r\nX=1\r\n\r\n[Main]\r\nFontsDirPath=" + FontsDir() +
                "\r\nFontFileName=SAMPLE.SHX\r\nShapeIndex=12\r\nMaxStrLen=20\r\n; kept\r\n");
  // The stored name is looked up without letter case but loaded as stored.
  std::filesystem::rename(Fonts.File("sample.shx"), Fonts.File("SAMPLE.SHX"));
  Open();
  EXPECT_EQ(FontNames()->currentText(), "SAMPLE.SHX");
  EXPECT_EQ(ShapeNum()->currentIndex(), 12);
  EXPECT_EQ(GlyphText(), "");  // selected at start, but not shown until chosen
  EXPECT_EQ(MaxStrLenBox()->text(), "20");
  KeyToRow(ShapeNum(), 5);
  Close();
  EXPECT_EQ(SettingsText(), "[Window]\r\nX=1\r\n\r\n[Main]\r\nFontsDirPath=" + FontsDir() +
                                "\r\nFontFileName=SAMPLE.SHX\r\nShapeIndex=5\r\nMaxStrLen=20\r\n; kept\r\n");
}

TEST_F(Window, ErrorsAtCreationAndAtTheEndAreShown) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=broken.shx\r\nShapeIndex=0\r\n");
  QString Error;
  Answers.Then(AcceptMessage(Error));
  Open();
  EXPECT_EQ(Error, "Error Shape 0 Corrupt [2, 3]!");
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(ShapeNum()->count(), 0);
  EXPECT_EQ(FontNames()->currentText(), "broken.shx");

  // A settings file that cannot be written is reported, and the window still closes.
  std::filesystem::remove(SettingsFile);
  std::filesystem::create_directory(SettingsFile);
  Answers.Then(AcceptMessage(Error));
  Close();
  EXPECT_EQ(Error, Q("Unable to write to " + SettingsFile + "."));
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile));
}

// Quitting applies the limit in the box before it is saved.
TEST_F(Window, QuittingSavesTheAppliedLimit) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\nMaxStrLen=500\r\n");
  Open();
  EXPECT_EQ(MaxStrLenBox()->text(), "500");
  Close();
  EXPECT_EQ(SettingsText(), "[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\nMaxStrLen=128\r\nShapeIndex=0\r\n");
}

TEST_F(Window, ShapeRowZeroIsChosenWhenNoneIsSaved) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\n");
  Open();
  EXPECT_EQ(ShapeNum()->currentIndex(), 0);
}

// The saved name is found in the list without letter case, and that row is
// chosen; the name is loaded as saved, which on Linux names no file.
TEST_F(Window, SavedFontNameIsFoundWithoutLetterCase) {
  const std::vector<std::string> Listed = Platform::FindFiles(FontsDir() + "*.shx");
  ASSERT_EQ(Listed.size(), 4u);
  for (const std::size_t Wanted : {std::size_t{1}, std::size_t{3}}) {
    const QString Upper = Q(Listed[Wanted]).toUpper();
    WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=" + Upper.toStdString() + "\r\n");
    QString Error;
    Answers.Then(AcceptMessage(Error));
    Open();
    EXPECT_EQ(FontNames()->currentIndex(), static_cast<int>(Wanted));
    EXPECT_EQ(FontNames()->currentText(), Q(Listed[Wanted]));
    EXPECT_EQ(Error, "Error Font Kind [3]!");
    Close();
  }
}

// The rows' index is as wide as the largest index, Count - 1.
TEST_F(Window, RowIndexWidthFollowsTheLastIndex) {
  const std::pair<int, std::pair<const char*, const char*>> Cases[] = {
      {10, {"0 ", "9 "}}, {11, {" 0 ", "10 "}}, {100, {" 0 ", "99 "}}, {101, {"  0 ", "100 "}},
  };
  for (const auto& [Count, Starts] : Cases) {
    std::vector<TShxRecord> Records = {{0, "ROWS", {8, 2, 0, 0}}};
    for (int Number = 1; Number <= Count; ++Number) Records.push_back({static_cast<std::uint16_t>(Number), "", {0}});
    Fonts.Write("rows.shx", BuildShpFont(Records));
    WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=rows.shx\r\n");
    Open();
    const QStringList ShapeRows = Rows(ShapeNum());
    ASSERT_EQ(ShapeRows.size(), Count);
    EXPECT_TRUE(ShapeRows.front().startsWith(QString::fromLatin1(Starts.first))) << ShapeRows.front().toStdString();
    EXPECT_TRUE(ShapeRows.back().startsWith(QString::fromLatin1(Starts.second))) << ShapeRows.back().toStdString();
    Close();
  }
}

// The font list keeps the order in which the system lists the folder.
TEST_F(Window, FontListKeepsTheSystemsOrder) {
  for (int Index = 0; Index < 30; ++Index) Fonts.Write("f" + std::to_string(Index * 7 % 30) + ".shx", SampleFont());
  QStringList SystemOrder;
  for (const auto& Entry : std::filesystem::directory_iterator(Fonts.Path()))
    if (Entry.path().extension() == ".shx") SystemOrder << Q(Entry.path().filename().string());
  QStringList Sorted = SystemOrder;
  Sorted.sort();
  if (Sorted == SystemOrder) GTEST_SKIP() << "this file system lists the folder sorted";
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\n");
  Open();
  EXPECT_EQ(Rows(FontNames()), SystemOrder);
}

TEST_F(Window, OpensCentredOnTheScreen) {
  Open();
  const QRect Available = Form->screen()->availableGeometry();
  const QPoint Offset = Form->frameGeometry().center() - Available.center();
  EXPECT_LE(Offset.manhattanLength(), 2) << Offset.x() << ", " << Offset.y();
}

TEST_F(Window, SettingsFolderIsMadeOnFirstSave) {
  const std::string Settings = Home.File(".config/Quillmark/Quillmark.ini");
  Form = std::make_unique<TfrmMain>(Font, Settings);
  Platform::Application().HandleEvent([&] { Form->FormCreate(); });
  Close();
  EXPECT_EQ(ReadText(Settings), "[Main]\r\nFontsDirPath=" + Home.File("") + "\r\nFontFileName=\r\nShapeIndex=-1\r\nMaxStrLen=10\r\n");
}

// Whether every pixel of the control's picture is the background's.
bool IsBlank(QWidget* AControl) {
  const QImage Image = AControl->grab().toImage();
  const QRgb Background = Image.pixel(0, 0);
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (Image.pixel(X, Y) != Background) return false;
  return true;
}

TEST_F(Window, PreviewFollowsTheChosenShape) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=sample.shx\r\n");
  Open();
  QWidget* Preview = Control<QWidget>("pbGlyph");
  EXPECT_EQ(Preview->geometry(), QRect(256, 200, 417, 121));
  EXPECT_EQ(Preview->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(IsBlank(Preview));
  KeyToRow(ShapeNum(), 33);
  EXPECT_FALSE(IsBlank(Preview));
  PickFont("uni.shx");
  EXPECT_TRUE(IsBlank(Preview));
}

TEST_F(Window, TabOrderFollowsTheForm) {
  Open();
  QStringList Order;
  QWidget* Widget = Control<QWidget>("memGlyphDef");
  for (int Step = 0; Step < 8; ++Step) {
    Order << Widget->objectName();
    do Widget = Widget->nextInFocusChain();
    while (!(Widget->focusPolicy() & Qt::TabFocus) || Widget->parentWidget() != Form.get());
  }
  EXPECT_EQ(Order, (QStringList{"memGlyphDef", "cbShapeNum", "cbFontNames", "btnExportShp", "edMaxStrLen",
                                "edFontsDirPath", "btnSelFontsDirPath", "memFontInfo"}));
}

// What a control shows on screen.
QImage Picture(QWidget* AControl) { return AControl->grab().toImage(); }

// What a drop-down list shows while it is open.
QImage OpenListPicture(QComboBox& AList) {
  AList.showPopup();
  QApplication::processEvents();
  QImage Image = Picture(AList.view()->viewport());
  AList.hidePopup();
  return Image;
}

// Shape numbers that are control characters: the rows' texts are as
// formatted, but on screen the line feed of shape 10 shows as its picture
// instead of breaking the row, and U+009C as the replacement character.
TEST_F(Window, ControlCharacterRowsShowAsPictures) {
  Fonts.Write("controls.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 2, 0}}, {10, "", {0}}, {0x9C, "", {0}}, {65, "", {0}}}));
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=controls.shx\r\n");
  Open();
  const QStringList Formatted = {QStringLiteral("0 \n[10 0x000A] "), QStringLiteral("1 \u009C[156 0x009C] "),
                                 QStringLiteral("2 A[65 0x0041] ")};
  const QStringList Shown = {QStringLiteral("0 \u240A[10 0x000A] "), QStringLiteral("1 \uFFFD[156 0x009C] "),
                             QStringLiteral("2 A[65 0x0041] ")};
  EXPECT_EQ(Rows(ShapeNum()), Formatted);

  // A list like the window's that holds the texts as they should be seen.
  Platform::TComboBox Expected(Form.get());
  Expected.setGeometry(ShapeNum()->geometry().translated(0, 200));
  Expected.setFont(ShapeNum()->font());
  Expected.setMaxVisibleItems(ShapeNum()->maxVisibleItems());
  Expected.addItems(Shown);
  qobject_cast<QListView*>(Expected.view())->setUniformItemSizes(true);
  Expected.show();
  for (int Row = 0; Row < 3; ++Row) {
    ShapeNum()->setCurrentIndex(Row);
    Expected.setCurrentIndex(Row);
    EXPECT_EQ(Picture(ShapeNum()), Picture(&Expected)) << "closed, row " << Row;
  }
  EXPECT_EQ(OpenListPicture(*ShapeNum()), OpenListPicture(Expected)) << "open";
}

// Both lists open with a scroll bar when their rows do not all fit.
TEST_F(Window, OpenListsScrollWhenTheRowsDoNotFit) {
  std::vector<TShxRecord> Records = {{0, "MANY", {8, 2, 0, 2, 0}}};
  for (std::uint16_t Number = 1; Number <= 300; ++Number) Records.push_back({Number, "", {0}});
  Fonts.Write("many.shx", BuildUniFont(Records));
  for (int Index = 0; Index < 20; ++Index) Fonts.Write("font" + std::to_string(Index) + ".shx", SampleFont());
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=many.shx\r\n");
  Open();
  ASSERT_EQ(ShapeNum()->count(), 300);
  for (QComboBox* List : {ShapeNum(), FontNames()}) {
    List->showPopup();
    QApplication::processEvents();
    EXPECT_TRUE(List->view()->verticalScrollBar()->isVisible()) << List->objectName().toStdString();
    EXPECT_GT(List->view()->verticalScrollBar()->maximum(), 0) << List->objectName().toStdString();
    List->hidePopup();
  }
}

// Tab in a text box moves on to the next control, as it does everywhere else.
TEST_F(Window, TabLeavesTheTextBoxes) {
  Open();
  for (const char* Name : {"memGlyphDef", "memFontInfo"}) {
    auto* Box = Control<QPlainTextEdit>(Name);
    Box->setPlainText(QStringLiteral("text"));
    Box->setFocus();
    ASSERT_EQ(Form->focusWidget(), Box) << Name;
    QTest::keyClick(Box, Qt::Key_Tab);
    EXPECT_NE(Form->focusWidget(), Box) << Name;
    EXPECT_EQ(Box->toPlainText(), "text") << Name;
  }
  QTest::keyClick(Control<QPlainTextEdit>("memGlyphDef"), Qt::Key_Tab);
  EXPECT_EQ(Form->focusWidget(), ShapeNum());
}

TEST(DigitCount, Bounds) {
  const std::pair<int, int> Cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}, {9999, 4}, {10000, 5}, {65535, 5}};
  for (const auto& [Value, Digits] : Cases) EXPECT_EQ(UfrmMain::DigitCount(static_cast<std::uint16_t>(Value)), Digits) << Value;
}

}  // namespace
