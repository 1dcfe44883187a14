/*
 * Draws small DXF texts built in memory and checks where each entity lands, which colour it takes
 * and which entities are left out. A test joins its sections in file order, tables, then blocks,
 * then entities, because EntitiesDrawing ends the text with EOF. Render takes that text with a
 * fake provider of fonts and shapes and gives a TRendered, which holds the drawing, or none after
 * an error, and the messages. Entities are looked up by their handle, group 5, so what is to be
 * checked inside a block needs a handle of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/drawing/RenderFixtures.h"

using namespace Drawing;
using namespace DxfFixtures;
using namespace RenderFixtures;

namespace {

// Has no EOF of its own, so it has to stand before EntitiesDrawing in the joined text.
std::string Blocks(std::string_view ABlocks) {
  return Groups({{0, "SECTION"}, {2, "BLOCKS"}}) + std::string(ABlocks) + Groups({{0, "ENDSEC"}});
}

// The base point (groups 10, 20 and 30) is the origin, so an INSERT's point is where the block's
// own origin lands.
std::string Block(std::string_view AName, std::string_view AEntities) {
  return Groups({{0, "BLOCK"}, {2, AName}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}}) + std::string(AEntities) +
         Groups({{0, "ENDBLK"}});
}

// A failed ASSERT here leaves this helper but not the test that called it, so the checks of the
// other entities still run.
void ExpectBounds(const TRendered& ARendered, std::string_view AHandle, ShxFont::TGlyphPoint AMin,
                  ShxFont::TGlyphPoint AMax) {
  const TRenderedEntity* Entity = ARendered.Entity(AHandle);
  ASSERT_NE(Entity, nullptr) << AHandle << "\n" << ARendered.Messages;
  ASSERT_TRUE(Entity->Drawing.HasBounds) << AHandle;
  // The tolerance takes up the rounding of arcs and turned axes.
  EXPECT_NEAR(Entity->Drawing.Min.X, AMin.X, 1e-9) << AHandle;
  EXPECT_NEAR(Entity->Drawing.Min.Y, AMin.Y, 1e-9) << AHandle;
  EXPECT_NEAR(Entity->Drawing.Max.X, AMax.X, 1e-9) << AHandle;
  EXPECT_NEAR(Entity->Drawing.Max.Y, AMax.Y, 1e-9) << AHandle;
}

TEST(DrawingRender, DrawsTheKindsOfEntityInTheWorld) {
  TFakeProvider Provider;
  const std::string Entities = Groups({
      {0, "LINE"}, {5, "L"}, {10, "1"}, {20, "2"}, {11, "4"}, {21, "6"},
      {0, "ARC"}, {5, "A"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, "0"}, {51, "90"},
      // Seen from below: the x axis turns round.
      {0, "CIRCLE"}, {5, "C"}, {10, "5"}, {20, "0"}, {40, "10"}, {210, "0"}, {220, "0"}, {230, "-1"},
      // A bulge of 1 from (0, 0) to (10, 0) is the half circle below the chord.
      {0, "LWPOLYLINE"}, {5, "P"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "10"}, {20, "0"},
      {0, "POLYLINE"}, {5, "Q"}, {70, "1"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {10, "3"}, {20, "0"},
      {0, "VERTEX"}, {10, "3"}, {20, "4"}, {0, "SEQEND"},
      {0, "HATCH"}, {5, "H"},
  });
  const TRendered Rendered = Render(EntitiesDrawing(Entities), Provider);
  ASSERT_TRUE(Rendered.Drawing) << Rendered.Messages;
  // An extrusion of (0, 0, -1) turns x into -x: the circle's centre 5 becomes -5, and the radius
  // 10 spans -15 to 5. The bulge is the tangent of a quarter of the arc's angle, so 1 is 180
  // degrees: centre (5, 0), radius 5, lowest point y = -5.
  ExpectBounds(Rendered, "L", {1, 2}, {4, 6});
  ExpectBounds(Rendered, "A", {0, 0}, {10, 10});
  ExpectBounds(Rendered, "C", {-15, -10}, {5, 10});
  ExpectBounds(Rendered, "P", {0, -5}, {10, 0});
  ExpectBounds(Rendered, "Q", {0, 0}, {3, 4});
  // The closed polyline comes back to its start.
  const TRenderedEntity* Closed = Rendered.Entity("Q");
  // Three vertices and the start once more make four points.
  ASSERT_EQ(Closed->Drawing.Points.size(), 4u);
  EXPECT_EQ(Closed->Drawing.Points.back(), (ShxFont::TGlyphPoint{0, 0}));
  EXPECT_EQ(Rendered.Drawing->Counts.at("LWPOLYLINE"), 1u);
  EXPECT_EQ(Rendered.Drawing->PassedOver.at("HATCH"), 1u);
  // The whole drawing's bounds join those of its entities: left and bottom come from C, the right
  // from A and P, the top from A and C.
  EXPECT_EQ(Rendered.Drawing->Min, (ShxFont::TGlyphPoint{-15, -10}));
  EXPECT_EQ(Rendered.Drawing->Max, (ShxFont::TGlyphPoint{10, 10}));
}

TEST(DrawingRender, PlacesABlockInsideABlockWithItsText) {
  TFakeProvider Provider;
  Provider.Add("boxes.shx", BoxFont());
  const std::string Inner =
      Block("INNER", Groups({{0, "LINE"}, {5, "L"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
                             {0, "TEXT"}, {5, "T"}, {7, "S"}, {10, "0"}, {20, "0"}, {40, "1"}, {1, "A"}}));
  const std::string Outer = Block("OUTER", Groups({{0, "INSERT"}, {2, "INNER"}, {10, "10"}, {20, "0"}, {41, "2"},
                                                   {42, "2"}}));
  const std::string Entities = Groups({{0, "INSERT"}, {5, "I"}, {2, "OUTER"}, {10, "100"}, {20, "0"}});
  const TRendered Rendered =
      Render(Tables({{"S", "boxes.shx"}}) + Blocks(Inner + Outer) + EntitiesDrawing(Entities), Provider);
  // The inner INSERT doubles and moves by 10, the outer one moves by 100: x = 1 becomes 1 * 2 + 10
  // + 100 = 112. Moving before scaling would give 122.
  ExpectBounds(Rendered, "L", {110, 0}, {112, 0});
  // The box glyph advances 0.75 of the text height, so height 1 doubled gives 1.5 by 2.
  ExpectBounds(Rendered, "T", {110, 0}, {111.5, 2});
  // Counts holds what stands in the ENTITIES section: one INSERT, though OUTER holds another, and
  // no LINE, though one is drawn.
  EXPECT_EQ(Rendered.Drawing->Counts.at("INSERT"), 1u);
  EXPECT_EQ(Rendered.Drawing->Counts.count("LINE"), 0u);
}

TEST(DrawingRender, ABlockThatInsertsItselfIsAnError) {
  TFakeProvider Provider;
  const std::string Loop = Block("LOOP", Groups({{0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "LOOP"}}));
  const TRendered Rendered = Render(Blocks(Loop) + EntitiesDrawing(Groups({{0, "INSERT"}, {2, "LOOP"}})), Provider);
  // The loop ends the rendering with no drawing at all, even though LOOP also has a line that
  // could be drawn.
  EXPECT_FALSE(Rendered.Drawing);
  EXPECT_NE(Rendered.Messages.find("error: the block \"LOOP\" inserts itself"), std::string::npos)
      << Rendered.Messages;
}

TEST(DrawingRender, LayersOffOrFrozenAreNotDrawn) {
  TFakeProvider Provider;
  // Each layer is a name, a colour and, where given, flags: a negative colour turns the layer off,
  // flag 1 freezes it.
  const std::string Layers = Tables({}, {{"ON", "1"}, {"OFF", "-1"}, {"FROZEN", "1", "1"}});
  const std::string Inside = Block("B", Groups({{0, "LINE"}, {5, "ZERO"}, {8, "0"}, {11, "1"},
                                                 {0, "LINE"}, {5, "OWN"}, {8, "ON"}, {11, "1"}}));
  const std::string Entities = Groups({
      {0, "LINE"}, {5, "1"}, {8, "ON"}, {11, "1"},
      {0, "LINE"}, {5, "2"}, {8, "OFF"}, {11, "1"},
      {0, "LINE"}, {5, "3"}, {8, "FROZEN"}, {11, "1"},
      // Layer 0 in a block takes the INSERT's layer: off hides it, not the other.
      {0, "INSERT"}, {5, "4"}, {8, "OFF"}, {2, "B"},
      // A reference on a frozen layer hides all it places.
      {0, "INSERT"}, {5, "5"}, {8, "FROZEN"}, {2, "B"},
  });
  const TRendered Rendered = Render(Layers + Blocks(Inside) + EntitiesDrawing(Entities), Provider);
  ASSERT_TRUE(Rendered.Drawing) << Rendered.Messages;
  std::string Drawn;
  for (const TRenderedEntity& Entity : Rendered.Drawing->Entities) Drawn += Entity.Handle + " ";
  // OWN comes once, from the reference 4. A second OWN would mean that the frozen reference 5 had
  // drawn its block; ZERO would mean that layer 0 had not taken the layer OFF.
  EXPECT_EQ(Drawn, "1 OWN ");
}

TEST(DrawingRender, ColoursAreTheEntitysElseItsLayersElseItsBlockReferences) {
  TFakeProvider Provider;
  const std::string Layers = Tables({}, {{"GREEN", "3"}, {"BLUE", "5"}, {"DIM", "-6"}});
  const std::string Inside = Block("B", Groups({{0, "LINE"}, {5, "BYBLOCK"}, {62, "0"}, {11, "1"},
                                                 {0, "LINE"}, {5, "ZERO"}, {8, "0"}, {11, "1"}}));
  const std::string Entities = Groups({
      {0, "LINE"}, {5, "OWN"}, {8, "GREEN"}, {62, "2"}, {11, "1"},
      {0, "LINE"}, {5, "LAYER"}, {8, "GREEN"}, {11, "1"},
      {0, "LINE"}, {5, "NOLAYER"}, {8, "NOWHERE"}, {11, "1"},
      {0, "LINE"}, {5, "TOP"}, {62, "0"}, {11, "1"},
      {0, "INSERT"}, {8, "BLUE"}, {62, "1"}, {2, "B"},
  });
  const TRendered Rendered = Render(Layers + Blocks(Inside) + EntitiesDrawing(Entities), Provider);
  ASSERT_TRUE(Rendered.Drawing) << Rendered.Messages;
  // NOLAYER is on a layer the table lacks, and TOP asks for its block's colour outside a block, so
  // both fall back to the default. BYBLOCK takes the INSERT's own colour 1. ZERO has no colour, so
  // it goes by layer: layer 0 becomes BLUE, which gives 5 and not 1.
  const std::pair<const char*, int> Cases[] = {{"OWN", 2},   {"LAYER", 3}, {"NOLAYER", DefaultColour},
                                               {"TOP", DefaultColour}, {"BYBLOCK", 1}, {"ZERO", 5}};
  for (const auto& [Handle, Colour] : Cases) {
    ASSERT_NE(Rendered.Entity(Handle), nullptr) << Handle;
    EXPECT_EQ(Rendered.Entity(Handle)->Colour, Colour) << Handle;
  }
  EXPECT_EQ(ColourText(1), "#ff0000");
  EXPECT_EQ(ColourText(5), "#0000ff");
  EXPECT_EQ(ColourText(7), "#000000");
  EXPECT_EQ(ColourText(250), "#333333");
  // Index 10 is red, and each ten above it turns the hue by 15 degrees: at 20 the green is 255 *
  // 15 / 60 = 63.75, cut to 3f. An odd last digit goes halfway to white, and 8 is the darkest
  // shade, 0.3 of 255, cut to 4c.
  EXPECT_EQ(ColourText(20), "#ff3f00");
  EXPECT_EQ(ColourText(11), "#ff7f7f");
  EXPECT_EQ(ColourText(18), "#4c0000");
}

TEST(DrawingRender, ShapesComeFromTheShapeFilesByName) {
  TFakeProvider Provider;
  Provider.Shapes = {BoxShapeFile()};
  const std::string Entities = Groups({
      // "letter" is the box (0, 0) to (6, 8) of a file 8 high: size 4 halves it.
      {0, "SHAPE"}, {5, "S"}, {2, "letter"}, {10, "10"}, {20, "10"}, {40, "4"},
      {0, "SHAPE"}, {5, "R"}, {2, "LETTER"}, {10, "10"}, {20, "10"}, {40, "4"}, {50, "90"},
      {0, "SHAPE"}, {5, "X"}, {2, "NONE"}, {40, "4"},
      {0, "SHAPE"}, {5, "Y"}, {2, "NONE"}, {40, "4"},
  });
  const TRendered Rendered = Render(EntitiesDrawing(Entities), Provider);
  ExpectBounds(Rendered, "S", {10, 10}, {13, 14});
  // A turn of 90 degrees takes (x, y) to (-y, x) about the insertion point: the 3 by 4 box reaches
  // from x = 10 - 4 to 10 and from y = 10 to 13. The name in capitals finds the same shape.
  ExpectBounds(Rendered, "R", {6, 10}, {10, 13});
  // A shape that is not found still gives an entity, with nothing in it.
  ASSERT_NE(Rendered.Entity("X"), nullptr);
  EXPECT_TRUE(Rendered.Entity("X")->Drawing.Strokes.empty());
  const std::string Warning = "no shape file here has the shape \"NONE\"";
  ASSERT_NE(Rendered.Messages.find(Warning), std::string::npos) << Rendered.Messages;
  // X and Y both lack their shape, but the warning is given once for the name. The second search
  // starts one past the first find so as not to meet it again.
  EXPECT_EQ(Rendered.Messages.find(Warning, Rendered.Messages.find(Warning) + 1), std::string::npos);
}

TEST(DrawingRender, AttributesAreDrawnUnlessInvisibleAndDefinitionsOnlyOutsideBlocks) {
  TFakeProvider Provider;
  Provider.Add("boxes.shx", BoxFont());
  const std::string Inside = Block("B", Groups({{0, "ATTDEF"}, {5, "DEF"}, {7, "S"}, {40, "1"}, {2, "A"}, {1, "A"}}));
  const std::string Entities = Groups({
      {0, "ATTDEF"}, {5, "TOPDEF"}, {7, "S"}, {40, "1"}, {2, "AA"}, {1, "A"},
      {0, "INSERT"}, {5, "I"}, {2, "B"}, {10, "100"}, {66, "1"},
      {0, "ATTRIB"}, {5, "SEEN"}, {7, "S"}, {10, "100"}, {40, "1"}, {2, "A"}, {1, "A"},
      {0, "ATTRIB"}, {5, "HIDDEN"}, {7, "S"}, {40, "1"}, {2, "A"}, {1, "A"}, {70, "1"},
      {0, "SEQEND"},
  });
  const TRendered Rendered = Render(Tables({{"S", "boxes.shx"}}) + Blocks(Inside) + EntitiesDrawing(Entities), Provider);
  // The definition outside a block shows its tag.
  ExpectBounds(Rendered, "TOPDEF", {0, 0}, {1.5, 1});
  // An ATTRIB's point is already in the drawing's coordinates: adding the INSERT's 100 would put
  // it at 200.
  ExpectBounds(Rendered, "SEEN", {100, 0}, {100.75, 1});
  EXPECT_EQ(Rendered.Entity("HIDDEN"), nullptr);
  EXPECT_EQ(Rendered.Entity("DEF"), nullptr);
}

TEST(DrawingRender, ADimensionIsDrawnThroughItsBlock) {
  TFakeProvider Provider;
  const std::string Inside = Block("*D1", Groups({{0, "LINE"}, {5, "DL"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "0"}}));
  const TRendered Rendered =
      Render(Blocks(Inside) + EntitiesDrawing(Groups({{0, "DIMENSION"}, {5, "D"}, {2, "*D1"}})), Provider);
  // The DIMENSION gives no points here, so its block is drawn where its own coordinates put it.
  ExpectBounds(Rendered, "DL", {0, 0}, {5, 0});
}

TEST(DrawingRender, ThePaperSpaceALayoutNames) {
  TFakeProvider Provider;
  const std::string Entities = Groups({
      {0, "LINE"}, {5, "MODEL"}, {11, "1"},
      {0, "LINE"}, {5, "PAPER"}, {67, "1"}, {410, "Layout1"}, {11, "1"},
      {0, "LINE"}, {5, "OTHER"}, {67, "1"}, {410, "Layout2"}, {11, "1"},
  });
  const std::string Drawing = EntitiesDrawing(Entities);
  // Renders the same text anew for each choice of layout and gives the handles in drawing order,
  // or "none: " and the messages, so that one comparison covers both outcomes.
  const auto Handles = [&](const TRenderOptions& AOptions) {
    const TRendered Rendered = Render(Drawing, Provider, AOptions);
    std::string Drawn = Rendered.Drawing ? "" : "none: " + Rendered.Messages;
    if (Rendered.Drawing)
      for (const TRenderedEntity& Entity : Rendered.Drawing->Entities) Drawn += Entity.Handle + " ";
    return Drawn;
  };
  EXPECT_EQ(Handles({}), "MODEL ");
  // Layout names are matched without regard to case.
  EXPECT_EQ(Handles({"layout1"}), "PAPER ");
  EXPECT_EQ(Handles({"Model"}), "MODEL ");
  EXPECT_EQ(Handles({"Layout9"}), "none: f.dxf: error: the drawing has no layout \"Layout9\"\n");
  // Reading keeps the entities of all the layouts; the choice is made in rendering.
  const TRead Read = ReadText(Drawing);
  ASSERT_TRUE(Read.Drawing);
  EXPECT_TRUE(Read.Drawing->Entities[1].Common.PaperSpace);
  EXPECT_EQ(Read.Drawing->Entities[1].Common.LayoutName, "Layout1");
  EXPECT_FALSE(Read.Drawing->Entities[0].Common.PaperSpace);
}

TEST(DrawingRender, TheBinaryFormDrawsAsTheAsciiOne) {
  TFakeProvider Provider;
  Provider.Add("boxes.shx", BoxFont());
  TBinaryDxf Binary;
  Binary.String(0, "SECTION").String(2, "TABLES").String(0, "TABLE").String(2, "STYLE");
  Binary.String(0, "STYLE").String(2, "S").Int16(70, 0).Real(40, 0).String(3, "boxes.shx");
  Binary.String(0, "ENDTAB").String(0, "ENDSEC").String(0, "SECTION").String(2, "ENTITIES");
  Binary.String(0, "LINE").String(5, "L").String(8, "0").Real(10, 1).Real(20, 2).Real(11, 3).Real(21, 4);
  // Group 67 puts the text in paper space with no group 410 to name a layout; it is then found
  // under "Layout1".
  Binary.String(0, "TEXT").String(5, "T").Int16(67, 1).String(7, "S").Real(10, 0).Real(20, 0).Real(40, 8);
  Binary.String(1, "A").String(0, "ENDSEC").String(0, "EOF");
  const TRendered Model = Render(Binary.View(), Provider);
  ExpectBounds(Model, "L", {1, 2}, {3, 4});
  EXPECT_EQ(Model.Entity("T"), nullptr);
  const TRendered Paper = Render(Binary.View(), Provider, {"Layout1"});
  ExpectBounds(Paper, "T", {0, 0}, {6, 8});
}

TEST(DrawingRender, ASmallFileOfLargeArraysStopsAtItsBounds) {
  TFakeProvider Provider;
  const std::string Inside = Block("B", Groups({{0, "LINE"}, {11, "1"}}));
  // A thousand columns by a thousand rows make a million placements out of a few lines of text.
  const std::string Drawing =
      Blocks(Inside) + EntitiesDrawing(Groups({{0, "INSERT"}, {2, "B"}, {70, "1000"}, {71, "1000"}}));
  TRenderOptions Options;
  Options.MaxPoints = 1000;
  const TRendered Points = Render(Drawing, Provider, Options);
  EXPECT_FALSE(Points.Drawing);
  EXPECT_NE(Points.Messages.find("error: the drawing draws more than 1000 points"), std::string::npos)
      << Points.Messages;
  // Back to the defaults, so that the low limit on points does not stop the drawing before the one
  // on placements.
  Options = {};
  Options.MaxPlacements = 5000;
  const TRendered Placements = Render(Drawing, Provider, Options);
  EXPECT_FALSE(Placements.Drawing);
  EXPECT_NE(Placements.Messages.find("place more than 5000 entities"), std::string::npos) << Placements.Messages;
}

}  // namespace
