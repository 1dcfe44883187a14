// The report of a drawing's fonts: the texts of each style (in blocks,
// attributes, names in any case, styles the drawing lacks), the characters
// they use that the font drawn lacks, and the shape files SHAPE entities
// need; and the reading that keeps only what the report looks at.

#include <gtest/gtest.h>

#include "drawing/DrawingFonts.h"
#include "tests/drawing/DxfFixtures.h"
#include "tests/drawing/FontFixtures.h"

using namespace Drawing;
using namespace DxfFixtures;
using namespace FontFixtures;

namespace {

// The drawing's STYLE table: each style a name and its font file.
std::string Styles(std::initializer_list<std::pair<std::string_view, std::string_view>> AStyles,
                   std::string_view AShapeFile = {}) {
  std::string Text = Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}});
  for (const auto& [Name, Font] : AStyles)
    Text += Groups({{0, "STYLE"}, {2, Name}, {70, "0"}, {3, Font}, {4, Name == "Kana" ? "bigfont.shx" : ""}});
  if (!AShapeFile.empty()) Text += Groups({{0, "STYLE"}, {2, ""}, {70, "1"}, {3, AShapeFile}});
  return Text + Groups({{0, "ENDTAB"}, {0, "ENDSEC"}});
}

std::string Text(std::string_view AStyle, std::string_view AValue) {
  return Groups({{0, "TEXT"}, {7, AStyle}, {1, AValue}});
}
std::string MText(std::string_view AStyle, std::string_view AValue) {
  return Groups({{0, "MTEXT"}, {7, AStyle}, {1, AValue}});
}

class DrawingFontsTest : public ::testing::Test {
protected:
  TDrawingFonts Report(const std::string& ATables, const std::string& AEntities, std::string_view ABlocks = {}) {
    // A 2007 drawing: its text is UTF-8.
    std::string File = Groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1021"}, {0, "ENDSEC"}}) + ATables;
    if (!ABlocks.empty()) File += Groups({{0, "SECTION"}, {2, "BLOCKS"}}) + std::string(ABlocks) + Groups({{0, "ENDSEC"}});
    File += Groups({{0, "SECTION"}, {2, "ENTITIES"}}) + AEntities + Groups({{0, "ENDSEC"}, {0, "EOF"}});
    TRead Read = ReadText(File);
    EXPECT_TRUE(Read.Drawing) << Read.Messages;
    if (!Read.Drawing) return {};
    TFontFinder Finder(Places.Options({Places.Folder("fonts")}));
    return DrawingFonts(*Read.Drawing, Finder);
  }

  TFontPlaces Places;
};

std::vector<char32_t> Missing(const TDrawingFonts& AReport, std::size_t ARow = 0) {
  return AReport.Styles.at(ARow).MissingCharacters;
}

