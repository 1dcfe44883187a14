// The built quillmark-shx, run as a user runs it: exit status, standard
// output and standard error, the files it writes and the ones it leaves.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "shape_font/ShxFont.h"
#include "shape_font/shp/ShpLayout.h"
#include "shape_font/shx/ShxLayout.h"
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
  EXPECT_EQ(One.Output, "kind: shape font\nsignature: AutoCAD-86 shapes 1.0\nname: MYFONT\nabove: 21\nbelow: 7\nmodes: 2\nshapes: 2\n");
  EXPECT_EQ(One.Errors, "");

  // A shape file has no information record: the values the model holds
  // for it are not the file's. A record that holds those very values shows them.
  Write("defaults.shx", BuildShpFont({{0, "DEF", {10, 3, 0, 0}}, {1, "", {0}}}));
  const std::string None = "none (no information record)";
  const TProcessResult Several = Run({"info", "plain.shx", "defaults.shx", "uni.shx"});
  EXPECT_EQ(Several.ExitStatus, 0);
  EXPECT_EQ(Several.Output,
            "file: plain.shx\nkind: shape file\nsignature: AutoCAD-86 shapes 1.0\nname: " + None + "\nabove: " + None +
            "\nbelow: " + None + "\nmodes: " + None + "\nshapes: 1\n"
            "\nfile: defaults.shx\nkind: shape font\nsignature: AutoCAD-86 shapes 1.0\nname: DEF\nabove: 10\nbelow: 3\nmodes: 0\nshapes: 1\n"
            "\nfile: uni.shx\nkind: unifont\nsignature: AutoCAD-86 unifont 1.0\nname: UNI\nabove: 8\nbelow: 2\nmodes: 0\nencoding: 7\ntype: 9\nshapes: 1\n");
}

TEST_F(QuillmarkShx, InfoAsJsonGivesAnObjectForEachFont) {
  Write("font.shx", BuildShpFont(FontRecords));
  Write("plain.shx", BuildCompiledShpFont({{1, "", {0}}}));
  Write("uni.shx", BuildUniFont({{0, "UNI \"1\"", {8, 2, 0, 7, 9, 0}}, {20013, "", {0}}}));
  Write("bad.shx", std::string_view("not a font"));
  const std::string Font =
      R"({"file": "font.shx", "kind": "font", "signature": "AutoCAD-86 shapes 1.0", "name": "MYFONT", "above": 21, "below": 7, "modes": 2, "shapes": 2})";
  const std::string Plain =
      R"({"file": "plain.shx", "kind": "shapes", "signature": "AutoCAD-86 shapes 1.1", "name": null, "above": null, "below": null, "modes": null, "shapes": 1})";
  const std::string Uni = R"({"file": "uni.shx", "kind": "unifont", "signature": "AutoCAD-86 unifont 1.0", "name": "UNI \"1\"", "above": 8, "below": 2, )"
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
            Prefix + "shape 65 (0x0041): its name holds a carriage return or line feed, which ends the header line in the text\n" +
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

