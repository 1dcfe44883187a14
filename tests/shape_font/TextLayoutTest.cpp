// Text set in a font: characters become shapes placed at each other's end
// points, control codes become their signs, and the options scale and slant.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/AnsiCodePage.h"
#include "shape_font/ShxFont.h"
#include "shape_font/draw/TextLayout.h"
#include "tests/support/GlyphPointPrinting.h"
#include "tests/support/ShxBuilder.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

constexpr double Near = 1e-9;

// A font of the given kind with Above 10 and Below 3.
class TTextFont {
public:
  TTextFont(std::vector<TShxRecord> AShapes, bool AUniFont) {
    AShapes.insert(AShapes.begin(), TShxRecord{0, "TEXT", {10, 3, 0, 0, 0}});
    ShxFont::ReadShxBytes(FFont, AUniFont ? BuildUniFont(AShapes) : BuildShpFont(AShapes), "text.shx");
  }
  TTextDrawing Lay(std::string_view AText, const TTextLayoutOptions& AOptions = {}) const {
    return LayOutText(TGlyphDrawer(FFont), AText, AOptions);
  }
  double Scale(const TTextLayoutOptions& AOptions) const { return TextScale(FFont, AOptions); }

private:
  TShxFont FFont;
};

// Each shape a single displacement of its own, so the strokes tell which were drawn.
std::vector<TShxRecord> Moves(std::initializer_list<std::pair<std::uint16_t, std::pair<int, int>>> AShapes) {
  std::vector<TShxRecord> Records;
  for (const auto& [Number, Move] : AShapes)
    Records.push_back({Number, "", {8, static_cast<std::uint8_t>(Move.first), static_cast<std::uint8_t>(Move.second), 0}});
  return Records;
}

using TLine = std::pair<TGlyphPoint, TGlyphPoint>;

std::vector<TLine> Lines(const TTextDrawing& ADrawing) {
  std::vector<TLine> Result;
  for (const auto& Stroke : ADrawing.Strokes) {
    EXPECT_EQ(Stroke.Count, 2u);
    Result.emplace_back(ADrawing.Points[Stroke.First], ADrawing.Points[Stroke.First + 1]);
  }
  return Result;
}

TEST(TextLayout, EachShapeStartsWhereThePreviousEnded) {
  const TTextFont Font(Moves({{'A', {1, 0}}, {'B', {3, 2}}}), true);
  const TTextDrawing Drawing = Font.Lay("ABA");
  EXPECT_EQ(Lines(Drawing), (std::vector<TLine>{{{0, 0}, {1, 0}}, {{1, 0}, {4, 2}}, {{4, 2}, {5, 2}}}));
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{5, 2}));
  EXPECT_TRUE(Drawing.HasBounds);
  EXPECT_EQ(Drawing.Min, (TGlyphPoint{0, 0}));
  EXPECT_EQ(Drawing.Max, (TGlyphPoint{5, 2}));
  EXPECT_TRUE(Drawing.Missing.empty());
  EXPECT_TRUE(Drawing.Faults.empty());
}

TEST(TextLayout, LineFeedStartsALineOneFontHeightLower) {
  const TTextFont Font(Moves({{'A', {1, 0}}}), true);
  const TTextDrawing Drawing = Font.Lay("AA\nA\r\n\nA");
  EXPECT_EQ(Lines(Drawing), (std::vector<TLine>{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}, {{0, -13}, {1, -13}}, {{0, -39}, {1, -39}}}));
}

TEST(TextLayout, ControlCodesInAUnifont) {
  const TTextFont Font(Moves({{0xB0, {1, 0}}, {0xB1, {2, 0}}, {0x2205, {3, 0}}, {'%', {4, 0}}, {'A', {5, 0}}, {'d', {6, 0}}}),
                       true);
  const TTextDrawing Drawing = Font.Lay("%%d%%P%%c%%%%%065%d%%");
  // degree, plus-minus, diameter, percent, "A" by number, then "%", "d" and two "%" as written
  std::vector<double> Ends;
  for (const auto& [From, To] : Lines(Drawing)) Ends.push_back(To.X - From.X);
  EXPECT_EQ(Ends, (std::vector<double>{1, 2, 3, 4, 5, 4, 6, 4, 4}));
  // Without U+2205 the diameter sign is U+2300.
  EXPECT_EQ(TTextFont(Moves({{0x2300, {7, 0}}}), true).Lay("%%c").EndPoint, (TGlyphPoint{7, 0}));
}

