// The list of formats on the command line: `formats` as text and JSON, and
// convert naming the formats it writes when asked for one it does not.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "shape_font/ShxFont.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "tests/cli/ToolTest.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

// Runs the quillmark-shx program as a separate process and judges it by exit status, error text
// and the files it leaves. A test writes small fonts into its own folder, converts them by
// relative name, then reads the result back as text or, for SHX output, through ShxFont. Later
// steps often use files made by earlier ones, so the order within a test matters. Exit status 2
// stands for a command line that is refused, and 1 for a conversion given up under --werror.
class FormatsCommand : public TToolTest {};

// Looks formats up by name, so neither their order nor a further format in the list fails the
// test. A format that loses its reader or writer does.
TEST_F(FormatsCommand, ListsEveryFormatWithWhatIsReadAndWritten) {
  const struct {
    const char* Name;
    const char* Extension;
    bool Read;
    bool Write;
  } Expected[] = {
      {"shx", "shx", true, true}, {"shp", "shp", true, true}, {"lff", "lff", true, true},
      {"jhf", "jhf", true, false}, {"svg", "svg", true, true}, {"ttf", "ttf", true, true},
      {"otf", "otf", true, true}, {"woff2", "woff2", false, true}, {"ttc", "pfb", true, false},
  };
  const TProcessResult Json = Run({"formats", "--json"});
  ASSERT_EQ(Json.ExitStatus, 0) << Json.Errors;
  const nlohmann::json List = nlohmann::json::parse(Json.Output);
  ASSERT_TRUE(List.is_array());
  const TProcessResult Text = Run({"formats"});
  ASSERT_EQ(Text.ExitStatus, 0) << Text.Errors;
  for (const auto& Format : Expected) {
    const auto Found = std::find_if(List.begin(), List.end(), [&](const nlohmann::json& AEach) {
      return AEach.at("name") == Format.Name;
    });
    // Must stop the test here, since the lines below dereference Found.
    ASSERT_NE(Found, List.end()) << Format.Name;
    EXPECT_EQ(Found->at("read"), Format.Read) << Format.Name;
    EXPECT_EQ(Found->at("write"), Format.Write) << Format.Name;
    const auto& Extensions = Found->at("extensions");
    EXPECT_NE(std::find(Extensions.begin(), Extensions.end(), Format.Extension), Extensions.end()) << Format.Name;
    EXPECT_FALSE(Found->at("description").get<std::string>().empty());
    // One line of the text each: name, extensions, r and w.
    const std::string Mode = std::string(Format.Read ? "r" : "-") + (Format.Write ? "w" : "-");
    // The trailing space keeps the name from matching the start of a longer word. Where the line
    // has no newline after it, substr runs to the end of the output.
    const std::size_t Line = Text.Output.find(std::string(Format.Name) + " ");
    ASSERT_NE(Line, std::string::npos) << Text.Output;
    const std::string LineText = Text.Output.substr(Line, Text.Output.find('\n', Line) - Line);
    // The spaces on both sides make the mode a column of its own: "r-" for jhf, "-w" for woff2.
    EXPECT_NE(LineText.find(" " + Mode + " "), std::string::npos) << LineText;
    EXPECT_NE(LineText.find("." + std::string(Format.Extension)), std::string::npos) << LineText;
  }
  EXPECT_EQ(Run({"formats", "extra"}).ExitStatus, 2);
}

TEST_F(FormatsCommand, ConvertRefusesAFormatItDoesNotWriteNamingThoseItDoes) {
  // A font that reads well, so that the refusals below can come only from the format asked for.
  Write("a.lff", "[0041]\n0,0;1,1\n");
  const struct {
    std::vector<std::string> Arguments;
    const char* Errors;
  } Cases[] = {
      {{"convert", "a.lff", "--to", "nope"}, "quillmark-shx: --to takes shx, shp, lff, svg, ttf, otf or woff2, not 'nope'\n"},
      {{"convert", "a.lff", "--to", "jhf"}, "quillmark-shx: --to takes shx, shp, lff, svg, ttf, otf or woff2, not 'jhf'\n"},
      {{"convert", "a.lff", "-o", "a.ttc"},
       "quillmark-shx: 'a.ttc' names ttc, a format that is read, not written; --to takes shx, shp, lff, svg, ttf, otf or woff2\n"},
      {{"convert", "a.lff", "-o", "a.txt"}, "quillmark-shx: the format of 'a.txt' is told by no extension; give --to\n"},
  };
  // The cases are an unknown name, a format that is read but not written, the same told by the
  // extension of -o, and an extension that tells nothing. Arguments[3] is the value at fault and
  // labels a failure.
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 2) << Case.Arguments[3];
    EXPECT_TRUE(Result.Errors.starts_with(Case.Errors)) << Result.Errors;
  }
  // A refused conversion leaves no output file, not even an empty one.
  EXPECT_EQ(Files(), std::vector<std::string>{"a.lff"});
}

