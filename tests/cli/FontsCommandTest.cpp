// quillmark-shx fonts: the report of a drawing's fonts as text and JSON,
// found, missing and stood in for, over several drawings, and a drawing
// that does not read. The program runs with its home, XDG folders and
// $QUILLMARK_FONTS in the test's folder, and with a table of stand-ins of
// the test's own, so that no font or table of the machine counts; the
// fonts named are none of the free font set's names, which the package
// installs in /usr/share/quillmark/fonts.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "tests/cli/ToolTest.h"
#include "tests/drawing/FontFixtures.h"

using namespace TestSupport;

namespace {

// A drawing of four text styles: one whose font is in the drawing's folder,
// one whose font is missing and stood in for, one whose stand-in is missing
// too, and one with a big font; and texts of three of them.
constexpr std::string_view StylesDrawing =
    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n"
    "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n  3\nTXT.SHX\n  4\n\n"
    "  0\nSTYLE\n  2\nNotes\n 70\n0\n  3\nnotes\n  4\n\n"
    "  0\nSTYLE\n  2\nTitles\n 70\n0\n  3\ngothic.shx\n  4\n\n"
    "  0\nSTYLE\n  2\nKana\n 70\n0\n  3\ntxt.shx\n  4\nextfont.shx\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nTEXT\n  1\nAB\n"
    "  0\nTEXT\n  7\nnotes\n  1\nA\n"
    "  0\nMTEXT\n  7\nNotes\n  1\nB\n"
    "  0\nTEXT\n  7\nKana\n  1\nC\n"
    "  0\nENDSEC\n  0\nEOF\n";

class FontsCommand : public TToolTest {
protected:
  FontsCommand() {
    for (const char* Folder : {"home", "data", "config/quillmark", "mine", "env", "drawings"})
      std::filesystem::create_directories(Dir.Path() / Folder);
    Write("config/quillmark/stand-ins.conf", "notes = rowmans\ngothic = nowhere\n* = rowmans\n");
  }

  std::string AddFont(std::string_view AFolder, std::string_view AName, std::string_view ACharacters = "ABC") {
    return Write(std::string(AFolder) + "/" + std::string(AName), FontFixtures::ShapeFontBytes(ACharacters));
  }

  // quillmark-shx with the environment in the test's folder.
  TProcessResult RunFonts(std::vector<std::string> AArguments, std::string_view AQuillmarkFonts = "",
                          const std::string& AStandardInput = "") {
    std::vector<std::string> Command = {"HOME=" + Dir.File("home"), "XDG_DATA_HOME=" + Dir.File("data"),
                                        "XDG_CONFIG_HOME=" + Dir.File("config"),
                                        "QUILLMARK_FONTS=" + std::string(AQuillmarkFonts), QUILLMARK_SHX_PROGRAM,
                                        "fonts"};
    Command.insert(Command.end(), AArguments.begin(), AArguments.end());
    return RunProcess("/usr/bin/env", Command, Dir.Path().string(), true, AStandardInput);
  }

