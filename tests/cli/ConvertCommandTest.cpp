// quillmark-shx convert, run as a user runs it: the formats told by their
// contents, round trips through LFF and SVG fonts that give back the same
// drawings, diagnostics with their places, and outputs never written over
// a file the user did not name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/ShxFont.h"
#include "shape_font/truetype/TrueTypeReader.h"
#include "tests/cli/ToolTest.h"
#include "tests/support/GlyphPointPrinting.h"
#include "tests/support/TrueTypeBuilder.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

constexpr const char* HersheyFolder = "/usr/share/hershey-fonts";

// An LFF font with bulges, an include and every number form.
constexpr const char* LffFixture =
    "# Format:            LibreCAD Font 1\n"
    "# Name:              Fixture\n"
    "# LetterSpacing:     3\n"
    "# WordSpacing:       6\n"
    "\n"
    "[0020]\n"
    "\n"
    "[0041] A\n"
    "0,0;3,9;6,0\n"
    "1.5,4.5;4.5,4.5\n"
    "\n"
    "[0042] B\n"
    "0,0;0,9;3,9;3.,4.5,A1;3,0,A-.5;0,0\n"
    "\n"
    "[004F] O\n"
    "3,0;3,9,A1;3,0,A1\n"
    "\n"
    "[00C0] \xC3\x80\n"
    "C0041\n"
    "2,10;4,11\n";

struct TShapeDrawing {
  std::uint16_t Number;
  std::vector<std::vector<TGlyphPoint>> Strokes;
  TGlyphPoint End;
};

// Every shape of a font drawn: its number, its strokes and its end point.
std::vector<TShapeDrawing> Drawings(const std::string& AFileName) {
  TShxFont Font;
  EXPECT_NO_THROW(ReadShxFile(Font, AFileName)) << AFileName;
  const TGlyphDrawer Drawer(Font);
  std::vector<TShapeDrawing> Result;
  for (int Index = 0; Index < Font.Count(); ++Index) {
    const TGlyphDrawing Drawing = Drawer.Draw(Index);
    EXPECT_EQ(Drawing.Fault, "");
    TShapeDrawing& Shape = Result.emplace_back(TShapeDrawing{Font[Index].Number(), {}, Drawing.EndPoint});
    for (const TGlyphStroke& Stroke : Drawing.Strokes)
      Shape.Strokes.emplace_back(Drawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First),
                                 Drawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First + Stroke.Count));
  }
  return Result;
}

void ExpectSameDrawings(const std::string& AExpected, const std::string& AActual, bool AEndPoints) {
  const auto Expected = Drawings(AExpected);
  const auto Actual = Drawings(AActual);
  ASSERT_EQ(Expected.size(), Actual.size()) << AActual;
  for (std::size_t Index = 0; Index < Expected.size(); ++Index) {
    EXPECT_EQ(Expected[Index].Number, Actual[Index].Number);
    ASSERT_EQ(Expected[Index].Strokes, Actual[Index].Strokes) << AActual << " shape " << Expected[Index].Number;
    if (AEndPoints) {
      EXPECT_EQ(Expected[Index].End, Actual[Index].End) << AActual << " shape " << Expected[Index].Number;
    }
  }
}

class Convert : public TToolTest {
protected:
  void ExpectRuns(const std::vector<std::string>& AArguments) {
    const TProcessResult Result = Run(AArguments);
    EXPECT_EQ(Result.ExitStatus, 0) << Result.Errors;
    EXPECT_EQ(Result.Errors, "");
  }
  std::string Path(const char* AName) const { return Dir.File(AName); }
};

// JHF -> SHX -> LFF -> SHX and SHX -> SVG -> SHX give back the same strokes;
// the SVG font keeps each advance too (LFF sets them by its letter spacing).
TEST_F(Convert, EveryHersheyFontRoundTripsThroughLffAndSvg) {
  if (!std::filesystem::is_directory(HersheyFolder))
    GTEST_SKIP() << "hershey-fonts-data is not installed (no /usr/share/hershey-fonts/)";
  for (const auto& Entry : std::filesystem::directory_iterator(HersheyFolder)) {
    if (Entry.path().extension() != ".jhf") continue;
    const std::string Jhf = Entry.path().string();
    ExpectRuns({"convert", Jhf, "--scale", "1", "-o", "a.shx"});
    ExpectRuns({"convert", "a.shx", "--scale", "1", "-o", "a.lff"});
    ExpectRuns({"convert", "a.lff", "--scale", "1", "-o", "b.shx", "--force"});
    ExpectSameDrawings(Path("a.shx"), Path("b.shx"), false);
    ExpectRuns({"convert", "a.shx", "-o", "a.svg"});
    ExpectRuns({"convert", "a.svg", "--scale", "1", "-o", "c.shx"});
    ExpectSameDrawings(Path("a.shx"), Path("c.shx"), true);
    for (const char* Name : {"a.shx", "a.lff", "b.shx", "a.svg", "c.shx"}) std::filesystem::remove(Path(Name));
  }
}

