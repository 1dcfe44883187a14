// SHX to SHP and back. A font whose records are sorted by number, whose
// definitions are whole items ending in 0 and whose names hold no CR or LF
// compiles back from its SHP text at any limit to the very same file bytes;
// the SHP text of any other font either gives an error with a place or
// compiles to a font whose SHP text is that text again.

#include <gtest/gtest.h>

#include <random>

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
  const TShpDiagnostics Diagnostics = ShxFont::ReadShpText(Compiled, ShxFont::ShpText(Font), "font.shp");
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
    const TShpDiagnostics Diagnostics = ShxFont::ReadShpText(Again, Text, "any.shp");
    if (Diagnostics.Ok()) {
      ++Compiled;
      Again.SetMaxStrLen(Font.MaxStrLen());
      ASSERT_EQ(ShxFont::ShpText(Again), Text) << "seed " << Seed;
    } else {
      ++Refused;
      for (const TShpDiagnostic& Error : Diagnostics.Errors()) ASSERT_GE(Error.Line, 1) << Diagnostics.Text(Error);
    }
  }
  // Both ways out are taken.
  EXPECT_GT(Compiled, 0);
  EXPECT_GT(Refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, AnyFonts, ::testing::Values(Plain10, Plain11, ShapeFont10, ShapeFont11, UniFont),
                         [](const auto& AInfo) { return std::string(KindName(AInfo.param)); });

}  // namespace
