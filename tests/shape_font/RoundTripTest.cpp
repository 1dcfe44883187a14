// SHX to SHP and back. A font whose records are sorted by number, whose
// definitions are whole items ending in 0 and whose names hold no LF
// compiles back from its SHP text at any limit to the very same file bytes;
// the SHP text of any other font either gives an error with a place or
// compiles to a font whose SHP text is that text again. The round trip
// check names a problem exactly when the bytes do not come back.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "platform/runtime/Exception.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

enum TKind { Plain10, Plain11, ShapeFont10, ShapeFont11, UniFont };

bool IsUni(TKind AKind) { return AKind == UniFont; }
bool IsVersion10(TKind AKind) { return AKind == Plain10 || AKind == ShapeFont10; }

// Random fonts of one kind, the same for the same seed.
class TFontMaker {
public:
  TFontMaker(TKind AKind, unsigned ASeed) : FKind(AKind), FRandom(ASeed) {}

  std::uint8_t Byte() { return static_cast<std::uint8_t>(Below(256)); }
  unsigned Below(unsigned ALimit) { return std::uniform_int_distribution<unsigned>(0, ALimit - 1)(FRandom); }

  // Whole items, the first code 0 the last byte. Octant bytes keep bit 3
  // clear, as the SHP text does not hold it.
  std::vector<std::uint8_t> WholeItems() {
    std::vector<std::uint8_t> Glyph;
    for (unsigned Items = 1 + Below(40); Items > 0; --Items) {
      const unsigned Pick = Below(4);
      const auto Code = static_cast<std::uint8_t>(Pick == 0 ? 16 + Below(240) : Pick == 1 ? 15 : 1 + Below(14));
      const TShapeCode& Layout = ShapeCode(Code, IsUni(FKind));
      Glyph.push_back(Code);
      for (std::size_t Operand = 0; Operand < Layout.OperandCount; ++Operand) {
        const TOperandKind Kind = Layout.Operands[Operand];
        if (Kind == TOperandKind::Word) Glyph.push_back(Byte());
        Glyph.push_back(Kind == TOperandKind::Octant ? Byte() & 0xF7 : Byte());
      }
      if (Layout.List == TOperandList::None) continue;
      for (unsigned Entries = Below(4); Entries > 0; --Entries) {
        const std::uint8_t First = Byte();
        Glyph.push_back(First);
        Glyph.push_back(First == 0 ? static_cast<std::uint8_t>(1 + Below(255)) : Byte());
        if (Layout.List == TOperandList::Triples) Glyph.push_back(Byte());
      }
      Glyph.insert(Glyph.end(), {0, 0});
    }
    Glyph.push_back(0);
    return Glyph;
  }

  // Any bytes: items cut off or followed by more, zeros inside, octant bit 3.
  std::vector<std::uint8_t> AnyBytes() {
    std::vector<std::uint8_t> Glyph = WholeItems();
    for (unsigned Changes = Below(3); Changes > 0; --Changes) Glyph[Below(static_cast<unsigned>(Glyph.size()))] = Byte();
    if (Below(3) == 0) Glyph.resize(Below(static_cast<unsigned>(Glyph.size()) + 2));
    return Glyph;
  }

  // Any bytes but 0, with commas, semicolons, blanks and bytes above 0x7F;
  // CR and LF only when asked for. An LF is followed by a letter: an LF
  // followed by nothing but blanks, commas or a comment up to the line's
  // end reads as a name that ends there and a line with no value, which is
  // also what that text means when written by hand.
  std::string Name(bool ALineBreaks = false) {
    static constexpr std::string_view Common = "AZaz09 ,;*()-";
    std::string Name;
    for (unsigned Length = Below(9); Length > 0; --Length) {
      const unsigned Pick = Below(3);
      char Ch = Pick == 0 ? Common[Below(Common.size())] : static_cast<char>(Pick == 1 ? 0x80 + Below(128) : 1 + Below(255));
      if (!ALineBreaks && (Ch == '\r' || Ch == '\n')) Ch = '_';
      Name.push_back(Ch);
      if (Ch == '\n') Name.push_back('B');
    }
    return Name;
  }