TEST_F(Convert, LffWithBulgesAndIncludesRoundTrips) {
  Write("fixture.lff", LffFixture);
  ExpectRuns({"convert", "fixture.lff", "--scale", "4"});
  const std::string Shx = Path("fixture.shx");
  {
    TShxFont Font;
    ReadShxFile(Font, Shx);
    EXPECT_TRUE(Font.IsUniFont());
    EXPECT_EQ(Font.FontName(), "Fixture");
    EXPECT_EQ(Font.Above(), 36);  // the top of H, else of A: 9 units at scale 4
    EXPECT_EQ(Font.Below(), 0);
    // The include is a subshape between a push and a pop.
    const TShxShape& Accented = Font[Font.GetShapeIndex(0xC0)];
    ASSERT_GE(Accented.GetGlyphLength(), 5);
    EXPECT_EQ(std::vector<std::uint8_t>(Accented.Glyph().begin(), Accented.Glyph().begin() + 5),
              (std::vector<std::uint8_t>{5, 7, 0x00, 0x41, 6}));
  }
  ExpectRuns({"convert", "fixture.shx", "--to", "lff", "--scale", "1", "-o", "again.lff"});
  const std::string Lff = Read("again.lff");
  EXPECT_NE(Lff.find("# Creator:            Quillmark\n"), std::string::npos) << Lff;
  EXPECT_NE(Lff.find("# Encoding:           UTF-8\n"), std::string::npos) << Lff;
  EXPECT_NE(Lff.find("[0042] B\n0,0;0,36;12,36;12,18,A1;12,0,A-0.5039;0,0\n"), std::string::npos) << Lff;
  ExpectRuns({"convert", "again.lff", "--scale", "1", "-o", "again.shx"});
  ExpectSameDrawings(Shx, Path("again.shx"), false);
  ExpectRuns({"convert", "fixture.shx", "-o", "fixture.svg"});
  EXPECT_NE(Read("fixture.svg").find("d=\"M12 0 A18 18 0 0 1 12 36 A18 18 0 0 1 12 0\""), std::string::npos)
      << Read("fixture.svg");
  ExpectRuns({"convert", "fixture.svg", "--scale", "1", "-o", "svg.shx"});
  ExpectSameDrawings(Shx, Path("svg.shx"), true);
}

TEST_F(Convert, TellsFormatsByContentNotByName) {
  if (!std::filesystem::is_directory(HersheyFolder)) GTEST_SKIP() << "hershey-fonts-data is not installed";
  std::filesystem::copy_file(std::string(HersheyFolder) + "/futural.jhf", Path("futural.txt"));
  ExpectRuns({"convert", "futural.txt", "--scale", "1"});
  Write("fixture.svg", LffFixture);  // LFF under an SVG name
  ExpectRuns({"convert", "fixture.svg", "-o", "fixture.shx"});
  // An LFF font whose comment names an SHX signature is still LFF.
  Write("named.lff", "# AutoCAD-86 shapes 1.0 is not this\n[0041]\n0,0;1,1\n");
  ExpectRuns({"convert", "named.lff"});
  TShxFont Font;
  ReadShxFile(Font, Path("futural.shx"));
  EXPECT_EQ(Font.Count(), 96);
  EXPECT_EQ(Font.FontName(), "futural");
}

TEST_F(Convert, IntoAShapeFontOfACodePage) {
  Write("fixture.lff", std::string(LffFixture) + "\n[0100]\n0,0;1,1\n\n[4E00]\n0,0;1,1\n");
  const TProcessResult Result = Run({"convert", "fixture.lff", "--code-page", "1252"});
  EXPECT_EQ(Result.ExitStatus, 0);
  EXPECT_EQ(Result.Errors, "fixture.lff: warning: 2 characters outside code page 1252 are left out: U+0100, U+4E00\n");
  TShxFont Font;
  ReadShxFile(Font, Path("fixture.shx"));
  EXPECT_FALSE(Font.IsUniFont());
  EXPECT_TRUE(Font.IsFont());
  EXPECT_GE(Font.GetShapeIndex(0xC0), 0);
  const TShxShape& Accented = Font[Font.GetShapeIndex(0xC0)];
  EXPECT_EQ(std::vector<std::uint8_t>(Accented.Glyph().begin(), Accented.Glyph().begin() + 4),
            (std::vector<std::uint8_t>{5, 7, 0x41, 6}));
}

