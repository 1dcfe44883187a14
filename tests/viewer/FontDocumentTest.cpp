// The font as the shape editor's document, without Qt: the numbers a record
// takes and gives back, shapes added in number order, the next free number,
// deletion, the mark of changes, saving, and what its listeners are told.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Exception.h"
#include "shape_font/ShxFont.h"
#include "shape_font/lff/LffFormat.h"
#include "shape_font/shp/ShpFormat.h"
#include "shape_font/shx/ShxFormat.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"
#include "viewer/FontDocument.h"
#include "viewer/FontFormatFilter.h"

using TestSupport::BuildShpFont;
using TestSupport::TShxRecord;
using UfrmMain::TFontChange;
using UfrmMain::TFontDocument;

namespace {

const std::vector<std::uint8_t> Up1 = {0x14, 0};      // one unit up
const std::vector<std::uint8_t> Up5 = {0x54, 0};      // five units up
const std::vector<std::uint8_t> Down3 = {0x3C, 0};    // three units down

class FontDocument : public ::testing::Test {
protected:
  // A font of shapes 65, 66 and 70 of one unit up; with AHeights its
  // header gives it a height (21 and 7), else it is a plain shape file.
  void Load(bool AHeights) {
    std::vector<TShxRecord> Records;
    if (AHeights) Records.push_back({0, "F", {21, 7, 0, 0}});
    for (const std::uint16_t Number : {65, 66, 70}) Records.push_back({Number, "", Up1});
    const std::string Name = Dir.Write("font.shx", BuildShpFont(Records));
    ShxFont::ReadShxFile(Font, Name);
    Document.FontLoaded();
    Told.clear();
  }

  std::vector<std::uint16_t> Numbers() const {
    std::vector<std::uint16_t> Result;
    for (int Index = 0; Index < Font.Count(); ++Index) Result.push_back(Font[Index].Number());
    return Result;
  }
  std::vector<std::uint8_t> Glyph(std::uint16_t ANumber) const {
    const int Index = Document.IndexOf(ANumber);
    if (Index < 0) return {};
    const auto Bytes = Font[Index].Glyph();
    return {Bytes.begin(), Bytes.end()};
  }
  void Take(std::uint16_t ANumber, const std::vector<std::uint8_t>& ADefinition, std::string AName = {}) {
    Document.TakeRecord({ANumber, std::move(AName), ADefinition});
  }

