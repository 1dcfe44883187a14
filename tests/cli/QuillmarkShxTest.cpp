// The built quillmark-shx, run as a user runs it: exit status, standard
// output and standard error, the files it writes and the ones it leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "shape_font/ShxFont.h"
#include "tests/cli/ToolTest.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

const std::vector<TShxRecord> FontRecords = {
    {0, "MYFONT", {21, 7, 2, 0}},
    {65, "A", {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0}},
    {66, "", {9, 1, 2, 0xFE, 3, 0, 0, 0}},
};

class QuillmarkShx : public TToolTest {};

std::string ShpText(const TBytes& AFont, std::uint8_t ALimit) {
  TShxFont Font;
  EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, AFont, "font.shx"));
  Font.SetMaxStrLen(ALimit);
  return ShxFont::ShpText(Font);
}

TEST_F(QuillmarkShx, WithoutACommandItShowsHowToAskForHelp) {
  const TProcessResult Result = Run({});
  EXPECT_EQ(Result.ExitStatus, 2);
  EXPECT_EQ(Result.Output, "");
  EXPECT_EQ(Result.Errors, "quillmark-shx: no command given\nTry 'quillmark-shx --help'.\n");
}

TEST_F(QuillmarkShx, HelpAndVersion) {
  const TProcessResult Help = Run({"--help"});
  EXPECT_EQ(Help.ExitStatus, 0);
  EXPECT_TRUE(Help.Output.starts_with("Usage: quillmark-shx COMMAND [OPTION]... FILE...\n")) << Help.Output;
  for (const char* Command : {"info", "decompile", "compile", "convert", "draw", "text", "thumbnail"}) {
    EXPECT_NE(Help.Output.find(std::string("\n  ") + Command + " "), std::string::npos) << Command;
    const TProcessResult CommandHelp = Run({Command, "--help"});
    EXPECT_EQ(CommandHelp.ExitStatus, 0);
    EXPECT_TRUE(CommandHelp.Output.starts_with(std::string("Usage: quillmark-shx ") + Command + " "));
    EXPECT_EQ(CommandHelp.Errors, "");
  }
  const TProcessResult Version = Run({"--version"});
  EXPECT_EQ(Version.ExitStatus, 0);
  EXPECT_TRUE(std::regex_match(Version.Output, std::regex("quillmark-shx [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << Version.Output;
}

TEST_F(QuillmarkShx, UsageErrorsExitWithTwo) {
  Write("font.shx", BuildShpFont(FontRecords));
  const struct {
    std::vector<std::string> Arguments;
    std::string Errors;
  } Cases[] = {
      {{"paint", "font.shx"}, "quillmark-shx: unknown command 'paint'\nTry 'quillmark-shx --help'.\n"},
      {{"info", "--all", "font.shx"}, "quillmark-shx: unknown option '--all'\nTry 'quillmark-shx info --help'.\n"},
      {{"info"}, "quillmark-shx: no input file\nTry 'quillmark-shx info --help'.\n"},
      {{"decompile", "font.shx", "--max-len", "7"},
       "quillmark-shx: --max-len takes a number from 8 to 128, not '7'\nTry 'quillmark-shx decompile --help'.\n"},
      {{"decompile", "font.shx", "--max-len=1O"},
       "quillmark-shx: --max-len takes a number from 8 to 128, not '1O'\nTry 'quillmark-shx decompile --help'.\n"},
      {{"decompile", "font.shx", "-o"},
       "quillmark-shx: option '-o' needs a value\nTry 'quillmark-shx decompile --help'.\n"},
      {{"decompile", "font.shx", "font.shx", "-o", "out.shp"},
       "quillmark-shx: --output takes a single input\nTry 'quillmark-shx decompile --help'.\n"},
      {{"decompile", "font.shx", "-o", "a.shp", "--output", "b.shp"},
       "quillmark-shx: option --output is given twice\nTry 'quillmark-shx decompile --help'.\n"},
      {{"compile", "font.shp", "--shapes-version", "2.0"},
       "quillmark-shx: --shapes-version takes 1.0 or 1.1, not '2.0'\nTry 'quillmark-shx compile --help'.\n"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 2) << Case.Errors;
    EXPECT_EQ(Result.Output, "");
    EXPECT_EQ(Result.Errors, Case.Errors);
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shx"}));
}

TEST_F(QuillmarkShx, InfoShowsTheKindTheHeaderValuesAndTheShapeCount) {
  Write("font.shx", BuildShpFont(FontRecords));
  Write("plain.shx", BuildShpFont({{1, "", {0}}}));
  Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 7, 9, 0}}, {20013, "", {0}}}));
  const TProcessResult One = Run({"info", "font.shx"});
  EXPECT_EQ(One.ExitStatus, 0);
  EXPECT_EQ(One.Output, "kind: shape font\nname: MYFONT\nabove: 21\nbelow: 7\nmodes: 2\nshapes: 2\n");
  EXPECT_EQ(One.Errors, "");

  const TProcessResult Several = Run({"info", "plain.shx", "uni.shx"});
  EXPECT_EQ(Several.ExitStatus, 0);
  EXPECT_EQ(Several.Output,
            "file: plain.shx\nkind: shape file\nabove: 10\nbelow: 3\nmodes: 0\nshapes: 1\n"
            "\nfile: uni.shx\nkind: unifont\nname: UNI\nabove: 8\nbelow: 2\nmodes: 0\nencoding: 7\ntype: 9\nshapes: 1\n");
}