TEST_F(Convert, ErrorsWithTheirPlacesAndNothingWritten) {
  const struct {
    const char* Name;
    const char* Text;
    const char* Errors;
  } Cases[] = {
      {"bad.lff", "[0041] A\n0,0;1,x\n", "bad.lff:2:7: error: \"x\" is not a number (or is too large)\n"},
      {"missing.lff", "[00C0]\nC0041\n", "missing.lff:1:1: error: U+00C0 includes U+0041, which the font lacks\n"},
      {"cycle.lff", "[0041]\nC0042\n\n[0042]\nC0041\n",
       "cycle.lff:4:1: error: U+0042 includes U+0041, which includes it in turn: a cycle of includes\n"},
      {"cut.jhf", "    1  3JZRR\n", "cut.jhf:1:13: error: the record of glyph 1 ends after 2 of its 3 pairs\n"},
      {"bad.svg", "<svg><font><glyph unicode=\"A\" d=\"M0 0 L1\"/></font></svg>",
       "bad.svg:1:41: error: a number is missing or malformed (or too large)\n"},
  };
  for (const auto& Case : Cases) {
    Write(Case.Name, Case.Text);
    const TProcessResult Result = Run({"convert", Case.Name});
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Name;
    EXPECT_EQ(Result.Errors, Case.Errors) << Case.Name;
  }
  for (const std::string& Name : Files()) EXPECT_FALSE(Name.ends_with(".shx")) << Name;
}

// --name names the font in every format it is written in, an SHX font
// copied into SHX or SHP as well as one built of single-line glyphs.
TEST_F(Convert, TheNameGivenNamesTheFontInEveryFormat) {
  Write("fixture.lff", LffFixture);
  ExpectRuns({"convert", "fixture.lff", "-o", "fixture.shx"});
  const struct {
    const char* Output;
    const char* Holds;
  } Cases[] = {
      {"renamed.shp", "*UNIFONT,6,Renamed\r\n"},
      {"renamed.lff", "# Name:               Renamed\n"},
      {"renamed.svg", "font-family=\"Renamed\""},
  };
  for (const auto& Case : Cases) {
    ExpectRuns({"convert", "fixture.shx", "--name", "Renamed", "-o", Case.Output});
    EXPECT_NE(Read(Case.Output).find(Case.Holds), std::string::npos) << Case.Output << ":\n" << Read(Case.Output);
  }
  for (const char* Source : {"fixture.shx", "renamed.shp", "fixture.lff"}) {
    ExpectRuns({"convert", Source, "--name", "Again", "-o", "again.shx", "--force"});
    TShxFont Font;
    ReadShxFile(Font, Path("again.shx"));
    EXPECT_EQ(Font.FontName(), "Again") << Source;
  }
}

