// The finder of a drawing's fonts: the folders in their order, names as
// drawings write them, the table of stand-ins and what a font that does not
// read, or a system font, gives.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "drawing/FontFinder.h"
#include "drawing/StandIns.h"
#include "tests/drawing/FontFixtures.h"

using namespace Drawing;
using namespace FontFixtures;

namespace {

// The same font in every place searched; with the earlier places taken
// away one by one, the next is found.
TEST(FontSearchTest, FoldersAreSearchedInOrder) {
  TFontPlaces Places;
  Places.Environment.QuillmarkFonts = Places.Folder("env1") + "::" + Places.Folder("env2");
  Places.Environment.DataHome = Places.Folder("data");
  const std::vector<std::string> InOrder = {"dir1", "dir2", "env1", "env2", "drawings", "data/quillmark/fonts",
                                            "package/fonts"};
  for (const std::string& Folder : InOrder) Places.AddFont(Folder, "romans.shx");
  const std::string DrawingFile = Places.Folder("drawings") + "/plan.dxf";
  const std::vector<std::string> FontsDirs = {Places.Folder("dir1"), Places.Folder("dir2") + "/"};

  const std::vector<std::string> Folders = FontFolders(FontsDirs, DrawingFile, Places.Environment);
  ASSERT_EQ(Folders.size(), InOrder.size());
  for (std::size_t Each = 0; Each < InOrder.size(); ++Each) {
    SCOPED_TRACE(InOrder[Each]);
    EXPECT_EQ(Folders[Each], Places.Folder(InOrder[Each]));
    TFontSearch Search(Folders);
    EXPECT_EQ(Search.Find("romans"), Places.Folder(InOrder[Each]) + "/romans.shx");
    std::filesystem::remove(Places.Folder(InOrder[Each]) + "/romans.shx");
  }
  EXPECT_EQ(TFontSearch(Folders).Find("romans"), std::nullopt);
}

TEST(FontSearchTest, FolderNamedTwiceIsSearchedOnce) {
  TFontPlaces Places;
  Places.Environment.QuillmarkFonts = Places.Folder("drawings") + ":" + Places.Folder("package/fonts");
  const std::vector<std::string> Folders =
      FontFolders({Places.Folder("drawings")}, Places.Folder("drawings") + "/a.dxf", Places.Environment);
  const std::vector<std::string> Expected = {Places.Folder("drawings"), Places.Folder("package/fonts"),
                                             Places.Folder("home") + "/.local/share/quillmark/fonts"};
  EXPECT_EQ(Folders, Expected);
}

// Drawings made on Windows name fonts in upper case, with or without the
// extension, and at times with the folder they were in.
TEST(FontSearchTest, NamesAreComparedWithoutCaseWithOrWithoutExtension) {
  TFontPlaces Places;
  const std::string Path = Places.AddFont("fonts", "RomanS.SHX");
  TFontSearch Search({Places.Folder("fonts")});
  for (const char* Name : {"romans", "ROMANS.SHX", "romans.shx", "Romans", "C:\\Fonts\\ROMANS.SHX", "fonts/romans"}) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Search.Find(Name), Path);
  }
  for (const char* Name : {"roman", "romans.shp", "romans.shx.shx", ""}) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Search.Find(Name), std::nullopt);
  }
}

