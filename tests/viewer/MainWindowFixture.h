#pragma once

// The main window on the offscreen platform, as the program makes it, with
// a home folder and a fonts folder of its own for each test; the settings
// file lives in the home folder.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/viewer/ModalAnswer.h"
#include "viewer/UfrmMain.h"

namespace TestSupport {

inline QString Q(const std::string& AText) { return QString::fromStdString(AText); }

// A shape font named "MYFONT" (Above 21, Below 7) of 95 shapes numbered 32
// to 126, each a small box "2,08C,1,044,040,04C,0", with the names given
// (by default 66 is "CAPITAL B").
TBytes SampleFont(const std::map<std::uint16_t, std::string>& ANames = {{66, "CAPITAL B"}});

class TMainWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string FontsDir() const { return Fonts.File(""); }
  void WriteSettings(const std::string& AText) const { Home.Write("Quillmark.ini", AText); }
  std::string SettingsText() const { return ReadText(SettingsFile); }

  // Creates and shows the window as the program does, with the file or
  // folder given on the command line if any; Close ends it so.
  void Open(const std::string& AStartPath = {});
  void Close();
  // Opens the window on that font of the fonts folder, with no shape row selected.
  void OpenOn(const std::string& AFontFile);

  template <typename TControl>
  TControl* Control(const char* AName) const {
    auto* Found = Form->findChild<TControl*>(AName);
    EXPECT_NE(Found, nullptr) << AName;
    return Found;
  }
  QComboBox* FontNames() const { return Control<QComboBox>("cbFontNames"); }
  QComboBox* ShapeNum() const { return Control<QComboBox>("cbShapeNum"); }
  QString GlyphText() const;

  static QStringList Rows(const QComboBox* ACombo);
  static int RowOf(const QComboBox* ACombo, const QString& AText) { return static_cast<int>(Rows(ACombo).indexOf(AText)); }
  // Opens the list with a click and clicks the row in its popup.
  static void ClickRow(QComboBox* ACombo, int ARow);
  // Picks the font file of that name in the font list.
  void PickFont(const char* AName);
  // Drops the local path onto the window; whether the window took the drag.
  bool Drop(const std::string& APath);

  TTempDir Home;
  TTempDir Fonts;
  const std::string SettingsFile = Home.File("Quillmark.ini");
  ShxFont::TShxFont Font;
  std::unique_ptr<UfrmMain::TfrmMain> Form;
  TModalAnswers Answers;

private:
  std::string FOldHome;
};

}  // namespace TestSupport
