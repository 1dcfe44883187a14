/*
 * Feeds ASCII and binary DXF to the reader and compares the drawing it gives, and the full text of
 * its messages, with what is expected. ReadText runs the reader over bytes in memory and keeps
 * drawing and messages together in a TRead; Only then takes out the single entity of a small
 * drawing. An error leaves no drawing, while a warning comes with one. Expected messages hold
 * positions, two lines to each group in ASCII and byte offsets in binary, so a group added to a
 * fixture moves the numbers in them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "drawing/DxfReader.h"
#include "drawing/DxfText.h"
#include "tests/drawing/DxfFixtures.h"
#include "tests/support/TempDir.h"

using namespace Drawing;
using namespace DxfFixtures;

namespace {

// A code and its value take a line each, so the empty lines are values: no big font for STANDARD,
// no name for the shape file's style. Dropping one would turn every later code into a value. It
// also holds things the reader has to pass over: a 999 comment, a header variable it has no place
// for, the LTYPE table and the OBJECTS section.
constexpr const char* HeaderAndTables =
    "999\nmade by hand\n"
    "  0\nSECTION\n  2\nHEADER\n"
    "  9\n$ACADVER\n  1\nAC1015\n"
    "  9\n$EXTMIN\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    "  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
    "  9\n$INSUNITS\n 70\n     4\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nLAYER\n 70\n3\n"
    "  0\nLAYER\n  5\n10\n100\nAcDbSymbolTableRecord\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
    "  0\nLAYER\n  2\nHidden\n 70\n1\n 62\n-3\n  6\nDASHED\n"
    "  0\nLAYER\n  2\nNotes\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n  2\nSTYLE\n"
    "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n  3\ntxt\n  4\n\n"
    "  0\nSTYLE\n  2\nJapanese\n 70\n0\n 40\n2.5\n 41\n0.8\n 50\n15.0\n 71\n6\n  3\nromans.shx\n  4\nextfont.shx\n"
    "  0\nSTYLE\n  2\n\n 70\n1\n  3\nltypeshp.shx\n"
    "  0\nSTYLE\n  2\nArialStyle\n 70\n0\n  3\narial.ttf\n"
    "1001\nOTHERAPP\n1000\nnot a family\n1071\n7\n"
    "1001\nACAD\n1000\nArial\n1071\n34\n"
    "  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLTYPE\n  0\nLTYPE\n  2\nDASHED\n 70\n0\n  0\nENDTAB\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n  3\nACAD_GROUP\n  0\nENDSEC\n"
    "  0\nEOF\n";

TEST(DxfReader, ReadsTheHeaderValuesLayersAndStylesWithTheirFlagsAndExtendedData) {
  const TRead Read = ReadText(HeaderAndTables);
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  // No message at all: what is passed over in the tables, the header and OBJECTS is not worth a
  // warning.
  EXPECT_EQ(Read.Messages, "");
  const TDrawing& Drawing = *Read.Drawing;
  EXPECT_EQ(Drawing.Version.Value, "AC1015");
  EXPECT_EQ(Drawing.CodePage.Value, "ANSI_1252");
  EXPECT_TRUE(Drawing.InsertionUnits.Given);
  EXPECT_EQ(Drawing.InsertionUnits.Value, 4);

  ASSERT_EQ(Drawing.Layers.size(), 3u);
  EXPECT_EQ(Drawing.Layers[0].Name, "0");
  EXPECT_FALSE(Drawing.Layers[0].Off());
  EXPECT_EQ(Drawing.Layers[1].Name, "Hidden");
  // Two separate groups: the minus sign of the colour -3 means off, bit 1 of the flags means
  // frozen.
  EXPECT_TRUE(Drawing.Layers[1].Off());
  EXPECT_TRUE(Drawing.Layers[1].Frozen());
  EXPECT_EQ(Drawing.Layers[1].LineType, "DASHED");
  EXPECT_EQ(Drawing.Layers[2].Colour, 7);  // absent: the default
  // Names are found without regard to case, and the result points into Layers itself, not to a
  // copy.
  EXPECT_EQ(Drawing.FindLayer("hidden"), &Drawing.Layers[1]);
  EXPECT_EQ(Drawing.FindLayer("Nowhere"), nullptr);

  ASSERT_EQ(Drawing.Styles.size(), 4u);
  const TTextStyle& Japanese = *Drawing.FindStyle("JAPANESE");
  EXPECT_EQ(Japanese.FontFile, "romans.shx");
  EXPECT_EQ(Japanese.BigFontFile, "extfont.shx");
  // Given says whether the group was in the file; Value holds what it said, or the default.
  EXPECT_TRUE(Japanese.FixedHeight.Given);
  EXPECT_EQ(Japanese.FixedHeight.Value, 2.5);
  EXPECT_EQ(Japanese.WidthFactor.Value, 0.8);
  EXPECT_EQ(Japanese.ObliqueAngle.Value, 15);
  // The generation flags 6 are 2, backward, and 4, upside down.
  EXPECT_TRUE(Japanese.Backward());
  EXPECT_TRUE(Japanese.UpsideDown());
  EXPECT_FALSE(Japanese.IsShapeFile());
  EXPECT_FALSE(Japanese.TrueTypeFamily.Given);

  // Taken by its index, as a shape file's style has an empty name. Flag 1 in group 70 marks it.
  const TTextStyle& Shapes = Drawing.Styles[2];
  EXPECT_TRUE(Shapes.IsShapeFile());
  EXPECT_EQ(Shapes.FontFile, "ltypeshp.shx");
  // Groups left out are known to be left out, with DXF's defaults.
  EXPECT_FALSE(Shapes.FixedHeight.Given);
  EXPECT_FALSE(Shapes.WidthFactor.Given);
  EXPECT_EQ(Shapes.WidthFactor.Value, 1);

  // Only the "ACAD" application's extended data names the family.
  const TTextStyle& Arial = Drawing.Styles[3];
  // OTHERAPP's data comes first in the record, so a reader that took the first 1000 and 1071 it
  // met would give "not a family" and 7.
  ASSERT_TRUE(Arial.TrueTypeFamily.Given);
  EXPECT_EQ(Arial.TrueTypeFamily.Value, "Arial");
  EXPECT_EQ(Arial.TrueTypeFlags.Value, 34);
}

TEST(DxfReader, TakesDxfDefaultsForAHeaderThatSaysNothing) {
  const TRead Read = ReadText(EntitiesDrawing(""));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  // A version that is not given still has a value, AC1009, so code that compares versions needs no
  // case for a missing header.
  EXPECT_FALSE(Read.Drawing->Version.Given);
  EXPECT_EQ(Read.Drawing->Version.Value, "AC1009");
  EXPECT_FALSE(Read.Drawing->CodePage.Given);
  EXPECT_FALSE(Read.Drawing->InsertionUnits.Given);
  EXPECT_FALSE(Read.Drawing->Binary);
}

// Gives the data of the drawing's one entity. The reference points into ARead, which has to
// outlive it. An entity of another kind makes std::get throw, which fails the test as well.
template <typename TData>
const TData& Only(const TRead& ARead) {
  EXPECT_TRUE(ARead.Drawing) << ARead.Messages;
  // ASSERT returns without a value and cannot be used in a function that gives a reference, so an
  // exception ends the test here, before an empty Entities is indexed.
  if (!ARead.Drawing || ARead.Drawing->Entities.size() != 1) throw std::runtime_error("not one entity");
  return std::get<TData>(ARead.Drawing->Entities[0].Data);
}

// Each case is one entity's text and a check of what became of it. The checks look at groups whose
// meaning changes with the entity: 70 is flags in a polyline but columns in an INSERT, and 3 is a
// piece of text in MTEXT but the prompt in ATTDEF.
TEST(DxfReader, ReadsEachEntityKind) {
  struct TCase {
    const char* Name;
    std::string Entity;
    std::function<void(const TRead&)> Check;
  };
  const TCase Cases[] = {
      {"LINE", Groups({{0, "LINE"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "5.5"}, {31, "-6"}}),
       [](const TRead& ARead) {
         const TLine& Line = Only<TLine>(ARead);
         EXPECT_EQ(Line.Start, (TPoint3{1, 2, 3}));
         EXPECT_EQ(Line.End, (TPoint3{4, 5.5, -6}));
       }},
      {"CIRCLE", Groups({{0, "CIRCLE"}, {10, "1"}, {20, "2"}, {40, "2.5"}}),
       [](const TRead& ARead) {
         // The text has no group 30, so Z is 0.
         EXPECT_EQ(Only<TCircle>(ARead).Centre, (TPoint3{1, 2, 0}));
         EXPECT_EQ(Only<TCircle>(ARead).Radius, 2.5);
       }},
      {"ARC", Groups({{0, "ARC"}, {10, "1"}, {20, "2"}, {40, "3"}, {50, "350"}, {51, "10"}}),
       [](const TRead& ARead) {
         const TArc& Arc = Only<TArc>(ARead);
         EXPECT_EQ(Arc.Radius, 3);
         EXPECT_EQ(Arc.StartAngle, 350);  // counter-clockwise through 0
         EXPECT_EQ(Arc.EndAngle, 10);
       }},
      {"LWPOLYLINE",
       Groups({{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {38, "2.5"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "4"},
               {20, "0"}, {10, "4"}, {20, "3"}, {42, "-0.5"}}),
       [](const TRead& ARead) {
         const TPolyline& Polyline = Only<TPolyline>(ARead);
         EXPECT_TRUE(Polyline.Lightweight);
         EXPECT_TRUE(Polyline.Closed());
         EXPECT_EQ(Polyline.Elevation, 2.5);
         ASSERT_EQ(Polyline.Vertices.size(), 3u);
         EXPECT_EQ(Polyline.Vertices[0].Bulge, 1);
         // A group 10 starts a vertex, and the 42 after it belongs to that vertex. The second has
         // none, so its bulge is 0 and not the 1 of the first.
         EXPECT_EQ(Polyline.Vertices[1].Bulge, 0);
         // The height 2.5 stays in Elevation and is not copied into the Z of the points.
         EXPECT_EQ(Polyline.Vertices[2].Point, (TPoint3{4, 3, 0}));
         EXPECT_EQ(Polyline.Vertices[2].Bulge, -0.5);
         EXPECT_FALSE(Polyline.InWorldCoordinates());
       }},
      {"POLYLINE",
       Groups({{0, "POLYLINE"}, {8, "Walls"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "1.5"}, {70, "8"}, {0, "VERTEX"},
               {8, "Walls"}, {10, "1"}, {20, "2"}, {30, "3"}, {42, "0.25"}, {0, "VERTEX"}, {10, "4"}, {20, "5"},
               {70, "16"}, {0, "SEQEND"}, {8, "Walls"}}),
       [](const TRead& ARead) {
         // The VERTEX records are entities of their own in the file. They are gathered into the
         // POLYLINE up to SEQEND; left apart they would make more than one entity, and Only would
         // throw.
         const TPolyline& Polyline = Only<TPolyline>(ARead);
         EXPECT_FALSE(Polyline.Lightweight);
         EXPECT_FALSE(Polyline.Closed());
         EXPECT_TRUE(Polyline.InWorldCoordinates());  // flag 8: a 3D polyline
         // The POLYLINE's own group 30 is its elevation; the 3 in the first VERTEX stays with that
         // vertex.
         EXPECT_EQ(Polyline.Elevation, 1.5);
         ASSERT_EQ(Polyline.Vertices.size(), 2u);
         EXPECT_EQ(Polyline.Vertices[0].Point, (TPoint3{1, 2, 3}));
         EXPECT_EQ(Polyline.Vertices[0].Bulge, 0.25);
         // A vertex has its own group 70, kept apart from the 8 of the polyline.
         EXPECT_EQ(Polyline.Vertices[1].Flags, 16);
         EXPECT_EQ(ARead.Drawing->Entities[0].Common.Layer, "Walls");
       }},
      {"TEXT",
       Groups({{0, "TEXT"}, {1, " two  spaces "}, {7, "Japanese"}, {10, "1"}, {20, "2"}, {11, "5"}, {21, "2"},
               {40, "3.5"}, {41, "0.75"}, {50, "30"}, {51, "10"}, {71, "2"}, {72, "4"}, {73, "2"}}),
       [](const TRead& ARead) {
         const TText& Text = Only<TText>(ARead);
         EXPECT_EQ(Text.Value, " two  spaces ");  // text keeps its blanks
         EXPECT_EQ(Text.Style.Value, "Japanese");
         // Both points are kept as the file gives them. Which of them places the text depends on
         // the justification, which the reader does not apply.
         EXPECT_EQ(Text.Alignment, (TPoint3{1, 2, 0}));
         EXPECT_TRUE(Text.SecondAlignment.Given);
         EXPECT_EQ(Text.SecondAlignment.Value, (TPoint3{5, 2, 0}));
         EXPECT_EQ(Text.Height.Value, 3.5);
         EXPECT_EQ(Text.WidthFactor.Value, 0.75);
         EXPECT_EQ(Text.Rotation, 30);
         EXPECT_EQ(Text.ObliqueAngle.Value, 10);
         EXPECT_EQ(Text.GenerationFlags.Value, 2);
         EXPECT_EQ(Text.HorizontalJustification, 4);
         EXPECT_EQ(Text.VerticalJustification, 2);
       }},
      {"TEXT with every group left out", Groups({{0, "TEXT"}, {1, "x"}}),
       [](const TRead& ARead) {
         const TText& Text = Only<TText>(ARead);
         EXPECT_FALSE(Text.Height.Given);  // the style's fixed height then
         EXPECT_FALSE(Text.Style.Given);
         EXPECT_EQ(Text.Style.Value, "STANDARD");
         // Given is false although Value is 1, so a factor left out can be told from a 1 that was
         // written.
         EXPECT_FALSE(Text.WidthFactor.Given);
         EXPECT_EQ(Text.WidthFactor.Value, 1);
         EXPECT_FALSE(Text.SecondAlignment.Given);
         const TEntityCommon& Common = ARead.Drawing->Entities[0].Common;
         EXPECT_EQ(Common.Layer, "0");
         EXPECT_EQ(Common.Colour, ColourByLayer);
         // With no extrusion given, the entity faces up the Z axis.
         EXPECT_EQ(Common.Extrusion, (TPoint3{0, 0, 1}));
       }},
      {"MTEXT",
       Groups({{0, "MTEXT"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {41, "40"}, {3, "first piece, "}, {3, "second, "},
               {1, "last\\Pline"}, {7, "Notes"}, {11, "0"}, {21, "1"}, {44, "1.5"}, {71, "5"}, {72, "3"},
               {101, "Embedded Object"}, {10, "99"}, {1, "not text"}, {40, "99"}}),
       [](const TRead& ARead) {
         const TMText& Text = Only<TMText>(ARead);
         // The groups 3 come first, in order, and the group 1 ends the text. The "\P" stays as it
         // is: reading does not take apart MTEXT's format codes.
         EXPECT_EQ(Text.Value, "first piece, second, last\\Pline");
         EXPECT_EQ(Text.Style.Value, "Notes");
         // The embedded object's groups are its own.
         EXPECT_EQ(Text.Insertion, (TPoint3{1, 2, 0}));
         // Still 2.5: the 40 after group 101 would otherwise overwrite it with 99.
         EXPECT_EQ(Text.Height.Value, 2.5);
         EXPECT_EQ(Text.ReferenceWidth, 40);
         EXPECT_EQ(Text.Direction.Value, (TPoint3{0, 1, 0}));
         // The direction came as a vector in group 11, so the angle stays not given instead of
         // being worked out from it.
         EXPECT_FALSE(Text.Rotation.Given);
         EXPECT_EQ(Text.LineSpacingFactor.Value, 1.5);
         EXPECT_EQ(Text.Attachment, 5);
         EXPECT_EQ(Text.DrawingDirection, 3);
       }},
      {"INSERT with attributes",
       Groups({{0, "INSERT"}, {5, "2F"}, {8, "Doors"}, {62, "1"}, {66, "1"}, {2, "Door"}, {10, "1"}, {20, "2"},
               {41, "2"}, {42, "3"}, {43, "4"}, {50, "90"}, {70, "2"}, {71, "3"}, {44, "10"}, {45, "20"},
               {0, "ATTRIB"}, {8, "Tags"}, {1, "D-101"}, {2, "NUMBER"}, {70, "8"}, {10, "1"}, {20, "1"}, {40, "2"},
               {73, "12"}, {74, "3"}, {0, "SEQEND"}}),
       [](const TRead& ARead) {
         // The ATTRIB up to SEQEND goes into Attributes and does not count as an entity of the
         // drawing.
         const TInsert& Insert = Only<TInsert>(ARead);
         const TEntityCommon& Common = ARead.Drawing->Entities[0].Common;
         EXPECT_EQ(Common.Handle, "2F");
         // The ATTRIB's layer "Tags" must not overwrite the INSERT's.
         EXPECT_EQ(Common.Layer, "Doors");
         EXPECT_EQ(Common.Colour, 1);
         EXPECT_EQ(Insert.Block, "Door");
         EXPECT_EQ(Insert.Insertion, (TPoint3{1, 2, 0}));
         EXPECT_EQ(Insert.Scale, (TPoint3{2, 3, 4}));
         EXPECT_EQ(Insert.Rotation, 90);
         // Group 70 here is the number of columns; the 70 in the ATTRIB is its flags, 8.
         EXPECT_EQ(Insert.Columns, 2);
         EXPECT_EQ(Insert.Rows, 3);
         EXPECT_EQ(Insert.ColumnSpacing, 10);
         EXPECT_EQ(Insert.RowSpacing, 20);
         ASSERT_EQ(Insert.Attributes.size(), 1u);
         const TAttributeEntity& Attribute = Insert.Attributes[0];
         EXPECT_EQ(Attribute.Common.Layer, "Tags");
         EXPECT_EQ(Attribute.Attribute.Tag, "NUMBER");
         EXPECT_EQ(Attribute.Attribute.Text.Value, "D-101");
         EXPECT_EQ(Attribute.Attribute.Flags, 8);
         EXPECT_EQ(Attribute.Attribute.Text.Height.Value, 2);
         EXPECT_EQ(Attribute.Attribute.Text.VerticalJustification, 3);  // 74; 73 is the field length
         // ATTRIB and ATTDEF share one type, and this flag tells them apart.
         EXPECT_FALSE(Attribute.Attribute.Definition);
       }},
      {"INSERT with DXF's defaults", Groups({{0, "INSERT"}, {2, "Door"}}),
       [](const TRead& ARead) {
         const TInsert& Insert = Only<TInsert>(ARead);
         // Scales and counts default to 1, not 0: a zero would make a plain INSERT draw nothing.
         EXPECT_EQ(Insert.Scale, (TPoint3{1, 1, 1}));
         EXPECT_EQ(Insert.Columns, 1);
         EXPECT_EQ(Insert.Rows, 1);
         EXPECT_TRUE(Insert.Attributes.empty());
       }},
      {"DIMENSION",
       Groups({{0, "DIMENSION"}, {2, "*D1"}, {3, "ISO-25"}, {10, "5"}, {20, "6"}, {11, "7"}, {21, "8"}, {70, "32"}}),
       [](const TRead& ARead) {
         const TDimension& Dimension = Only<TDimension>(ARead);
         // The block that holds the dimension's picture; group 3 is the name of the dimension
         // style.
         EXPECT_EQ(Dimension.Block, "*D1");
         EXPECT_EQ(Dimension.DimensionStyle, "ISO-25");
         EXPECT_EQ(Dimension.Type, 32);
         EXPECT_EQ(Dimension.DefinitionPoint, (TPoint3{5, 6, 0}));
         EXPECT_EQ(Dimension.TextMidpoint, (TPoint3{7, 8, 0}));
       }},
      {"SHAPE",
       Groups({{0, "SHAPE"}, {2, "TRACK1"}, {10, "1"}, {20, "2"}, {40, "0.5"}, {50, "45"}, {41, "2"}, {51, "-10"}}),
       [](const TRead& ARead) {
         const TShape& Shape = Only<TShape>(ARead);
         EXPECT_EQ(Shape.Name, "TRACK1");
         EXPECT_EQ(Shape.Insertion, (TPoint3{1, 2, 0}));
         // A SHAPE has its size in group 40 and gives it as a plain number, not as one that may be
         // missing.
         EXPECT_EQ(Shape.Size, 0.5);
         EXPECT_EQ(Shape.Rotation, 45);
         EXPECT_EQ(Shape.WidthFactor.Value, 2);
         EXPECT_EQ(Shape.ObliqueAngle.Value, -10);
       }},
      {"ATTDEF", Groups({{0, "ATTDEF"}, {1, "?"}, {2, "NUMBER"}, {3, "Door number"}, {70, "1"}, {40, "2.5"}}),
       [](const TRead& ARead) {
         const TAttribute& Definition = Only<TAttribute>(ARead);
         EXPECT_TRUE(Definition.Definition);
         EXPECT_EQ(Definition.Tag, "NUMBER");
         EXPECT_EQ(Definition.Prompt, "Door number");
         EXPECT_EQ(Definition.Flags, 1);
         // The name follows Definition, since the type alone would fit an ATTRIB too.
         EXPECT_EQ(TypeName(ARead.Drawing->Entities[0]), "ATTDEF");
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRead Read = ReadText(EntitiesDrawing(Case.Entity));
    // Checked before the data, so a warning fails the case even when all the values are right.
    EXPECT_EQ(Read.Messages, "");
    Case.Check(Read);
  }
}

TEST(DxfReader, CountsTheKindsItPassesOverAndTheirRecordsLeaveNoTrace) {
  const TRead Read = ReadText(
      Groups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}, {0, "SPLINE"}, {10, "1"}, {0, "ENDBLK"},
              {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "HATCH"}, {10, "1"}, {1, "no text"}, {0, "LINE"},
              {0, "HATCH"}, {0, "IMAGE"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "3"},
              {310, "ABCDEF"}, {0, "ENDSEC"}, {0, "EOF"}}));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  // One count for the blocks and the entities together: the SPLINE stands in a block, the two
  // HATCHes and the IMAGE in ENTITIES.
  const std::map<std::string, std::size_t, std::less<>> Expected{{"HATCH", 2}, {"IMAGE", 1}, {"SPLINE", 1}};
  EXPECT_EQ(Read.Drawing->PassedOver, Expected);
  // The HATCH just before the LINE has groups 10 and 1 that must not end up in another entity. The
  // thumbnail's section is passed over with no count and no warning.
  ASSERT_EQ(Read.Drawing->Entities.size(), 1u);
  EXPECT_EQ(TypeName(Read.Drawing->Entities[0]), "LINE");
  // The block is kept though nothing in it could be read, so an INSERT of it still finds it.
  EXPECT_TRUE(Read.Drawing->Blocks.at(0).Entities.empty());
}

TEST(DxfReader, ReadsCrLfLinesAndBlanksAroundCodesAndNumbersAlike) {
  const std::string Plain = EntitiesDrawing(Groups({{0, "CIRCLE"}, {8, "A"}, {10, "1.5"}, {20, "-2"}, {40, "3"}}));
  // CR LF ends, blanks and a tab before codes, blanks around a number, a plus sign with an
  // exponent, and a last line with no line end at all.
  const std::string Padded =
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nCIRCLE\r\n  8\r\nA\r\n 10\r\n  1.5  \r\n\t20\r\n-2\r\n"
      " 40\r\n+3.0E0\r\n  0\r\nENDSEC\r\n  0\r\nEOF";
  for (const std::string& Text : {Plain, Padded}) {
    const TRead Read = ReadText(Text);
    EXPECT_EQ(Read.Messages, "");
    const TCircle& Circle = Only<TCircle>(Read);
    EXPECT_EQ(Circle.Centre, (TPoint3{1.5, -2, 0}));
    EXPECT_EQ(Circle.Radius, 3);
    // A CR left on the value would make the layer "A\r", which no lookup of "A" would find.
    EXPECT_EQ(Read.Drawing->Entities[0].Common.Layer, "A");  // no CR kept
  }
}

TEST(DxfReader, ReadsNumbersInEveryFormTheyAreWrittenIn) {
  struct TCase {
    const char* Text;
    double Expected;
  };
  // The values are compared exactly, so a number has to be read as the double the compiler makes
  // of the same digits; an error in the last bit fails.
  const TCase Cases[] = {
      {"12", 12},       {"-0.25", -0.25},      {".5", 0.5},     {"5.", 5},
      {"+3", 3},        {"1e3", 1000},         {"1.5E-2", 0.015}, {"-1.0E+20", -1e20},
      {"0.1", 0.1},     {"123456789012.345", 123456789012.345},
      // More digits than the quick reading takes: the general one, rounded alike.
      {"3.14159265358979323846", 3.14159265358979323846},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    const TRead Read = ReadText(EntitiesDrawing(Groups({{0, "LINE"}, {10, Case.Text}})));
    EXPECT_EQ(Read.Messages, "");
    EXPECT_EQ(Only<TLine>(Read).Start.X, Case.Expected);
  }
  // The whole value has to be a decimal number in range. A reading in the manner of strtod would
  // take 1 from "1,5", and would accept "0x10" and "inf".
  for (const char* Bad : {"+-3", "1,5", "0x10", "inf", ".", "1e999"}) {
    SCOPED_TRACE(Bad);
    EXPECT_FALSE(ReadText(EntitiesDrawing(Groups({{0, "LINE"}, {10, Bad}}))).Drawing);
  }
}

std::string WithHeader(std::string_view AVersion, std::string_view ACodePage, std::string_view AEntities) {
  return Groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, AVersion}, {9, "$DWGCODEPAGE"}, {3, ACodePage},
                 {0, "ENDSEC"}}) +
         EntitiesDrawing(AEntities);
}

TEST(DxfReader, TurnsTheCodePageOfOlderFilesAndTheUtf8OfNewerOnesIntoUtf8) {
  struct TCase {
    const char* Version;
    const char* CodePage;
    std::string_view Bytes;
    std::string_view Expected;
  };
  // The versions part at AC1021: older ones go by the code page, later ones are UTF-8. In 1252 the
  // bytes C3 and A9 are two characters, so they come out as four bytes. In 932 the byte 95 takes
  // the backslash after it as its second half, and "U+0041" remains as plain text. "\U+D800" is
  // half a surrogate pair and "\U+12" has too few digits, so both stay as written. The last
  // literals are split because "\xFFb" would be read as one hex number.
  const TCase Cases[] = {
      // "Привет" in 1251.
      {"AC1015", "ANSI_1251", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      // The same from 2007 on, in UTF-8, whatever the code page says.
      {"AC1021", "ANSI_1251", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"AC1032", "ANSI_1252", "caf\xC3\xA9", "caf\xC3\xA9"},
      // 2004 still holds its code page: UTF-8 bytes read as 1252.
      {"AC1018", "ANSI_1252", "\xC3\xA9", "\xC3\x83\xC2\xA9"},
      // Escapes in any version; one that names no character stays.
      {"AC1015", "ANSI_1251", "\\U+0416 \\U+00e9 \\U+D800 \\U+12", "\xD0\x96 \xC3\xA9 \\U+D800 \\U+12"},
      {"AC1027", "ANSI_1252", "\xE2\x82\xAC\\U+20AC", "\xE2\x82\xAC\xE2\x82\xAC"},
      // Shift-JIS "表" ends in the byte of "\": the escape after it is no escape.
      {"AC1015", "ANSI_932", "\x95\\U+0041", "\xE8\xA1\xA8U+0041"},
      // Bytes that are no UTF-8 in a UTF-8 file.
      {"AC1024", "ANSI_1252", "a\xFF" "b", "a\xEF\xBF\xBD" "b"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Version) + " " + Case.CodePage);
    // The same bytes serve as layer and as text, since names have to be decoded in the same way or
    // a layer would not be found by its name.
    const std::string Text = Groups({{0, "TEXT"}, {8, Case.Bytes}, {1, Case.Bytes}});
    const TRead Read = ReadText(WithHeader(Case.Version, Case.CodePage, Text));
    EXPECT_EQ(Read.Messages, "");
    EXPECT_EQ(Only<TText>(Read).Value, Case.Expected);
    EXPECT_EQ(Read.Drawing->Entities[0].Common.Layer, Case.Expected);
  }
}

TEST(DxfReader, JoinsMTextPiecesBeforeDecodingAndKeepsItsEscapedBackslash) {
  // "表" (0x95 0x5C) split between two pieces, then an escaped backslash.
  const TRead Read = ReadText(WithHeader(
      "AC1015", "ANSI_932", Groups({{0, "MTEXT"}, {3, "\x95"}, {1, "\\\\\\U+0041\\U+0042\\P"}})));
  EXPECT_EQ(Read.Messages, "");
  // Joined, 95 5C is one character. The next two backslashes are an escaped one and stay, so the
  // "U+0041" after them is plain text; "\U+0042" is a true escape and gives B; "\P" is left for
  // MTEXT. Decoding the pieces one by one would leave 95 without its second byte.
  EXPECT_EQ(Only<TMText>(Read).Value, "\xE8\xA1\xA8\\\\U+0041B\\P");
}

TEST(DxfReader, WarnsOfACodePageItDoesNotKnowAndReadsIn1252) {
  const TRead Read = ReadText(WithHeader("AC1015", "KLINGON", Groups({{0, "TEXT"}, {1, "\xE9"}})));
  ASSERT_TRUE(Read.Drawing) << Read.Messages;
  EXPECT_EQ(Read.Messages, "f.dxf:11:1: warning: the code page \"KLINGON\" is none known; text is read in ANSI_1252\n");
  // E9 is "é" in 1252, which is C3 A9 in UTF-8.
  EXPECT_EQ(Only<TText>(Read).Value, "\xC3\xA9");
}

TEST(DxfText, NamesTheCodePagesOfTheHeader) {
  EXPECT_EQ(CodePageOfName("ANSI_1252"), 1252);
  EXPECT_EQ(CodePageOfName("ansi_932"), 932);
  EXPECT_EQ(CodePageOfName("DOS866"), 866);
  // A name without digits, with a digit too many or with something after the digits gives nothing,
  // and not a code page made from the part that fits.
  EXPECT_EQ(CodePageOfName("ANSI_"), std::nullopt);
  EXPECT_EQ(CodePageOfName("ANSI_12520"), std::nullopt);
  EXPECT_EQ(CodePageOfName("ANSI_1252x"), std::nullopt);
}

TEST(DxfReader, ReportsEachDamageAtTheLineOfItsGroupCodeAndGivesNoDrawing) {
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Expected;
  };
  const std::string Circle = Groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "CIRCLE"}, {10, "1"}, {20, "2"}});
  const TCase Cases[] = {
      {"cut off inside a section", Circle,
       "f.dxf:1:1: error: the file ends inside the ENTITIES section (it has no ENDSEC)\n"},
      {"cut off after a group code", Circle + " 40\n",
       "f.dxf:11:1: error: the file ends after the group code 40, before its value\n"},
      {"a bad number", EntitiesDrawing(Groups({{0, "CIRCLE"}, {10, "1"}, {40, "1.5x"}, {20, "nan"}})),
       "f.dxf:9:1: error: \"1.5x\" is not a number (group code 40)\n"
       "f.dxf:11:1: error: \"nan\" is not a number (group code 20)\n"},
      {"a number out of its range", EntitiesDrawing(Groups({{0, "LINE"}, {62, "40000"}, {70, "1.0"}})),
       "f.dxf:7:1: error: \"40000\" is not a whole number of 16 bits (group code 62)\n"
       "f.dxf:9:1: error: \"1.0\" is not a whole number of 16 bits (group code 70)\n"},
      {"a code that is no number", "  0\nSECTION\nx2\nENTITIES\n", "f.dxf:3:1: error: \"x2\" is not a group code\n"},
      {"a count past the end", EntitiesDrawing(Groups({{0, "LWPOLYLINE"}, {90, "1000000"}, {10, "0"}, {20, "0"}})),
       "f.dxf:7:1: error: the LWPOLYLINE says it has 1000000 vertices; the 25 bytes left hold no more than 3\n"},
      {"a negative count", EntitiesDrawing(Groups({{0, "LWPOLYLINE"}, {90, "-1"}})),
       "f.dxf:7:1: error: the LWPOLYLINE says it has -1 vertices; the 15 bytes left hold no more than 1\n"},
      {"a missing ENDSEC",
       Groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "ENDSEC"}, {0, "EOF"}}),
       "f.dxf:1:1: error: the ENTITIES section has no ENDSEC\n"},
      {"groups outside a section", Groups({{0, "LINE"}, {10, "1"}, {0, "EOF"}}),
       "f.dxf:1:1: error: the group 0 \"LINE\" where a SECTION should start\n"},
      {"an empty file", "", "f.dxf:1:1: error: an empty file, with no DXF groups\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRead Read = ReadText(Case.Text);
    EXPECT_FALSE(Read.Drawing);
    // The whole text is compared, so a second message that merely follows from the first would
    // fail the case.
    EXPECT_EQ(Read.Messages, Case.Expected);
  }
}

TEST(DxfReader, StopsReadingPastTheLimitOfErrors) {
  std::string Entities;
  // One error in four lines, and more circles than the limit allows messages.
  for (int Index = 0; Index < 60; ++Index) Entities += Groups({{0, "CIRCLE"}, {40, "x"}});
  const TRead Read = ReadText(EntitiesDrawing(Entities));
  EXPECT_FALSE(Read.Drawing);
  // The limit counts the errors kept; the closing "too many errors" is one more.
  ASSERT_EQ(Read.Diagnostics.Messages().size(), ShxFont::TDiagnostics::MaxMessages + 1);
  EXPECT_EQ(Read.Diagnostics.Messages().back().Message, "too many errors");
  // Nothing after the last error kept: not the missing ENDSEC either.
  EXPECT_EQ(Read.Diagnostics.Messages()[ShxFont::TDiagnostics::MaxMessages - 1].Line, 5 + 4 * 49 + 2);
}

TEST(DxfReader, WarnsOfWhatItCanReadAroundAndStillGivesTheDrawing) {
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Expected;
  };
  const TCase Cases[] = {
      {"no EOF", Groups({{0, "SECTION"}, {2, "ENTITIES"}, {0, "ENDSEC"}}),
       "f.dxf: warning: the file ends without its group 0 EOF\n"},
      {"a count that is not the vertices'",
       EntitiesDrawing(Groups({{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}})),
       "f.dxf:7:1: warning: the LWPOLYLINE says it has 2 vertices but has 1\n"},
      {"a POLYLINE without SEQEND", EntitiesDrawing(Groups({{0, "POLYLINE"}, {0, "VERTEX"}, {0, "LINE"}})),
       "f.dxf:5:1: warning: the POLYLINE's sequence ends without SEQEND\n"},
      {"a VERTEX alone", EntitiesDrawing(Groups({{0, "VERTEX"}, {10, "1"}})),
       "f.dxf:5:1: warning: a VERTEX outside a POLYLINE or INSERT is passed over\n"},
      {"an entity outside a block",
       Groups({{0, "SECTION"}, {2, "BLOCKS"}, {0, "LINE"}, {0, "ENDSEC"}, {0, "EOF"}}),
       "f.dxf:5:1: warning: a LINE outside a BLOCK is passed over\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRead Read = ReadText(Case.Text);
    // This is what sets a warning apart from an error: the drawing is still there.
    EXPECT_TRUE(Read.Drawing);
    EXPECT_EQ(Read.Messages, Case.Expected);
  }
}

// The drawing of the binary tests, as ASCII.
std::string BinaryEquivalent() {
  // Must match BinaryDrawing group for group, as the two readings are compared. The thumbnail
  // section is there for its groups 310, 290 and 160, whose binary values have forms that the
  // other groups do not use.
  return Groups({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1015"}, {9, "$INSUNITS"}, {70, "6"},
                 {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {0, "STYLE"}, {2, "Arial"},
                 {70, "0"}, {3, "arial.ttf"}, {1001, "ACAD"}, {1000, "Arial"}, {1071, "34"}, {0, "ENDTAB"},
                 {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LWPOLYLINE"}, {5, "1A"}, {90, "2"}, {70, "1"},
                 {10, "1.25"}, {20, "2"}, {42, "0.5"}, {10, "3"}, {20, "4"}, {0, "TEXT"}, {1, "Hi"}, {40, "2.5"},
                 {0, "ENDSEC"}, {0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {310, "0102FF"}, {290, "1"}, {160, "12"},
                 {0, "ENDSEC"}, {0, "EOF"}});
}

// Binary DXF does not store the type of a value: the reader knows it from the group code. Each
// call here must therefore use the type of its code, or all the groups after it are read from the
// wrong byte.
TBinaryDxf BinaryDrawing(bool AShortCodes) {
  TBinaryDxf Binary(AShortCodes);
  Binary.String(0, "SECTION").String(2, "HEADER").String(9, "$ACADVER").String(1, "AC1015");
  Binary.String(9, "$INSUNITS").Int16(70, 6).String(0, "ENDSEC");
  Binary.String(0, "SECTION").String(2, "TABLES").String(0, "TABLE").String(2, "STYLE");
  Binary.String(0, "STYLE").String(2, "Arial").Int16(70, 0).String(3, "arial.ttf");
  // With short codes, a code of 255 or more is written as the byte 255 and then two bytes, so
  // 1001, 1000 and 1071 test that form.
  Binary.String(1001, "ACAD").String(1000, "Arial").Int32(1071, 34).String(0, "ENDTAB").String(0, "ENDSEC");
  Binary.String(0, "SECTION").String(2, "ENTITIES");
  Binary.String(0, "LWPOLYLINE").String(5, "1A").Int32(90, 2).Int16(70, 1);
  Binary.Real(10, 1.25).Real(20, 2).Real(42, 0.5).Real(10, 3).Real(20, 4);
  Binary.String(0, "TEXT").String(1, "Hi").Real(40, 2.5).String(0, "ENDSEC");
  // The section is passed over, but its values still have to be measured to find the next group: a
  // chunk is a length byte and its data, a boolean is one byte.
  Binary.String(0, "SECTION").String(2, "THUMBNAILIMAGE").Chunk(310, "\x01\x02\xFF").Boolean(290, true);
  // A 160 takes eight bytes, the lowest first, here 12. The length 8 is given because a plain
  // literal would end at its first zero byte.
  Binary.Code(160).Raw(std::string_view("\x0C\0\0\0\0\0\0\0", 8)).String(0, "ENDSEC").String(0, "EOF");
  return Binary;
}

void ExpectSameDrawing(const TDrawing& ABinary, const TDrawing& AAscii) {
  // The one field in which the two drawings should differ.
  EXPECT_TRUE(ABinary.Binary);
  EXPECT_EQ(ABinary.Version.Value, AAscii.Version.Value);
  EXPECT_EQ(ABinary.InsertionUnits.Value, AAscii.InsertionUnits.Value);
  ASSERT_EQ(ABinary.Styles.size(), 1u);
  EXPECT_EQ(ABinary.Styles[0].TrueTypeFamily.Value, "Arial");
  EXPECT_EQ(ABinary.Styles[0].TrueTypeFlags.Value, 34);
  ASSERT_EQ(ABinary.Entities.size(), 2u);
  // std::get throws if the entity is of another kind, so the order of the entities is checked too.
  const TPolyline& Polyline = std::get<TPolyline>(ABinary.Entities[0].Data);
  const TPolyline& Expected = std::get<TPolyline>(AAscii.Entities[0].Data);
  EXPECT_EQ(ABinary.Entities[0].Common.Handle, "1A");
  EXPECT_EQ(Polyline.Flags, Expected.Flags);
  ASSERT_EQ(Polyline.Vertices.size(), 2u);
  for (std::size_t Index = 0; Index < 2; ++Index) {
    EXPECT_EQ(Polyline.Vertices[Index].Point, Expected.Vertices[Index].Point);
    EXPECT_EQ(Polyline.Vertices[Index].Bulge, Expected.Vertices[Index].Bulge);
  }
  EXPECT_EQ(std::get<TText>(ABinary.Entities[1].Data).Value, "Hi");
  EXPECT_EQ(std::get<TText>(ABinary.Entities[1].Data).Height.Value, 2.5);
}

TEST(DxfReader, ReadsBinaryDxfOfR13AndLaterAndOfR12AsItsAsciiForm) {
  const TRead Ascii = ReadText(BinaryEquivalent());
  ASSERT_TRUE(Ascii.Drawing) << Ascii.Messages;
  // The reader is not told the width of the codes. Both forms say AC1015 in their header, so it
  // has to find the width from the bytes and not from the version.
  for (const bool ShortCodes : {false, true}) {
    SCOPED_TRACE(ShortCodes ? "R12" : "R13");
    // The bytes are gone at the end of this statement, so the drawing has to own its strings and
    // cannot point into the input.
    const TRead Binary = ReadText(BinaryDrawing(ShortCodes).View());
    ASSERT_TRUE(Binary.Drawing) << Binary.Messages;
    EXPECT_EQ(Binary.Messages, "");
    ExpectSameDrawing(*Binary.Drawing, *Ascii.Drawing);
  }
}

TEST(DxfReader, ReportsDamagedBinaryDxfAtItsByteOffset) {
  struct TCase {
    const char* Name;
    TBinaryDxf Binary;
    std::string Expected;
  };
  TBinaryDxf Start;
  Start.String(0, "SECTION").String(2, "ENTITIES").String(0, "TEXT");
  // The offset where the next group code will be: 22 bytes of sentinel, then 10, 11 and 7 for the
  // three groups, so 50. Errors name the start of the group, not of its value.
  const std::size_t Cut = Start.Size();
  // Offset 22 is the SECTION group, the first after the sentinel: a missing ENDSEC is reported
  // where the section starts.
  const std::string NoEnd = "f.dxf: error: offset 22: the file ends inside the ENTITIES section (it has no ENDSEC)\n";
  // Each case adds to its own copy of Start. In the first four the length of the value is not
  // known or runs past the end, so there is no next group to find and reading stops at one
  // message. LWPOLYLINE takes 2 + 10 + 1 = 13 bytes, which puts its count at Cut + 13; the 20
  // bytes after it are two reals of 10 each. "\x09" stands apart from "abc", whose letters would
  // count as hex digits.
  const std::vector<TCase> Cases = {
      {"a string without its end", TBinaryDxf(Start).Code(1).Raw("no end"),
       "f.dxf: error: offset " + std::to_string(Cut) +
           ": the string of the group code 1 runs past the end of the file\n"},
      {"a chunk longer than the bytes left", TBinaryDxf(Start).Code(310).Raw("\x09" "abc"),
       "f.dxf: error: offset " + std::to_string(Cut) + ": the group code 310 holds 9 bytes, more than the 3 left\n"},
      {"a cut-off number", TBinaryDxf(Start).Code(40).Raw(std::string_view("\0\0\0", 3)),
       "f.dxf: error: offset " + std::to_string(Cut) + ": the file ends inside the value of the group code 40\n"},
      {"a code of no type", TBinaryDxf(Start).Int16(85, 1),
       "f.dxf: error: offset " + std::to_string(Cut) + ": the group code 85 has no type binary DXF knows\n"},
      // The file goes on after these two, and ends without its ENDSEC.
      {"a number that is not finite", TBinaryDxf(Start).Real(40, std::numeric_limits<double>::infinity()),
       "f.dxf: error: offset " + std::to_string(Cut) + ": the group code 40 holds a number that is not finite\n" +
           NoEnd},
      {"a count past the end", TBinaryDxf(Start).String(0, "LWPOLYLINE").Int32(90, 100).Real(10, 0).Real(20, 0),
       "f.dxf: error: offset " + std::to_string(Cut + 13) +
           ": the LWPOLYLINE says it has 100 vertices; the 20 bytes left hold no more than 2\n" + NoEnd},
      {"no SECTION after the sentinel", TBinaryDxf().Raw("garbage"),
       "f.dxf: error: offset 22: a binary DXF file starts with the group 0 SECTION after its sentinel\n"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TRead Read = ReadText(Case.Binary.View());
    EXPECT_FALSE(Read.Drawing);
    EXPECT_EQ(Read.Messages, Case.Expected);
  }
}

TEST(DxfReader, ReadsAFileAndNamesOneItCannotRead) {
  const TestSupport::TTempDir Dir;
  // Write gives back the path of the file it made, which is used both to open it and to name it in
  // messages.
  const std::string Name = Dir.Write("drawing.dxf", EntitiesDrawing(Groups({{0, "LINE"}, {11, "4"}})));
  ShxFont::TDiagnostics Diagnostics(Name);
  const std::optional<TDrawing> Read = ReadDxfFile(Name, Diagnostics);
  ASSERT_TRUE(Read) << Diagnostics.Text();
  EXPECT_EQ(std::get<TLine>(Read->Entities.at(0).Data).End.X, 4);

  ShxFont::TDiagnostics Missing("missing.dxf");
  // The path is inside the temporary directory, but messages take the name given to TDiagnostics,
  // so the expected text does not depend on where that directory is.
  EXPECT_FALSE(ReadDxfFile(Dir.File("missing.dxf"), Missing));
  // The reason is the system's own text for a file that does not exist, with no line, as nothing
  // was read.
  EXPECT_EQ(Missing.Text(), "missing.dxf: error: No such file or directory\n");
}

}  // namespace