// An SHX font or SHP source goes into SHX or SHP as it is: an option that
// builds shapes is an error there, not passed over with the font written
// unchanged; into the single-line formats --scale still applies.
TEST_F(Convert, OptionsThatBuildShapesAreRefusedForAnShxFontIntoShx) {
  Write("fixture.lff", LffFixture);
  ExpectRuns({"convert", "fixture.lff", "-o", "fixture.shx"});
  ExpectRuns({"convert", "fixture.shx", "-o", "fixture.shp"});
  const struct {
    const char* Input;
    const char* Option;
    const char* Value;
    const char* Output;
  } Cases[] = {
      {"fixture.shx", "--scale", "2", "out.shx"},
      {"fixture.shx", "--above", "100", "out.shx"},
      {"fixture.shx", "--below", "9", "out.shp"},
      {"fixture.shp", "--code-page", "1252", "out.shx"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run({"convert", Case.Input, Case.Option, Case.Value, "-o", Case.Output});
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Option;
    EXPECT_EQ(Result.Errors, "quillmark-shx: " + std::string(Case.Input) + ": " + Case.Option +
                                 " builds shapes of single-line glyphs; the shapes of an SHX font or SHP source go "
                                 "into SHX or SHP as they are\n");
    EXPECT_FALSE(std::filesystem::exists(Path(Case.Output))) << Case.Option;
  }
  ExpectRuns({"convert", "fixture.shx", "--scale", "2", "-o", "scaled.lff"});
}

TEST_F(Convert, ADefaultOutputNeverReplacesAFile) {
  Write("fixture.lff", LffFixture);
  Write("fixture.shx", "precious");
  const TProcessResult Refused = Run({"convert", "fixture.lff"});
  EXPECT_EQ(Refused.ExitStatus, 1);
  EXPECT_EQ(Refused.Errors, "quillmark-shx: fixture.shx exists; not replaced (use --force to replace it)\n");
  EXPECT_EQ(Read("fixture.shx"), "precious");
  ExpectRuns({"convert", "fixture.lff", "-o", "fixture.shx"});
  EXPECT_NE(Read("fixture.shx"), "precious");
  Write("fixture.shx", "precious");
  ExpectRuns({"convert", "fixture.lff", "--force"});
  EXPECT_NE(Read("fixture.shx"), "precious");
  // A batch writes each beside its input.
  Write("second.lff", LffFixture);
  ExpectRuns({"convert", "fixture.lff", "second.lff", "--to", "svg"});
  EXPECT_TRUE(std::filesystem::exists(Path("fixture.svg")));
  EXPECT_TRUE(std::filesystem::exists(Path("second.svg")));
}

// Two inputs of one stem in one run: the second does not write over what
// the first wrote, even with --force.
TEST_F(Convert, TwoInputsOfOneStemDoNotShareAnOutput) {
  Write("fixture.lff", LffFixture);
  Write("fixture.svg", std::string(LffFixture) + "\n[0100]\n0,0;1,1\n");  // LFF under an SVG name
  const TProcessResult Result = Run({"convert", "fixture.lff", "fixture.svg", "--force"});
  EXPECT_EQ(Result.ExitStatus, 1);
  EXPECT_EQ(Result.Errors,
            "quillmark-shx: fixture.shx: not written: an input before it in this run has written it already\n");
  ExpectRuns({"convert", "fixture.lff", "-o", "alone.shx"});
  EXPECT_EQ(Read("fixture.shx"), Read("alone.shx"));

  // One file reached through a link to its folder is one output too.
  std::filesystem::create_directory(Path("fonts"));
  std::filesystem::create_directory_symlink("fonts", Path("linked"));
  Write("fonts/one.lff", LffFixture);
  const TProcessResult Linked = Run({"convert", "fonts/one.lff", "linked/one.lff", "--force"});
  EXPECT_EQ(Linked.ExitStatus, 1);
  EXPECT_EQ(Linked.Errors,
            "quillmark-shx: linked/one.shx: not written: an input before it in this run has written it already\n");

  // An output refused as existing is no one's: the next input of its stem
  // is refused as existing too, not as written by the one before.
  const TProcessResult Refused = Run({"convert", "fixture.lff", "fonts/../fixture.lff"});
  EXPECT_EQ(Refused.ExitStatus, 1);
  EXPECT_EQ(Refused.Errors,
            "quillmark-shx: fixture.shx exists; not replaced (use --force to replace it)\n"
            "quillmark-shx: fonts/../fixture.shx exists; not replaced (use --force to replace it)\n");
}

// An SHP source converts as compile compiles it, with the same warnings.
TEST_F(Convert, ShpSourceWarnsAsCompileDoes) {
  Write("divide.shp", "*1,4,one\n3,0,1,0\n");
  for (const char* Command : {"compile", "convert"}) {
    std::filesystem::remove(Path("divide.shx"));
    const TProcessResult Result = Run({Command, "divide.shp"});
    EXPECT_EQ(Result.ExitStatus, 0) << Command;
    EXPECT_EQ(Result.Errors, "divide.shp:2:3: warning: code 3 divides the scale by 0\n") << Command;
    EXPECT_TRUE(std::filesystem::exists(Path("divide.shx"))) << Command;
  }
}

TEST_F(Convert, UsageErrors) {
  Write("fixture.lff", LffFixture);
  const struct {
    std::vector<std::string> Arguments;
    const char* Errors;
  } Cases[] = {
      {{"convert", "fixture.lff", "--to", "pdf"}, "quillmark-shx: --to takes shx, shp, lff, svg, ttf, otf or woff2, not 'pdf'\n"},
      {{"convert", "fixture.lff", "-o", "out.xyz"},
       "quillmark-shx: the format of 'out.xyz' is told by no extension; give --to\n"},
      {{"convert", "fixture.lff", "--code-page", "1"},
       "quillmark-shx: --code-page takes 874, 932, 936, 949, 950 or 1250 to 1258, not '1'\n"},
      // SHP text would end the header line inside the name.
      {{"convert", "fixture.lff", "--to", "shp", "--name", "two\nlines"},
       "quillmark-shx: --name takes a name on one line, not one holding a line break\n"},
      {{"convert", "fixture.lff", "--name", "cr\r"},
       "quillmark-shx: --name takes a name on one line, not one holding a line break\n"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 2);
    EXPECT_TRUE(Result.Errors.starts_with(Case.Errors)) << Result.Errors;
  }
}

// The real fonts beside the project: SHX -> SVG -> SHX ends each shape where
// it ended, and its drawing stays within a unit of where it was.
TEST_F(Convert, RealFontsRoundTripThroughSvg) {
  const auto Fonts = SharedFontsDir();
  if (Fonts.empty()) GTEST_SKIP() << "../shared/fonts/ is absent";
  for (const char* Name : {"iso3098.shx", "kst32b.shx"}) {
    const std::string Source = (Fonts / Name).string();
    if (!std::filesystem::exists(Source)) continue;
    ExpectRuns({"convert", Source, "-o", "real.svg"});
    ExpectRuns({"convert", "real.svg", "--scale", "1", "-o", "real.shx", "--force"});
    TShxFont Before;
    TShxFont After;
    ReadShxFile(Before, Source);
    ReadShxFile(After, Path("real.shx"));
    const TGlyphDrawer BeforeDrawer(Before);
    const TGlyphDrawer AfterDrawer(After);
    int Compared = 0;
    for (int Index = 0; Index < After.Count(); ++Index) {
      const int Original = BeforeDrawer.Lookup().FirstIndexOf(After[Index].Number());
      ASSERT_GE(Original, 0);
      const TGlyphDrawing A = BeforeDrawer.Draw(Original);
      const TGlyphDrawing B = AfterDrawer.Draw(Index);
      EXPECT_NEAR(A.EndPoint.X, B.EndPoint.X, 0.5) << Name << " shape " << After[Index].Number();
      ASSERT_EQ(A.HasBounds, B.HasBounds) << Name << " shape " << After[Index].Number();
      if (A.HasBounds) {
        EXPECT_NEAR(A.Min.X, B.Min.X, 1.0) << Name << " shape " << After[Index].Number();
        EXPECT_NEAR(A.Max.Y, B.Max.Y, 1.0) << Name << " shape " << After[Index].Number();
      }
      ++Compared;
    }
    EXPECT_GT(Compared, 50) << Name;
    std::filesystem::remove(Path("real.svg"));
  }
}

}  // namespace

