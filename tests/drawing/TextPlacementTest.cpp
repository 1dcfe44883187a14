#include <gtest/gtest.h>

#include <string>

#include "tests/drawing/RenderFixtures.h"

using namespace Drawing;
using namespace DxfFixtures;
using namespace RenderFixtures;

namespace {

struct TBox {
  double X0, Y0, X1, Y1;
};

void ExpectBox(const TRenderedEntity* AEntity, TBox AExpected, const std::string& AWhat) {
  ASSERT_NE(AEntity, nullptr) << AWhat;
  ASSERT_TRUE(AEntity->Drawing.HasBounds) << AWhat;
  EXPECT_NEAR(AEntity->Drawing.Min.X, AExpected.X0, 1e-9) << AWhat;
  EXPECT_NEAR(AEntity->Drawing.Min.Y, AExpected.Y0, 1e-9) << AWhat;
  EXPECT_NEAR(AEntity->Drawing.Max.X, AExpected.X1, 1e-9) << AWhat;
  EXPECT_NEAR(AEntity->Drawing.Max.Y, AExpected.Y1, 1e-9) << AWhat;
}

TFakeProvider BoxesProvider() {
  TFakeProvider Provider;
  Provider.Add("boxes.shx", BoxFont());
  Provider.Add("shapes.shx", BoxShapeFile());
  return Provider;
}

std::string TextDrawing(std::initializer_list<TPair> ATextGroups, std::string_view AFont = "boxes.shx") {
  std::string Text = Groups({{0, "TEXT"}, {5, "T"}, {7, "S"}});
  for (const auto& [Code, Value] : ATextGroups) Text += Groups({{Code, Value}});
  return Tables({{"S", AFont}}) + EntitiesDrawing(Text);
}

// "AA" at height 10 draws 15 wide and 10 high (Above 8 and Below 2 font
// units at 1.25 a unit); the first alignment point is (10, 20), the second
// (40, 20), 30 on.
struct TAlignmentCase {
  const char* Horizontal;
  const char* Vertical;
  TBox Expected;
};

class TextAlignments : public testing::TestWithParam<TAlignmentCase> {};

TEST_P(TextAlignments, PutTheTextsBoxWhereTheAlignmentSays) {
  const TAlignmentCase& Case = GetParam();
  TFakeProvider Provider = BoxesProvider();
  const TRendered Rendered = Render(TextDrawing({{10, "10"}, {20, "20"}, {11, "40"}, {21, "20"}, {40, "10"},
                                                 {1, "AA"}, {72, Case.Horizontal}, {73, Case.Vertical}}),
                                    Provider);
  ExpectBox(Rendered.Entity("T"), Case.Expected,
            std::string("72 = ") + Case.Horizontal + ", 73 = " + Case.Vertical + "\n" + Rendered.Messages);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextAlignments,
    testing::Values(
        // Left on the baseline: at the first point; every other at the second.
        TAlignmentCase{"0", "0", {10, 20, 25, 30}}, TAlignmentCase{"1", "0", {32.5, 20, 47.5, 30}},
        TAlignmentCase{"2", "0", {25, 20, 40, 30}},
        // Bottom puts -Below (2.5) at the point, top Above (10), middle halfway.
        TAlignmentCase{"0", "1", {40, 22.5, 55, 32.5}}, TAlignmentCase{"0", "2", {40, 16.25, 55, 26.25}},
        TAlignmentCase{"0", "3", {40, 10, 55, 20}}, TAlignmentCase{"2", "3", {25, 10, 40, 20}},
        TAlignmentCase{"1", "1", {32.5, 22.5, 47.5, 32.5}},
        // Middle: centred both ways, halfway between Above and -Below.
        TAlignmentCase{"4", "0", {32.5, 16.25, 47.5, 26.25}},
        // Aligned between the points scales both ways; fit the width alone.
        TAlignmentCase{"3", "0", {10, 20, 40, 40}}, TAlignmentCase{"5", "0", {10, 20, 40, 30}}));

TEST(TextPlacement, HeightIsTheEntitysElseTheStylesFixedHeight) {
  TFakeProvider Provider = BoxesProvider();
  const std::string Entities = Groups({{0, "TEXT"}, {5, "OWN"}, {7, "FIXED"}, {40, "4"}, {1, "A"},
                                       {0, "TEXT"}, {5, "STYLE"}, {7, "FIXED"}, {1, "A"}});
  const TRendered Rendered =
      Render(Tables({{"FIXED", "boxes.shx", "16"}}) + EntitiesDrawing(Entities), Provider);
  ExpectBox(Rendered.Entity("OWN"), {0, 0, 3, 4}, "its own height");
  ExpectBox(Rendered.Entity("STYLE"), {0, 0, 12, 16}, "the style's");
}

TEST(TextPlacement, WidthFactorObliqueRotationAndFlags) {
  TFakeProvider Provider = BoxesProvider();
  struct TCase {
    std::initializer_list<TPair> Groups;
    TBox Expected;
    const char* What;
  };
  const TCase Cases[] = {
      {{{41, "2"}}, {0, 0, 15, 10}, "width factor 2"},
      // 45 degrees slants the top 10 to the right.
      {{{51, "45"}}, {0, 0, 17.5, 10}, "oblique 45"},
      {{{50, "90"}}, {-10, 0, 0, 7.5}, "rotated 90"},
      {{{71, "2"}}, {-7.5, 0, 0, 10}, "backward"},
      {{{71, "4"}}, {0, -10, 7.5, 0}, "upside down"},
  };
  for (const TCase& Case : Cases) {
    std::initializer_list<TPair> Base = {{40, "10"}, {1, "A"}};
    std::string Text = Groups({{0, "TEXT"}, {5, "T"}, {7, "S"}}) + Groups(Base) + Groups(Case.Groups);
    const TRendered Rendered = Render(Tables({{"S", "boxes.shx"}}) + EntitiesDrawing(Text), Provider);
    ExpectBox(Rendered.Entity("T"), Case.Expected, Case.What);
  }
}

TEST(TextPlacement, AShapeFileWithoutInformationUsesItsDrawnExtent) {
  TFakeProvider Provider = BoxesProvider();
  // Its highest point is 8, its lowest -2 ("q"): bottom puts -2.5 at the point.
  const TRendered Rendered = Render(
      TextDrawing({{10, "0"}, {20, "0"}, {11, "40"}, {21, "20"}, {40, "10"}, {1, "A"}, {73, "1"}}, "shapes.shx"),
      Provider);
  ExpectBox(Rendered.Entity("T"), {40, 22.5, 47.5, 32.5}, Rendered.Messages);
}

TEST(TextPlacement, UnderlineAndOverlineAreStrokesOfTheirStretch) {
  TFakeProvider Provider = BoxesProvider();
  const TRendered Rendered = Render(TextDrawing({{40, "10"}, {1, "A%%uA%%u%%oA"}}), Provider);
  const TRenderedEntity* Entity = Rendered.Entity("T");
  ASSERT_NE(Entity, nullptr);
  // Three letters of one stroke each, an underline under the second and
  // an overline over the third.
  ASSERT_EQ(Entity->Drawing.Strokes.size(), 5u);
  std::vector<std::pair<ShxFont::TGlyphPoint, ShxFont::TGlyphPoint>> Lines;
  for (const ShxFont::TGlyphStroke& Stroke : Entity->Drawing.Strokes)
    if (Stroke.Count == 2 && Entity->Drawing.Points[Stroke.First].Y == Entity->Drawing.Points[Stroke.First + 1].Y &&
        (Entity->Drawing.Points[Stroke.First].Y < 0 || Entity->Drawing.Points[Stroke.First].Y > 10))
      Lines.emplace_back(Entity->Drawing.Points[Stroke.First], Entity->Drawing.Points[Stroke.First + 1]);
  ASSERT_EQ(Lines.size(), 2u);
  EXPECT_EQ(Lines[0].first, (ShxFont::TGlyphPoint{7.5, -2}));
  EXPECT_EQ(Lines[0].second, (ShxFont::TGlyphPoint{15, -2}));
  EXPECT_EQ(Lines[1].first, (ShxFont::TGlyphPoint{15, 12}));
  EXPECT_EQ(Lines[1].second, (ShxFont::TGlyphPoint{22.5, 12}));
}

TEST(TextPlacement, ATextWithNoFontIsItsBoxWithOneWarningAStyle) {
  TFakeProvider Provider;
  const std::string Entities = Groups({{0, "TEXT"}, {5, "T1"}, {7, "S"}, {40, "10"}, {1, "AA"},
                                       {0, "TEXT"}, {5, "T2"}, {7, "S"}, {40, "10"}, {1, "A"}});
  const TRendered Rendered = Render(Tables({{"S", "gone.shx"}}) + EntitiesDrawing(Entities), Provider);
  const TRenderedEntity* Entity = Rendered.Entity("T1");
  ASSERT_NE(Entity, nullptr);
  EXPECT_TRUE(Entity->Boxed);
  ASSERT_EQ(Entity->Drawing.Strokes.size(), 1u);
  ExpectBox(Entity, {0, 0, 16, 10}, "two boxes' width");
  EXPECT_NE(Rendered.Messages.find("warning: the text style \"S\" has no font here"), std::string::npos)
      << Rendered.Messages;
  EXPECT_EQ(Rendered.Messages.find("has no font", Rendered.Messages.find("has no font") + 1), std::string::npos)
      << Rendered.Messages;
}

TEST(TextPlacement, EachStylesFontIsAskedOnce) {
  TFakeProvider Provider = BoxesProvider();
  std::string Entities;
  for (int Index = 0; Index < 50; ++Index) Entities += Groups({{0, "TEXT"}, {7, "S"}, {1, "A"}});
  ASSERT_TRUE(Render(Tables({{"S", "boxes.shx"}}) + EntitiesDrawing(Entities), Provider).Drawing);
  EXPECT_EQ(Provider.Asked, 1);
}

// MTEXT at (100, 50), height 10; "AA" 15 wide, lines 5/3 x 10 apart.
struct TAttachmentCase {
  const char* Attachment;
  TBox Expected;
};

class MTextAttachments : public testing::TestWithParam<TAttachmentCase> {};

TEST_P(MTextAttachments, PutTheLinesWhereTheAttachmentSays) {
  TFakeProvider Provider = BoxesProvider();
  const std::string Entity = Groups({{0, "MTEXT"}, {5, "M"}, {7, "S"}, {10, "100"}, {20, "50"}, {40, "10"},
                                     {71, GetParam().Attachment}, {1, "AA\\PA"}});
  const TRendered Rendered = Render(Tables({{"S", "boxes.shx"}}) + EntitiesDrawing(Entity), Provider);
  ExpectBox(Rendered.Entity("M"), GetParam().Expected, std::string("attachment ") + GetParam().Attachment);
}

// Top: Above (10) of the first line at 50; the second line's baseline
// 16.67 under the first's, its -Below (2.5) 19.17 under the first's
// baseline. Each line is centred or right-aligned on its own.
constexpr double SecondBelow = 10 * 5.0 / 3 + 2.5;
INSTANTIATE_TEST_SUITE_P(
    Table, MTextAttachments,
    testing::Values(TAttachmentCase{"1", {100, 40 - 10 * 5.0 / 3, 115, 50}},
                    TAttachmentCase{"2", {92.5, 40 - 10 * 5.0 / 3, 107.5, 50}},
                    TAttachmentCase{"3", {85, 40 - 10 * 5.0 / 3, 100, 50}},
                    TAttachmentCase{"4", {100, 50 + (10 + SecondBelow) / 2 - 10 - 10 * 5.0 / 3,
                                          115, 50 + (10 + SecondBelow) / 2}},
                    TAttachmentCase{"7", {100, 50 + 2.5, 115, 50 + SecondBelow + 10}},
                    TAttachmentCase{"9", {85, 50 + 2.5, 100, 50 + SecondBelow + 10}}));

TEST(MTextPlacement, WrapsWordsAtTheReferenceWidth) {
  TFakeProvider Provider = BoxesProvider();
  // "AA AA AA" at height 10 is 7.5 a character: two words (37.5) fit in 40, three do not.
  const std::string Entity = Groups({{0, "MTEXT"}, {5, "M"}, {7, "S"}, {40, "10"}, {41, "40"}, {1, "AA AA AA"}});
  const TRendered Rendered = Render(Tables({{"S", "boxes.shx"}}) + EntitiesDrawing(Entity), Provider);
  ExpectBox(Rendered.Entity("M"), {0, -10 - 10 * 5.0 / 3, 37.5, 0}, "two lines");
}

TEST(MTextPlacement, LineSpacingFactorAndDirection) {
  TFakeProvider Provider = BoxesProvider();
  const std::string Entities =
      Groups({{0, "MTEXT"}, {5, "SPACED"}, {7, "S"}, {40, "10"}, {44, "2"}, {1, "A\\PA"},
              {0, "MTEXT"}, {5, "UP"}, {7, "S"}, {40, "10"}, {11, "0"}, {21, "1"}, {71, "7"}, {1, "A"},
              {0, "MTEXT"}, {5, "ROTATED"}, {7, "S"}, {40, "10"}, {50, "90"}, {71, "7"}, {1, "A"}});
  const TRendered Rendered = Render(Tables({{"S", "boxes.shx"}}) + EntitiesDrawing(Entities), Provider);
  ExpectBox(Rendered.Entity("SPACED"), {0, -10 - 2 * 10 * 5.0 / 3, 7.5, 0}, "spacing 2");
  // Bottom left, pointing up: the text's -Below at the origin.
  ExpectBox(Rendered.Entity("UP"), {-12.5, 0, -2.5, 7.5}, "direction up");
  ExpectBox(Rendered.Entity("ROTATED"), {-12.5, 0, -2.5, 7.5}, "rotated 90");
}

TEST(MTextPlacement, InlineHeightFontAndStack) {
  TFakeProvider Provider = BoxesProvider();
  Provider.Add("wide", BoxShapeFile());
  const std::string Entities =
      Groups({{0, "MTEXT"}, {5, "H"}, {7, "S"}, {40, "10"}, {71, "7"}, {1, "A{\\H2x;A}"},
              {0, "MTEXT"}, {5, "W"}, {7, "S"}, {40, "10"}, {71, "7"}, {1, "\\W2;A"},
              {0, "MTEXT"}, {5, "STACK"}, {7, "S"}, {40, "10"}, {71, "7"}, {1, "\\SA/A;"},
              {0, "MTEXT"}, {5, "MISSING"}, {7, "S"}, {40, "10"}, {71, "7"}, {1, "{\\Fnone;A}"}});
  const TRendered Rendered = Render(Tables({{"S", "boxes.shx"}}) + EntitiesDrawing(Entities), Provider);
  // The bottom line's -Below at the point: the larger letter's 5.
  ExpectBox(Rendered.Entity("H"), {0, 5, 22.5, 25}, "\\H2x");
  ExpectBox(Rendered.Entity("W"), {0, 2.5, 15, 12.5}, "\\W2");
  // Half-height parts: the upper from 0.6 to 1.1 of the height, the lower
  // from -0.1 to 0.4, the bar at 0.5; the whole 2.5 up.
  ExpectBox(Rendered.Entity("STACK"), {0, 2.5 - 1, 3.75, 2.5 + 11}, "stack");
  // A font change to a font not here keeps the style's.
  ExpectBox(Rendered.Entity("MISSING"), {0, 2.5, 7.5, 12.5}, "\\F of no font");
}

}  // namespace