  static const nlohmann::json& Style(const nlohmann::json& AReport, std::string_view AName) {
    for (const nlohmann::json& Each : AReport.at("styles"))
      if (Each.at("name") == AName) return Each;
    throw std::runtime_error("no style " + std::string(AName));
  }
};

TEST_F(FontsCommand, FoundMissingAndStandInAsJson) {
  const std::string Txt = AddFont("drawings", "txt.shx");
  const std::string Rowmans = AddFont("mine", "ROWMANS.SHX");
  const std::string Drawing = Write("drawings/plan.dxf", StylesDrawing);
  const TProcessResult Report = RunFonts({Drawing, "--json", "--fonts-dir", Dir.File("mine")});
  ASSERT_EQ(Report.ExitStatus, 0) << Report.Errors;
  EXPECT_EQ(Report.Errors, "");
  const nlohmann::json Json = nlohmann::json::parse(Report.Output);
  EXPECT_EQ(Json.at("file"), Drawing);
  ASSERT_EQ(Json.at("styles").size(), 4u);

  const nlohmann::json& Standard = Style(Json, "STANDARD");
  EXPECT_EQ(Standard.at("font"), "TXT.SHX");
  EXPECT_EQ(Standard.at("bigfont"), nullptr);
  EXPECT_EQ(Standard.at("found"), Txt);
  EXPECT_EQ(Standard.at("stand_in"), nullptr);
  EXPECT_EQ(Standard.at("texts"), 1);
  EXPECT_EQ(Standard.at("missing_chars"), nlohmann::json::array());

  const nlohmann::json& Notes = Style(Json, "Notes");
  EXPECT_EQ(Notes.at("found"), nullptr);
  EXPECT_EQ(Notes.at("stand_in"), "rowmans");
  EXPECT_EQ(Notes.at("stand_in_found"), Rowmans);
  EXPECT_EQ(Notes.at("texts"), 2);  // a TEXT and an MTEXT, the style named in another case

  const nlohmann::json& Titles = Style(Json, "Titles");
  EXPECT_EQ(Titles.at("found"), nullptr);
  EXPECT_EQ(Titles.at("stand_in"), "nowhere");
  EXPECT_EQ(Titles.at("stand_in_found"), nullptr);
  EXPECT_EQ(Titles.at("texts"), 0);

  const nlohmann::json& Kana = Style(Json, "Kana");
  EXPECT_EQ(Kana.at("bigfont"), "extfont.shx");
  EXPECT_EQ(Kana.at("bigfont_found"), nullptr);
  EXPECT_EQ(Kana.at("found"), Txt);
  EXPECT_EQ(Json.at("shape_files"), nlohmann::json::array());
}

TEST_F(FontsCommand, TextSaysWhereEachFontIsAndThatWidthsMayDiffer) {
  const std::string Txt = AddFont("drawings", "txt.shx");
  const std::string Rowmans = AddFont("env", "rowmans.shx");
  const std::string Extfont = AddFont("drawings", "EXTFONT.SHX");
  const std::string Drawing = Write("drawings/plan.dxf", StylesDrawing);
  const TProcessResult Report = RunFonts({Drawing}, Dir.File("nowhere") + ":" + Dir.File("env"));
  ASSERT_EQ(Report.ExitStatus, 0) << Report.Errors;
  EXPECT_EQ(Report.Output,
            "style STANDARD\n"
            "  font: TXT.SHX: found " + Txt + "\n"
            "  texts: 1\n"
            "  missing characters: none\n"
            "style Notes\n"
            "  font: notes: missing\n"
            "  stand-in: rowmans: found " + Rowmans + " (widths may differ)\n"
            "  texts: 2\n"
            "  missing characters: none\n"
            "style Titles\n"
            "  font: gothic.shx: missing\n"
            "  stand-in: nowhere: missing\n"
            "  texts: 0\n"
            "  missing characters: none\n"
            "style Kana\n"
            "  font: txt.shx: found " + Txt + "\n"
            "  big font: extfont.shx: found " + Extfont + "\n"
            "  texts: 1\n"
            "  missing characters: none\n");
}

// The characters the texts use that the font drawn lacks, each once, in
// the order of their code points: in the font found and in the stand-in.
TEST_F(FontsCommand, MissingCharactersInJsonAndText) {
  AddFont("drawings", "txt.shx", "AB");
  AddFont("mine", "rowmans.shx", "A");
  const std::string Drawing = Write("drawings/plan.dxf",
                                    "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n"
                                    "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n  3\ntxt\n"
                                    "  0\nSTYLE\n  2\nNotes\n 70\n0\n  3\nnotes\n"
                                    "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                                    "  0\nTEXT\n  1\nA%%dZ\n  0\nTEXT\n  1\nZZB\n"
                                    "  0\nMTEXT\n  7\nNotes\n  1\nAB\\PC\n"
                                    "  0\nENDSEC\n  0\nEOF\n");
  const TProcessResult Json = RunFonts({Drawing, "--json", "--fonts-dir", Dir.File("mine")});
  ASSERT_EQ(Json.ExitStatus, 0) << Json.Errors;
  const nlohmann::json Report = nlohmann::json::parse(Json.Output);
  EXPECT_EQ(Style(Report, "STANDARD").at("missing_chars"), nlohmann::json::parse(R"(["U+005A", "U+00B0"])"));
  EXPECT_EQ(Style(Report, "Notes").at("missing_chars"), nlohmann::json::parse(R"(["U+0042", "U+0043"])"));
  const TProcessResult Text = RunFonts({Drawing, "--fonts-dir", Dir.File("mine")});
  EXPECT_NE(Text.Output.find("  texts: 2\n  missing characters: U+005A U+00B0\n"), std::string::npos) << Text.Output;
}

// The folders of --fonts-dir come first, in the order given, before the
// drawing's own folder.
TEST_F(FontsCommand, FontsDirsInTheirOrderBeforeTheDrawingsFolder) {
  AddFont("drawings", "txt.shx");
  AddFont("mine", "txt.shx");
  const std::string Second = AddFont("env", "txt.shx");
  const std::string Drawing = Write("drawings/plan.dxf", StylesDrawing);
  const TProcessResult Report = RunFonts({Drawing, "--json", "--fonts-dir=" + Dir.File("env"), "--fonts-dir", Dir.File("mine")});
  ASSERT_EQ(Report.ExitStatus, 0) << Report.Errors;
  EXPECT_EQ(Style(nlohmann::json::parse(Report.Output), "STANDARD").at("found"), Second);
}

// A drawing read from standard input: it has no folder of its own, so a
// font beside the file it came from is not found; once only.
TEST_F(FontsCommand, ADrawingFromStandardInput) {
  AddFont("drawings", "txt.shx");
  AddFont("mine", "txt.shx");
  const std::string Drawing = Write("drawings/plan.dxf", StylesDrawing);
  const TProcessResult Report = RunFonts({"-", "--json", "--fonts-dir", Dir.File("mine")}, "", Drawing);
  ASSERT_EQ(Report.ExitStatus, 0) << Report.Errors;
  const nlohmann::json Json = nlohmann::json::parse(Report.Output);
  EXPECT_EQ(Json.at("file"), "-");
  EXPECT_EQ(Style(Json, "STANDARD").at("found"), Dir.File("mine/txt.shx"));
  const TProcessResult Alone = RunFonts({"-", "--json"}, "", Drawing);
  ASSERT_EQ(Alone.ExitStatus, 0) << Alone.Errors;
  EXPECT_EQ(Style(nlohmann::json::parse(Alone.Output), "STANDARD").at("found"), nullptr);
  EXPECT_EQ(RunFonts({"-", "-"}, "", Drawing).ExitStatus, 2);
}

// Several drawings: an array, one object each, in order; one that does not
// read gives its message naming its file and line, and exit 1.
TEST_F(FontsCommand, SeveralDrawingsAndADamagedOne) {
  const std::string First = Write("drawings/a.dxf", StylesDrawing);
  const std::string Damaged = Write("drawings/damaged.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n 40\nhigh\n");
  const std::string Last = Write("drawings/b.dxf", "  0\nEOF\n");
  const TProcessResult Json = RunFonts({First, Damaged, Last, "--json"});
  EXPECT_EQ(Json.ExitStatus, 1);
  EXPECT_NE(Json.Errors.find(Damaged + ":7:"), std::string::npos) << Json.Errors;
  const nlohmann::json List = nlohmann::json::parse(Json.Output);
  ASSERT_TRUE(List.is_array());
  ASSERT_EQ(List.size(), 2u);
  EXPECT_EQ(List[0].at("file"), First);
  EXPECT_EQ(List[1].at("file"), Last);
  EXPECT_EQ(List[1].at("styles"), nlohmann::json::array());

  const TProcessResult Text = RunFonts({First, Damaged, Last});
  EXPECT_EQ(Text.ExitStatus, 1);
  EXPECT_NE(Text.Output.find("file: " + First + "\nstyle STANDARD\n"), std::string::npos) << Text.Output;
  EXPECT_NE(Text.Output.find("\nfile: " + Last + "\n"), std::string::npos) << Text.Output;
  EXPECT_EQ(Text.Output.find(Damaged), std::string::npos) << Text.Output;

  const TProcessResult Missing = RunFonts({Dir.File("no-such.dxf")});
  EXPECT_EQ(Missing.ExitStatus, 1);
  EXPECT_NE(Missing.Errors.find("no-such.dxf"), std::string::npos) << Missing.Errors;
  EXPECT_EQ(RunFonts({}).ExitStatus, 2);
}

// The user's table: a bad line is a warning naming the file and the line,
// and the report goes on with the other lines; its "*" stands in for a name
// that no line lists.
TEST_F(FontsCommand, BadLineOfTheTableIsAWarning) {
  Write("config/quillmark/stand-ins.conf", "gothic nowhere\nnotes = scripts\n* = timesi\n");
  const std::string Drawing = Write("drawings/plan.dxf", StylesDrawing);
  const TProcessResult Report = RunFonts({Drawing, "--json"});
  ASSERT_EQ(Report.ExitStatus, 0) << Report.Errors;
  EXPECT_EQ(Report.Errors, Dir.File("config") + "/quillmark/stand-ins.conf:1:1: warning: expected \"name = "
                                                "stand-in\"; the line is passed over\n");
  const nlohmann::json Json = nlohmann::json::parse(Report.Output);
  EXPECT_EQ(Style(Json, "Titles").at("stand_in"), "timesi");
  EXPECT_EQ(Style(Json, "Notes").at("stand_in"), "scripts");
}

}  // namespace
