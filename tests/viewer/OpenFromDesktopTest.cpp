// Fonts opened from the desktop: a file or folder on the command line, or
// dropped onto the window, opens as a pick there would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "tests/viewer/MainWindowFixture.h"
#include "viewer/ProgramArguments.h"

using namespace TestSupport;
using UfrmMain::ParseProgramArguments;
using UfrmMain::TProgramArguments;

namespace {

TEST(ProgramArguments, PathsOptionsAndErrors) {
  using TAction = TProgramArguments::TAction;
  const struct {
    std::vector<const char*> Arguments;
    TAction Action;
    std::string Path;
  } Cases[] = {
      {{}, TAction::Run, ""},
      {{"fonts/a.shx"}, TAction::Run, "/home/me/fonts/a.shx"},
      {{"../b/./a.shx"}, TAction::Run, "/home/b/a.shx"},
      {{"/abs/caf\xE9.shx"}, TAction::Run, "/abs/caf\xE9.shx"},
      {{"--", "-odd.shx"}, TAction::Run, "/home/me/-odd.shx"},
      {{"-platform", "offscreen", "f.shx"}, TAction::Run, "/home/me/f.shx"},
      {{"--style=fusion", "f.shx"}, TAction::Run, "/home/me/f.shx"},
      {{"--help"}, TAction::Help, ""},
      {{"f.shx", "--version"}, TAction::Version, ""},
      {{"--bogus"}, TAction::UsageError, ""},
      {{"-x", "--help"}, TAction::UsageError, ""},
      {{"a.shx", "b.shx"}, TAction::UsageError, ""},
      {{""}, TAction::UsageError, ""},
  };
  for (const auto& Case : Cases) {
    const TProgramArguments Arguments = ParseProgramArguments(Case.Arguments, "/home/me");
    EXPECT_EQ(Arguments.Action, Case.Action) << (Case.Arguments.empty() ? "" : Case.Arguments[0]);
    EXPECT_EQ(Arguments.Path, Case.Path);
    EXPECT_EQ(Arguments.Error.empty(), Case.Action != TAction::UsageError);
  }
}

class OpenFromDesktop : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Fonts.Write("sample.shx", SampleFont());
    Fonts.Write("broken.shx", BuildShpFont({{0, "BAD", {21, 7}}, {65, "", {0}}}));
    Fonts.Write("readme.txt", "not a font");
    Other.Write("other.shx", BuildUniFont({{0, "OTHER", {8, 2, 0, 2, 0}}, {65, "", {0x10, 0}}}));
  }
  QString Info() const { return Control<QPlainTextEdit>("memFontInfo")->toPlainText(); }
  QString FolderBox() const { return Control<QLineEdit>("edFontsDirPath")->text(); }

  TTempDir Other;
};

TEST_F(OpenFromDesktop, FontFileOnTheCommandLineIsLoadedAndChosen) {
  WriteSettings("[Main]\r\nFontsDirPath=" + Other.File("") + "\r\nFontFileName=other.shx\r\nShapeIndex=3\r\n");
  Open(Fonts.File("sample.shx"));
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + Fonts.File("sample.shx")));
  EXPECT_EQ(FolderBox(), Q(FontsDir()));
  EXPECT_EQ(FontNames()->currentText(), "sample.shx");
  EXPECT_EQ(Info(), "FontName: MYFONT\nFontKind: Формы\nAbove: 21\nBelow: 7\nModes: 2");
  EXPECT_EQ(ShapeNum()->count(), 95);
  EXPECT_EQ(ShapeNum()->currentIndex(), -1);  // the saved row belongs to another font
  Close();
  const std::string Saved = SettingsText();
  EXPECT_NE(Saved.find("FontsDirPath=" + FontsDir() + "\r\n"), std::string::npos) << Saved;
  EXPECT_NE(Saved.find("FontFileName=sample.shx\r\n"), std::string::npos) << Saved;
}

