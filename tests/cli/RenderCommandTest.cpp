// quillmark-shx render: a drawing drawn as SVG, PNG and JSON, its texts in
// fonts found and stood in for, the warning for a text with no font, and
// drawings that do not read. The program runs with its home, XDG folders
// and $QUILLMARK_FONTS in the test's folder, with a table of stand-ins of
// the test's own.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tinyxml2.h>

#include <filesystem>
#include <map>

#include "tests/cli/ToolTest.h"
#include "tests/drawing/FontFixtures.h"

using namespace TestSupport;

namespace {

// Three styles: one whose font is here, one stood in for, one with neither;
// a red layer; a line, a text of each style and a hatch.
constexpr std::string_view PlanDrawing =
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nSTYLE\n"
    "  0\nSTYLE\n  2\nHERE\n 70\n0\n  3\nboxes.shx\n"
    "  0\nSTYLE\n  2\nNOTES\n 70\n0\n  3\nROMANS.SHX\n"
    "  0\nSTYLE\n  2\nGONE\n 70\n0\n  3\ngone.shx\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nRED\n 62\n1\n 70\n0\n  0\nENDTAB\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\n1A\n  8\nRED\n 10\n0\n 20\n0\n 11\n100\n 21\n50\n"
    "  0\nTEXT\n  5\n2B\n  7\nHERE\n 10\n10\n 20\n10\n 40\n5\n  1\nABC\n"
    "  0\nTEXT\n  5\n3C\n  7\nNOTES\n 10\n10\n 20\n20\n 40\n5\n  1\nCAB\n"
    "  0\nMTEXT\n  5\n4D\n  7\nGONE\n 10\n10\n 20\n40\n 40\n5\n  1\nBA\n"
    "  0\nHATCH\n  5\n5E\n"
    "  0\nENDSEC\n  0\nEOF\n";

// Builds the folder that the tests work in. A test framework fixture is made anew for each test,
// and Dir belongs to the base class, so it already exists when this constructor runs and no test
// sees files left by another.
class RenderCommand : public TToolTest {
protected:
  RenderCommand() {
    // The folders that HOME and the XDG variables will point at, and "mine" for the fonts. They
    // must exist before the files below are written into them.
    for (const char* Folder : {"home", "data", "config/quillmark", "mine"})
      std::filesystem::create_directories(Dir.Path() / Folder);
    Write("config/quillmark/stand-ins.conf", "romans = rowmans\n* = nothere\n");
    // The paths are kept because the JSON names the font file drawn, and the tests compare it with
    // these.
    Boxes = Write("mine/boxes.shx", FontFixtures::ShapeFontBytes("ABC"));
    Rowmans = Write("mine/rowmans.shx", FontFixtures::ShapeFontBytes("ABC"));
    Plan = Write("plan.dxf", PlanDrawing);
  }

  // Runs the program through env, which takes the NAME=VALUE words before the program's name as
  // its environment. The test's own home and fonts therefore replace those of the user running it.
  // The working folder is Dir, so a relative name such as "plan.svg" lands there.
  TProcessResult RunRender(std::vector<std::string> AArguments) {
    std::vector<std::string> Command = {"HOME=" + Dir.File("home"), "XDG_DATA_HOME=" + Dir.File("data"),
                                        "XDG_CONFIG_HOME=" + Dir.File("config"), "QUILLMARK_FONTS=",
                                        QUILLMARK_SHX_PROGRAM, "render"};
    Command.insert(Command.end(), AArguments.begin(), AArguments.end());
    // Goes after the test's own arguments, so each test passes just what it is about.
    Command.insert(Command.end(), {"--fonts-dir", Dir.File("mine")});
    return RunProcess("/usr/bin/env", Command, Dir.Path().string());
  }