TEST_F(QuillmarkShx, InfoAsJsonGivesAnObjectForEachFont) {
  Write("font.shx", BuildShpFont(FontRecords));
  Write("plain.shx", BuildShpFont({{1, "", {0}}}));
  Write("uni.shx", BuildUniFont({{0, "UNI \"1\"", {8, 2, 0, 7, 9, 0}}, {20013, "", {0}}}));
  Write("bad.shx", std::string_view("not a font"));
  const std::string Font =
      R"({"file": "font.shx", "kind": "font", "name": "MYFONT", "above": 21, "below": 7, "modes": 2, "shapes": 2})";
  const std::string Plain =
      R"({"file": "plain.shx", "kind": "shapes", "name": null, "above": 10, "below": 3, "modes": 0, "shapes": 1})";
  const std::string Uni = R"({"file": "uni.shx", "kind": "unifont", "name": "UNI \"1\"", "above": 8, "below": 2, )"
                          R"("modes": 0, "encoding": 7, "type": 9, "shapes": 1})";
  const TProcessResult One = Run({"info", "--json", "font.shx"});
  EXPECT_EQ(One.ExitStatus, 0);
  EXPECT_EQ(One.Output, Font + "\n");

  // A font that does not load is left out of the array and named on standard error.
  const TProcessResult Several = Run({"info", "--json", "plain.shx", "bad.shx", "uni.shx"});
  EXPECT_EQ(Several.ExitStatus, 1);
  EXPECT_EQ(Several.Output, "[\n  " + Plain + ",\n  " + Uni + "\n]\n");
  EXPECT_EQ(Several.Errors, "quillmark-shx: bad.shx: not a shape font (no SHX signature)\n");
  EXPECT_EQ(Run({"info", "--json", "bad.shx", "bad.shx"}).Output, "[]\n");
}

TEST_F(QuillmarkShx, MessagesSayWhatIsWrongWithWhichFile) {
  TBytes Gis(100, 0);
  Gis[2] = 0x27;
  Gis[3] = 0x0A;
  TBytes Cut = BuildShpFont(FontRecords);
  Cut.resize(30 + 3 * 4 + 11);  // the index and the information record, not the shapes
  const struct {
    std::string Name;
    TBytes Bytes;
    std::string Error;
  } Cases[] = {
      {"notes.shx", TBytes{'n', 'o', 't', 'e', 's'}, "notes.shx: not a shape font (no SHX signature)"},
      {"map.shx", Gis, "map.shx: a GIS shapefile index, not a shape font"},
      {"big.shx", BuildShpFont(FontRecords, "AutoCAD-86 bigfont 1.0"), "big.shx: big fonts are not supported"},
      {"cut.shx", Cut, "cut.shx: cut off: shape 65 needs 9 bytes at offset 53, the file ends at 53"},
      // A name can neither break the line nor reach the terminal as an escape sequence.
      {"two\nlines\x1B[1m\xFF.shx", TBytes{'x'},
       "two\\nlines\\x1B[1m\\xFF.shx: not a shape font (no SHX signature)"},
  };
  for (const auto& Case : Cases) {
    Write(Case.Name, Case.Bytes);
    const TProcessResult Result = Run({"info", Case.Name});
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Name;
    EXPECT_EQ(Result.Output, "") << Case.Name;
    EXPECT_EQ(Result.Errors, "quillmark-shx: " + Case.Error + "\n") << Case.Name;
  }
}