TEST(TextLayout, ControlCodesInAShapeFont) {
  const TTextFont Font(Moves({{127, {1, 0}}, {128, {2, 0}}, {129, {3, 0}}, {'A', {5, 0}}}), false);
  EXPECT_EQ(Font.Lay("%%d").EndPoint, (TGlyphPoint{1, 0}));
  EXPECT_EQ(Font.Lay("%%p").EndPoint, (TGlyphPoint{2, 0}));
  EXPECT_EQ(Font.Lay("%%c").EndPoint, (TGlyphPoint{3, 0}));
  EXPECT_EQ(Font.Lay("%%065").EndPoint, (TGlyphPoint{5, 0}));
}

TEST(TextLayout, MissingCharactersAreNamedAndDrawnAsTheQuestionMark) {
  const TTextFont WithQuestionMark(Moves({{'A', {1, 0}}, {'?', {2, 1}}}), true);
  const TTextDrawing Drawing = WithQuestionMark.Lay("AZ\xE4\xB8\x80Z%%d");
  EXPECT_EQ(Drawing.Missing, (std::vector<std::string>{"Z", "\xE4\xB8\x80", "\xC2\xB0"}));
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{9, 4}));
  const TTextDrawing Without = TTextFont(Moves({{'A', {1, 0}}}), true).Lay("ZA");
  EXPECT_EQ(Without.Missing, (std::vector<std::string>{"Z"}));
  EXPECT_EQ(Lines(Without), (std::vector<TLine>{{{0, 0}, {1, 0}}}));
  // Bytes that are not UTF-8 stand for U+FFFD, which no font here has.
  EXPECT_EQ(TTextFont(Moves({{'A', {1, 0}}}), false).Lay("\xFF").Missing, (std::vector<std::string>{"\xFF"}));
}

TEST(TextLayout, ACharacterOutsideTheCodePageIsMissingInAShapeFont) {
  // No single-byte code page holds the snowman; the font's "?" stands in for it.
  const TTextFont Font(Moves({{'A', {1, 0}}, {'?', {2, 1}}}), false);
  const TTextDrawing Drawing = Font.Lay("A\xE2\x98\x83");
  EXPECT_EQ(Drawing.Missing, (std::vector<std::string>{"\xE2\x98\x83"}));
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{3, 1}));
  // A "?" of the text itself is no missing character.
  EXPECT_TRUE(Font.Lay("?").Missing.empty());
}

TEST(TextLayout, AFontWithoutAboveIsSetInItsOwnUnits) {
  TShxFont Font;
  ShxFont::ReadShxBytes(Font, BuildShpFont({{0, "FLAT", {0, 3, 0, 0}}, {'I', "", {8, 0, 10, 0}}}), "flat.shx");
  TTextLayoutOptions Options;
  Options.Height = 5;
  EXPECT_EQ(TextScale(Font, Options), 1);
  const TTextDrawing Drawing = LayOutText(TGlyphDrawer(Font), "I", Options);
  EXPECT_EQ(Drawing.EndPoint, (TGlyphPoint{0, 10}));
  for (const TGlyphPoint& Point : Drawing.Points) EXPECT_TRUE(std::isfinite(Point.X) && std::isfinite(Point.Y));
}

TEST(TextLayout, ShapeFontCharactersAreTheirCodePageBytes) {
  if (Platform::ActiveAnsiCodePage().CodePage() != 1252) GTEST_SKIP() << "needs a locale with code page 1252";
  const TTextFont Font(Moves({{0xE9, {1, 0}}, {0x80, {2, 0}}}), false);
  EXPECT_EQ(Font.Lay("\xC3\xA9\xE2\x82\xAC").EndPoint, (TGlyphPoint{3, 0}));  // é and € (0x80 in 1252)
  EXPECT_EQ(Font.Lay("\xE4\xB8\x80").Missing, (std::vector<std::string>{"\xE4\xB8\x80"}));
}