  std::string Boxes, Rowmans, Plan;
};

TEST_F(RenderCommand, JsonGivesTheTextsTheirFontsBoundsAndTheCounts) {
  const TProcessResult Result = RunRender({Plan, "--json"});
  // A text without a font is a warning on standard error and leaves the exit status at 0.
  ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
  const nlohmann::json Json = nlohmann::json::parse(Result.Output);
  std::vector<std::string> Keys;
  for (const auto& [Key, Value] : Json.items()) Keys.push_back(Key);
  // The JSON library keeps an object's keys sorted, so this list is alphabetical whatever order
  // the program wrote them in.
  EXPECT_EQ(Keys, (std::vector<std::string>{"bounds", "entities", "passed_over", "texts"}));
  EXPECT_EQ(Json.at("entities"), (nlohmann::json{{"LINE", 1}, {"MTEXT", 1}, {"TEXT", 2}}));
  EXPECT_EQ(Json.at("passed_over"), (nlohmann::json{{"HATCH", 1}}));
  // The LINE from (0, 0) to (100, 50) sets the bounds, as the texts lie inside it.
  EXPECT_EQ(Json.at("bounds"), (nlohmann::json{0, 0, 100, 50}));
  ASSERT_EQ(Json.at("texts").size(), 3u);
  std::map<std::string, nlohmann::json> Texts;
  for (const nlohmann::json& Text : Json.at("texts")) {
    std::vector<std::string> TextKeys;
    for (const auto& [Key, Value] : Text.items()) TextKeys.push_back(Key);
    EXPECT_EQ(TextKeys, (std::vector<std::string>{"bounds", "font", "handle", "stand_in", "strokes", "style"}));
    // Keyed by handle, so the checks below do not depend on the order of the texts.
    Texts[Text.at("handle")] = Text;
  }
  EXPECT_EQ(Texts.at("2B").at("style"), "HERE");
  EXPECT_EQ(Texts.at("2B").at("font"), Boxes);
  EXPECT_EQ(Texts.at("2B").at("stand_in"), false);
  // Three characters of one stroke each: up one unit of a font 8 high,
  // at height 5.
  ASSERT_EQ(Texts.at("2B").at("strokes").size(), 3u);
  // One unit of eight at height 5 is 5 / 8 = 0.625, so the first stroke rises from 10 to 10.625.
  EXPECT_EQ(Texts.at("2B").at("strokes")[0], (nlohmann::json{{10, 10}, {10, 10.625}}));
  EXPECT_EQ(Texts.at("3C").at("font"), Rowmans);
  EXPECT_EQ(Texts.at("3C").at("stand_in"), true);
  EXPECT_EQ(Texts.at("4D").at("font"), nullptr);
  // A text with no font is its box, with a warning.
  EXPECT_EQ(Texts.at("4D").at("strokes").size(), 1u);
  EXPECT_NE(Result.Errors.find("plan.dxf:"), std::string::npos) << Result.Errors;
  EXPECT_NE(Result.Errors.find("warning: the text style \"GONE\" has no font here"), std::string::npos)
      << Result.Errors;
}

TEST_F(RenderCommand, SvgHasAGroupForEachEntityTitledWithItsHandleInItsColour) {
  const TProcessResult Result = RunRender({Plan, "-o", "plan.svg"});
  ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
  // With -o the picture goes to the file and standard output stays empty.
  EXPECT_EQ(Result.Output, "");
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Read("plan.svg").c_str()), tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement* Flip = Document.RootElement()->FirstChildElement("g");
  ASSERT_NE(Flip, nullptr);
  // A drawing's Y grows upwards and SVG's downwards, so one outer group turns the whole picture
  // over.
  EXPECT_STREQ(Flip->Attribute("transform"), "scale(1,-1)");
  EXPECT_STREQ(Flip->Attribute("stroke-linecap"), "round");
  std::map<std::string, std::pair<int, std::string>> Groups;
  for (const tinyxml2::XMLElement* Group = Flip->FirstChildElement("g"); Group != nullptr;
       Group = Group->NextSiblingElement("g")) {
    int Polylines = 0;
    for (const tinyxml2::XMLElement* Line = Group->FirstChildElement("polyline"); Line != nullptr;
         Line = Line->NextSiblingElement("polyline"))
      ++Polylines;
    // Attribute gives null for an absent attribute, which a std::string cannot be made from, so a
    // group without a stroke of its own is recorded as "".
    Groups[Group->FirstChildElement("title")->GetText()] = {Polylines,
                                                           Group->Attribute("stroke") ? Group->Attribute("stroke") : ""};
  }
  // The LINE, two TEXTs and the MTEXT; the HATCH, which is passed over, gets no group.
  EXPECT_EQ(Groups.size(), 4u);
  // The LINE has no colour of its own and takes colour 1, red, from its layer. The TEXT below
  // names no layer and its group carries no stroke.
  EXPECT_EQ(Groups.at("1A"), (std::pair<int, std::string>{1, "#ff0000"}));
  EXPECT_EQ(Groups.at("2B"), (std::pair<int, std::string>{3, ""}));
  EXPECT_EQ(Groups.at("4D").first, 1);
}