TEST_F(QuillmarkShx, CompileWarningsAreWrittenAndTheFontToo) {
  const std::string_view Source = "*1,6\n7,2,8,(1,200),0\n*2,3\n3,0,0\n";
  Write("warn.shp", Source);
  const TProcessResult Result = Run({"compile", "warn.shp"});
  EXPECT_EQ(Result.ExitStatus, 0);
  EXPECT_EQ(Result.Errors,
            "warn.shp:2:10: warning: \"200\" is read as the signed byte -56\n"
            "warn.shp:4:3: warning: code 3 divides the scale by 0\n");
  TShxFont Font;
  ASSERT_NO_THROW(ShxFont::ReadShxFile(Font, Dir.File("warn.shx")));
  EXPECT_EQ(Font.Count(), 2);

  // With --werror they are errors: exit 1 and nothing written.
  Write("strict.shp", Source);
  const TProcessResult Strict = Run({"compile", "--werror", "strict.shp"});
  EXPECT_EQ(Strict.ExitStatus, 1);
  EXPECT_EQ(Strict.Output, "");
  EXPECT_EQ(Strict.Errors,
            "strict.shp:2:10: error: \"200\" is read as the signed byte -56\n"
            "strict.shp:4:3: error: code 3 divides the scale by 0\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"strict.shp", "warn.shp", "warn.shx"}));

  // A source without warnings compiles with --werror as without it.
  Write("clean.shp", std::string_view("*1,2\n010,0\n"));
  const TProcessResult Clean = Run({"compile", "--werror", "clean.shp"});
  EXPECT_EQ(Clean.ExitStatus, 0);
  EXPECT_EQ(Clean.Errors, "");
}

TEST_F(QuillmarkShx, ADiagnosticNamesAnyFileOnOneLine) {
  const std::string Name = "a\nb\x1B[31m.shp";
  Write(Name, std::string_view("*1,2\n8,0\n"));
  const TProcessResult Result = Run({"compile", Name});
  EXPECT_EQ(Result.ExitStatus, 1);
  EXPECT_EQ(Result.Errors, "a\\nb\\x1B[31m.shp:2:1: error: code 8 (displacement) is cut off by the end of the file\n");
}

TEST_F(QuillmarkShx, BatchGoesThroughEveryInputAndReportsEachFailure) {
  Write("a.shx", BuildCompiledShpFont(FontRecords));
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

// Where each output goes and what it may replace: a default output never
// replaces a file (a hand-written source beside its font, say) unless
// --force is given; -o names the file and replaces it; compile's .shx is its
// product and is replaced; what is no regular file is written directly.
TEST_F(QuillmarkShx, OutputsReplaceOnlyWhatTheUserNamed) {
  const TBytes Font = BuildCompiledShpFont(FontRecords);
  const std::string FontText(Font.begin(), Font.end());
  const std::string Source = ShpText(Font, 10);
  const std::string Compiled = [&] {
    const TBytes Bytes = BuildCompiledShpFont(FontRecords, ShapesSignature11);
    return std::string(Bytes.begin(), Bytes.end());
  }();
  const std::string HandWritten = "; my own source\n*1,2,X\n1,0\n";
  const struct {
    std::vector<std::string> Arguments;
    int ExitStatus;
    std::string Errors;
    std::string File;      // the file looked at afterwards
    std::string Contents;  // what it holds then
  } Cases[] = {
      {{"decompile", "font.shx"}, 1,
       "quillmark-shx: font.shp exists; not replaced (use --force to replace it)\n", "font.shp", HandWritten},
      {{"decompile", "--force", "font.shx"}, 0, "", "font.shp", Source},
      {{"decompile", "font.shx", "-o", "font.shp"}, 0, "", "font.shp", Source},
      {{"decompile", "font.shx", "--output=font.shp", "--force"}, 0, "", "font.shp", Source},
      {{"compile", "src.shp"}, 0, "", "src.shx", Compiled},
      {{"decompile", "font.shx", "-o", "/dev/null"}, 0, "", "font.shp", HandWritten},
      {{"thumbnail", "font.shx", "font.shp"}, 0, "", "font.shp", std::string("\x89PNG", 4)},
  };
  for (const auto& Case : Cases) {
    Write("font.shx", Font);
    Write("font.shp", std::string_view(HandWritten));
    Write("src.shp", Source);
    Write("src.shx", std::string_view("an older build"));
    const TProcessResult Result = Run(Case.Arguments);
    const std::string What = Case.Arguments[0] + " " + Case.Arguments[1];
    EXPECT_EQ(Result.ExitStatus, Case.ExitStatus) << What;
    EXPECT_EQ(Result.Errors, Case.Errors) << What;
    EXPECT_EQ(Result.Output, "") << What;
    const std::string Contents = Read(Case.File);
    EXPECT_EQ(Contents.substr(0, Case.Contents.size()), Case.Contents) << What;
    EXPECT_EQ(Files(), (std::vector<std::string>{"font.shp", "font.shx", "src.shp", "src.shx"})) << What;
  }
  EXPECT_EQ(Read("font.shx"), FontText);
}

// A batch refuses each default output that would replace a file and goes on
// with the other inputs; the exit status tells that one failed.
TEST_F(QuillmarkShx, ABatchKeepsEveryExistingFileAndGoesOn) {
  for (const char* Name : {"a.shx", "b.shx", "c.shx"}) Write(Name, BuildCompiledShpFont(FontRecords));
  Write("b.shp", std::string_view("hand-written"));
  const std::string Odd = "o\x1b\xff";  // a name with a control and a byte that is no UTF-8
  Write(Odd + ".shx", BuildCompiledShpFont(FontRecords));
  Write(Odd + ".shp", std::string_view("mine"));
  const TProcessResult Result = Run({"decompile", "a.shx", "b.shx", Odd + ".shx", "c.shx"});
  EXPECT_EQ(Result.ExitStatus, 1);
  EXPECT_EQ(Result.Errors,
            "quillmark-shx: b.shp exists; not replaced (use --force to replace it)\n"
            "quillmark-shx: o\\x1B\\xFF.shp exists; not replaced (use --force to replace it)\n");
  const std::string Source = ShpText(BuildCompiledShpFont(FontRecords), 10);
  EXPECT_EQ(Read("a.shp"), Source);
  EXPECT_EQ(Read("b.shp"), "hand-written");
  EXPECT_EQ(Read(Odd + ".shp"), "mine");
  EXPECT_EQ(Read("c.shp"), Source);
}

// Inputs are regular files, opened without waiting: a named pipe with no
// writer, a device and a folder are refused at once.
TEST_F(QuillmarkShx, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(Dir.File("fifo.shx").c_str(), 0600), 0);
  std::filesystem::create_directory(Dir.File("folder.shp"));
  std::filesystem::create_symlink("/dev/zero", Dir.File("zero.shx"));
  const struct {
    std::vector<std::string> Arguments;
    std::string Errors;
  } Cases[] = {
      {{"info", "fifo.shx"}, "quillmark-shx: fifo.shx: not a regular file\n"},
      {{"decompile", "zero.shx"}, "quillmark-shx: zero.shx: not a regular file\n"},
      {{"compile", "folder.shp"}, "quillmark-shx: folder.shp: not a regular file\n"},
      {{"draw", "fifo.shx"}, "quillmark-shx: fifo.shx: not a regular file\n"},
      {{"text", "fifo.shx", "A"}, "quillmark-shx: fifo.shx: not a regular file\n"},
      {{"thumbnail", "zero.shx", "out.png"}, "quillmark-shx: zero.shx: not a regular file\n"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Errors;
    EXPECT_EQ(Result.Errors, Case.Errors);
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"fifo.shx", "folder.shp", "zero.shx"}));
}