TEST_F(QuillmarkShx, DecompileWritesWhatTheExportWrites) {
  const TBytes Font = BuildShpFont(FontRecords);
  Write("font.shx", Font);
  EXPECT_EQ(Run({"decompile", "font.shx"}).ExitStatus, 0);
  EXPECT_EQ(Read("font.shp"), ShpText(Font, 10));
  EXPECT_EQ(Run({"decompile", "--max-len=8", "font.shx", "-o", "narrow.shp"}).ExitStatus, 0);
  EXPECT_EQ(Read("narrow.shp"), ShpText(Font, 8));

  const TProcessResult ToOutput = Run({"decompile", "-o", "-", "--max-len", "128", "font.shx"});
  EXPECT_EQ(ToOutput.ExitStatus, 0);
  EXPECT_EQ(ToOutput.Output, ShpText(Font, 128));
  EXPECT_EQ(ToOutput.Errors, "");
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shp", "font.shx", "narrow.shp"}));
}

TEST_F(QuillmarkShx, CompileGivesBackTheDecompiledFont) {
  const TBytes Font = BuildCompiledShpFont(FontRecords, ShapesSignature10);
  Write("font.shp", ShpText(Font, 10));
  EXPECT_EQ(Run({"compile", "font.shp", "--shapes-version", "1.0"}).ExitStatus, 0);
  EXPECT_EQ(Read("font.shx"), std::string(Font.begin(), Font.end()));

  const TProcessResult ToOutput = Run({"compile", "font.shp", "-o-"});
  EXPECT_EQ(ToOutput.ExitStatus, 0);
  const TBytes Font11 = BuildCompiledShpFont(FontRecords, ShapesSignature11);
  EXPECT_EQ(ToOutput.Output, std::string(Font11.begin(), Font11.end()));
}

TEST_F(QuillmarkShx, CompileErrorsAreDiagnosticsAndNothingIsWritten) {
  Write("bad.shp", std::string_view("*1,3\n8,(x,1)\n*2,1\n0,\n"));
  const std::string Old = Write("bad.shx", std::string_view("an older file"));
  const TProcessResult Result = Run({"compile", "bad.shp"});
  EXPECT_EQ(Result.ExitStatus, 1);
  EXPECT_EQ(Result.Output, "");
  EXPECT_EQ(Result.Errors,
            "bad.shp:2:4: error: \"x\" is not a number\n"
            "bad.shp:2:6: error: the definition does not end with 0\n");
  EXPECT_EQ(Read("bad.shx"), "an older file");
  EXPECT_EQ(Files(), (std::vector<std::string>{"bad.shp", "bad.shx"}));
}

TEST_F(QuillmarkShx, BatchGoesThroughEveryInputAndReportsEachFailure) {
  Write("a.shx", BuildShpFont(FontRecords));
  Write("bad.shx", std::string_view("not a font"));
  Write("empty.shx", BuildShpFont({{0, "ONLY", {1, 2, 3, 0}}}));
  Write("b.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 7, 9, 0}}, {20013, "", {0}}}));
  const TProcessResult Result = Run({"decompile", "a.shx", "bad.shx", "missing.shx", "empty.shx", "b.shx"});
  EXPECT_EQ(Result.ExitStatus, 1);
  EXPECT_EQ(Result.Errors,
            "quillmark-shx: bad.shx: not a shape font (no SHX signature)\n"
            "quillmark-shx: Cannot open file \"" + Dir.File("missing.shx") + "\". No such file or directory\n"
            "quillmark-shx: empty.shx: the font has no shapes; nothing is written\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.shp", "a.shx", "b.shp", "b.shx", "bad.shx", "empty.shx"}));
}

TEST_F(QuillmarkShx, NeverWritesOverItsInputUnderAnyName) {
  const std::string Source = ShpText(BuildShpFont(FontRecords), 10);
  Write("font.shp", Source);
  ASSERT_EQ(::link(Dir.File("font.shp").c_str(), Dir.File("hard.shx").c_str()), 0);
  ASSERT_EQ(::symlink("font.shp", Dir.File("soft.shx").c_str()), 0);
  for (const char* Output : {"font.shp", "hard.shx", "soft.shx", "./font.shp"}) {
    const TProcessResult Result = Run({"compile", "font.shp", "-o", Output});
    EXPECT_EQ(Result.ExitStatus, 1) << Output;
    EXPECT_EQ(Result.Errors, "quillmark-shx: " + std::string(Output) + ": not written: it is the input font.shp\n");
  }
  EXPECT_EQ(Read("font.shp"), Source);
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shp", "hard.shx", "soft.shx"}));

  Write("font.shx", BuildShpFont(FontRecords));
  EXPECT_EQ(Run({"decompile", "font.shx", "-o", "font.shx"}).ExitStatus, 1);
  const TBytes Font = BuildShpFont(FontRecords);
  EXPECT_EQ(Read("font.shx"), std::string(Font.begin(), Font.end()));
}

}  // namespace