TEST(StandInsTest, LinesCommentsAnyNameAndBadLines) {
  TStandIns Table;
  ShxFont::TDiagnostics Diagnostics("table.conf");
  Table.Read(
      "# a comment line\n"
      "  ROMANS.SHX =  rowmans   # Roman Simplex\n"
      "\n"
      "romans\n"
      "= timesr\n"
      "txt = \n"
      "a = b = c\r\n"
      "* = rowmand\r\n"
      "simplex=rowmans.shx",
      Diagnostics);
  EXPECT_EQ(Table.Of("romans"), "rowmans");
  EXPECT_EQ(Table.Of("Simplex.shx"), "rowmans.shx");
  EXPECT_TRUE(Table.Lists("SIMPLEX"));
  EXPECT_EQ(Table.Of("txt"), "rowmand");
  EXPECT_FALSE(Table.Lists("txt"));
  EXPECT_EQ(Diagnostics.Text(),
            "table.conf:4:1: warning: expected \"name = stand-in\"; the line is passed over\n"
            "table.conf:5:1: warning: expected \"name = stand-in\"; the line is passed over\n"
            "table.conf:6:1: warning: expected \"name = stand-in\"; the line is passed over\n"
            "table.conf:7:1: warning: expected \"name = stand-in\"; the line is passed over\n");
}

TEST(StandInsTest, WithoutAnyNameNothingStandsInForAnUnlistedFont) {
  TStandIns Table;
  ShxFont::TDiagnostics Diagnostics("table.conf");
  Table.Read("romans = rowmans\n", Diagnostics);
  EXPECT_EQ(Table.Of("txt"), std::nullopt);
}

// The package's defaults, built in: they hold with no package file.
TEST(StandInsTest, PackageDefaultsHoldWithoutThePackageFile) {
  TFontPlaces Places;
  std::vector<std::string> Messages;
  const TStandIns Table = LoadStandIns(Places.Environment, Messages);
  EXPECT_TRUE(Messages.empty());
  const std::pair<const char*, const char*> Defaults[] = {
      {"romans", "rowmans"},    {"simplex", "rowmans"},  {"romand", "rowmand"},     {"romanc", "timesr"},
      {"romanp", "timesr"},     {"romant", "rowmant"},   {"italicc", "timesi"},     {"italict", "timesib"},
      {"scripts", "scripts"},   {"scriptc", "scriptc"},  {"greeks", "greeks"},      {"greekc", "greekc"},
      {"gothgbt", "gothiceng"}, {"gothgrt", "gothicger"}, {"gothitt", "gothicita"}, {"txt", "rowmans"},
  };
  for (const auto& [Name, StandIn] : Defaults) {
    SCOPED_TRACE(Name);
    EXPECT_EQ(Table.Of(Name), StandIn);
  }
}

// The package's file replaces the built-in table; the user's lines win over
// it, and a bad line names the user's file and its line.
TEST(StandInsTest, UserLinesWinOverThePackageFile) {
  TFontPlaces Places;
  Places.Environment.ConfigHome = Places.Folder("config");
  Places.Dir.Write("package/stand-ins.conf", "romans = timesr\nromand = rowmand\n* = greeks\n");
  std::filesystem::create_directories(Places.Folder("config/quillmark"));
  Places.Dir.Write("config/quillmark/stand-ins.conf", "# mine\nromans = scripts\nbad line\n");
  std::vector<std::string> Messages;
  const TStandIns Table = LoadStandIns(Places.Environment, Messages);
  EXPECT_EQ(Table.Of("romans"), "scripts");
  EXPECT_EQ(Table.Of("romand"), "rowmand");
  EXPECT_EQ(Table.Of("romant"), "greeks");  // the package's file, not the built-in table
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], Places.Folder("config") +
                             "/quillmark/stand-ins.conf:3:1: warning: expected \"name = stand-in\"; the line is "
                             "passed over");
}

TEST(StandInsTest, UserFileUnderHomeWithoutXdgConfigHome) {
  TFontPlaces Places;
  std::filesystem::create_directories(Places.Folder("home/.config/quillmark"));
  Places.Dir.Write("home/.config/quillmark/stand-ins.conf", "* = timesi\n");
  std::vector<std::string> Messages;
  EXPECT_EQ(LoadStandIns(Places.Environment, Messages).Of("txt"), "timesi");
}