TEST_F(FormatsCommand, WerrorMakesAConvertersWarningsErrors) {
  // A second glyph of one code point is left out with a warning.
  Write("twice.lff", "[0041]\n0,0;1,1\n\n[0041]\n0,0;2,2\n");
  const TProcessResult Warned = Run({"convert", "twice.lff"});
  EXPECT_EQ(Warned.ExitStatus, 0);
  EXPECT_NE(Warned.Errors.find("twice.lff:4:"), std::string::npos) << Warned.Errors;
  EXPECT_NE(Warned.Errors.find(": warning: "), std::string::npos) << Warned.Errors;
  // Without -o the first run wrote twice.shx beside its source. It has to go, or the last check
  // could not show that the refused run wrote nothing.
  std::filesystem::remove(Dir.File("twice.shx"));
  const TProcessResult Refused = Run({"convert", "twice.lff", "--werror"});
  EXPECT_EQ(Refused.ExitStatus, 1);
  EXPECT_NE(Refused.Errors.find("twice.lff:4:"), std::string::npos) << Refused.Errors;
  EXPECT_NE(Refused.Errors.find(": error: "), std::string::npos) << Refused.Errors;
  // The message changes its kind; it is not given a second time as a warning.
  EXPECT_EQ(Refused.Errors.find(": warning: "), std::string::npos) << Refused.Errors;
  EXPECT_EQ(Files(), std::vector<std::string>{"twice.lff"});
}

TEST_F(FormatsCommand, ASingleLineFontGoesToItsOwnFormatOffTheShxGrid) {
  Write("a.lff", "# Name: Grid\n# Author: Someone\n# License: GPL version 2 or later\n# LetterSpacing: 3\n"
                 "# LineSpacingFactor: 1.5\n\n[0041] A\n0,0;6,4.5;2.25,9.125\n");
  const TProcessResult Result = Run({"convert", "a.lff", "-o", "b.lff"});
  ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
  const std::string Lff = Read("b.lff");
  // Fractions such as 9.125 would not survive whole-number SHX coordinates, so the exact text
  // shows that the points were not rounded on the way.
  EXPECT_NE(Lff.find("0,0;6,4.5;2.25,9.125\n"), std::string::npos) << Lff;
  // The writer pads the keys so that values start at the same column: "# LetterSpacing:" is 16
  // characters and 6 spaces, "# LineSpacingFactor:" 20 and 2. The closing newline pins the whole
  // value.
  for (const char* Line : {"# LetterSpacing:      3\n", "# LineSpacingFactor:  1.5\n", "# Author:             Someone\n",
                           "# License:            GPL version 2 or later\n"})
    EXPECT_NE(Lff.find(Line), std::string::npos) << Line << Lff;
}

