/*
 * Checks the settings file reader and writer on real files in a temporary folder, down to the
 * exact bytes a write leaves. Reads fall back to the caller's default, while a write that fails
 * raises an exception. Each write must reach the disk at once, since the tests read the file back
 * while the TIniFile is still alive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Exception.h"
#include "platform/runtime/IniFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using Platform::TIniFile;
using TestSupport::ReadText;
using TestSupport::TTempDir;

namespace {

TEST(IniFile, ReadsValuesWithoutLetterCaseAndTrimmed) {
  const TTempDir Dir;
  const std::string File = Dir.Write("a.ini", std::string_view(
      "; settings\r\n[Other]\r\nKey=other\r\n[main]\r\n  fontsdirpath =  /fonts/  \r\nEmpty=\r\nNumber=$14\r\nBad=12x\r\n"));
  const TIniFile Ini(File);
  EXPECT_EQ(Ini.ReadString("Main", "FontsDirPath", "default"), "/fonts/");
  // Key stands only in [Other], so a lookup in [main] must not find it.
  EXPECT_EQ(Ini.ReadString("MAIN", "Key", "default"), "default");
  EXPECT_EQ(Ini.ReadString("Other", "KEY", "default"), "other");
  // A key with nothing after its equals sign gives the empty string, not the default; read as an
  // integer, the same value gives the default.
  EXPECT_EQ(Ini.ReadString("Main", "Empty", "default"), "");
  EXPECT_EQ(Ini.ReadString("Missing", "Empty", "default"), "default");
  // The $ marks hexadecimal: 1 * 16 + 4 = 20.
  EXPECT_EQ(Ini.ReadInteger("Main", "Number", 0), 20);
  EXPECT_EQ(Ini.ReadInteger("Main", "Bad", 7), 7);
  EXPECT_EQ(Ini.ReadInteger("Main", "Empty", 7), 7);
  EXPECT_EQ(Ini.ReadInteger("Main", "Missing", -3), -3);
}

TEST(IniFile, MissingFileGivesDefaults) {
  const TTempDir Dir;
  const TIniFile Ini(Dir.File("none.ini"));
  EXPECT_EQ(Ini.ReadString("Main", "FontsDirPath", "/home/"), "/home/");
  EXPECT_EQ(Ini.ReadInteger("Main", "MaxStrLen", 10), 10);
}

TEST(IniFile, LongValuesAreReadUpTo2047Characters) {
  const TTempDir Dir;
  const std::string Long(3000, 'a');
  // Each ж takes two bytes in UTF-8. The limit counts characters, so 2046 letters b and one ж are
  // kept, 2048 bytes in all.
  const std::string Cyrillic = std::string(2046, 'b') + "жж";
  const TIniFile Ini(Dir.Write("a.ini", "[Main]\nLong=" + Long + "\nCyr=" + Cyrillic + "\n"));
  EXPECT_EQ(Ini.ReadString("Main", "Long", ""), std::string(2047, 'a'));
  EXPECT_EQ(Ini.ReadString("Main", "Cyr", ""), std::string(2046, 'b') + "ж");
}

TEST(IniFile, WritingKeepsEverythingElse) {
  const TTempDir Dir;
  const std::string File = Dir.Write("a.ini", std::string_view(
      "; kept comment\r\n[Other]\r\nKey=1\r\n\r\n[MAIN]\r\nFontFileName=old.shx\r\n; inner\r\nExtra=x\r\n\r\n[Last]\r\nA=b\r\n"));
  TIniFile Ini(File);
  Ini.WriteString("Main", "FontFileName", "новый.shx");
  // ShapeIndex is new to [MAIN], so it goes after Extra=x and before the blank line that parts the
  // sections; Fresh becomes a new section at the end.
  Ini.WriteInteger("Main", "ShapeIndex", -1);
  Ini.WriteString("Fresh", "K", "v");
  EXPECT_EQ(ReadText(File),
            "; kept comment\r\n[Other]\r\nKey=1\r\n\r\n[MAIN]\r\nFontFileName=новый.shx\r\n; inner\r\nExtra=x\r\n"
            "ShapeIndex=-1\r\n\r\n[Last]\r\nA=b\r\n\r\n[Fresh]\r\nK=v\r\n");
  EXPECT_EQ(TIniFile(File).ReadString("main", "fontfilename", ""), "новый.shx");
}

TEST(IniFile, NewFileAndLineFeedFile) {
  const TTempDir Dir;
  TIniFile Fresh(Dir.File("new.ini"));
  Fresh.WriteString("Main", "FontsDirPath", "/fonts/");
  Fresh.WriteString("Main", "FontFileName", "");
  EXPECT_EQ(ReadText(Dir.File("new.ini")), "[Main]\r\nFontsDirPath=/fonts/\r\nFontFileName=\r\n");

  const std::string Unix = Dir.Write("unix.ini", std::string_view("[Main]\nA=1\n"));
  // A file with bare line feeds keeps them when rewritten, while a file made from nothing gets CR
  // LF.
  TIniFile(Unix).WriteInteger("Main", "A", 2);
  EXPECT_EQ(ReadText(Unix), "[Main]\nA=2\n");
}

TEST(IniFile, UnwritableFileIsReportedAndLeftAlone) {
  const TTempDir Dir;
  const std::string File = Dir.File("missing") + "/a.ini";
  TIniFile Ini(File);
  try {
    Ini.WriteString("Main", "A", "1");
    FAIL() << "no error";
  } catch (const Platform::Exception& Error) {
    EXPECT_EQ(std::string(Error.what()), "Unable to write to " + File);
  }
  // After the failed write the object must not answer with the value it could not store.
  EXPECT_EQ(Ini.ReadString("Main", "A", "none"), "none");
}

// Settings beside a program in a folder its user may not write to, in a file
// the user may write, are saved (in place, since no file can be made there).
TEST(IniFile, AWritableFileInALockedFolderIsSaved) {
  const TTempDir Dir;
  const std::string File = Dir.Write("Quillmark.ini", std::string_view("[Main]\r\nA=1\r\n"));
  TestSupport::GiveToChild(File);
  std::filesystem::permissions(Dir.Path(), std::filesystem::perms(0555));
  const std::string Result = TestSupport::RunInChild([&] {
    TIniFile(File).WriteInteger("Main", "A", 2);
    return std::string("saved");
  });
  std::filesystem::permissions(Dir.Path(), std::filesystem::perms(0755));
  EXPECT_EQ(Result, "saved");
  EXPECT_EQ(ReadText(File), "[Main]\r\nA=2\r\n");
}

}  // namespace