// A shape font maps characters through the code page (1252 here: the tests
// run in the C locale) and holds the signs of %%d, %%p and %%c at 127, 128
// and 129; a unifont by code point. Characters only a big font would draw
// are missing, big font or not.
TEST_F(DrawingFontsTest, MissingCharactersOfTheFontDrawn) {
  Places.Dir.Write("fonts/shape.shx", FontBytes({'A', 'B', ' ', 127, 0xE9}));
  Places.Dir.Write("fonts/uni.shx", FontBytes({'A', 'B', 0xB0, 0x2205, 0x65E5}, true));
  const struct {
    const char* Font;
    std::string Entity;
    std::vector<char32_t> Missing;
  } Cases[] = {
      {"shape", Text("S", "AB BA"), {}},
      {"shape", Text("S", "ABC"), {U'C'}},
      {"shape", Text("S", "%%d"), {}},                 // at 127 in a shape font
      {"uni", Text("S", "%%D%%c"), {}},                // at their code points in a unifont
      {"shape", Text("S", "%%p%%c"), {0xB1, 0x2205}},  // the shape font lacks 128 and 129
      {"shape", Text("S", "\xC3\xA9\xC3\xA8"), {0xE8}},  // é is 0xE9 in 1252, è 0xE8
      {"shape", Text("S", "\xE6\x97\xA5"), {0x65E5}},    // no byte of 1252: a big font's
      {"uni", Text("S", "\xE6\x97\xA5%%u%%oA"), {}},     // %%u and %%o draw nothing
      {"uni", MText("S", "A\\PB\\~"), {0xA0}},           // \P breaks the line, \~ a no-break space
      {"uni", MText("S", "{\\fshape;C}\\U+00B0"), {U'C'}},  // C in the font it changes to
      {"uni", MText("S", "1\\S2/3;"), {U'1', U'2', U'3'}},  // both parts of a stacked fraction
      {"uni", Text("S", "%%065%%067"), {U'C'}},
      {"missing-font", Text("S", "BA"), {U'A', U'B'}},  // no font, no stand-in: nothing is drawn
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Entity);
    // No stand-in for a missing font: the table says "* = nothing".
    std::filesystem::create_directories(Places.Folder("home/.config/quillmark"));
    Places.Dir.Write("home/.config/quillmark/stand-ins.conf", "* = nothing\n");
    const TDrawingFonts Fonts = Report(Styles({{"S", Case.Font}}), Case.Entity);
    ASSERT_EQ(Fonts.Styles.size(), 1u);
    EXPECT_EQ(Fonts.Styles[0].Texts, 1u);
    EXPECT_EQ(Missing(Fonts), Case.Missing);
  }
}

// The stand-in is the font drawn, and so the one whose characters count.
TEST_F(DrawingFontsTest, StandInsCharactersCount) {
  Places.Dir.Write("package/fonts/rowmans.shx", FontBytes({'A'}));
  const TDrawingFonts Fonts = Report(Styles({{"S", "romans.shx"}}), Text("S", "AB"));
  EXPECT_TRUE(Fonts.Styles[0].Lookup.IsStandIn());
  EXPECT_EQ(Missing(Fonts), std::vector<char32_t>{U'B'});
}

// Each block's texts count once, however often it is inserted; an INSERT's
// attributes count; names are compared without case; a style the texts
// name and the drawing lacks gets a row of its own, drawn in the stand-in
// of any name.
TEST_F(DrawingFontsTest, TextsOfEachStyle) {
  Places.Dir.Write("fonts/txt.shx", FontBytes({'A', 'B', 'C'}));
  Places.Dir.Write("package/fonts/rowmans.shx", FontBytes({'A'}));
  const std::string Block = Groups({{0, "BLOCK"}, {2, "TAG"}, {70, "2"}}) + Text("standard", "A") +
                            Groups({{0, "ATTDEF"}, {7, "Standard"}, {1, "B"}, {2, "T"}, {3, "P"}}) +
                            Groups({{0, "ENDBLK"}});
  const std::string Inserts = Groups({{0, "INSERT"}, {2, "TAG"}, {66, "1"}}) +
                              Groups({{0, "ATTRIB"}, {7, "STANDARD"}, {1, "C"}, {2, "T"}}) +
                              Groups({{0, "ATTRIB"}, {7, "Other"}, {1, "AB"}, {2, "U"}}) + Groups({{0, "SEQEND"}}) +
                              Groups({{0, "INSERT"}, {2, "TAG"}});
  const TDrawingFonts Fonts = Report(Styles({{"STANDARD", "txt"}, {"Unused", "txt"}}), Inserts + Text("", "A"), Block);
  ASSERT_EQ(Fonts.Styles.size(), 4u);
  EXPECT_EQ(Fonts.Styles[0].Name, "STANDARD");
  EXPECT_EQ(Fonts.Styles[0].Texts, 3u);
  EXPECT_TRUE(Missing(Fonts, 0).empty());
  EXPECT_EQ(Fonts.Styles[1].Name, "Unused");
  EXPECT_EQ(Fonts.Styles[1].Texts, 0u);
  EXPECT_TRUE(Fonts.Styles[1].Defined);
  // In the order of their names: the TEXT's empty name, the attribute's "Other".
  EXPECT_EQ(Fonts.Styles[2].Name, "");
  EXPECT_EQ(Fonts.Styles[3].Name, "Other");
  EXPECT_FALSE(Fonts.Styles[3].Defined);
  EXPECT_EQ(Fonts.Styles[3].Texts, 1u);
  EXPECT_EQ(Fonts.Styles[3].Lookup.StandIn, "rowmans");
  EXPECT_EQ(Missing(Fonts, 3), std::vector<char32_t>{U'B'});
}