// An SVG font's curves are fitted with arcs and lines within --tolerance,
// as a TrueType font's are; taken to an SVG font as it is, they stay curves.
TEST_F(FormatsCommand, AnSvgFontsCurvesAreFittedWithinTheTolerance) {
  Write("curves.svg",
        "<svg><defs><font horiz-adv-x=\"1000\"><font-face units-per-em=\"1000\" cap-height=\"700\"/>"
        "<glyph unicode=\"H\" d=\"M0 0 L0 700 M600 0 L600 700\"/>"
        "<glyph unicode=\"S\" d=\"M500 600 C300 800 0 700 100 500 S600 300 500 100 C400 -50 100 0 0 100\"/>"
        "</font></defs></svg>");
  // The length of the "S" glyph at each tolerance, the finer one first.
  std::size_t Sizes[2] = {};
  const char* Tolerances[] = {"0.02", "2"};
  for (int Each = 0; Each < 2; ++Each) {
    // Both passes write curves.shx, hence --force.
    const TProcessResult Result =
        Run({"convert", "curves.svg", "--tolerance", Tolerances[Each], "-o", "curves.shx", "--force"});
    ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
    TShxFont Font;
    ReadShxFile(Font, Dir.File("curves.shx"));
    const int S = Font.GetShapeIndex('S');
    ASSERT_GE(S, 0);
    Sizes[Each] = Font[S].GetGlyphLength();
  }
  // The margin of 4 asks for a clear difference, not one that a single short command could make.
  EXPECT_GT(Sizes[0], Sizes[1] + 4) << "a finer tolerance takes more pieces";
  const TProcessResult Kept = Run({"convert", "curves.svg", "-o", "again.svg"});
  ASSERT_EQ(Kept.ExitStatus, 0) << Kept.Errors;
  // The smooth S command comes back as a full C. Its first control point is the mirror of 0,700
  // about 100,500, which is 200,300; the search stops before it.
  EXPECT_NE(Read("again.svg").find("d=\"M500 600 C300 800 0 700 100 500 C"), std::string::npos) << Read("again.svg");
}

// An SVG font states its cap height; the build takes it for the capitals,
// so an SHX font whose "H" is lower than Above comes back from SVG at its
// own scale, and SVG to SVG keeps the heights.
TEST_F(FormatsCommand, AnSvgFontsStatedHeightsAreKept) {
  // Above 32, Below 4; H rises 28 units, E 30 above the baseline.
  Write("low.shx", BuildUniFont({{0, "LOW", {32, 4, 0, 0, 0}},
                                 {0x45, "", {1, 0xE4, 0xF4, 2, 0x80, 0}},
                                 {0x48, "", {1, 0xE4, 0xE4, 2, 0x80, 0}}}));
  // low.svg is the source of both conversions below, back to SHX and on to SVG.
  ASSERT_EQ(Run({"convert", "low.shx", "-o", "low.svg"}).ExitStatus, 0);
  const TProcessResult Back = Run({"convert", "low.svg", "-o", "back.shx"});
  ASSERT_EQ(Back.ExitStatus, 0) << Back.Errors;
  TShxFont Original, Again;
  ReadShxFile(Original, Dir.File("low.shx"));
  ReadShxFile(Again, Dir.File("back.shx"));
  EXPECT_EQ(Again.Above(), 32);
  for (const std::uint16_t Number : {0x45, 0x48}) {
    // Each font is asked for its own index, as the two need not hold their shapes in the same
    // order.
    const int Index = Again.GetShapeIndex(Number);
    ASSERT_GE(Index, 0);
    const TGlyphDrawing Expected = TGlyphDrawer(Original).Draw(Original.GetShapeIndex(Number));
    const TGlyphDrawing Actual = TGlyphDrawer(Again).Draw(Index);
    // Compares the points drawn, not the bytes, since one outline can be encoded in several ways.
    // Were "H" stretched to the full 32, its 28 units would grow by 32/28 and the points would
    // differ.
    EXPECT_EQ(Actual.Points, Expected.Points) << Number;
  }
  ASSERT_EQ(Run({"convert", "low.svg", "-o", "again.svg"}).ExitStatus, 0);
  const std::string Svg = Read("again.svg");
  // Below 4 is written as a descent of -4, and the cap height stays 32 although "H" rises only 28.
  EXPECT_NE(Svg.find("ascent=\"32\" descent=\"-4\" cap-height=\"32\""), std::string::npos) << Svg;
}

// A shape file without an information record names no font: drawn as
// single-line glyphs, it takes its file's name.
TEST_F(FormatsCommand, ANamelessShxFontTakesItsFilesName) {
  Write("plain.shx", BuildShpFont({{0x41, "", {1, 0x14, 0}}}));
  for (const char* Name : {"plain.lff", "plain.svg"}) {
    const TProcessResult Result = Run({"convert", "plain.shx", "-o", Name});
    ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
    const std::string Text = Read(Name);
    // The name is the file's without its extension. An LFF file carries it in the "# Name:" header
    // and an SVG font in font-family, so either form passes.
    EXPECT_TRUE(Text.find("# Name:               plain\n") != std::string::npos ||
                Text.find("font-family=\"plain\"") != std::string::npos)
        << Text;
  }
}

}  // namespace