  // The records of a font: the information record when the kind has one,
  // then ACount shapes numbered in ascending order.
  std::vector<TShxRecord> Records(int ACount, bool AWholeItems) {
    std::vector<TShxRecord> Records;
    if (FKind == UniFont)
      Records.push_back({0, "U" + Name(), {Byte(), Byte(), Byte(), Byte(), Byte(), 0}});
    else if (FKind == ShapeFont10 || FKind == ShapeFont11)
      Records.push_back({0, "F" + Name(), {Byte(), Byte(), Byte(), 0}});
    unsigned Number = 0;
    for (int Shape = 0; Shape < ACount; ++Shape) {
      Number += 1 + Below(600);
      Records.push_back({static_cast<std::uint16_t>(Number), Name(!AWholeItems), AWholeItems ? WholeItems() : AnyBytes()});
    }
    return Records;
  }

  TBytes File(const std::vector<TShxRecord>& ARecords) const {
    if (FKind == UniFont) return BuildUniFont(ARecords);
    return BuildCompiledShpFont(ARecords, IsVersion10(FKind) ? ShapesSignature10 : ShapesSignature11);
  }

private:
  TKind FKind;
  std::mt19937 FRandom;
};

// The file compiled back from the font's SHP text at that limit.
TBytes RoundTrip(const TBytes& AFile, std::uint8_t ALimit, TShapesVersion AVersion) {
  TShxFont Font;
  EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, AFile, "font.shx"));
  Font.SetMaxStrLen(ALimit);
  TShxFont Compiled;
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(Compiled, ShxFont::ShpText(Font), "font.shp");
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  return ShxFont::ShxBytes(Compiled, AVersion);
}

const char* KindName(TKind AKind) {
  static constexpr const char* Names[] = {"Plain10", "Plain11", "ShapeFont10", "ShapeFont11", "UniFont"};
  return Names[AKind];
}

class GeneratedFonts : public ::testing::TestWithParam<std::tuple<TKind, int>> {};

TEST_P(GeneratedFonts, CompileBackByteForByte) {
  const auto [Kind, Limit] = GetParam();
  TFontMaker Maker(Kind, 9u + static_cast<unsigned>(Limit));
  const TBytes File = Maker.File(Maker.Records(60, true));
  EXPECT_TRUE(RoundTrip(File, static_cast<std::uint8_t>(Limit), IsVersion10(Kind) ? sv10 : sv11) == File);
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndLimit, GeneratedFonts,
                         ::testing::Combine(::testing::Values(Plain10, Plain11, ShapeFont10, ShapeFont11, UniFont),
                                            ::testing::Range(int{MinMaxStrLen}, int{MaxMaxStrLen} + 1)),
                         [](const auto& AInfo) {
                           return std::string(KindName(std::get<0>(AInfo.param))) + "_" +
                                  std::to_string(std::get<1>(AInfo.param));
                         });