// The size caps hold before a byte is read: a sparse file past them is
// refused with its size.
TEST_F(QuillmarkShx, InputsLargerThanAFontOrSourceCanBeAreRefused) {
  const std::size_t FontLimit = ShxFont::ShxLayout::MaxFileSize;
  const std::size_t SourceLimit = ShxFont::ShpLayout::MaxFileSize;
  std::filesystem::resize_file(Write("big.shx", std::string_view()), FontLimit + 1);
  std::filesystem::resize_file(Write("big.shp", std::string_view()), SourceLimit + 1);
  const TProcessResult Font = Run({"info", "big.shx"});
  EXPECT_EQ(Font.ExitStatus, 1);
  EXPECT_EQ(Font.Errors, "quillmark-shx: big.shx: too large for a shape font (" + std::to_string(FontLimit + 1) +
                             " bytes, at most " + std::to_string(FontLimit) + ")\n");
  const TProcessResult Source = Run({"compile", "big.shp"});
  EXPECT_EQ(Source.ExitStatus, 1);
  EXPECT_EQ(Source.Errors, "quillmark-shx: big.shp: too large for a shape source (" +
                               std::to_string(SourceLimit + 1) + " bytes, at most " + std::to_string(SourceLimit) + ")\n");
  EXPECT_EQ(Files(), (std::vector<std::string>{"big.shp", "big.shx"}));
}