TEST_F(OpenFromDesktop, FolderOnTheCommandLineIsOpened) {
  // The saved font's name is found in the new folder, without letter case.
  WriteSettings("[Main]\r\nFontsDirPath=" + Other.File("") + "\r\nFontFileName=SAMPLE.SHX\r\n");
  std::string Folder = FontsDir();
  Folder.pop_back();
  Open(Folder);
  EXPECT_EQ(FolderBox(), Q(FontsDir()));
  EXPECT_EQ(FontNames()->count(), 2);
  EXPECT_EQ(Font.FontFileName(), FontsDir() + "sample.shx");
  Close();
  // A folder without the saved font opens with its first one.
  Open(Other.File(""));
  EXPECT_EQ(Font.FontFileName(), Other.File("other.shx"));
}

TEST_F(OpenFromDesktop, FileThatFailsShowsItsErrorWithTheFolderOpen) {
  QString Error;
  Answers.Then(AcceptMessage(Error));
  Open(Fonts.File("broken.shx"));
  EXPECT_EQ(Error, "Error Shape 0 Corrupt [2, 3]!");
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(FolderBox(), Q(FontsDir()));
  EXPECT_EQ(FontNames()->count(), 2);
  EXPECT_EQ(FontNames()->currentText(), "broken.shx");
}

TEST_F(OpenFromDesktop, DroppedFontFileAndFolderOpen) {
  OpenOn("sample.shx");
  EXPECT_TRUE(Drop(Other.File("other.shx")));
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + Other.File("other.shx")));
  EXPECT_EQ(FolderBox(), Q(Other.File("")));
  EXPECT_EQ(FontNames()->currentText(), "other.shx");
  EXPECT_EQ(Font.FontName(), "OTHER");
  // A folder opens with the font its list chooses: here its first, as the
  // current font is not in it.
  EXPECT_TRUE(Drop(Fonts.File("")));
  EXPECT_EQ(FolderBox(), Q(FontsDir()));
  EXPECT_EQ(FontNames()->count(), 2);
  EXPECT_EQ(Font.FontFileName(), FontsDir() + FontNames()->itemData(0).toByteArray().toStdString());
  // Files that are not fonts by name, and several at once, are not taken.
  EXPECT_FALSE(Drop(Fonts.File("readme.txt")));
  EXPECT_EQ(FolderBox(), Q(FontsDir()));
}

// A font of another format the library reads opens as the SHX font the
// converter makes of it, its title saying so; the folder's list stays SHX.
TEST_F(OpenFromDesktop, AFontOfAnotherFormatOpensConverted) {
  OpenOn("sample.shx");
  const std::string Lff = Other.Write("single.lff", "# Name: Single\n[0041] A\n0,0;3,9;6,0\n");
  EXPECT_TRUE(Drop(Lff));
  EXPECT_EQ(Form->windowTitle(), Q("Quillmark - " + Lff + " (converted from LibreCAD LFF font)"));
  EXPECT_EQ(Font.FontFileName(), Lff);
  EXPECT_EQ(Font.FontName(), "Single");
  EXPECT_TRUE(Font.IsUniFont());
  EXPECT_EQ(ShapeNum()->count(), Font.Count());
  EXPECT_EQ(FontNames()->count(), 1);  // other.shx alone
  // A source text is not taken by name.
  EXPECT_FALSE(Drop(Other.Write("source.shp", "*65,2,A\n014,0\n")));
  // And a broken one says why, the loaded font kept.
  QString Error;
  Answers.Then(AcceptMessage(Error));
  EXPECT_TRUE(Drop(Other.Write("broken.lff", "[0041] A\n0,0;1,x\n")));
  EXPECT_FALSE(Error.isEmpty());
  EXPECT_EQ(Font.FontName(), "Single");
}

TEST_F(OpenFromDesktop, NamesThatAreNotUtf8) {
  const std::string Name = "caf\xE9.shx";
  Fonts.Write(Name, SampleFont());
  Open(Fonts.File(Name));
  EXPECT_EQ(Font.FontFileName(), Fonts.File(Name));
  EXPECT_TRUE(Drop(Other.File("other.shx")));
  EXPECT_TRUE(Drop(Fonts.File(Name)));
  EXPECT_EQ(Font.FontFileName(), Fonts.File(Name));
}

}  // namespace