class RealFontRoundTrip : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(RealFontRoundTrip, CompilesBackByteForByte) {
  const auto [Name, Limit] = GetParam();
  const auto Dir = SharedFontsDir();
  if (Dir.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  const std::string Original = ReadText((Dir / Name).string());
  const TBytes File(Original.begin(), Original.end());
  EXPECT_TRUE(RoundTrip(File, static_cast<std::uint8_t>(Limit), sv11) == File);
}

INSTANTIATE_TEST_SUITE_P(Shared, RealFontRoundTrip,
                         ::testing::Combine(::testing::Values(std::string("iso3098.shx"), std::string("kst32b.shx")),
                                            ::testing::Range(int{MinMaxStrLen}, int{MaxMaxStrLen} + 1)),
                         [](const auto& AInfo) {
                           const std::string& Name = std::get<0>(AInfo.param);
                           return Name.substr(0, Name.find('.')) + "_" + std::to_string(std::get<1>(AInfo.param));
                         });

// Definitions of any bytes, shapes out of order or of equal numbers, names
// with line breaks, information records without a name.
class AnyFonts : public ::testing::TestWithParam<TKind> {};

TEST_P(AnyFonts, CompileToTheirTextOrGiveAnErrorWithAPlace) {
  int Compiled = 0;
  int Refused = 0;
  for (unsigned Seed = 0; Seed < 150; ++Seed) {
    TFontMaker Maker(GetParam(), Seed);
    std::vector<TShxRecord> Records = Maker.Records(1 + static_cast<int>(Maker.Below(6)), false);
    if (Maker.Below(3) == 0 && Records.size() > 2) std::swap(Records[Records.size() - 1], Records[Records.size() - 2]);
    if (Maker.Below(4) == 0 && Records.size() > 2) Records.back().Number = Records[Records.size() - 2].Number;
    if (Maker.Below(4) == 0 && Records.front().Number == 0) Records.front().Name.clear();
    TShxFont Font;
    ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, Maker.File(Records), "any.shx"));
    Font.SetMaxStrLen(static_cast<std::uint8_t>(MinMaxStrLen + Maker.Below(MaxMaxStrLen - MinMaxStrLen + 1)));
    const std::string Text = ShxFont::ShpText(Font);
    TShxFont Again;
    const TDiagnostics Diagnostics = ShxFont::ReadShpText(Again, Text, "any.shp");
    if (Diagnostics.Ok()) {
      ++Compiled;
      Again.SetMaxStrLen(Font.MaxStrLen());
      ASSERT_EQ(ShxFont::ShpText(Again), Text) << "seed " << Seed;
    } else {
      ++Refused;
      for (const TDiagnostic& Error : Diagnostics.Errors()) ASSERT_GE(Error.Line, 1) << Diagnostics.Text(Error);
    }
  }
  // Both ways out are taken.
  EXPECT_GT(Compiled, 0);
  EXPECT_GT(Refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AnyFonts, ::testing::Values(Plain10, Plain11, ShapeFont10, ShapeFont11, UniFont),
                         [](const auto& AInfo) { return std::string(KindName(AInfo.param)); });

// The file compiled from the font's text at that limit, or none when the
// text does not compile.
std::optional<TBytes> Compiled(const TBytes& AFile, std::uint8_t ALimit, TShapesVersion AVersion) {
  TShxFont Font;
  EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, AFile, "font.shx"));
  Font.SetMaxStrLen(ALimit);
  TShxFont Again;
  if (!ShxFont::ReadShpText(Again, ShxFont::ShpText(Font), "font.shp").Ok()) return std::nullopt;
  return ShxFont::ShxBytes(Again, AVersion);
}

bool ComesBack(const TBytes& AFile, std::uint8_t ALimit, TShapesVersion AVersion = sv11) {
  return Compiled(AFile, ALimit, AVersion) == AFile;
}

std::vector<TRoundTripProblem> ProblemsOf(const TBytes& AFile) {
  TShxFont Font;
  EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, AFile, "font.shx"));
  return RoundTripProblems(Font, AFile);
}

std::string Listed(const std::vector<TRoundTripProblem>& AProblems) {
  std::string Text;
  for (const TRoundTripProblem& Problem : AProblems)
    Text += (Problem.Shape ? std::to_string(*Problem.Shape) : std::string("font")) + ": " + Problem.Reason + "\n";
  return Text;
}

bool IsVersionProblem(const TRoundTripProblem& AProblem) {
  return !AProblem.Shape && AProblem.Reason.find("version 1.0") != std::string::npos;
}

TBytes WithTail(TBytes AFile, std::string_view ATail) {
  AFile.insert(AFile.end(), ATail.begin(), ATail.end());
  return AFile;
}

const std::vector<TShxRecord> CleanShapes = {
    {0, "CLEAN", {12, 4, 2, 0}},
    {49, "one, two; three", {2, 0x14, 1, 0x20, 0}},
    // Inner end codes before values that start with a digit.
    {50, "", {0x14, 0, 0x14, 0, 8, 1, 2, 0, 9, 1, 1, 0, 0, 0}},
    {51, "\xC0\xFF", {10, 3, 0x72, 11, 1, 2, 3, 4, 0xA5, 0}},
    {52, "", {13, 1, 2, 3, 0, 5, 6, 0, 0, 0, 3, 2, 4, 2, 0}},
};