// "-" reads standard input for every command; an output derived from the
// input's name then has none to derive from and goes to standard output.
TEST_F(QuillmarkShx, ADashReadsStandardInput) {
  const TBytes Font = BuildShpFont(FontRecords);
  Write("font.shx", Font);
  const std::string Source = ShpText(Font, 10);
  Write("font.shp", Source);
  const TBytes Compiled = BuildCompiledShpFont(FontRecords, ShapesSignature11);

  const TProcessResult Info = RunWithInput({"info", "-"}, "font.shx");
  EXPECT_EQ(Info.ExitStatus, 0);
  EXPECT_EQ(Info.Output, "kind: shape font\nsignature: AutoCAD-86 shapes 1.0\nname: MYFONT\nabove: 21\nbelow: 7\nmodes: 2\nshapes: 2\n");
  const TProcessResult Decompiled = RunWithInput({"decompile", "-"}, "font.shx");
  EXPECT_EQ(Decompiled.ExitStatus, 0);
  EXPECT_EQ(Decompiled.Output, Source);
  const TProcessResult CompiledOut = RunWithInput({"compile", "-"}, "font.shp");
  EXPECT_EQ(CompiledOut.ExitStatus, 0);
  EXPECT_EQ(CompiledOut.Output, std::string(Compiled.begin(), Compiled.end()));
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{"draw", "-", "65"}, {"text", "-", "AB"}, {"thumbnail", "-", "-"}}) {
    const TProcessResult Result = RunWithInput(Arguments, "font.shx");
    EXPECT_EQ(Result.ExitStatus, 0) << Arguments[0];
    EXPECT_FALSE(Result.Output.empty()) << Arguments[0];
  }
  EXPECT_EQ(RunWithInput({"decompile", "-", "-o", "copy.shp"}, "font.shx").ExitStatus, 0);
  EXPECT_EQ(Read("copy.shp"), Source);
  // Bytes that are no font are refused under the name "-".
  const TProcessResult Bad = RunWithInput({"info", "-"}, "font.shp");
  EXPECT_EQ(Bad.ExitStatus, 1);
  EXPECT_TRUE(Bad.Errors.starts_with("quillmark-shx: -: ")) << Bad.Errors;
  // Standard input is read once: a second "-" would find it empty.
  const TProcessResult Twice = RunWithInput({"convert", "-", "-"}, "font.shp");
  EXPECT_EQ(Twice.ExitStatus, 2);
  EXPECT_TRUE(Twice.Output.empty());
  EXPECT_TRUE(Twice.Errors.starts_with("quillmark-shx: standard input (\"-\") can be given once only")) << Twice.Errors;
  EXPECT_EQ(Files(), (std::vector<std::string>{"copy.shp", "font.shp", "font.shx"}));
}