namespace {

// A small TrueType font: a space, a square H and a ring O.
std::vector<std::uint8_t> TrueTypeFixture() {
  TTrueTypeFontPlan Plan;
  Plan.Glyphs = {{U' ', 250, {}},
                 {U'H', 800, {{{100, 0}, {700, 0}, {700, 700}, {100, 700}}}},
                 {U'O', 760,
                  {{{730, 350, false}, {627, 597, false}, {380, 700, false}, {133, 597, false}, {30, 350, false},
                    {133, 103, false}, {380, 0, false}, {627, 103, false}}}}};
  return TrueTypeFontBytes(Plan);
}

}  // namespace

TEST_F(Convert, TrueTypeFontIntoAUnifontOrAShapeFont) {
  Write("Fixture Font.ttf", TrueTypeFixture());
  ExpectRuns({"convert", "Fixture Font.ttf", "--tolerance", "0.25"});
  TShxFont Font;
  ReadShxFile(Font, Path("Fixture Font.shx"));
  EXPECT_TRUE(Font.Info().IsUniFont());
  EXPECT_EQ(Font.FontName(), "Fixture");
  EXPECT_EQ(Font.Above(), 64);
  EXPECT_EQ(Font.Below(), 19);  // 200 units under the baseline at 64/700
  EXPECT_EQ(Font.Count(), 3);
  // Told by its content, whatever its name; a shape font in a code page.
  Write("fixture.bin", TrueTypeFixture());
  ExpectRuns({"convert", "fixture.bin", "--code-page", "1252", "--above", "100", "--chars", "U+0048-004F", "-o",
              "cp.shx", "--name", "Named"});
  TShxFont CodePage;
  ReadShxFile(CodePage, Path("cp.shx"));
  EXPECT_FALSE(CodePage.Info().IsUniFont());
  EXPECT_EQ(CodePage.FontName(), "Named");
  EXPECT_EQ(CodePage.Above(), 100);
  EXPECT_EQ(CodePage.Count(), 2);
}