// One font per problem and some clean ones: the text at every limit tried
// compiles back to the file exactly when the check finds nothing, and each
// problem is named with its shape.
TEST(RoundTripCheck, NamesAProblemExactlyWhenTheBytesDoNotComeBack) {
  const TBytes CleanUni = BuildUniFont({{0, "UNI", {10, 2, 0, 1, 0, 0}},
                                        {0x41, "A", {7, 0x4E, 0x00, 0, 7, 0x00, 0x41, 0}},
                                        {0x4E00, "", {2, 0x14, 0, 0x30, 0}}});
  const std::vector<TShxRecord> Plain = {{1, "", {0x14, 0}}, {2, "TWO", {0, 0x24, 0}}};
  std::vector<TShxRecord> Octant = CleanShapes;
  Octant[4] = {52, "", {10, 3, 0x7A, 0}};
  const struct {
    const char* Case;
    TBytes File;
    std::optional<std::uint16_t> Shape;  // of the one problem
    std::string Reason;                  // part of its reason; empty: clean
  } Cases[] = {
      {"clean shape font", BuildCompiledShpFont(CleanShapes), {}, ""},
      {"clean unifont", CleanUni, {}, ""},
      {"clean plain shape file", BuildCompiledShpFont(Plain), {}, ""},
      {"clean single shape", BuildCompiledShpFont({{0x7FFF, "", {0}}}), {}, ""},
      {"out of order", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {66, "", {0}}, {65, "", {0}}}), 65,
       "comes after shape 66 (0x0042)"},
      {"number twice", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "", {0}}, {65, "", {0x14, 0}}}), 65,
       "used before"},
      {"shape numbered 0", BuildUniFont({{0, "U", {1, 2, 3, 4, 5, 0}}, {0, "", {0}}}), 0, "number 0"},
      // A CR alone ends a line as an LF does.
      {"name with CR", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "A\rB", {0}}}), 65, "carriage return"},
      {"name ending in CR", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {66, "B\r", {0}}}), 66, "carriage return"},
      {"font name with CR", BuildCompiledShpFont({{0, "\rF", {1, 2, 3, 0}}, {65, "", {0}}}), {}, "carriage return"},
      {"name with LF", BuildUniFont({{0, "U", {1, 2, 3, 4, 5, 0}}, {65, "A\nB", {0}}}), 65, "line feed"},
      {"name ending in LF", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "A\r\n", {0}}}), 65, "line feed"},
      {"font name with LF", BuildCompiledShpFont({{0, "F\nG", {1, 2, 3, 0}}, {65, "", {0}}}), {}, "line feed"},
      {"no end code", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "", {0x14, 0x24}}}), 65, "no end code"},
      {"bytes after the end", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "", {0x14, 0, 0x14}}}), 65,
       "goes on for 1 byte after its last end code"},
      {"zero operand last", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "", {0, 8, 5, 0}}}), 65,
       "goes on for 3 bytes"},
      {"item cut off", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "", {0x14, 0, 8, 5}}}), 65,
       "ends inside code 8 (displacement)"},
      {"list cut off", BuildUniFont({{0, "U", {1, 2, 3, 4, 5, 0}}, {65, "", {9, 1, 2, 0}}}), 65,
       "ends inside code 9"},
      {"empty definition", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {65, "EMPTY", {}}}), 65, "is empty"},
      {"octant bit 3", BuildCompiledShpFont(Octant), 52, "octant byte at offset 2"},
      {"version 1.0", BuildCompiledShpFont(CleanShapes, ShapesSignature10), {}, "version 1.0"},
      {"unnamed information record", BuildCompiledShpFont({{0, "", {1, 2, 3, 0}}, {65, "", {0}}}), {}, "no name"},
      {"unnamed unifont record", BuildUniFont({{0, "", {1, 2, 3, 4, 5, 0}}, {65, "", {0}}}), {}, "no name"},
      {"information record of more bytes", BuildCompiledShpFont({{0, "F", {1, 2, 3, 0, 0}}, {65, "", {0}}}), {},
       "from byte 32 (0x0020) on, in the index entry of the information record"},
      {"unifont information record of fewer bytes", BuildUniFont({{0, "U", {1, 2, 3, 4, 5}}, {65, "", {0}}}), {},
       "from byte 29 (0x001D) on, in the information record"},
      {"older layout", BuildShpFont(CleanShapes, ShapesSignature11), {}, "from byte 26 (0x001A) on, in the header"},
      {"other end marker", [] {
         TBytes File = BuildCompiledShpFont({{1, "", {0}}, {2, "", {0}}});
         File.back() = 'f';
         return File;
       }(), {}, "from byte 44 (0x002C) on, in what follows the last record"},
      {"plain shape file numbers", [] {
         TBytes File = BuildCompiledShpFont({{1, "", {0}}, {2, "", {0}}});
         File[24] = 0;  // the lowest number
         return File;
       }(), {}, "from byte 24 (0x0018) on, in the header"},
      {"bytes after the file", WithTail(BuildCompiledShpFont(CleanShapes), "JUNK"), {}, "goes on for 4 bytes"},
      {"unifont with bytes after", WithTail(CleanUni, "\x1A"), {}, "goes on for 1 byte after"},
      {"block past the end", BuildCompiledShpFont({{65, "", {0x14, 0}, 9}}), {}, "ends 6 bytes before"},
  };
  for (const auto& Case : Cases) {
    const std::vector<TRoundTripProblem> Problems = ProblemsOf(Case.File);
    if (Case.Reason.empty()) {
      EXPECT_TRUE(Problems.empty()) << Case.Case << "\n" << Listed(Problems);
    } else {
      ASSERT_EQ(Problems.size(), 1u) << Case.Case << "\n" << Listed(Problems);
      EXPECT_EQ(Problems[0].Shape, Case.Shape) << Case.Case;
      EXPECT_NE(Problems[0].Reason.find(Case.Reason), std::string::npos) << Case.Case << ": " << Problems[0].Reason;
    }
    for (const int Limit : {8, 9, 10, 17, 64, 128}) {
      const auto Limit8 = static_cast<std::uint8_t>(Limit);
      EXPECT_EQ(ComesBack(Case.File, Limit8), Problems.empty()) << Case.Case << " at " << Limit;
      // A 1.0 file comes back when 1.0 is asked for.
      const bool OnlyVersion = !Problems.empty() && std::ranges::all_of(Problems, IsVersionProblem);
      if (OnlyVersion) {
        EXPECT_TRUE(ComesBack(Case.File, Limit8, sv10)) << Case.Case << " at " << Limit;
      }
    }
  }
}