TEST_F(RenderCommand, PngIsSizePixelsOnItsLongerSide) {
  const TProcessResult Result = RunRender({Plan, "-o", "plan.png", "--size", "200"});
  ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
  const std::string Png = Read("plan.png");
  ASSERT_GT(Png.size(), 24u);
  // Byte 0 of a PNG signature is not a letter; the name follows it.
  EXPECT_EQ(Png.substr(1, 3), "PNG");
  // Reads a big-endian 32-bit number. The casts matter where char is signed: a byte of 0x80 or
  // more would otherwise spread its sign over the higher bytes. In a PNG the width is at byte 16
  // and the height at byte 20.
  const auto Number = [&](std::size_t AAt) {
    return (static_cast<unsigned char>(Png[AAt]) << 24) | (static_cast<unsigned char>(Png[AAt + 1]) << 16) |
           (static_cast<unsigned char>(Png[AAt + 2]) << 8) | static_cast<unsigned char>(Png[AAt + 3]);
  };
  // The drawing is twice as wide as high.
  EXPECT_EQ(Number(16), 200u);
  // The drawing alone would give 100. The rest fits an equal margin of about 4 pixels on each
  // side: 192 by 96 for the drawing, plus 8 each way.
  EXPECT_EQ(Number(20), 104u);
}

TEST_F(RenderCommand, ADrawingThatDoesNotReadGivesItsErrorAndNoFile) {
  Write("cut.dxf", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n");
  const TProcessResult Cut = RunRender({"cut.dxf", "-o", "cut.svg"});
  EXPECT_EQ(Cut.ExitStatus, 1);
  EXPECT_NE(Cut.Errors.find("cut.dxf:7:1: error: the file ends"), std::string::npos) << Cut.Errors;
  // Well-formed as a file; the fault shows when the block LOOP is followed into itself.
  Write("loop.dxf",
        "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nLOOP\n  0\nINSERT\n  2\nLOOP\n  0\nENDBLK\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nLOOP\n  0\nENDSEC\n  0\nEOF\n");
  const TProcessResult Loop = RunRender({"loop.dxf", "-o", "loop.svg"});
  EXPECT_EQ(Loop.ExitStatus, 1);
  EXPECT_NE(Loop.Errors.find("inserts itself"), std::string::npos) << Loop.Errors;
  const TProcessResult Layout = RunRender({Plan, "--layout", "Sheet9", "-o", "plan.svg"});
  EXPECT_EQ(Layout.ExitStatus, 1);
  EXPECT_NE(Layout.Errors.find("no layout \"Sheet9\""), std::string::npos) << Layout.Errors;
  // Looks once after all three failures, so it covers cut.svg, loop.svg and plan.svg together.
  for (const std::string& File : Files()) EXPECT_EQ(File.find(".svg"), std::string::npos) << File;
}

TEST_F(RenderCommand, NeverWritesOverTheDrawing) {
  const TProcessResult Result = RunRender({Plan, "-o", Plan});
  EXPECT_EQ(Result.ExitStatus, 1);
  // The exit status alone would not show that the file was left as it was, so its text is compared
  // too.
  EXPECT_EQ(Read("plan.dxf"), PlanDrawing);
}

}  // namespace