  TestSupport::TTempDir Dir;
  ShxFont::TShxFont Font;
  TFontDocument Document{Font};
  std::vector<TFontChange> Told;
  const int Listener = Document.Subscribe([this](const TFontChange& AChange) { Told.push_back(AChange); });
};

TEST_F(FontDocument, ARecordReplacesItsNumbersShapeInPlace) {
  Load(true);
  Take(66, Up5, "B");
  EXPECT_EQ(Numbers(), (std::vector<std::uint16_t>{65, 66, 70}));
  EXPECT_EQ(Glyph(66), Up5);
  EXPECT_EQ(Font[1].Name(), "B");
  EXPECT_TRUE(Document.IsModified());
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_EQ(Told[0].Kind, TFontChange::TKind::Edited);
  EXPECT_TRUE(Told[0].InPlace);
  EXPECT_EQ(Told[0].Index, 1);
  // The drawer is of the font as it is now.
  EXPECT_EQ(Document.Drawer().Draw(1).Points.size(), Document.Drawer().Draw(Font[1]).Points.size());
}

TEST_F(FontDocument, ANumberTheRecordMovesAwayFromGetsItsOldShapeBack) {
  struct TCase {
    const char* What;
    std::vector<std::uint16_t> Typed;  // the numbers the header takes, one after another
    std::vector<std::uint16_t> Numbers;
    std::vector<std::uint8_t> Glyph66;
  } const Cases[] = {
      {"an existing number, then a new one: 66 is as it was", {66, 68}, {65, 66, 68, 70}, Up1},
      {"a new number, then another: the first added shape goes", {67, 69}, {65, 66, 69, 70}, Up1},
      {"a new number, then an existing one", {67, 66}, {65, 66, 70}, Down3},
      {"out of the font and back: the number keeps the record", {66, 1, 66}, {65, 66, 70}, Down3},
  };
  for (const TCase& Case : Cases) {
    Load(true);
    for (const std::uint16_t Number : Case.Typed) Take(Number, Down3);
    EXPECT_EQ(Numbers(), Case.Numbers) << Case.What;
    EXPECT_EQ(Glyph(66), Case.Glyph66) << Case.What;
    EXPECT_EQ(Glyph(Case.Typed.back()), Down3) << Case.What;
    // Only a record that stays on a number it replaced changes that shape in place.
    EXPECT_FALSE(Told.back().InPlace) << Case.What;
  }
}

TEST_F(FontDocument, ARecordOpenedAfreshHoldsNoNumber) {
  Load(true);
  Take(67, Up5);
  Document.ReleaseNumber();  // another record opened: 67 stays in the font
  Take(68, Up5);
  EXPECT_EQ(Numbers(), (std::vector<std::uint16_t>{65, 66, 67, 68, 70}));
  // A load starts anew too: nothing changed, nothing held.
  Load(true);
  Take(69, Up5);
  Take(66, Up5);
  EXPECT_EQ(Numbers(), (std::vector<std::uint16_t>{65, 66, 70}));
}

TEST_F(FontDocument, TheNextFreeNumber) {
  Load(true);
  EXPECT_EQ(Document.NextFreeNumber(65), 67);
  EXPECT_EQ(Document.NextFreeNumber(70), 71);
  EXPECT_EQ(Document.NextFreeNumber(0), 1);
  Take(65535, Up1);
  Document.ReleaseNumber();
  EXPECT_EQ(Document.NextFreeNumber(65535), 1);  // past the last number: from the first
  EXPECT_EQ(Document.NextFreeNumber(65534), 1);
}

TEST_F(FontDocument, DeletingAShape) {
  Load(true);
  EXPECT_EQ(Document.DeleteShape(66), 1);
  EXPECT_EQ(Numbers(), (std::vector<std::uint16_t>{65, 70}));
  EXPECT_TRUE(Document.IsModified());
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_FALSE(Told[0].InPlace);
  EXPECT_EQ(Told[0].Index, 1);
  EXPECT_EQ(Document.DeleteShape(66), -1);  // no longer there: nothing told
  EXPECT_EQ(Told.size(), 1u);
  EXPECT_EQ(Document.IndexOf(70), 1);  // the drawer's lookup follows
}

TEST_F(FontDocument, TheBandIsWorkedOutOnceAndCarriedInTheChange) {
  // A header's height stays whatever the shapes do.
  Load(true);
  Take(66, Up5);
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_FALSE(Told[0].BandChanged);
  EXPECT_EQ(Told[0].Band.Bottom, -7);
  EXPECT_EQ(Told[0].Band.Top, 21);
  // A shape file's band is its drawings': a taller shape moves it, and
  // every listener is told the same band as the document keeps.
  Load(false);
  Take(66, Up5);
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_TRUE(Told[0].BandChanged);
  EXPECT_EQ(Told[0].Band.Top, 5);
  EXPECT_EQ(Told[0].Band.Top, Document.Band().Top);
  EXPECT_EQ(Told[0].Band.Top, ShxFont::FontBandOf(Document.Drawer()).Top);
  Take(66, Up5);
  EXPECT_FALSE(Told[1].BandChanged);
  Take(66, Down3);
  EXPECT_TRUE(Told[2].BandChanged);
  EXPECT_EQ(Told[2].Band.Bottom, -3);
}

TEST_F(FontDocument, ListenersAreToldInTheirOrderUntilTheyUnsubscribe) {
  Load(true);
  std::string Order;
  const int First = Document.Subscribe([&](const TFontChange&) { Order += '1'; });
  const int Second = Document.Subscribe([&](const TFontChange&) { Order += '2'; });
  Take(66, Up5);
  Document.Unsubscribe(First);
  Take(66, Up1);
  Document.Unsubscribe(Second);
  Document.Unsubscribe(Listener);
  Take(66, Up5);
  EXPECT_EQ(Order, "122");
  EXPECT_EQ(Told.size(), 2u);
}

TEST_F(FontDocument, SavingClearsTheMarkOnlyForTheFontsOwnFile) {
  Load(true);
  Take(66, Up5);
  Document.SaveAs(Dir.File("copy.shp"), ShxFont::ShpFormat);
  EXPECT_TRUE(Document.IsModified());
  Document.SaveAs(Dir.File("copy.lff"), ShxFont::LffFormat);
  EXPECT_TRUE(Document.IsModified());
  EXPECT_NE(TestSupport::ReadText(Dir.File("copy.lff")).find("[0042]"), std::string::npos);
  Document.SaveAs(Dir.File("copy.shx"), ShxFont::ShxFormat);
  EXPECT_TRUE(Document.IsModified());
  Told.clear();
  Document.Save();
  EXPECT_FALSE(Document.IsModified());
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_EQ(Told[0].Kind, TFontChange::TKind::Modified);
  ShxFont::TShxFont Saved;
  ShxFont::ReadShxFile(Saved, Dir.File("font.shx"));
  ASSERT_EQ(Saved.Count(), 3);
  const auto Bytes = Saved[1].Glyph();
  EXPECT_EQ(std::vector<std::uint8_t>(Bytes.begin(), Bytes.end()), Up5);
}

// A font opened from another format's file is shown as SHX, and that file
// is never written over: Save refuses, Save As writes any other file.
TEST_F(FontDocument, AFontOfAnotherFormatIsSavedOnlyAsAnotherFile) {
  const std::string Lff = Dir.Write("single.lff", "[0041] A\n0,0;3,9;6,0\n");
  Document.Load(Lff);
  EXPECT_FALSE(Document.HasShxFile());
  EXPECT_EQ(Document.ReadAs().Name, "lff");
  EXPECT_GE(Font.GetShapeIndex(0x41), 0);
  Take(66, Up5);
  EXPECT_THROW(Document.Save(), Platform::Exception);
  EXPECT_THROW(Document.SaveAs(Lff, ShxFont::LffFormat), Platform::Exception);
  EXPECT_THROW(Document.SaveAs(Lff, ShxFont::ShxFormat), Platform::Exception);
  // Not through a link to it either.
  std::filesystem::create_symlink(Lff, Dir.File("link.lff"));
  EXPECT_THROW(Document.SaveAs(Dir.File("link.lff"), ShxFont::LffFormat), Platform::Exception);
  EXPECT_EQ(TestSupport::ReadText(Lff), "[0041] A\n0,0;3,9;6,0\n");
  Document.SaveAs(Dir.File("single.shx"), ShxFont::ShxFormat);
  EXPECT_TRUE(Document.IsModified());  // a copy: the font still has no SHX file of its own
  ShxFont::TShxFont Saved;
  ShxFont::ReadShxFile(Saved, Dir.File("single.shx"));
  EXPECT_GE(Saved.GetShapeIndex(66), 0);
}

// A name's extension picks the format a dialog saves in; one of a format
// that is only read is refused rather than given other bytes.
TEST(FontFormatToSave, TheExtensionPicksAFormatThatIsWritten) {
  EXPECT_EQ(UfrmMain::FontFormatToSave("a/b.LFF").Name, "lff");
  EXPECT_EQ(UfrmMain::FontFormatToSave("b.svg").Name, "svg");
  EXPECT_EQ(UfrmMain::FontFormatToSave("b.shp").Name, "shp");
  EXPECT_EQ(UfrmMain::FontFormatToSave("b.txt").Name, "shx");
  EXPECT_EQ(UfrmMain::FontFormatToSave("b").Name, "shx");
  EXPECT_THROW(UfrmMain::FontFormatToSave("b.jhf"), Platform::Exception);
  const std::string Filter = UfrmMain::FontFormatFilter(true);
  EXPECT_EQ(Filter.find("jhf"), std::string::npos) << Filter;
  EXPECT_NE(Filter.find("SHX font (*.shx)|*.shx"), std::string::npos) << Filter;
}

TEST_F(FontDocument, AFontWithoutShapesIsNotSavedAndSaysWhere) {
  Load(true);
  for (const std::uint16_t Number : {65, 66, 70}) Document.DeleteShape(Number);
  try {
    Document.Save();
    FAIL() << "saved";
  } catch (const Platform::Exception& Error) {
    EXPECT_NE(std::string(Error.what()).find("font.shx"), std::string::npos) << Error.what();
  }
  EXPECT_TRUE(Document.IsModified());
}

TEST_F(FontDocument, RevertReadsTheFileAgain) {
  Load(true);
  Take(67, Up5);
  Document.Revert();
  EXPECT_EQ(Numbers(), (std::vector<std::uint16_t>{65, 66, 70}));
  EXPECT_FALSE(Document.IsModified());
  EXPECT_EQ(Told.back().Kind, TFontChange::TKind::Edited);
  EXPECT_EQ(Document.IndexOf(67), -1);
  // What the record held is gone with it: a new record of 66 keeps 66's old shape to give back.
  Take(66, Down3);
  Take(68, Down3);
  EXPECT_EQ(Glyph(66), Up1);
}

}  // namespace