// The check of the model alone leaves out only the file's layout.
TEST(RoundTripCheck, TheModelAloneLeavesOutTheLayout) {
  TShxFont Font;
  const TBytes Older = BuildShpFont(CleanShapes, ShapesSignature11);
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, Older, "older.shx"));
  EXPECT_TRUE(RoundTripProblems(Font).empty()) << Listed(RoundTripProblems(Font));
  EXPECT_EQ(RoundTripProblems(Font, Older).size(), 1u);
  EXPECT_EQ(RoundTripProblems(Font, BuildCompiledShpFont(CleanShapes)).size(), 0u);

  // Problems of the font come before those of its shapes, which keep the font's order.
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(
      Font, BuildShpFont({{0, "", {1, 2, 3, 0}}, {70, "", {0x14}}, {66, "B\n", {0}}}, ShapesSignature10), "any.shx"));
  const std::vector<TRoundTripProblem> Problems = RoundTripProblems(Font);
  ASSERT_EQ(Problems.size(), 5u) << Listed(Problems);
  EXPECT_EQ(Listed(Problems),
            "font: the file has the version 1.0 signature; compile writes version 1.1 unless asked for 1.0\n"
            "font: the information record has no name; the text names the font after the file, and compile writes "
            "that name into the record\n"
            "70: the definition has no end code (0); compile refuses a definition that does not end with 0\n"
            "66: it comes after shape 70 (0x0046); compile writes the shapes in ascending order\n"
            "66: its name holds a carriage return or line feed, which ends the header line in the text\n");

  TShxFont Empty;
  EXPECT_EQ(RoundTripProblems(Empty).size(), 1u);
}

