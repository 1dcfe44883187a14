// The built quillmark-shx, run as a user runs it: exit status, standard
// output and standard error, the files it writes and the ones it leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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
  for (const char* Command : {"info", "decompile", "compile", "draw", "text", "thumbnail"}) {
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

TEST_F(QuillmarkShx, InfoShowsTheInformationBoxAndTheShapeCount) {
  Write("font.shx", BuildShpFont(FontRecords));
  Write("plain.shx", BuildShpFont({{1, "", {0}}}));
  Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 7, 9, 0}}, {20013, "", {0}}}));
  const TProcessResult One = Run({"info", "font.shx"});
  EXPECT_EQ(One.ExitStatus, 0);
  EXPECT_EQ(One.Output, "FontName: MYFONT\nFontKind: Формы\nAbove: 21\nBelow: 7\nModes: 2\nShapes: 2\n");
  EXPECT_EQ(One.Errors, "");

  const TProcessResult Several = Run({"info", "plain.shx", "uni.shx"});
  EXPECT_EQ(Several.ExitStatus, 0);
  EXPECT_EQ(Several.Output,
            "plain.shx:\nФайл форм\nFontKind: Формы\nAbove: 10\nBelow: 3\nModes: 0\nShapes: 1\n"
            "\nuni.shx:\nFontName: UNI\nFontKind: Юникод\nAbove: 8\nBelow: 2\nModes: 0\nEncoding: 7\nType: 9\nShapes: 1\n");
}

