// The table of shape codes and its cursor, checked against the format's own
// examples: how the SHP text groups the bytes of a definition into items.

#include <gtest/gtest.h>

#include "shape_font/model/ShapeCodes.h"

using namespace ShxFont;

namespace {

using TBytes = std::vector<std::uint8_t>;

// The bytes of each item the cursor yields, code first, and whether the last one is whole.
struct TWalk {
  std::vector<TBytes> Items;
  bool LastComplete = true;
};

TWalk Walk(const TBytes& ADefinition, bool AIsUniFont) {
  TWalk Result;
  TShapeCursor Cursor(ADefinition, AIsUniFont);
  while (!Cursor.AtEnd()) {
    const std::size_t Before = Cursor.Position();
    const TShapeItem Item = Cursor.Next();
    EXPECT_EQ(Cursor.Position(), Before + Item.Size());
    TBytes Bytes{Item.Code};
    Bytes.insert(Bytes.end(), Item.Operands.begin(), Item.Operands.end());
    Result.Items.push_back(Bytes);
    Result.LastComplete = Item.Complete;
  }
  return Result;
}

// "*65,50,CAPITAL A" and its text "2,08C,1,044,040,04C,8,(-3,5),3,2,10,(3,-022),4,2,9,(1,2),(-2,3),
// (4,-5),(0,0),13,(2,0,127),(0,2,-127),(0,0),7,65,11,(10,200,0,4,034),12,(3,3,70),6,5,14,0": one
// item a code with its operands.
TEST(ShapeCodes, CursorGroupsTheWorkedExampleAsItsText) {
  const std::vector<TBytes> Items = {
      {2}, {140}, {1}, {68}, {64}, {76}, {8, 253, 5}, {3, 2}, {10, 3, 162}, {4, 2},
      {9, 1, 2, 254, 3, 4, 251, 0, 0}, {13, 2, 0, 127, 0, 2, 129, 0, 0}, {7, 65},
      {11, 10, 200, 0, 4, 52}, {12, 3, 3, 70}, {6}, {5}, {14}, {0}};
  TBytes Definition;
  for (const auto& Item : Items) Definition.insert(Definition.end(), Item.begin(), Item.end());
  const TWalk Result = Walk(Definition, false);
  EXPECT_EQ(Result.Items, Items);
  EXPECT_TRUE(Result.LastComplete);
}

TEST(ShapeCodes, SubshapeTakesSixteenBitsInAUnifont) {
  // "7,00041,0" in a unifont; "7,0,041,0" in a shape font.
  EXPECT_EQ(Walk({7, 0x00, 0x41, 0}, true).Items, (std::vector<TBytes>{{7, 0x00, 0x41}, {0}}));
  EXPECT_EQ(Walk({7, 0x00, 0x41, 0}, false).Items, (std::vector<TBytes>{{7, 0x00}, {0x41}, {0}}));
  EXPECT_EQ(ShapeCode(7, true).Operands[0], TOperandKind::Word);
  EXPECT_EQ(ShapeCode(7, false).Operands[0], TOperandKind::Unsigned);
}

TEST(ShapeCodes, OperandKindsFollowTheTextOfEachItem) {
  // Signed where the text shows negative numbers ("8,(-3,5)", "12,(0,2,-127)"),
  // octant bytes in arcs ("10,(3,-022)"), unsigned counts and radii.
  const struct {
    std::uint8_t Code;
    std::vector<TOperandKind> Operands;
    TOperandList List;
  } Cases[] = {
      {0, {}, TOperandList::None},
      {3, {TOperandKind::Unsigned}, TOperandList::None},
      {4, {TOperandKind::Unsigned}, TOperandList::None},
      {8, {TOperandKind::Signed, TOperandKind::Signed}, TOperandList::None},
      {9, {}, TOperandList::Pairs},
      {10, {TOperandKind::Unsigned, TOperandKind::Octant}, TOperandList::None},
      {11, {TOperandKind::Unsigned, TOperandKind::Unsigned, TOperandKind::Unsigned, TOperandKind::Unsigned,
            TOperandKind::Octant}, TOperandList::None},
      {12, {TOperandKind::Signed, TOperandKind::Signed, TOperandKind::Signed}, TOperandList::None},
      {13, {}, TOperandList::Triples},
      {14, {}, TOperandList::None},
      {15, {}, TOperandList::None},
      {0x8C, {}, TOperandList::None},
  };
  for (const auto& Case : Cases) {
    const TShapeCode& Code = ShapeCode(Case.Code, false);
    EXPECT_EQ(std::vector<TOperandKind>(Code.Operands.begin(), Code.Operands.begin() + Code.OperandCount), Case.Operands)
        << int(Case.Code);
    EXPECT_EQ(Code.List, Case.List) << int(Case.Code);
  }
}

TEST(ShapeCodes, ListsEndAtTheirZeroPair) {
  // Pairs are read two bytes at a time and triples three: "(4,0),(0,0)" ends
  // code 9 after its second pair, while in code 13 "(4,0,0)" is a triple.
  EXPECT_EQ(Walk({9, 4, 0, 0, 0, 0x10}, false).Items, (std::vector<TBytes>{{9, 4, 0, 0, 0}, {0x10}}));
  EXPECT_EQ(Walk({13, 4, 0, 0, 0, 0, 0x10}, false).Items, (std::vector<TBytes>{{13, 4, 0, 0, 0, 0}, {0x10}}));
  EXPECT_EQ(Walk({9, 0, 0}, false).Items, (std::vector<TBytes>{{9, 0, 0}}));
  EXPECT_EQ(Walk({13, 0, 0}, false).Items, (std::vector<TBytes>{{13, 0, 0}}));
}

TEST(ShapeCodes, ListEndingAtTheDefinitionsEndIsWhole) {
  const struct {
    TBytes Definition;
    TBytes LastItem;
  } Cases[] = {
      {{9, 0, 0}, {9, 0, 0}},
      {{9, 1, 2, 0, 0}, {9, 1, 2, 0, 0}},
      {{2, 9, 1, 2, 3, 4, 0, 0}, {9, 1, 2, 3, 4, 0, 0}},
      {{13, 2, 0, 127, 0, 0}, {13, 2, 0, 127, 0, 0}},
      {{13, 0, 0}, {13, 0, 0}},
  };
  for (const auto& Case : Cases) {
    const TWalk Result = Walk(Case.Definition, false);
    ASSERT_FALSE(Result.Items.empty());
    EXPECT_EQ(Result.Items.back(), Case.LastItem);
    EXPECT_TRUE(Result.LastComplete) << Case.Definition.size() << " bytes";
  }
}

TEST(ShapeCodes, ItemCutOffByTheEndHoldsWhatIsThere) {
  const struct {
    TBytes Definition;
    bool IsUniFont;
    TBytes LastItem;
  } Cases[] = {
      {{3}, false, {3}},
      {{0x10, 8, 0xFB}, false, {8, 0xFB}},
      {{7, 0x4E}, true, {7, 0x4E}},
      {{11, 10, 200, 0, 4}, false, {11, 10, 200, 0, 4}},
      {{9, 1, 2, 0xFD}, false, {9, 1, 2, 0xFD}},
      {{13, 2, 0, 127, 0}, false, {13, 2, 0, 127, 0}},
      {{13}, false, {13}},
  };
  for (const auto& Case : Cases) {
    const TWalk Result = Walk(Case.Definition, Case.IsUniFont);
    ASSERT_FALSE(Result.Items.empty());
    EXPECT_EQ(Result.Items.back(), Case.LastItem);
    EXPECT_FALSE(Result.LastComplete) << int(Case.Definition[0]);
  }
}

}  // namespace