TEST_F(Convert, TrueTypeErrorsWriteNothing) {
  Write("fixture.ttf", TrueTypeFixture());
  Write("garbage.ttf", "this is no font at all");
  const std::vector<std::uint8_t> Whole = TrueTypeFixture();
  Write("cut.otf", std::vector<std::uint8_t>(Whole.begin(), Whole.begin() + 60));
  Write("bitmap.bdf", "STARTFONT 2.1\nFONT -x-a-medium-r-normal--8-80-75-75-c-80-iso10646-1\nSIZE 8 75 75\n"
                      "FONTBOUNDINGBOX 8 8 0 0\nCHARS 1\nSTARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\n"
                      "BBX 8 8 0 0\nBITMAP\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nFF\nENDCHAR\nENDFONT\n");
  const struct {
    std::vector<std::string> Arguments;
    int Status;
    const char* Errors;  // the start of the message: the reader's errors as every reader gives them
  } Cases[] = {
      {{"convert", "garbage.ttf"}, 1, "garbage.ttf: error: not a font FreeType can read: "},
      {{"convert", "cut.otf"}, 1, "cut.otf: error: not a font FreeType can read: "},
      {{"convert", "bitmap.bdf", "-o", "bitmap.shx"}, 1, "bitmap.bdf: error: a bitmap font"},
      {{"convert", "fixture.ttf", "--chars", "U+4E00-4EFF"}, 1,
       "fixture.ttf: error: none of the characters chosen is in the font"},
      {{"convert", "fixture.ttf", "--tolerance", "0.001"}, 1, "fixture.ttf: error: the tolerance must be"},
      {{"convert", "fixture.ttf", "--above", "255", "--tolerance", "0.5", "--face", "2"}, 1,
       "fixture.ttf: error: the file has 1 face, so --face 2 is none of them"},
      {{"convert", "fixture.ttf", "--scale", "2"}, 1, "quillmark-shx: fixture.ttf: --scale does not apply"},
      {{"convert", "fixture.ttf", "--above", "256"}, 2, "quillmark-shx: --above takes"},
      {{"convert", "fixture.ttf", "--tolerance", "fine"}, 2, "quillmark-shx: --tolerance takes"},
      {{"convert", "fixture.ttf", "--tolerance", "0"}, 2, "quillmark-shx: --tolerance takes"},
      {{"convert", "fixture.ttf", "--chars", "U+0050-0040"}, 2, "quillmark-shx: --chars takes"},
      {{"convert", "fixture.ttf", "--chars", "latin"}, 2, "quillmark-shx: --chars takes"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, Case.Status) << Case.Arguments[1] << " " << Result.Errors;
    EXPECT_TRUE(Result.Errors.starts_with(Case.Errors)) << Result.Errors;
  }
  for (const std::string& Name : Files()) EXPECT_FALSE(Name.ends_with(".shx")) << Name;
}

namespace {

// An LFF font with what LibreCAD's own fonts hold and LibreCAD reads: a
// stroke after a glyph's empty line, a doubled bracket, a bulge whose comma
// is missing, a vertex of one field; and no space but WordSpacing.
constexpr const char* LibreCadQuirks =
    "# Name: Quirks\n"
    "# LetterSpacing: 2\n"
    "# WordSpacing: 4\n"
    "\n"
    "[0041] A\n"
    "0,0;3,9;6,0\n"
    "\n"
    "2,2;3,3\n"
    "[[0042] B\n"
    "0,0;0,9;6.,1.5A.41;8.\n";

TEST_F(Convert, LibreCadsQuirksConvertWithAWarningAtEachAndTheSpaceOfWordSpacing) {
  Write("quirks.lff", LibreCadQuirks);
  const TProcessResult Converted = Run({"convert", "quirks.lff", "-o", "quirks.shx"});
  EXPECT_EQ(Converted.ExitStatus, 0) << Converted.Errors;
  for (const char* Place : {"quirks.lff:8:1: warning: a line outside a glyph is passed over",
                            "quirks.lff:9:3: warning: a glyph line is \"[XXXX]\"",
                            "quirks.lff:10:12: warning: \"1.5A.41\" does not read as a number; taken as 0",
                            "quirks.lff:10:20: warning: a vertex is x,y; \"8.\" is passed over"})
    EXPECT_NE(Converted.Errors.find(Place), std::string::npos) << Place << "\nin\n" << Converted.Errors;
  // The space is there, 4 units past A's 6 + 2: B starts at 12 units, of
  // 32 / 9 each.
  const TProcessResult Text = Run({"text", "quirks.shx", "A B", "--json"});
  EXPECT_EQ(Text.ExitStatus, 0) << Text.Errors;
  EXPECT_NE(Text.Output.find("\"missing\": []"), std::string::npos) << Text.Output;
  EXPECT_NE(Text.Output.find("[[42, 0], [42, 32], [63, 0]]"), std::string::npos) << Text.Output;
}

}  // namespace

namespace {

// A TrueType font whose glyphs' axes are known: a bar I with flat ends
// (x 300 to 400, its axis x = 350), a T of a bar and a stem, a ring O.
std::vector<std::uint8_t> CenterlineFixture() {
  TTrueTypeFontPlan Plan;
  std::vector<TTrueTypePoint> Outer, Inner;
  for (int Each = 0; Each < 32; ++Each) {
    const double Angle = Each * 3.14159265358979 / 16;
    Outer.push_back({static_cast<int>(std::lround(350 + 350 * std::cos(Angle))),
                     static_cast<int>(std::lround(350 - 350 * std::sin(Angle)))});
    Inner.push_back({static_cast<int>(std::lround(350 + 250 * std::cos(Angle))),
                     static_cast<int>(std::lround(350 + 250 * std::sin(Angle)))});
  }
  Plan.Glyphs = {{U'I', 700, {{{300, 0}, {300, 700}, {400, 700}, {400, 0}}}},
                 {U'O', 760, {Outer, Inner}},
                 {U'T', 700, {{{300, 0}, {300, 600}, {0, 600}, {0, 700}, {700, 700}, {700, 600}, {400, 600}, {400, 0}}}}};
  return TrueTypeFontBytes(Plan);
}

// A unifont of Above 10 with a bar and an L, for the TrueType exports.
TBytes ExportFixture() {
  return BuildUniFont({{0, "Export Fixture", {10, 2, 0, 0, 0, 0}},
                       {U'I', "", {2, 0x20, 1, 0xA4, 2, 0xAC, 0x40, 0}},
                       {U'L', "", {1, 0xA4, 2, 0xAC, 1, 0x60, 2, 0x20, 0}}});
}

// The family name and characters of a TrueType or OpenType font, as the
// project's reader gives them.
ShxFont::TTracedFont ReadBack(const std::string& AFile) {
  const std::string Bytes = ReadText(AFile);
  ShxFont::TDiagnostics Diagnostics(AFile);
  ShxFont::TTracedFont Font = ShxFont::ReadTrueTypeFont(
      {reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()}, {}, Diagnostics);
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  return Font;
}

}  // namespace

