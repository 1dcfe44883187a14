/*
 * Checks how a drawing's INSERTs and DIMENSIONs are followed into their blocks, and where the
 * entities inside end up in the world. Small helpers put together DXF text, ReadText turns it into
 * a drawing, and Walk runs WalkInsert over one entity and records what it was handed. The tests
 * then compare points worked out by hand, the order and depth of the entities, and the exact
 * diagnostics. Those name a line in a text drawing and a byte offset in a binary one. The axes
 * that an extrusion gives are also tested directly, without a drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/Drawing.h"
#include "tests/drawing/DxfFixtures.h"

using namespace Drawing;
using namespace DxfFixtures;

namespace {

// Puts the BLOCKS section in front of what EntitiesDrawing makes.
std::string BlocksDrawing(std::string_view ABlocks, std::string_view AEntities) {
  return Groups({{0, "SECTION"}, {2, "BLOCKS"}}) + std::string(ABlocks) + Groups({{0, "ENDSEC"}}) +
         EntitiesDrawing(AEntities);
}

// ABaseX is the X of the base point, the point of the block that lands on the insertion point; its
// Y and Z stay 0.
std::string Block(std::string_view AName, std::string_view AEntities, std::string_view ABaseX = "0") {
  return Groups({{0, "BLOCK"}, {2, AName}, {70, "0"}, {10, ABaseX}, {20, "0"}, {30, "0"}}) + std::string(AEntities) +
         Groups({{0, "ENDBLK"}});
}

// An INSERT with its block's name alone. Point, scale, rotation and array counts are left to the
// reader's defaults.
std::string Insert(std::string_view ABlock) { return Groups({{0, "INSERT"}, {2, ABlock}}); }

// Quarter turns go through sines and cosines that are not exact in floating point, hence a
// tolerance and not equality.
void ExpectNear(TPoint3 AActual, TPoint3 AExpected) {
  EXPECT_NEAR(AActual.X, AExpected.X, 1e-9);
  EXPECT_NEAR(AActual.Y, AExpected.Y, 1e-9);
  EXPECT_NEAR(AActual.Z, AExpected.Z, 1e-9);
}

// What one walk saw: each entity's type, depth and a point of it in the
// world (a line's start, a circle's centre).
struct TSeen {
  std::string Type;
  int Depth = 0;
  TPoint3 Point;
  // How many INSERTs the walk passed through to reach the entity.
  std::size_t Inserts = 0;
};

// Hands back what was seen even when the walk fails, so a test can tell how far it got; AOk
// carries WalkInsert's own result.
std::vector<TSeen> Walk(const TDrawing& ADrawing, const TEntity& AInsert, ShxFont::TDiagnostics& ADiagnostics,
                        bool& AOk, std::size_t AMaxPlacements = DefaultMaxPlacements) {
  std::vector<TSeen> Seen;
  AOk = WalkInsert(
      ADrawing, AInsert,
      [&](const TPlacedEntity& APlaced) {
        // Stays at the origin for types other than LINE and CIRCLE, so the Point of a nested
        // INSERT says nothing.
        TPoint3 Point;
        if (const auto* Line = std::get_if<TLine>(&APlaced.Entity.Data)) Point = Line->Start;
        if (const auto* Circle = std::get_if<TCircle>(&APlaced.Entity.Data)) Point = Circle->Centre;
        // Joins two transforms: the entity's object coordinates to those of its block, and the
        // block's to the world. For a LINE the first changes nothing.
        Seen.push_back({std::string(TypeName(APlaced.Entity)), APlaced.Depth,
                        APlaced.BlockToWorld.Then(ObjectToWorld(APlaced.Entity)).Apply(Point), APlaced.Inserts.size()});
      },
      ADiagnostics, AMaxPlacements);
  return Seen;
}

TEST(DrawingBlocks, PlacesABlockInsideABlockThroughBothInserts) {
  const std::string Inner = Block("Inner", Groups({{0, "CIRCLE"}, {10, "1"}, {20, "0"}, {40, "1"}}));
  // The block is defined as "Inner" and inserted as "inner", so this also checks that names match
  // without regard to case. The last argument puts Outer's base point at (1, 0).
  const std::string Outer = Block("Outer",
                                  Groups({{0, "LINE"}, {10, "1"}, {20, "0"}, {11, "2"}, {21, "0"}, {0, "INSERT"},
                                          {2, "inner"}, {10, "2"}, {20, "0"}, {50, "90"}}),
                                  "1");
  const TRead Read = ReadText(BlocksDrawing(Inner + Outer, Groups({{0, "INSERT"}, {2, "Outer"}, {10, "10"}, {20, "0"},
                                                                     {41, "2"}, {42, "2"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = false;
  const std::vector<TSeen> Seen = Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
  EXPECT_TRUE(Ok) << Diagnostics.Text();
  // The nested INSERT is reported itself, ahead of the contents of its block.
  ASSERT_EQ(Seen.size(), 3u);
  EXPECT_EQ(Seen[0].Type, "LINE");
  // The base point (1, 0) goes to the insertion point.
  ExpectNear(Seen[0].Point, {10, 0, 0});
  EXPECT_EQ(Seen[1].Type, "INSERT");
  EXPECT_EQ(Seen[2].Type, "CIRCLE");
  // What lies directly in the walked INSERT's block has depth 1, so the circle, one block further
  // in, has depth 2.
  EXPECT_EQ(Seen[2].Depth, 2);
  EXPECT_EQ(Seen[2].Inserts, 2u);
  // (1, 0) turned a quarter to (0, 1), moved to (2, 1) in Outer, then
  // (2 * ((2, 1) - (1, 0))) + (10, 0).
  ExpectNear(Seen[2].Point, {12, 2, 0});
}

TEST(DrawingBlocks, PlacesEachCellOfAnArrayWithSpacingsRotatedButNotScaled) {
  // Two columns 10 apart and three rows 20 apart make six cells. The scale of 5 is there to show
  // up if it were applied to the spacings.
  const TRead Read = ReadText(BlocksDrawing(Block("Dot", Groups({{0, "CIRCLE"}, {40, "1"}})),
                                            Groups({{0, "INSERT"}, {2, "Dot"}, {41, "5"}, {42, "5"}, {50, "90"},
                                                    {70, "2"}, {71, "3"}, {44, "10"}, {45, "20"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = false;
  const std::vector<TSeen> Seen = Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
  EXPECT_TRUE(Ok);
  ASSERT_EQ(Seen.size(), 6u);
  // Rounded to whole numbers to drop the rotation's tiny errors, then sorted, so the test does not
  // fix the order of the cells. The last cell, (1, 2), stands at (10, 40) before the turn and
  // (-40, 10) after it; scaled spacings would have given (-200, 50).
  std::vector<std::pair<long, long>> Centres;
  for (const TSeen& One : Seen) Centres.emplace_back(std::lround(One.Point.X), std::lround(One.Point.Y));
  std::sort(Centres.begin(), Centres.end());
  // Cell (column, row) at (10 column, 20 row), turned a quarter.
  const std::vector<std::pair<long, long>> Expected{{-40, 0}, {-40, 10}, {-20, 0}, {-20, 10}, {0, 0}, {0, 10}};
  EXPECT_EQ(Centres, Expected);
}

TEST(DrawingBlocks, AnExtrusionOfMinusZPlacesACircleAndAnInsertMirrored) {
  // The LINE and the INSERT give group 230 alone, so their extrusion's X and Y come from the
  // defaults.
  const TRead Read = ReadText(BlocksDrawing(
      Block("Bar", Groups({{0, "LINE"}, {10, "1"}, {20, "0"}, {11, "2"}, {21, "0"}})),
      Groups({{0, "CIRCLE"}, {10, "5"}, {20, "2"}, {40, "1"}, {210, "0"}, {220, "0"}, {230, "-1"}, {0, "LINE"},
              {10, "5"}, {20, "2"}, {230, "-1"}, {0, "INSERT"}, {2, "Bar"}, {10, "3"}, {20, "0"}, {230, "-1"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  const std::vector<TEntity>& Entities = Read.Drawing->Entities;
  EXPECT_EQ(Entities[0].Common.Extrusion, (TPoint3{0, 0, -1}));
  // Under -Z the object X axis is the world's -X while Y stays, so (5, 2) becomes (-5, 2).
  ExpectNear(ObjectToWorld(Entities[0]).Apply(std::get<TCircle>(Entities[0].Data).Centre), {-5, 2, 0});
  // A LINE is in world coordinates whatever its extrusion.
  EXPECT_FALSE(InObjectCoordinates(Entities[1]));
  ExpectNear(ObjectToWorld(Entities[1]).Apply(std::get<TLine>(Entities[1].Data).Start), {5, 2, 0});
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = false;
  const std::vector<TSeen> Seen = Walk(*Read.Drawing, Entities[2], Diagnostics, Ok);
  ASSERT_EQ(Seen.size(), 1u);
  // The line starts at 1 in the block and the insertion adds 3, giving 4 in object coordinates;
  // the mirroring makes it -4.
  ExpectNear(Seen[0].Point, {-4, 0, 0});
}

TEST(DrawingBlocks, TheArbitraryAxesAreThoseOfTheAlgorithm) {
  struct TCase {
    TPoint3 Extrusion;
    TPoint3 X;
    TPoint3 Y;
  };
  const double Root = 1 / std::sqrt(2.0);
  // The extrusions need not be of length one: (0, 0, -3) still gives axes of length one.
  const TCase Cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -3}, {-1, 0, 0}, {0, 1, 0}},
      // Far from Z: X is (0, 0, 1) x N.
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{1, 1, 0}, {-Root, Root, 0}, {0, 0, 1}},
      // No direction: the world's axes.
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const TCase& Case : Cases) {
    const TAxes Axes = ArbitraryAxes(Case.Extrusion);
    ExpectNear(Axes.X, Case.X);
    ExpectNear(Axes.Y, Case.Y);
  }
  // Within 1/64 of Z in X and Y the X axis comes from (0, 1, 0) x N.
  const TAxes Near = ArbitraryAxes({0.01, 0, 1});
  // 1/64 is 0.015625, so 0.01 lies inside the limit. With N close to (0.01, 0, 1), (0, 1, 0) x N
  // is about (1, 0, -0.01).
  EXPECT_NEAR(Near.X.Y, 0, 1e-12);
  EXPECT_GT(Near.X.X, 0.99);
  const TAxes Past = ArbitraryAxes({0.02, 0, 1});
  // 0.02 lies outside the limit, and (0, 0, 1) x N is (0, 0.02, 0), which at length one is (0, 1,
  // 0). The two sides of the limit give quite different axes.
  EXPECT_NEAR(Past.X.X, 0, 1e-12);
  EXPECT_NEAR(Past.X.Y, 1, 1e-12);
}

// The start of a message about a text drawing, where an entity's Place is its line number.
std::string Line(std::size_t APlace) { return "f.dxf:" + std::to_string(APlace) + ":1: "; }

TEST(DrawingBlocks, ABlockThatInsertsItselfIsAnErrorNamingIt) {
  struct TCase {
    const char* Name;
    std::string Blocks;
    const char* Expected;
  };
  // The second case closes the loop with "a" in lower case, while the message gives the name as
  // the block defines it.
  const TCase Cases[] = {
      {"directly", Block("A", Insert("A")), "error: the block \"A\" inserts itself (\"A\" -> \"A\")"},
      {"through another", Block("A", Insert("B")) + Block("B", Groups({{0, "LINE"}}) + Insert("a")),
       "error: the block \"A\" inserts itself (\"A\" -> \"B\" -> \"A\")"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRead Read = ReadText(BlocksDrawing(Case.Blocks, Insert("A")));
    ASSERT_TRUE(Read.Drawing) << Read.Messages;
    // The last entity of the last block is the INSERT that closes the loop in both cases. The
    // error belongs there and not at the INSERT the walk began with.
    const TEntity& Inner = Read.Drawing->Blocks.back().Entities.back();
    ShxFont::TDiagnostics Diagnostics("f.dxf");
    // Starts as the opposite of what is expected, so the check fails unless the walk really sets
    // it.
    bool Ok = true;
    Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
    EXPECT_FALSE(Ok);
    EXPECT_EQ(Diagnostics.Text(), Line(Inner.Common.Place) + Case.Expected + "\n");
  }
}

// Blocks B1 ... BADepth, each inserting the next, the last holding a LINE.
std::string Nested(int ADepth) {
  // Nested(2), for example, gives B1 inserting B2 and B2 holding the LINE, which is then at depth
  // 2. The LINE's depth is thus ADepth.
  std::string Blocks;
  for (int Level = 1; Level <= ADepth; ++Level) {
    const std::string Name = "B" + std::to_string(Level);
    const std::string Next = "B" + std::to_string(Level + 1);
    Blocks += Block(Name, Level == ADepth ? Groups({{0, "LINE"}}) : Insert(Next));
  }
  return BlocksDrawing(Blocks, Insert("B1"));
}

TEST(DrawingBlocks, BlocksNestedSixteenDeepAreWalkedAndSeventeenAreAnError) {
  {
    const TRead Read = ReadText(Nested(MaxBlockDepth));
    ASSERT_TRUE(Read.Drawing) << Read.Messages;
    ShxFont::TDiagnostics Diagnostics("f.dxf");
    bool Ok = false;
    const std::vector<TSeen> Seen = Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
    EXPECT_TRUE(Ok) << Diagnostics.Text();
    // B1 to B15 give one INSERT each and B16 gives the LINE.
    ASSERT_EQ(Seen.size(), 16u);
    EXPECT_EQ(Seen.back().Type, "LINE");
    EXPECT_EQ(Seen.back().Depth, 16);
  }
  const TRead Read = ReadText(Nested(MaxBlockDepth + 1));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = true;
  const std::vector<TSeen> Seen = Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
  EXPECT_FALSE(Ok);
  EXPECT_EQ(Seen.size(), 16u);  // the INSERTs down to B16's, not B17's LINE
  // Counted from 0, so this is B16, whose INSERT of B17 is the one step too many.
  const TEntity& Deepest = Read.Drawing->Blocks[15].Entities.at(0);
  EXPECT_EQ(Diagnostics.Text(),
            Line(Deepest.Common.Place) + "error: blocks nested more than 16 deep (the block \"B17\" at depth 17)\n");
}

TEST(DrawingBlocks, AMissingBlockIsAWarningAndAnythingButAnInsertHasNoBlock) {
  const std::string Blocks = Block("A", Insert("Gone") + Groups({{0, "LINE"}}));
  const TRead Read = ReadText(BlocksDrawing(Blocks, Insert("A") + Groups({{0, "LINE"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = false;
  const std::vector<TSeen> Seen = Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
  EXPECT_TRUE(Ok);
  // The INSERT of the missing block is still reported, and the walk goes on to the LINE after it.
  EXPECT_EQ(Seen.size(), 2u);
  EXPECT_EQ(Diagnostics.Text(), Line(Read.Drawing->Blocks[0].Entities[0].Common.Place) +
                                    "warning: INSERT names the block \"Gone\", which the drawing lacks\n");
  // Entity 1 is the plain LINE: walking it succeeds, having placed nothing.
  ShxFont::TDiagnostics None("f.dxf");
  EXPECT_TRUE(Walk(*Read.Drawing, Read.Drawing->Entities.at(1), None, Ok).empty());
  EXPECT_TRUE(Ok);
}

TEST(DrawingBlocks, TheWalkStopsAtItsBoundOfPlacementsEvenForAnEmptyBlock) {
  // 30000 by 30000 cells are 900 million placements with nothing in them. A bound that counted
  // just the entities inside would not be reached, and the walk would go through all the cells.
  const TRead Read = ReadText(BlocksDrawing(Block("Empty", ""), Groups({{0, "INSERT"}, {2, "Empty"}, {70, "30000"},
                                                                         {71, "30000"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = true;
  // A bound of 100 in place of the default keeps the test quick and puts a known number in the
  // message.
  Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok, 100);
  EXPECT_FALSE(Ok);
  EXPECT_EQ(Diagnostics.Text(),
            Line(Read.Drawing->Entities[0].Common.Place) + "error: the blocks place more than 100 entities\n");
}

TEST(DrawingBlocks, ADimensionWalksItsBlock) {
  // The DIMENSION's own point, 100, must not move its block: the line starts at 7, not 107.
  const TRead Read = ReadText(BlocksDrawing(Block("*D1", Groups({{0, "LINE"}, {10, "7"}})),
                                            Groups({{0, "DIMENSION"}, {2, "*D1"}, {10, "100"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = false;
  const std::vector<TSeen> Seen = Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
  EXPECT_TRUE(Ok);
  ASSERT_EQ(Seen.size(), 1u);
  ExpectNear(Seen[0].Point, {7, 0, 0});  // the block sits at the origin
}

TEST(DrawingBlocks, InBinaryDrawingsTheWalkNamesTheByteOffset) {
  TBinaryDxf Binary;
  Binary.String(0, "SECTION").String(2, "BLOCKS").String(0, "BLOCK").String(2, "A");
  // Taken before the INSERT is added, so it is the offset at which that INSERT's group begins.
  const std::size_t Place = Binary.Size();
  Binary.String(0, "INSERT").String(2, "A").String(0, "ENDBLK").String(0, "ENDSEC");
  Binary.String(0, "SECTION").String(2, "ENTITIES").String(0, "INSERT").String(2, "A").String(0, "ENDSEC");
  Binary.String(0, "EOF");
  const TRead Read = ReadText(Binary.View());
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  ShxFont::TDiagnostics Diagnostics("f.dxf");
  bool Ok = true;
  Walk(*Read.Drawing, Read.Drawing->Entities.at(0), Diagnostics, Ok);
  // The offset comes after the word "error" here, unlike the line and column that Line puts before
  // it.
  EXPECT_EQ(Diagnostics.Text(),
            "f.dxf: error: offset " + std::to_string(Place) + ": the block \"A\" inserts itself (\"A\" -> \"A\")\n");
}

}  // namespace