TEST(FontFinderTest, FoundMissingAndStandIn) {
  TFontPlaces Places;
  const std::string Romans = Places.AddFont("package/fonts", "rowmans.shx");
  const std::string Txt = Places.AddFont("drawings", "TXT.SHX");
  TFontFinder Finder(Places.Options({}, Places.Folder("drawings") + "/a.dxf"));

  const TFontLookup Found = Finder.LookUp("txt");
  EXPECT_EQ(Found.Found, Txt);
  EXPECT_FALSE(Found.IsStandIn());
  ASSERT_NE(Found.Font, nullptr);

  const TFontLookup StandIn = Finder.LookUp("ROMANS.SHX");
  EXPECT_EQ(StandIn.Found, "");
  EXPECT_EQ(StandIn.StandIn, "rowmans");
  EXPECT_EQ(StandIn.StandInFound, Romans);
  ASSERT_NE(StandIn.Font, nullptr);
  // The same file is read once: the font the stand-in gives is the one the name gives.
  EXPECT_EQ(Finder.LookUp("rowmans").Font, StandIn.Font);

  TTextStyle Style;
  Style.FontFile = "romans.shx";
  const TFontChoice Choice = Finder.FontOfStyle(Style);
  EXPECT_EQ(Choice.Font, StandIn.Font);
  EXPECT_EQ(Choice.Path, Romans);
  EXPECT_TRUE(Choice.StandIn);
  EXPECT_TRUE(Finder.Messages().empty());
}

TEST(FontFinderTest, StandInMissingTooGivesNoFont) {
  TFontPlaces Places;
  TFontFinder Finder(Places.Options());
  const TFontLookup Lookup = Finder.LookUp("romans");
  EXPECT_EQ(Lookup.StandIn, "rowmans");
  EXPECT_EQ(Lookup.StandInFound, "");
  EXPECT_EQ(Lookup.Font, nullptr);
  const TFontChoice Choice = Finder.FontNamed("romans.shx");
  EXPECT_EQ(Choice.Font, nullptr);
  EXPECT_EQ(Choice.Path, "");
}

// A file that is there under the name but is no font: its message, and
// the stand-in is drawn.
TEST(FontFinderTest, FontThatDoesNotReadIsReportedAndStoodInFor) {
  TFontPlaces Places;
  Places.Dir.Write("drawings/romans.shx", "AutoCAD-86 shapes 1.0\r\n\x1a broken");
  const std::string Rowmans = Places.AddFont("package/fonts", "rowmans.shx");
  TFontFinder Finder(Places.Options({Places.Folder("drawings")}));
  const TFontLookup Lookup = Finder.LookUp("romans");
  EXPECT_EQ(Lookup.Found, Places.Folder("drawings") + "/romans.shx");
  EXPECT_EQ(Lookup.StandIn, "rowmans");
  EXPECT_EQ(Lookup.StandInFound, Rowmans);
  EXPECT_NE(Lookup.Font, nullptr);
  ASSERT_EQ(Finder.Messages().size(), 1u);
  EXPECT_EQ(Finder.Messages()[0].rfind(Places.Folder("drawings") + "/romans.shx: warning: the font cannot be read: ", 0),
            0u)
      << Finder.Messages()[0];
}

// Shape files are found by the styles that name them, each read once.
TEST(FontFinderTest, ShapeFilesOfTheDrawingsShapeStyles) {
  TFontPlaces Places;
  Places.AddFont("drawings", "ltypeshp.shx");
  TDrawing Drawing;
  for (const char* File : {"ltypeshp.shx", "LTYPESHP", "missing.shx"}) {
    TTextStyle Style;
    Style.Flags = 1;
    Style.FontFile = File;
    Drawing.Styles.push_back(Style);
  }
  TFontFinder Finder(Places.Options({Places.Folder("drawings")}));
  EXPECT_EQ(Finder.ShapeFiles(Drawing).size(), 1u);
}