TEST_F(Convert, CenterlinesOfATrueTypeFontIntoShxLffAndSvg) {
  Write("fixture.ttf", CenterlineFixture());
  ExpectRuns({"convert", "fixture.ttf", "--centerline", "-o", "centre.shx"});
  const std::vector<TShapeDrawing> Shapes = Drawings(Path("centre.shx"));
  ASSERT_EQ(Shapes.size(), 3u);
  // Above 64 over a capital height of 700: the I's axis is x = 32, from the
  // middle of its bottom end to that of its top.
  const TShapeDrawing& I = Shapes[0];
  ASSERT_EQ(I.Strokes.size(), 1u);
  for (const TGlyphPoint& Point : I.Strokes[0]) EXPECT_NEAR(Point.X, 32, 0.75);
  const auto [Low, High] = std::minmax({I.Strokes[0].front().Y, I.Strokes[0].back().Y});
  EXPECT_NEAR(Low, 0, 1);
  EXPECT_NEAR(High, 64, 1);
  // The O one closed stroke, at the middle of the ring (27 units round
  // its centre); the T a bar and a stem.
  ASSERT_EQ(Shapes[1].Strokes.size(), 1u);
  EXPECT_EQ(Shapes[1].Strokes[0].front(), Shapes[1].Strokes[0].back());
  for (const TGlyphPoint& Point : Shapes[1].Strokes[0]) EXPECT_NEAR(std::hypot(Point.X - 32, Point.Y - 32), 27.4, 1.25);
  EXPECT_EQ(Shapes[2].Strokes.size(), 2u);
  // The same single-line glyphs into the other formats.
  ExpectRuns({"convert", "fixture.ttf", "--centerline", "-o", "centre.lff"});
  ExpectRuns({"convert", "fixture.ttf", "--centerline", "-o", "centre.svg"});
  ExpectRuns({"convert", "centre.lff", "-o", "back.shx"});
  std::vector<std::uint16_t> Numbers;
  for (const TShapeDrawing& Shape : Drawings(Path("back.shx")))
    if (!Shape.Strokes.empty()) Numbers.push_back(Shape.Number);
  EXPECT_EQ(Numbers, (std::vector<std::uint16_t>{'I', 'O', 'T'}));
  // Only an outline font has a centerline.
  const TProcessResult Refused = Run({"convert", "centre.lff", "--centerline", "-o", "again.shx"});
  EXPECT_EQ(Refused.ExitStatus, 1);
  EXPECT_NE(Refused.Errors.find("--centerline traces the outlines of a TrueType or OpenType font"), std::string::npos)
      << Refused.Errors;
}

TEST_F(Convert, IntoTrueTypeOpenTypeAndWoffTwo) {
  Write("fixture.shx", ExportFixture());
  // By --to beside the input, by -o's extension, to standard output.
  ExpectRuns({"convert", "fixture.shx", "--to", "ttf"});
  ExpectRuns({"convert", "fixture.shx", "-o", "cff.otf", "--name", "Named Font"});
  ExpectRuns({"convert", "fixture.shx", "--to", "woff2"});
  const TProcessResult Piped = Run({"convert", "fixture.shx", "--to", "woff2", "-o", "-"});
  EXPECT_EQ(Piped.ExitStatus, 0);
  EXPECT_EQ(Piped.Errors, "");
  EXPECT_EQ(Piped.Output.substr(0, 4), "wOF2");
  EXPECT_EQ(Read("fixture.ttf").substr(0, 4), std::string("\0\1\0\0", 4));
  EXPECT_EQ(Read("cff.otf").substr(0, 4), "OTTO");
  EXPECT_EQ(Read("fixture.woff2"), Piped.Output);
  const ShxFont::TTracedFont TrueType = ReadBack(Path("fixture.ttf"));
  EXPECT_EQ(TrueType.Font.Name, "Export Fixture");
  ASSERT_EQ(TrueType.Font.Glyphs.size(), 2U);
  EXPECT_EQ(TrueType.Font.Glyphs[0].CodePoint, U'I');
  EXPECT_EQ(ReadBack(Path("cff.otf")).Font.Name, "Named Font");
  // A TrueType font read back converts again, into SHX.
  ExpectRuns({"convert", "fixture.ttf", "-o", "back.shx"});
}