TEST_F(DrawingFontsTest, BigFontFoundOrMissing) {
  Places.Dir.Write("fonts/txt.shx", FontBytes({'A'}));
  TDrawingFonts Fonts = Report(Styles({{"Kana", "txt"}}), "");
  EXPECT_EQ(Fonts.Styles[0].BigFont, "bigfont.shx");
  EXPECT_EQ(Fonts.Styles[0].BigFontFound, std::nullopt);
  Places.Dir.Write("fonts/BIGFONT.SHX", "any bytes: big fonts are not read");
  Fonts = Report(Styles({{"Kana", "txt"}}), "");
  EXPECT_EQ(Fonts.Styles[0].BigFontFound, Places.Folder("fonts") + "/BIGFONT.SHX");
}

TEST_F(DrawingFontsTest, ShapeFilesWhereThereAreShapes) {
  Places.Dir.Write("fonts/ltypeshp.shx", FontBytes({1}));
  const std::string Tables = Styles({{"STANDARD", "txt"}}, "ltypeshp.shx");
  EXPECT_TRUE(Report(Tables, Text("STANDARD", "A")).ShapeFiles.empty());
  const TDrawingFonts Fonts = Report(Tables, Groups({{0, "SHAPE"}, {2, "TRACK1"}, {40, "1.0"}}));
  EXPECT_EQ(Fonts.Shapes, 1u);
  ASSERT_EQ(Fonts.ShapeFiles.size(), 1u);
  EXPECT_EQ(Fonts.ShapeFiles[0].Name, "ltypeshp.shx");
  EXPECT_EQ(Fonts.ShapeFiles[0].Found, Places.Folder("fonts") + "/ltypeshp.shx");
  // The shape file's style is no text style.
  EXPECT_EQ(Fonts.Styles.size(), 1u);
}

// The reading for the report keeps texts, shapes and INSERTs only; the
// rest is read and checked all the same.
TEST(NeededForFontsTest, OnlyWhatTheReportLooksAtIsKept) {
  const std::string Entities = Groups({{0, "LINE"}, {10, "1"}}) + Text("S", "A") + MText("S", "B") +
                               Groups({{0, "INSERT"}, {2, "B"}}) + Groups({{0, "CIRCLE"}, {40, "1"}}) +
                               Groups({{0, "SHAPE"}, {2, "X"}});
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  const std::string File = EntitiesDrawing(Entities);
  const std::optional<TDrawing> Drawing = ReadDxf(BytesOf(File), Diagnostics, NeededForFonts);
  ASSERT_TRUE(Drawing) << Diagnostics.Text();
  std::vector<std::string_view> Kinds;
  for (const TEntity& Entity : Drawing->Entities) Kinds.push_back(TypeName(Entity));
  EXPECT_EQ(Kinds, (std::vector<std::string_view>{"TEXT", "MTEXT", "INSERT", "SHAPE"}));

  const std::string Damaged = EntitiesDrawing(Groups({{0, "LINE"}, {10, "one"}}) + Text("S", "A"));
  ShxFont::TDiagnostics DamagedDiagnostics("f.dxf");
  EXPECT_FALSE(ReadDxf(BytesOf(Damaged), DamagedDiagnostics, NeededForFonts));
  EXPECT_NE(DamagedDiagnostics.Text().find("f.dxf:7:"), std::string::npos) << DamagedDiagnostics.Text();
}

}  // namespace