// \F names a file, \f a family: a name the folders and the table do not
// know is asked of the system's fonts.
TEST(FontFinderTest, FontNamedTakesFilesAndFamilies) {
  TFontPlaces Places;
  const std::string Rowmans = Places.AddFont("package/fonts", "rowmans.shx");
  TFontFinder Finder(Places.Options());
  EXPECT_EQ(Finder.FontNamed("rowmans").Path, Rowmans);
  const TFontChoice Romans = Finder.FontNamed("romans");
  EXPECT_EQ(Romans.Path, Rowmans);
  EXPECT_TRUE(Romans.StandIn);
  const TFontChoice Family = Finder.FontNamed("DejaVu Sans");
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
  EXPECT_NE(Family.Font, nullptr);
  EXPECT_FALSE(Family.StandIn);
  EXPECT_TRUE(Family.Path.ends_with(".ttf")) << Family.Path;
}

// A TrueType file in a folder searched is the font itself, read through
// the list of formats, before fontconfig is asked.
TEST(FontFinderTest, TrueTypeFileInAFolderSearched) {
  const std::filesystem::path DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!std::filesystem::exists(DejaVu)) GTEST_SKIP() << "no DejaVu fonts";
  TFontPlaces Places;
  std::filesystem::copy_file(DejaVu, Places.Folder("drawings") + "/Arial.TTF");
  TFontFinder Finder(Places.Options({}, Places.Folder("drawings") + "/a.dxf"));
  TTextStyle Style;
  Style.FontFile = "arial.ttf";
  Style.TrueTypeFamily.Set("Arial");
  const TFontLookup Lookup = Finder.LookUpStyle(Style);
  EXPECT_EQ(Lookup.Found, Places.Folder("drawings") + "/Arial.TTF");
  EXPECT_FALSE(Lookup.IsStandIn());
  ASSERT_NE(Lookup.Font, nullptr);
  EXPECT_TRUE(Lookup.Font->IsUniFont());
}

TEST(SystemFontsTest, FileFamilyAndStandIn) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") ||
      !std::filesystem::exists("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"))
    GTEST_SKIP() << "no DejaVu or Liberation fonts";
  TSystemFonts Fonts;
  const std::optional<TSystemFont> File = Fonts.Find("C:\\Windows\\Fonts\\DEJAVUSANS.TTF", {});
  ASSERT_TRUE(File);
  EXPECT_EQ(File->Path, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_FALSE(File->StandIn);
  // Arial is not here: fontconfig's metric-compatible match stands in.
  const std::optional<TSystemFont> Arial = Fonts.Find("arial.ttf", {});
  ASSERT_TRUE(Arial);
  EXPECT_EQ(Arial->Family, "Liberation Sans");
  EXPECT_TRUE(Arial->StandIn);
  const std::optional<TSystemFont> Family = Fonts.Find("nosuchfile.ttf", "Arial");
  ASSERT_TRUE(Family);
  EXPECT_EQ(Family->Family, "Liberation Sans");
}

TEST(SystemFontsTest, NoConfigurationFindsNothingAndNothingBreaks) {
  TFontPlaces Places;
  Places.Dir.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  const char* Before = std::getenv("FONTCONFIG_FILE");
  const std::string Saved = Before != nullptr ? Before : "";
  ::setenv("FONTCONFIG_FILE", Places.Dir.File("fonts.conf").c_str(), 1);
  {
    TSystemFonts Fonts;
    EXPECT_EQ(Fonts.Find("arial.ttf", "Arial"), std::nullopt);
    // A TrueType style with no system font takes the table's stand-in.
    Places.AddFont("package/fonts", "rowmans.shx");
    TFontFinder Finder(Places.Options());
    const TFontLookup Lookup = Finder.LookUp("arial.ttf", "Arial");
    EXPECT_EQ(Lookup.StandIn, "rowmans");
    EXPECT_NE(Lookup.Font, nullptr);
  }
  if (Before != nullptr)
    ::setenv("FONTCONFIG_FILE", Saved.c_str(), 1);
  else
    ::unsetenv("FONTCONFIG_FILE");
}

}  // namespace
