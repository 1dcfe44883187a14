// One shape's record read on its own as a record of a font: its bytes, the
// places of its diagnostics in its own lines, and the subshape warnings
// judged against the font it goes into.

#include <gtest/gtest.h>

#include "shape_font/ShxFont.h"
#include "shape_font/model/ShapeLookup.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

#include <algorithm>

using namespace ShxFont;
using namespace TestSupport;

namespace {

// A shape font of 65 (a box), 66 (calls 65) and 67 (calls 68), 68 (calls 67).
TShxFont& ShapeFont() {
  static TShxFont Font;
  static const bool Loaded = [] {
    ReadShxBytes(Font, BuildShpFont({{0, "F", {10, 2, 0}}, {65, "", {1, 0x14, 0}}, {66, "", {7, 65, 0}},
                                      {67, "", {7, 68, 0}}, {68, "", {7, 67, 0}}}),
                 "f.shx");
    return true;
  }();
  (void)Loaded;
  return Font;
}

TShapeRecordRead Read(std::string_view AText) {
  const TShapeLookup Lookup(ShapeFont());
  return ReadShapeRecord(Lookup, AText);
}

std::vector<std::string> Texts(const TDiagnostics& ADiagnostics) {
  std::vector<std::string> Result;
  for (const TDiagnostic& Diagnostic : ADiagnostics.Messages())
    Result.push_back(std::to_string(Diagnostic.Line) + ":" + std::to_string(Diagnostic.Column) + ": " + Diagnostic.Message);
  return Result;
}

TEST(ShapeRecord, ReadsTheShapeItDefines) {
  const TShapeRecordRead Result = Read("*200,3,NEW ÄSHAPE\n1,014,\n0");
  ASSERT_TRUE(Result.Diagnostics.Ok()) << Result.Diagnostics.Text();
  ASSERT_TRUE(Result.Record);
  EXPECT_EQ(Result.Record->Number, 200);
  EXPECT_EQ(Result.Record->Name, "NEW ÄSHAPE");  // typed UTF-8 stays as it is
  EXPECT_EQ(Result.Record->Definition, (std::vector<std::uint8_t>{1, 0x14, 0}));
  EXPECT_EQ(Result.Record->RecordSize(), std::string("NEW ÄSHAPE").size() + 1 + 3);
}

TEST(ShapeRecord, PlacesAreInTheRecordsOwnLines) {
  const TShapeRecordRead Result = Read("*65,3,\n1,0X4,0");
  EXPECT_FALSE(Result.Record);
  ASSERT_FALSE(Texts(Result.Diagnostics).empty());
  EXPECT_EQ(Result.Diagnostics.Messages()[0].Line, 2);
  EXPECT_EQ(Result.Diagnostics.Messages()[0].Column, 3);
}

TEST(ShapeRecord, SubshapesAreJudgedAgainstTheFont) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Diagnostics;
  } const Cases[] = {
      // 65 is in the font: not missing.
      {"*70,3,\n7,65,0", {}},
      {"*70,3,\n7,90,0", {"2:3: code 7 names shape 90, which the font lacks"}},
      {"*70,3,\n7,70,0", {"2:3: shape 70 calls itself as a subshape"}},
      // 66 calls 65, which the record now makes call 66.
      {"*65,3,\n7,66,0", {"2:3: shapes call themselves through subshapes: 65 -> 66 -> 65"}},
      // The record replaces 65, so 66's call to it goes to the record's text: no cycle through the old 65.
      {"*65,2,\n1,0", {}},
      {"*70,3,\n3,0,0", {"2:3: code 3 divides the scale by 0"}},
  };
  for (const TCase& Case : Cases) {
    const TShapeRecordRead Result = Read(Case.Text);
    EXPECT_TRUE(Result.Record) << Case.Text;
    EXPECT_EQ(Texts(Result.Diagnostics), Case.Diagnostics) << Case.Text;
  }
}

TEST(ShapeRecord, TheTextHoldsOneRecord) {
  EXPECT_EQ(Texts(Read("").Diagnostics), std::vector<std::string>{"1:1: the text holds no shape record"});
  EXPECT_EQ(Texts(Read("*70,1,\n0\n*71,1,\n0").Diagnostics),
            std::vector<std::string>{"1:1: the text holds more than one shape record"});
  // The information record of the font is no shape of it.
  EXPECT_FALSE(Read("*0,4,NAME\n1,2,0,0").Record);
}

TEST(ShapeRecord, ReadsAsARecordOfAUniFont) {
  TShxFont Font;
  ReadShxBytes(Font, BuildUniFont({{0, "U", {8, 2, 0, 2, 0}}, {19968, "", {1, 0x14, 0}}}), "u.shx");
  const TShapeLookup Lookup(Font);
  const TShapeRecordRead Result = ReadShapeRecord(Lookup, "*20000,4,\n7,(04E00),0");
  ASSERT_TRUE(Result.Diagnostics.Ok()) << Result.Diagnostics.Text();
  EXPECT_EQ(Result.Record->Definition, (std::vector<std::uint8_t>{7, 0x4E, 0x00, 0}));
  EXPECT_EQ(Result.Diagnostics.WarningCount(), 0u);
}

}  // namespace

namespace {

// Every shape of the real fonts, its record as the editor opens it, reads
// back as a record of its font to the same name and bytes, without a warning.
TEST(ShapeRecord, EveryRealShapesRecordReadsBackToItself) {
  const auto Dir = SharedFontsDir();
  if (Dir.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  for (const char* File : {"iso3098.shx", "kst32b.shx"}) {
    TShxFont Font;
    LoadFromFile(Font, (Dir / File).string());
    const TShapeLookup Lookup(Font);
    int Differing = 0;
    for (int Index = 0; Index < Font.Count(); ++Index) {
      const TShapeRecordRead Result = ReadShapeRecord(Lookup, ShapeText(Font[Index], Font.MaxStrLen()));
      const auto Bytes = Font[Index].Glyph();
      const bool Same = Result.Record && Result.Diagnostics.WarningCount() == 0 && Result.Record->Number == Font[Index].Number() &&
                        Result.Record->Name == Font[Index].Name() &&
                        std::equal(Bytes.begin(), Bytes.end(), Result.Record->Definition.begin(), Result.Record->Definition.end());
      if (!Same && ++Differing <= 3) ADD_FAILURE() << File << " shape " << Font[Index].Number() << "\n" << Result.Diagnostics.Text();
    }
    EXPECT_EQ(Differing, 0) << File;
  }
}

}  // namespace