// An output that is a named pipe is written directly when a program reads
// from it, and refused at once when none does.
TEST_F(QuillmarkShx, APipeOutputIsWrittenToOrRefusedAtOnce) {
  const TBytes Font = BuildCompiledShpFont(FontRecords);
  Write("font.shx", Font);
  const std::string Fifo = Dir.File("out.fifo");
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  const TProcessResult Unread = Run({"decompile", "font.shx", "-o", "out.fifo"});
  EXPECT_EQ(Unread.ExitStatus, 1);
  EXPECT_EQ(Unread.Errors, "quillmark-shx: out.fifo: no program reads from the pipe; nothing is written\n");

  const int Reader = ::open(Fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(Reader, 0);
  const TProcessResult Read = Run({"decompile", "font.shx", "-o", "out.fifo"});
  EXPECT_EQ(Read.ExitStatus, 0);
  EXPECT_EQ(Read.Errors, "");
  std::string Got(64 * 1024, '\0');
  const ssize_t Size = ::read(Reader, Got.data(), Got.size());
  ::close(Reader);
  ASSERT_GT(Size, 0);
  Got.resize(static_cast<std::size_t>(Size));
  EXPECT_EQ(Got, ShpText(Font, 10));
  EXPECT_TRUE(std::filesystem::is_fifo(Fifo));
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shx", "out.fifo"}));
}

// /dev/stdout where standard output is a file is that file, written as
// standard output: a file put in its place would be lost to its reader.
TEST_F(QuillmarkShx, DevStdoutIsStandardOutput) {
  const TBytes Font = BuildCompiledShpFont(FontRecords);
  Write("font.shx", Font);
  const TProcessResult Result = Run({"decompile", "font.shx", "-o", "/dev/stdout"});
  EXPECT_EQ(Result.ExitStatus, 0);
  EXPECT_EQ(Result.Errors, "");
  EXPECT_EQ(Result.Output, ShpText(Font, 10));
  EXPECT_EQ(Files(), std::vector<std::string>{"font.shx"});
}

// A write that fails names the file, or standard output, and the cause,
// for every way an output is written: a device (/dev/full, where every
// write fails as on a full disk), standard output and /dev/stdout on it, a
// new file and a replaced one (here past a limit on the file size, set by
// the shell the tool runs in), each input of a batch on its own.
TEST_F(QuillmarkShx, AFailedWriteNamesTheFileAndTheCause) {
  // A font whose text is far longer than the size limit below (a block of
  // 512 or 1,024 bytes, as the shell counts), which the messages fit.
  std::vector<TShxRecord> Records = FontRecords;
  for (std::uint16_t Number = 100; Number < 200; ++Number) Records.push_back({Number, "", std::vector<std::uint8_t>(30, 0x44)});
  Write("font.shx", BuildCompiledShpFont(Records));
  Write("b.shx", BuildCompiledShpFont(Records));
  Write("source.shp", ShpText(BuildCompiledShpFont(FontRecords), 10));
  Write("old.shp", std::string_view("old"));
  const std::string Full = "quillmark-shx: Cannot write file \"/dev/full\". Not enough space\n";
  const std::string NoStdout = "quillmark-shx: Cannot write standard output. Not enough space\n";
  const std::string SizeLimit = "trap '' XFSZ; ulimit -f 1";
  const auto Limited = [&](std::string_view AName, std::string_view AConsequence) {
    return "quillmark-shx: Cannot write file \"" + Dir.File(AName) + "\". Not enough space (file size limit exceeded); " +
           std::string(AConsequence) + "\n";
  };
  const struct {
    std::string Shell;  // run before the tool, in the shell that starts it
    std::vector<std::string> Arguments;
    std::string Errors;
  } Cases[] = {
      {"", {"decompile", "font.shx", "-o", "/dev/full"}, Full},
      {"", {"compile", "source.shp", "-o", "/dev/full"}, Full},
      {"", {"draw", "font.shx", "-o", "/dev/full"}, Full},
      {"", {"text", "font.shx", "AB", "-o", "/dev/full"}, Full},
      {"", {"thumbnail", "font.shx", "/dev/full"}, Full},
      {"exec >/dev/full", {"info", "font.shx"}, NoStdout},
      {"exec >/dev/full", {"decompile", "font.shx", "-o", "-"}, NoStdout},
      {"exec >/dev/full", {"decompile", "font.shx", "-o", "/dev/stdout"}, NoStdout},
      {SizeLimit, {"decompile", "font.shx", "b.shx"},
       Limited("font.shp", "nothing is written") + Limited("b.shp", "nothing is written")},
      {SizeLimit, {"decompile", "font.shx", "-o", "old.shp"}, Limited("old.shp", "the file is unchanged")},
  };
  for (const auto& Case : Cases) {
    std::vector<std::string> Arguments = {"-c", Case.Shell + (Case.Shell.empty() ? "" : "; ") + "exec \"$0\" \"$@\"",
                                          QUILLMARK_SHX_PROGRAM};
    Arguments.insert(Arguments.end(), Case.Arguments.begin(), Case.Arguments.end());
    const TProcessResult Result = RunProcess("/bin/sh", Arguments, Dir.Path().string());
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Errors;
    EXPECT_EQ(Result.Errors, Case.Errors);
  }
  EXPECT_EQ(Read("old.shp"), "old");
  EXPECT_EQ(Files(), (std::vector<std::string>{"b.shx", "font.shx", "old.shp", "source.shp"}));
}

// Every line of every help text fits in 80 columns, and none ends in a
// space (a usage line broken twice leaves a line of spaces).
TEST_F(QuillmarkShx, HelpLinesFitInEightyColumns) {
  for (const char* Command : {"--help", "info", "decompile", "compile", "convert", "draw", "text", "thumbnail"}) {
    const TProcessResult Help = Command == std::string_view("--help") ? Run({Command}) : Run({Command, "--help"});
    std::size_t Start = 0;
    while (Start < Help.Output.size()) {
      const std::size_t End = std::min(Help.Output.find('\n', Start), Help.Output.size());
      const std::string Line = Help.Output.substr(Start, End - Start);
      // Columns are characters: count the bytes that start one.
      const auto Columns = std::count_if(Line.begin(), Line.end(), [](char ACh) { return (ACh & 0xC0) != 0x80; });
      EXPECT_LE(Columns, 80) << Command << ": " << Line;
      EXPECT_FALSE(Line.ends_with(' ')) << Command << ": '" << Line << "'";
      Start = End + 1;
    }
  }
}

}  // namespace