TEST(TextLayout, HeightWidthFactorAndObliqueAngle) {
  const TTextFont Font(Moves({{'A', {2, 0}}, {'I', {0, 10}}}), true);
  TTextLayoutOptions Options;
  Options.Height = 20;  // Above is 10: twice the size
  EXPECT_EQ(Font.Lay("AI", Options).EndPoint, (TGlyphPoint{4, 20}));
  Options.WidthFactor = 1.5;
  EXPECT_EQ(Font.Lay("AI", Options).EndPoint, (TGlyphPoint{6, 20}));
  Options = {};
  Options.ObliqueAngle = 45;
  const TTextDrawing Slanted = Font.Lay("I", Options);
  ASSERT_EQ(Slanted.Points.size(), 2u);
  EXPECT_NEAR(Slanted.Points[1].X, 10, Near);
  EXPECT_NEAR(Slanted.Points[1].Y, 10, Near);
  // The angle stays within -85..85; senseless options fall back to 1:1.
  Options.ObliqueAngle = 89;
  EXPECT_NEAR(Font.Lay("I", Options).EndPoint.X, 10 * std::tan(85 * std::acos(-1) / 180), 1e-6);
  Options = {};
  Options.Height = -3;
  Options.WidthFactor = std::nan("");
  EXPECT_EQ(Font.Lay("AI", Options).EndPoint, (TGlyphPoint{2, 10}));
}

TEST(TextLayout, TheScaleIsTheOneTheTextIsSetAt) {
  const TTextFont Font(Moves({{'I', {0, 10}}}), false);
  for (const std::optional<double> Height : {std::optional<double>(), std::optional<double>(20), std::optional<double>(2.5),
                                             std::optional<double>(0), std::optional<double>(-3),
                                             std::optional<double>(std::nan(""))}) {
    TTextLayoutOptions Options;
    Options.Height = Height;
    Options.WidthFactor = 3;
    EXPECT_DOUBLE_EQ(Font.Lay("I", Options).EndPoint.Y, 10 * Font.Scale(Options)) << Height.value_or(-1);
  }
  EXPECT_DOUBLE_EQ(Font.Scale({20, 1, 0}), 2);
}

TEST(TextLayout, WorkIsBoundedWhateverTheFont) {
  // Shape 1 calls shape 2 a hundred times, which calls 3 a hundred times...:
  // each shape's own drawing stops, and so does a text of many of them.
  std::vector<TShxRecord> Shapes;
  for (std::uint8_t Number = 1; Number <= 5; ++Number) {
    std::vector<std::uint8_t> Glyph;
    for (int Call = 0; Call < 100; ++Call) Glyph.insert(Glyph.end(), {7, 0, static_cast<std::uint8_t>(Number + 1)});
    Shapes.push_back({Number, "", Glyph});
  }
  Shapes.push_back({6, "", {0x10, 0}});
  const TTextFont Font(Shapes, true);
  const TTextDrawing Drawing = Font.Lay(std::string(1000, '\x01'));
  EXPECT_NE(std::find(Drawing.Faults.begin(), Drawing.Faults.end(), "Text is too long to draw"), Drawing.Faults.end());
  EXPECT_LE(Drawing.Points.size(), 4'000'000u);
}

TEST(TextLayout, TheCallersBudgetBoundsTheWholeText) {
  // "A" takes 3 units to draw, once, and 3 (a unit and its 2 points) each
  // time it is placed: a budget of 20 sets five of them, and the sixth stops the text.
  const TTextFont Font({{65, "", {0x10, 0}}}, true);
  for (const std::size_t Budget : {std::size_t{0}, std::size_t{20}, std::size_t{1000}}) {
    TTextLayoutOptions Options;
    Options.MaxWork = Budget;
    const TTextDrawing Drawing = Font.Lay("AAAAAAAAAA", Options);
    const bool Stopped = std::find(Drawing.Faults.begin(), Drawing.Faults.end(), "Text is too long to draw") != Drawing.Faults.end();
    EXPECT_LE(Drawing.Work, Budget) << Budget;
    EXPECT_EQ(Stopped, Budget < 1000) << Budget;
    EXPECT_EQ(Drawing.Strokes.size(), Budget == 0 ? 0u : Budget == 20 ? 5u : 10u) << Budget;
  }
}

}  // namespace