TEST_F(Convert, PenAndSingleLineShapeTheOutlines) {
  Write("fixture.shx", ExportFixture());
  ExpectRuns({"convert", "fixture.shx", "-o", "thin.ttf", "--pen", "0.5"});
  ExpectRuns({"convert", "fixture.shx", "-o", "bold.ttf", "--pen", "2.5"});
  ExpectRuns({"convert", "fixture.shx", "-o", "line.ttf", "--single-line"});
  // OS/2's weight class (at offset 4 of the table) follows the pen.
  const auto Weight = [&](const char* AName) {
    const std::string Bytes = Read(AName);
    const std::size_t Entry = Bytes.find("OS/2");
    const auto U32 = [&](std::size_t At) {
      std::uint32_t Value = 0;
      for (std::size_t Each = 0; Each < 4; ++Each) Value = Value << 8 | static_cast<std::uint8_t>(Bytes[At + Each]);
      return Value;
    };
    const std::uint32_t Offset = U32(Entry + 8);
    return static_cast<std::uint8_t>(Bytes[Offset + 4]) << 8 | static_cast<std::uint8_t>(Bytes[Offset + 5]);
  };
  // A shape file has no information record: its shapes are drawn at the
  // Above of 10 the window draws them at, and so is its pen.
  Write("symbols.shx", BuildCompiledShpFont({{1, "BAR", {1, 0xA4, 0}}, {65, "A", {1, 0x14, 0}}}));
  ExpectRuns({"convert", "symbols.shx", "-o", "symbols.ttf", "--pen", "2.5"});
  EXPECT_EQ(Weight("symbols.ttf"), 800);
  EXPECT_EQ(Weight("thin.ttf"), 200);
  EXPECT_EQ(Weight("bold.ttf"), 800);
  EXPECT_EQ(Weight("line.ttf"), 100);
}

TEST_F(Convert, ExportOptionsThatCannotApply) {
  Write("fixture.shx", ExportFixture());
  const struct {
    std::vector<std::string> Arguments;
    const char* Errors;
  } Cases[] = {
      {{"convert", "fixture.shx", "--to", "lff", "--pen", "1"}, "quillmark-shx: --pen applies to ttf, otf and woff2 only"},
      {{"convert", "fixture.shx", "--single-line"}, "quillmark-shx: --single-line applies to ttf, otf and woff2 only"},
      {{"convert", "fixture.shx", "--to", "ttf", "--pen", "0"}, "quillmark-shx: --pen takes"},
      {{"convert", "fixture.shx", "--to", "ttf", "--pen", "wide"}, "quillmark-shx: --pen takes"},
      {{"convert", "fixture.shx", "--to", "otf", "--pen", "1", "--single-line"},
       "quillmark-shx: --pen and --single-line exclude each other"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 2) << Case.Errors;
    EXPECT_TRUE(Result.Errors.starts_with(Case.Errors)) << Result.Errors;
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"fixture.shx"});
}

// Every SHX font of the shared folder, in every form, passes the
// sanitizer browsers use.
TEST_F(Convert, SharedFontsPassTheSanitizer) {
  constexpr const char* Sanitizer = "/usr/bin/ots-sanitize";
  if (!std::filesystem::exists(Sanitizer)) GTEST_SKIP() << "ots-sanitize is not installed";
  const std::filesystem::path Shared = SharedFontsDir();
  if (!std::filesystem::is_directory(Shared)) GTEST_SKIP() << "no shared fonts";
  const std::filesystem::path Small = Shared / "iso3098.shx";
  if (!std::filesystem::exists(Small)) GTEST_SKIP() << "no iso3098.shx";
  for (const char* Form : {"ttf", "otf", "woff2"}) {
    for (const bool SingleLine : {false, true}) {
      const std::string Out = std::string(SingleLine ? "line." : "filled.") + Form;
      std::vector<std::string> Arguments = {"convert", Small.string(), "-o", Out};
      if (SingleLine) Arguments.push_back("--single-line");
      ExpectRuns(Arguments);
      const TProcessResult Result = RunProcess(Sanitizer, {Path(Out.c_str()), Path("sanitized")});
      EXPECT_EQ(Result.ExitStatus, 0) << Out << ": " << Result.Output << Result.Errors;
    }
  }
}
