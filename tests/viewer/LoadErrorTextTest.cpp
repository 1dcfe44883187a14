// The window's messages for fonts that do not load: the texts it has always
// shown, whatever the plain reason beneath them.

#include <gtest/gtest.h>

#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "viewer/LoadErrorText.h"

using namespace TestSupport;

namespace {

// Each row's bytes must make the read throw; the text shown, its details and the reason beneath
// are then checked together.
TEST(LoadErrorText, EachFaultKeepsTheWindowsMessage) {
  const std::vector<TShxRecord> Records = {{0, "F", {1, 2, 3}}, {65, "", {0x10, 0}}, {66, "", {0x20, 0}}};
  // One good font serves two rows in cut form: the first keeps only 30 + 4 + 3 = 37 bytes, the
  // second loses its last 3, and each cut has its own message.
  const TBytes Shp = BuildShpFont(Records);
  TBytes Gis(100, 0);
  Gis[2] = 0x27;
  Gis[3] = 0x0A;
  const struct {
    TBytes Bytes;
    std::string Message;
  } Cases[] = {
      {TBytes{'h', 'i'}, "Error Font Kind [3]!"},
      {Gis, "Error Font Kind [3]!"},
      {BuildShpFont(Records, "AutoCAD-86 bigfont 1.0"), "BigFont is not support!"},
      {BuildShpFont({}), "Error Reading Shapes [0]!"},
      {TBytes(Shp.begin(), Shp.begin() + 30 + 4 + 3), "Error Reading Shapes [1]!"},
      {TBytes(Shp.begin(), Shp.end() - 3), "Error Reading Shapes [2]!"},
      {BuildUniFont({{0, "F", {8, 2, 0, 2}}, {65, "", {0}}}), "Error Shape 0 Corrupt [4, 5]!"},
  };
  for (const auto& Case : Cases) {
    // A fresh font for each row, so nothing a failed read left behind reaches the next.
    ShxFont::TShxFont Font;
    try {
      ShxFont::ReadShxBytes(Font, Case.Bytes, "font.shx");
      ADD_FAILURE() << Case.Message << ": loaded";
    } catch (const ShxFont::TShxReadError& Error) {
      EXPECT_EQ(UfrmMain::LoadErrorMessage(Error), Case.Message);
      // The path differs from the name given to the reader, so the details must start with the
      // path passed here.
      const Platform::Exception Shown = UfrmMain::LoadError(Error, "fonts/font.shx");
      EXPECT_EQ(Shown.what(), Case.Message);
      EXPECT_EQ(Shown.Details(), std::string("fonts/font.shx: ") + Error.what());
    }
  }
  // Built without any read, this error shares its text with the first two rows.
  EXPECT_EQ(UfrmMain::LoadErrorMessage(ShxFont::TShxReadError::CannotOpen("No such file or directory")),
            "Error Font Kind [3]!");
}

}  // namespace