// A plain shape file of 65,535 shapes fills the record count; its text
// holds an information record besides, which compile cannot take.
TEST(RoundTripCheck, PlainShapeFileOfEveryNumber) {
  std::vector<TShxRecord> Records;
  for (unsigned Number = 1; Number <= 65535; ++Number) Records.push_back({static_cast<std::uint16_t>(Number), "", {0}});
  Records.pop_back();
  const TBytes Fewer = BuildCompiledShpFont(Records);
  EXPECT_TRUE(ProblemsOf(Fewer).empty());
  EXPECT_TRUE(ComesBack(Fewer, 128));
  Records.push_back({65535, "", {0}});
  const TBytes All = BuildCompiledShpFont(Records);
  const std::vector<TRoundTripProblem> Problems = ProblemsOf(All);
  ASSERT_EQ(Problems.size(), 1u) << Listed(Problems);
  EXPECT_EQ(Problems[0].Reason,
            "the text of 65535 shapes holds an information record besides, one record more than compile takes");
  EXPECT_FALSE(ComesBack(All, 128));
}

// Any fonts: shapes out of order or of one number, any definition bytes,
// names with line breaks, unnamed records, other layouts, bytes after the
// file. The check finds nothing exactly when the text compiles back.
class AnyFontsChecked : public ::testing::TestWithParam<TKind> {};

TEST_P(AnyFontsChecked, CheckIsSilentExactlyWhenTheBytesComeBack) {
  const TKind Kind = GetParam();
  int Clean = 0;
  int Warned = 0;
  for (unsigned Seed = 0; Seed < 300; ++Seed) {
    TFontMaker Maker(Kind, 1000 + Seed);
    const bool Whole = Maker.Below(2) == 0;
    std::vector<TShxRecord> Records = Maker.Records(1 + static_cast<int>(Maker.Below(6)), Whole);
    if (Maker.Below(6) == 0 && Records.size() > 2) std::swap(Records[Records.size() - 1], Records[Records.size() - 2]);
    if (Maker.Below(8) == 0 && Records.size() > 2) Records.back().Number = Records[Records.size() - 2].Number;
    if (Maker.Below(6) == 0 && Records.front().Number == 0) Records.front().Name.clear();
    TBytes File = Maker.File(Records);
    if (Kind != UniFont && Maker.Below(8) == 0)
      File = BuildShpFont(Records, IsVersion10(Kind) ? ShapesSignature10 : ShapesSignature11);
    if (Maker.Below(8) == 0) File.push_back(Maker.Byte());
    TShxFont Font;
    try {
      ShxFont::ReadShxBytes(Font, File, "any.shx");
    } catch (const Platform::Exception&) {
      continue;
    }
    const std::vector<TRoundTripProblem> Problems = RoundTripProblems(Font, File);
    const auto Limit = static_cast<std::uint8_t>(MinMaxStrLen + Maker.Below(MaxMaxStrLen - MinMaxStrLen + 1));
    ASSERT_EQ(ComesBack(File, Limit), Problems.empty()) << "seed " << Seed << "\n" << Listed(Problems);
    std::vector<TRoundTripProblem> ButVersion = Problems;
    std::erase_if(ButVersion, IsVersionProblem);
    if (IsVersion10(Kind)) {
      ASSERT_EQ(ComesBack(File, Limit, sv10), ButVersion.empty()) << "seed " << Seed << "\n" << Listed(Problems);
    }
    (ButVersion.empty() ? Clean : Warned)++;
  }
  // Both answers are given (besides the version of a 1.0 file).
  EXPECT_GT(Clean, 0);
  EXPECT_GT(Warned, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AnyFontsChecked,
                         ::testing::Values(Plain10, Plain11, ShapeFont10, ShapeFont11, UniFont),
                         [](const auto& AInfo) { return std::string(KindName(AInfo.param)); });

// The real fonts decompile without a problem (they round-trip at every
// limit, as RealFontRoundTrip shows).
TEST(RoundTripCheck, RealFontsHaveNoProblem) {
  const auto Dir = SharedFontsDir();
  if (Dir.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  for (const char* Name : {"iso3098.shx", "kst32b.shx"}) {
    const std::string Original = ReadText((Dir / Name).string());
    const TBytes File(Original.begin(), Original.end());
    const std::vector<TRoundTripProblem> Problems = ProblemsOf(File);
    EXPECT_TRUE(Problems.empty()) << Name << "\n" << Listed(Problems);
  }
}

}  // namespace