TEST_F(QuillmarkShx, DecompileWritesWhatTheExportWrites) {
  const TBytes Font = BuildCompiledShpFont(FontRecords);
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

// Decompile writes the text and exits 0 either way; when compiling the text
// will not give back the font's bytes it says so on standard error, naming
// the file and each shape with its reason.
TEST_F(QuillmarkShx, DecompileWarnsWhenTheTextWillNotCompileBack) {
  const TBytes Odd = BuildCompiledShpFont({{0, "", {1, 2, 3, 0}}, {66, "", {0}}, {65, "A\nB", {0x14, 0, 8, 5}}});
  Write("odd\x1B.shx", Odd);
  const TProcessResult Result = Run({"decompile", "odd\x1B.shx"});
  EXPECT_EQ(Result.ExitStatus, 0);
  EXPECT_EQ(Result.Output, "");
  const std::string Prefix = "quillmark-shx: warning: odd\\x1B.shx: ";
  EXPECT_EQ(Result.Errors,
            Prefix + "its SHP text will not compile back to the same bytes\n" +
            Prefix + "the information record has no name; the text names the font after the file, and compile "
                     "writes that name into the record\n" +
            Prefix + "shape 65 (0x0041): it comes after shape 66 (0x0042); compile writes the shapes in ascending "
                     "order\n" +
            Prefix + "shape 65 (0x0041): its name holds a line feed, which ends the header line in the text\n" +
            Prefix + "shape 65 (0x0041): the definition ends inside code 8 (displacement); compile refuses an item "
                     "cut off\n");
  // The text names the font after its file.
  const std::string Text = ShpText(Odd, 10);
  ASSERT_TRUE(Text.starts_with("*0,4,font\r\n"));
  EXPECT_EQ(Read("odd\x1B.shp"), "*0,4,odd\x1B" + Text.substr(Text.find('\r')));

  // A 1.0 font comes back with 1.0 asked for, and a clean font with no warning at all.
  const TBytes Old = BuildCompiledShpFont(FontRecords, ShapesSignature10);
  const TBytes Clean = BuildCompiledShpFont(FontRecords);
  Write("old.shx", Old);
  Write("clean.shx", Clean);
  const TProcessResult Both = Run({"decompile", "old.shx", "clean.shx", "--max-len", "8"});
  EXPECT_EQ(Both.ExitStatus, 0);
  EXPECT_EQ(Both.Errors,
            "quillmark-shx: warning: old.shx: its SHP text will not compile back to the same bytes\n"
            "quillmark-shx: warning: old.shx: the file has the version 1.0 signature; compile writes version 1.1 "
            "unless asked for 1.0\n");
  EXPECT_EQ(Run({"compile", "old.shp", "-o", "old11.shx"}).ExitStatus, 0);
  EXPECT_NE(Read("old11.shx"), std::string(Old.begin(), Old.end()));
  EXPECT_EQ(Run({"compile", "old.shp", "-o", "old10.shx", "--shapes-version", "1.0"}).ExitStatus, 0);
  EXPECT_EQ(Read("old10.shx"), std::string(Old.begin(), Old.end()));
  EXPECT_EQ(Run({"compile", "clean.shp", "-o", "again.shx"}).ExitStatus, 0);
  EXPECT_EQ(Read("again.shx"), std::string(Clean.begin(), Clean.end()));

  // The first 50 reasons are listed, and how many more there are.
  std::vector<TShxRecord> Many;
  for (std::uint16_t Number = 1; Number <= 60; ++Number) Many.push_back({Number, "", {0x14}});
  Write("many.shx", BuildCompiledShpFont(Many));
  const TProcessResult Listed = Run({"decompile", "many.shx", "-o", "-"});
  EXPECT_EQ(Listed.ExitStatus, 0);
  EXPECT_EQ(Listed.Output, ShpText(BuildCompiledShpFont(Many), 10));
  const std::string Warnings = Listed.Errors;
  EXPECT_EQ(std::count(Warnings.begin(), Warnings.end(), '\n'), 52) << Warnings;
  EXPECT_NE(Warnings.find("warning: many.shx: shape 50 (0x0032): the definition has no end code (0)"),
            std::string::npos);
  EXPECT_EQ(Warnings.find("shape 51 (0x0033)"), std::string::npos);
  EXPECT_TRUE(Warnings.ends_with("quillmark-shx: warning: many.shx: 10 more not listed\n")) << Warnings;
}

// The real fonts decompile without a warning and compile back byte for byte.
TEST_F(QuillmarkShx, RealFontsDecompileWithoutAWarning) {
  const auto Shared = SharedFontsDir();
  if (Shared.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  for (const std::string Name : {"iso3098", "kst32b"}) {
    const std::string Original = ReadText((Shared / (Name + ".shx")).string());
    Write(Name + ".shx", TBytes(Original.begin(), Original.end()));
    const TProcessResult Decompiled = Run({"decompile", Name + ".shx", "--max-len", "37"});
    EXPECT_EQ(Decompiled.ExitStatus, 0) << Name;
    EXPECT_EQ(Decompiled.Errors, "") << Name;
    EXPECT_EQ(Run({"compile", Name + ".shp", "-o", Name + "-again.shx"}).ExitStatus, 0) << Name;
    EXPECT_TRUE(Read(Name + "-again.shx") == Original) << Name;
  }
}

// The help of the commands that write and read SHP text fits 80 columns.
TEST_F(QuillmarkShx, DecompileAndCompileHelpFitEightyColumns) {
  for (const char* Command : {"decompile", "compile"}) {
    const TProcessResult Help = Run({Command, "--help"});
    EXPECT_EQ(Help.ExitStatus, 0);
    std::size_t Start = 0;
    for (std::size_t End; (End = Help.Output.find('\n', Start)) != std::string::npos; Start = End + 1)
      EXPECT_LE(End - Start, 80u) << Command << ": " << Help.Output.substr(Start, End - Start);
  }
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
  Write("a.shx", BuildCompiledShpFont(FontRecords));
  Write("bad.shx", std::string_view("not a font"));
  Write("empty.shx", BuildShpFont({{0, "ONLY", {1, 2, 3, 0}}}));
  Write("b.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 7, 9, 0}}, {20013, "", {0}}}));
  const TProcessResult Result = Run({"decompile", "a.shx", "bad.shx", "missing.shx", "empty.shx", "b.shx"});
  EXPECT_EQ(Result.ExitStatus, 1);
  EXPECT_EQ(Result.Errors,
            "quillmark-shx: bad.shx: Error Font Kind [3]!\n"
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
