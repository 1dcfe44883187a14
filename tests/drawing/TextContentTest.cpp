/*
 * Checks how text with inline codes is split into formatted runs, and which characters an entity
 * draws in which font. Describe flattens the parsed runs into one line, calling Chars for the
 * characters, and that line is compared with an expected string. MTextRuns is driven by a table
 * through a parameterized suite and TextRuns by two direct cases, while DrawnCharacters is given
 * whole entities holding different kinds of data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/TextContent.h"
#include "platform/runtime/Format.h"

using namespace Drawing;

namespace {

// A run written out for comparison: "T[chars]" with the formatting that
// differs from the base, "|" for a line break, "S[upper/lower]" for a stack.
std::string Chars(const std::vector<ShxFont::TTextCharacter>& ACharacters) {
  std::string Text;
  for (const auto& Character : ACharacters) {
    // A shape number wins over the code point and is written as # and the number, so %%065 reads
    // #65 and cannot pass for the letter A.
    if (Character.ShapeNumber) Text += "#" + std::to_string(*Character.ShapeNumber);
    else Platform::AppendUtf8(Text, Character.CodePoint);
    // The mark follows its character: %%d gives a degree sign and !, while the same sign written
    // as \U+00B0 has no mark.
    if (Character.Sign) Text += "!";
  }
  return Text;
}

std::string Describe(const std::vector<TTextRun>& ARuns) {
  std::string Out;
  // Runs are compared with a default format, not with the one given to the parser. MTextCodes
  // passes height 2, so its text runs show h=2.00, while TextRuns called with {} shows no height.
  const TTextFormat Base;
  for (const TTextRun& Run : ARuns) {
    // Every run writes at least a bar or brackets, so an empty result means there were no runs.
    if (!Out.empty()) Out += " ";
    if (Run.Kind == TTextRun::TKind::LineBreak) {
      Out += "|";
      continue;
    }
    Out += Run.Kind == TTextRun::TKind::Stack ? "S[" + Chars(Run.Characters) + Run.Divider + Chars(Run.Lower) + "]"
                                              : "[" + Chars(Run.Characters) + "]";
    const TTextFormat& F = Run.Format;
    if (!F.Font.empty()) Out += "f=" + F.Font;
    // std::to_string writes six decimals and four characters are kept, so 0.5 reads 0.50 and 15
    // reads 15.0.
    if (F.Height != Base.Height) Out += "h=" + std::to_string(F.Height).substr(0, 4);
    if (F.WidthFactor != Base.WidthFactor) Out += "w=" + std::to_string(F.WidthFactor).substr(0, 4);
    if (F.ObliqueAngle != Base.ObliqueAngle) Out += "q=" + std::to_string(F.ObliqueAngle).substr(0, 4);
    if (F.Tracking != Base.Tracking) Out += "t=" + std::to_string(F.Tracking).substr(0, 4);
    if (F.Underline) Out += "_";
    if (F.Overline) Out += "^";
  }
  return Out;
}

struct TCase {
  const char* Value;
  const char* Expected;
};

class MTextCodes : public testing::TestWithParam<TCase> {};

TEST_P(MTextCodes, ReadsIntoRuns) {
  TTextFormat Base;
  Base.Height = 2;
  EXPECT_EQ(Describe(MTextRuns(GetParam().Value, Base)), GetParam().Expected) << GetParam().Value;
}

// Heights start from 2: \H0.25x multiplies that to 0.50, \H3; replaces it until the closing brace,
// and the values -1, nan and junk leave it at 2.
INSTANTIATE_TEST_SUITE_P(
    Table, MTextCodes,
    testing::Values(TCase{"plain", "[plain]h=2.00"}, TCase{"a\\Pb", "[a]h=2.00 | [b]h=2.00"},
                    TCase{"a\\~b", "[a\u00a0b]h=2.00"}, TCase{"\\\\\\{\\}", "[\\{}]h=2.00"},
                    TCase{"{\\H3;big}small", "[big]h=3.00 [small]h=2.00"},
                    TCase{"\\H0.25x;half", "[half]h=0.50"}, TCase{"\\W0.8;\\Q15;\\T2;x", "[x]h=2.00w=0.80q=15.0t=2.00"},
                    TCase{"\\fArial|b1|i0;A\\Fromans.shx;B", "[A]f=Arialh=2.00 [B]f=romans.shxh=2.00"},
                    TCase{"\\Lu\\lx\\Oo\\oy", "[u]h=2.00_ [x]h=2.00 [o]h=2.00^ [y]h=2.00"},
                    TCase{"\\S1/2;", "S[1/2]h=2.00"}, TCase{"\\S+0.1^-0.2;", "S[+0.1^-0.2]h=2.00"},
                    TCase{"\\S3#4;", "S[3#4]h=2.00"}, TCase{"\\S1\\/2/3;", "S[1/2/3]h=2.00"},
                    TCase{"\\U+00B0C", "[\u00b0C]h=2.00"}, TCase{"%%d%%c", "[\u00b0!\u2205!]h=2.00"},
                    // Codes not drawn are passed over with their values.
                    TCase{"\\A1;\\C3;\\pxi-3,l5;\\Kk\\ka", "[ka]h=2.00"},
                    // A backslash before no code, a brace never opened, values never ended.
                    TCase{"\\z}", "[\\z]h=2.00"}, TCase{"\\H", ""}, TCase{"\\Sa/b", "S[a/b]h=2.00"},
                    TCase{"\\H-1;\\Hnan;\\Hjunk;x", "[x]h=2.00"}, TCase{"{{{", ""}, TCase{"\\", "[\\]h=2.00"}));

TEST(TextContent, TextCodesToggleUnderlineAndOverline) {
  // A second %%u switches the underline off, so c is plain; the overline is not switched off and
  // lasts to the end.
  EXPECT_EQ(Describe(TextRuns("a%%ub%%uc%%od", {})), "[a] [b]_ [c] [d]^");
  EXPECT_EQ(Describe(TextRuns("%%p1%%%%%065", {})), "[\u00b1!1%#65]");
}

TEST(TextContent, DrawnCharactersByFontOfEachKindOfText) {
  TEntity MText;
  TMText MTextData;
  MTextData.Value = "a{\\fArial;b\\S1/2;}%%d\\Pc";
  MText.Data = MTextData;
  // The stack's halves join the letter before them without the divider, giving b12. The line break
  // adds no character and does not split the last entry.
  const std::vector<TDrawnCharacters> Drawn = DrawnCharacters(MText);
  ASSERT_EQ(Drawn.size(), 3u);
  EXPECT_EQ(Drawn[0].Font, "");
  EXPECT_EQ(Drawn[0].Characters, U"a");
  EXPECT_EQ(Drawn[1].Font, "Arial");
  EXPECT_EQ(Drawn[1].Characters, U"b12");
  EXPECT_EQ(Drawn[2].Characters, U"\u00b0c");

  TEntity Text;
  TText TextData;
  TextData.Value = "%%u50%%c%%%";
  Text.Data = TextData;
  ASSERT_EQ(DrawnCharacters(Text).size(), 1u);
  // %%u only switches the underline, so it leaves no character here.
  EXPECT_EQ(DrawnCharacters(Text)[0].Characters, U"50\u2205%");

  TEntity Attribute;
  TAttribute AttributeData;
  AttributeData.Text.Value = "x";
  Attribute.Data = AttributeData;
  ASSERT_EQ(DrawnCharacters(Attribute).size(), 1u);

  TEntity Line;
  Line.Data = TLine{};
  EXPECT_TRUE(DrawnCharacters(Line).empty());
}

}  // namespace
