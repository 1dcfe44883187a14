// The drawing commands of the built quillmark-shx, as scripts use them:
// "draw" and "text" read back as SVG through an XML parser and as JSON
// through a JSON parser, against the library's own drawings; "thumbnail"
// decoded back through libpng; their exit statuses, messages and files.

#include <gtest/gtest.h>
#include <png.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "shape_font/draw/FontBand.h"
#include "shape_font/model/ShapeNumberText.h"
#include "shape_font/ShxFont.h"
#include "shape_font/render/SvgWriter.h"
#include "shape_font/draw/TextLayout.h"
#include "cli/ShapeGrid.h"
#include "shape_font/shp/ShpReader.h"
#include "shape_font/shx/ShxWriter.h"
#include "tests/cli/ToolTest.h"
#include "tests/support/ExplodingFont.h"

using namespace ShxFont;
using namespace TestSupport;
using nlohmann::json;

namespace {

// Used for JSON, whose numbers are compared directly with the library's doubles, so only tiny
// arithmetic or printing differences are let through.
constexpr double Near = 1e-9;
// Rounding to four decimals moves a coordinate by at most 0.00005. MovedStrokes compares two
// written coordinates, the first point's and the current one's, so their errors can add up to
// 0.0001.
constexpr double SvgNear = 1e-4;  // the SVG's coordinates have four decimals

// A shape font (Above 21, Below 7): a drawn shape with a name, one drawn by
// code 9, one with a fault after its first stroke, and one that draws nothing.
const std::vector<TShxRecord> ShapeFontRecords = {
    {0, "DRAW", {21, 7, 2, 0}},
    {65, "A", {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0}},
    {66, "", {9, 1, 2, 0xFE, 3, 0, 0, 0}},
    {67, "", {0x14, 6, 0}},
    {32, "", {2, 8, 10, 0, 0}},
};

// A unifont (Above 10, Below 2) with "A", "a" and "?".
const std::vector<TShxRecord> TextFontRecords = {
    {0, "TEXT", {10, 2, 0, 0, 0, 0}},
    {65, "", {0x24, 0x20, 0x2C, 0}},
    {97, "", {0x14, 0x10, 0x1C, 0x10, 0}},
    {63, "", {0x34, 2, 0x10, 0}},
};

// The expected side of the tests: loads the same bytes the tool is given and draws them in this
// process. Drawer is built from Font, so Font is declared first; members are destroyed in reverse
// order, which ends Drawer before the font it was made from.
class TLoadedFont {
public:
  explicit TLoadedFont(const TBytes& ABytes) {
    // A constructor cannot use the ASSERT macros, so a font that fails to load is recorded as a
    // failure and the test goes on with whatever Font holds.
    EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, ABytes, "font.shx"));
    Drawer = std::make_unique<TGlyphDrawer>(Font);
  }
  // Draw takes a position in the font, not a shape number, so the number is looked up first: in
  // ShapeFontRecords, shape 66 is at position 1, as record 0 is not counted as a shape.
  TGlyphDrawing Draw(std::uint16_t ANumber) const { return Drawer->Draw(Drawer->Lookup().FirstIndexOf(ANumber)); }
  // The distance from Below to Above: 21 + 7 = 28 for ShapeFontRecords. The stroke widths the
  // tests expect are a fortieth of this height.
  double FontHeight() const { return FontBandOf(*Drawer).Height(); }

  TShxFont Font;
  std::unique_ptr<TGlyphDrawer> Drawer;
};

// Reads the number lists of SVG attributes, where commas and spaces both separate: "0,4 1,5" gives
// 0, 4, 1, 5. A missing attribute (null) gives an empty list, which the callers notice by its
// size.
std::vector<double> Numbers(const char* AText) {
  std::string Text(AText == nullptr ? "" : AText);
  std::ranges::replace(Text, ',', ' ');
  std::istringstream In(Text);
  std::vector<double> Result;
  // Reading ends at the first thing that is no number, without a failure: "1,2 x 3" gives just 1
  // and 2.
  for (double Value; In >> Value;) Result.push_back(Value);
  return Result;
}

// A group of the SVG: its title and its polylines, as they are in the file.
struct TSvgShape {
  std::string Title;
  // One entry per polyline, in file order. The y axis points up as in the font, because the flip
  // is an attribute of the enclosing group and is not applied here.
  std::vector<std::vector<TGlyphPoint>> Lines;
};

// The SVG as a picture: its view box, its one flipped group with the pen, and the shapes in it.
struct TSvgPicture {
  // Left, top, width and height, outside the flipped group and so with y pointing down.
  // InsideViewBox has to negate the points' y for this reason.
  std::vector<double> ViewBox;
  double StrokeWidth = 0;
  std::vector<TSvgShape> Shapes;
};

// Checks the fixed frame of the file while reading it. Its failures do not end the test: on bad
// input the picture is returned as far as it was read, so callers assert the number of shapes
// before they index into them.
TSvgPicture ParseSvg(const std::string& ASvg) {
  TSvgPicture Picture;
  tinyxml2::XMLDocument Document;
  if (Document.Parse(ASvg.c_str()) != tinyxml2::XML_SUCCESS) {
    ADD_FAILURE() << "not XML: " << ASvg.substr(0, 400);
    return Picture;
  }
  const tinyxml2::XMLElement* Root = Document.RootElement();
  EXPECT_STREQ(Root->Name(), "svg");
  EXPECT_STREQ(Root->Attribute("xmlns"), "http://www.w3.org/2000/svg");
  Picture.ViewBox = Numbers(Root->Attribute("viewBox"));
  const tinyxml2::XMLElement* Flip = Root->FirstChildElement("g");
  if (Flip == nullptr) {
    ADD_FAILURE() << "no group";
    return Picture;
  }
  // The flipped group has to be the last element under the root; a shape written after it would be
  // drawn upside down and missed by the loop below.
  EXPECT_EQ(Flip->NextSiblingElement(), nullptr);
  EXPECT_STREQ(Flip->Attribute("transform"), "scale(1,-1)");
  EXPECT_STREQ(Flip->Attribute("fill"), "none");
  EXPECT_STREQ(Flip->Attribute("stroke-linecap"), "round");
  Picture.StrokeWidth = Flip->DoubleAttribute("stroke-width");
  for (const tinyxml2::XMLElement* Group = Flip->FirstChildElement("g"); Group != nullptr;
       Group = Group->NextSiblingElement("g")) {
    // An empty title element has null text and becomes an empty string, the same as no title at
    // all.
    TSvgShape Shape;
    if (const tinyxml2::XMLElement* Title = Group->FirstChildElement("title"))
      Shape.Title = Title->GetText() == nullptr ? "" : Title->GetText();
    for (const tinyxml2::XMLElement* Line = Group->FirstChildElement("polyline"); Line != nullptr;
         Line = Line->NextSiblingElement("polyline")) {
      const std::vector<double> Values = Numbers(Line->Attribute("points"));
      // An odd count means half a point. It is recorded here, and the loop below leaves the lone
      // last value out instead of reading past the end.
      EXPECT_EQ(Values.size() % 2, 0u);
      std::vector<TGlyphPoint> Points;
      for (std::size_t Index = 0; Index + 1 < Values.size(); Index += 2) Points.push_back({Values[Index], Values[Index + 1]});
      Shape.Lines.push_back(std::move(Points));
    }
    Picture.Shapes.push_back(std::move(Shape));
  }
  return Picture;
}

// Whether ALines are the strokes of ADrawing, all moved by one offset; returns the offset.
std::optional<TGlyphPoint> MovedStrokes(const std::vector<std::vector<TGlyphPoint>>& ALines, const TStrokeDrawing& ADrawing) {
  // Strokes are matched by position, so the SVG must keep both their number and their order.
  if (ALines.size() != ADrawing.Strokes.size()) return std::nullopt;
  std::optional<TGlyphPoint> Offset;
  for (std::size_t Stroke = 0; Stroke < ALines.size(); ++Stroke) {
    const TGlyphStroke& Line = ADrawing.Strokes[Stroke];
    // A stroke of one point is written to SVG as a line of two equal points, so a drawing that
    // holds a dot does not match here.
    if (ALines[Stroke].size() != Line.Count) return std::nullopt;
    for (std::size_t Index = 0; Index < Line.Count; ++Index) {
      const TGlyphPoint Drawn = ADrawing.Points[Line.First + Index];
      const TGlyphPoint Written = ALines[Stroke][Index];
      // The first point of the first stroke fixes the offset, and every later point must agree
      // with it. If (0,0) is written as (10,0), the offset is (10,0) and (0,4) must be written as
      // (10,4). A shape stretched or scaled on its own therefore fails.
      if (!Offset) Offset = TGlyphPoint{Written.X - Drawn.X, Written.Y - Drawn.Y};
      if (std::abs(Written.X - Drawn.X - Offset->X) > SvgNear || std::abs(Written.Y - Drawn.Y - Offset->Y) > SvgNear)
        return std::nullopt;
    }
  }
  // A drawing without points matches an empty list of lines with offset (0,0); nullopt is kept for
  // a real mismatch.
  return Offset.value_or(TGlyphPoint{});
}

// Whether every point of the picture lies inside its view box (y flipped).
bool InsideViewBox(const TSvgPicture& APicture) {
  // A missing or malformed view box counts as outside. The points are compared without a
  // tolerance, and the width of the pen is not considered. With a view box of top -25 and height
  // 36, a point at y 21 is tested as -21, which lies between -25 and 11.
  if (APicture.ViewBox.size() != 4) return false;
  for (const TSvgShape& Shape : APicture.Shapes)
    for (const auto& Line : Shape.Lines)
      for (const TGlyphPoint& Point : Line)
        if (Point.X < APicture.ViewBox[0] || Point.X > APicture.ViewBox[0] + APicture.ViewBox[2] ||
            -Point.Y < APicture.ViewBox[1] || -Point.Y > APicture.ViewBox[1] + APicture.ViewBox[3])
          return false;
  return true;
}

// The keys of a JSON object.
std::set<std::string> Keys(const json& AObject) {
  // A set, so the order of the members does not matter, while a missing or an additional member
  // makes the comparison fail.
  std::set<std::string> Result;
  for (const auto& [Key, Value] : AObject.items()) Result.insert(Key);
  return Result;
}

// ASSERT returns from the function it stands in, which must be void. A malformed point ends this
// check only, before its elements are read as numbers, and the caller carries on.
void ExpectPoint(const json& APoint, TGlyphPoint AExpected, const std::string& AWhat) {
  ASSERT_TRUE(APoint.is_array() && APoint.size() == 2 && APoint[0].is_number() && APoint[1].is_number()) << AWhat;
  EXPECT_NEAR(APoint[0].get<double>(), AExpected.X, Near) << AWhat;
  EXPECT_NEAR(APoint[1].get<double>(), AExpected.Y, Near) << AWhat;
}

// "strokes", "bounds" and "end" of a JSON drawing against the library's drawing.
void ExpectStrokeMembers(const json& AObject, const TStrokeDrawing& ADrawing, const std::string& AWhat) {
  // at() throws when the member is absent, which googletest reports as a failure of the test.
  const json& Strokes = AObject.at("strokes");
  ASSERT_TRUE(Strokes.is_array()) << AWhat;
  ASSERT_EQ(Strokes.size(), ADrawing.Strokes.size()) << AWhat;
  for (std::size_t Stroke = 0; Stroke < Strokes.size(); ++Stroke) {
    const TGlyphStroke& Line = ADrawing.Strokes[Stroke];
    // The counts must agree before the points are indexed. A dot has one point here, unlike in the
    // SVG.
    ASSERT_EQ(Strokes[Stroke].size(), Line.Count) << AWhat;
    // All strokes share one array of points; a stroke is the range of Count points from First, so
    // its points are found at First + Index.
    for (std::size_t Index = 0; Index < Line.Count; ++Index)
      ExpectPoint(Strokes[Stroke][Index], ADrawing.Points[Line.First + Index], AWhat);
  }
  const json& Bounds = AObject.at("bounds");
  // A drawing without bounds must say null, not give a box of zeros, which would look like a dot
  // at the origin.
  if (ADrawing.HasBounds) {
    ASSERT_TRUE(Bounds.is_array() && Bounds.size() == 4) << AWhat;
    const double Expected[] = {ADrawing.Min.X, ADrawing.Min.Y, ADrawing.Max.X, ADrawing.Max.Y};
    for (std::size_t Index = 0; Index < 4; ++Index) EXPECT_NEAR(Bounds[Index].get<double>(), Expected[Index], Near) << AWhat;
  } else {
    EXPECT_TRUE(Bounds.is_null()) << AWhat;
  }
  // The end point is compared even when nothing was drawn, as a shape such as the space still
  // moves the pen.
  ExpectPoint(AObject.at("end"), ADrawing.EndPoint, AWhat + " end");
}

// Adds nothing to TToolTest; it gives the tests of this suite their own name.
class DrawingCommands : public TToolTest {};

// Draws three chosen shapes in one picture. A fault in one of them does not fail the command: the
// strokes before the fault are drawn and the exit status stays 0.
TEST_F(DrawingCommands, DrawGivesTheShapesInAGridAtOneScale) {
  const TBytes Bytes = BuildShpFont(ShapeFontRecords);
  Write("font.shx", Bytes);
  const TLoadedFont Font(Bytes);
  // One number in decimal and two in hex, with the prefix in either case: 0x42 is 66 and 0X43 is
  // 67.
  const TProcessResult Result = Run({"draw", "font.shx", "65", "0x42", "0X43"});
  EXPECT_EQ(Result.ExitStatus, 0);
  // The fault of shape 67 is noted, as the SVG cannot hold it.
  EXPECT_EQ(Result.Errors, "quillmark-shx: font.shx: Position stack underflow in shape 67\n");
  const TSvgPicture Picture = ParseSvg(Result.Output);
  // Strokes a fortieth of the font's height (21 + 7) wide.
  EXPECT_NEAR(Picture.StrokeWidth, 28.0 / 40, SvgNear);
  ASSERT_EQ(Picture.Shapes.size(), 3u);
  EXPECT_EQ(Picture.Shapes[0].Title, "65 0x0041 A");
  EXPECT_EQ(Picture.Shapes[1].Title, "66 0x0042");
  EXPECT_EQ(Picture.Shapes[2].Title, "67 0x0043");
  std::vector<TGlyphPoint> Offsets;
  // The shapes must come in the order of the arguments, which is why positions 0 to 2 are paired
  // with 65 to 67.
  for (const auto& [Index, Number] : {std::pair{0, 65}, std::pair{1, 66}, std::pair{2, 67}}) {
    const std::optional<TGlyphPoint> Offset = MovedStrokes(Picture.Shapes[Index].Lines, Font.Draw(Number));
    ASSERT_TRUE(Offset) << Number << " is not its drawing";
    Offsets.push_back(*Offset);
  }
  // One row, left to right, on one baseline; nothing outside the picture.
  EXPECT_EQ(Offsets[0].Y, Offsets[1].Y);
  // Each offset is where a shape's origin was put, so equal Y means a common baseline and growing
  // X means left to right.
  EXPECT_EQ(Offsets[1].Y, Offsets[2].Y);
  EXPECT_LT(Offsets[0].X, Offsets[1].X);
  EXPECT_LT(Offsets[1].X, Offsets[2].X);
  EXPECT_TRUE(InsideViewBox(Picture));
}

TEST_F(DrawingCommands, DrawOfOneShapeIsWhatTheWindowExports) {
  const TBytes Bytes = BuildShpFont(ShapeFontRecords);
  Write("font.shx", Bytes);
  const TLoadedFont Font(Bytes);
  // One shape that draws and one that only moves the pen, so the picture of an empty shape is
  // covered as well.
  for (const std::uint16_t Number : {65, 32}) {
    const TProcessResult Result = Run({"draw", "font.shx", std::to_string(Number)});
    EXPECT_EQ(Result.ExitStatus, 0);
    const TShxShape& Shape = Font.Font[Font.Drawer->Lookup().FirstIndexOf(Number)];
    // Compared as whole text: the tool must give exactly what DrawingSvg gives for the same
    // drawing, font height and title, down to the formatting.
    EXPECT_EQ(Result.Output, DrawingSvg(Font.Draw(Number), Font.FontHeight(), ShapeTitle(Shape))) << Number;
  }
}

TEST_F(DrawingCommands, DrawOfEveryShapeRowAfterRowInTheFontsOrder) {
  // Record 0 describes the font, so the record at position N is shape N until the swap below.
  std::vector<TShxRecord> Records = {{0, "MANY", {8, 2, 0, 0}}};
  // Each shape is a stroke of length 1 in direction Number % 16, then one of length 3 upwards.
  // Shape 20 starts with 0x14, as 20 % 16 is 4. The outlines repeat every 16 numbers, so the
  // titles are what tells shape 4 from shape 20.
  for (std::uint16_t Number = 1; Number <= 40; ++Number)
    Records.push_back({Number, "", {static_cast<std::uint8_t>(0x10 | Number % 16), 0x34, 0}});
  // Shapes 3 and 20 change places. A tool that sorted by number would now give other titles at
  // these positions than the font does.
  std::swap(Records[3], Records[20]);  // out of number order
  const TBytes Bytes = BuildShpFont(Records);
  Write("many.shx", Bytes);
  const TLoadedFont Font(Bytes);
  const TProcessResult Result = Run({"draw", "many.shx"});
  EXPECT_EQ(Result.ExitStatus, 0);
  EXPECT_EQ(Result.Errors, "");
  const TSvgPicture Picture = ParseSvg(Result.Output);
  ASSERT_EQ(Picture.Shapes.size(), static_cast<std::size_t>(Font.Font.Count()));
  // Equal offsets fall together in the set, so fewer than 40 entries means that two shapes share a
  // cell.
  std::set<std::pair<double, double>> Cells;
  for (int Index = 0; Index < Font.Font.Count(); ++Index) {
    EXPECT_EQ(Picture.Shapes[Index].Title, ShapeTitle(Font.Font[Index]));
    const std::optional<TGlyphPoint> Offset = MovedStrokes(Picture.Shapes[Index].Lines, Font.Drawer->Draw(Index));
    ASSERT_TRUE(Offset) << Index;
    Cells.insert({Offset->X, Offset->Y});
  }
  EXPECT_EQ(Cells.size(), 40u) << "shapes drawn over each other";
  // Distinct Y offsets are the rows. More than one and fewer than 40 rules out both a single row
  // and a single column, without fixing how many columns the grid has.
  std::set<double> Rows;
  for (const auto& Cell : Cells) Rows.insert(Cell.second);
  EXPECT_GT(Rows.size(), 1u);
  EXPECT_LT(Rows.size(), 40u);
  EXPECT_TRUE(InsideViewBox(Picture));
}

// Traced: pen down, 4 up to (0,4); pen lifted, 1 up to (0,5); pen down and lifted again, which
// leaves the dot; then, still lifted, 5 down to (0,0) and 2 right to (2,0).
TEST_F(DrawingCommands, DotsAreStrokesOfOnePointInJsonAndLinesOfNoLengthInSvg) {
  // "i": a stem and a dot (the pen put down and lifted); then the dot alone in text.
  Write("font.shx", BuildUniFont({{0, "DOTS", {10, 2, 0, 0, 0, 0}}, {0x69, "", {1, 0x44, 2, 0x14, 1, 2, 0x5C, 0x20, 0}}}));
  const TProcessResult Json = Run({"draw", "--json", "font.shx", "0x69"});
  ASSERT_EQ(Json.ExitStatus, 0) << Json.Errors;
  // Taken by value, since the parsed document is a temporary that is gone after this statement; a
  // reference into it would dangle.
  const json Shape = json::parse(Json.Output).at("shapes").at(0);
  EXPECT_EQ(Shape.at("strokes"), json::parse("[[[0, 0], [0, 4]], [[0, 5]]]"));
  // The dot stretches the box up to 5. The last move to (2,0) is made with the pen lifted, so the
  // box keeps a width of 0.
  EXPECT_EQ(Shape.at("bounds"), json::parse("[0, 0, 0, 5]"));
  const TProcessResult Text = Run({"text", "--json", "font.shx", "i"});
  ASSERT_EQ(Text.ExitStatus, 0) << Text.Errors;
  const json Strokes = json::parse(Text.Output).at("strokes");
  // The text layout must keep the dot as a stroke of its own and not drop it as too short.
  ASSERT_EQ(Strokes.size(), 2u);
  EXPECT_EQ(Strokes[1].size(), 1u);

  const TProcessResult Svg = Run({"draw", "font.shx", "0x69"});
  ASSERT_EQ(Svg.ExitStatus, 0) << Svg.Errors;
  const TSvgPicture Picture = ParseSvg(Svg.Output);
  ASSERT_EQ(Picture.Shapes.size(), 1u);
  ASSERT_EQ(Picture.Shapes[0].Lines.size(), 2u);
  const std::vector<TGlyphPoint>& Dot = Picture.Shapes[0].Lines[1];
  // A polyline of a single point shows nothing in SVG. Two equal points make a line of no length,
  // which the round line caps checked in ParseSvg turn into a visible dot.
  ASSERT_EQ(Dot.size(), 2u);
  EXPECT_EQ(Dot[0], Dot[1]);
}

// Without shape numbers the command gives every shape in the font's order, so position Index in
// the JSON is compared with position Index in the font. Record 0 is not among them: five records
// give four shapes.
TEST_F(DrawingCommands, DrawJsonHoldsTheLibrarysDrawings) {
  const TBytes Bytes = BuildShpFont(ShapeFontRecords);
  Write("font.shx", Bytes);
  const TLoadedFont Font(Bytes);
  const TProcessResult Result = Run({"draw", "--json", "font.shx"});
  EXPECT_EQ(Result.ExitStatus, 0);
  // Shape 67 has a fault here too, but JSON carries it in "fault", so unlike for SVG there is no
  // message.
  EXPECT_EQ(Result.Errors, "");
  const json Document = json::parse(Result.Output);
  EXPECT_EQ(Keys(Document), (std::set<std::string>{"shapes"}));
  const json& Shapes = Document.at("shapes");
  ASSERT_EQ(Shapes.size(), 4u);
  for (std::size_t Index = 0; Index < Shapes.size(); ++Index) {
    const json& Shape = Shapes[Index];
    const TGlyphDrawing Drawing = Font.Drawer->Draw(static_cast<int>(Index));
    const std::string What = "shape " + std::to_string(Font.Font[static_cast<int>(Index)].Number());
    // All five members are present in each shape; what does not apply is null and is not left out.
    EXPECT_EQ(Keys(Shape), (std::set<std::string>{"number", "strokes", "bounds", "end", "fault"})) << What;
    ASSERT_TRUE(Shape.at("number").is_number_integer()) << What;
    EXPECT_EQ(Shape.at("number").get<int>(), Font.Font[static_cast<int>(Index)].Number());
    ExpectStrokeMembers(Shape, Drawing, What);
    if (Drawing.Fault.empty())
      EXPECT_TRUE(Shape.at("fault").is_null()) << What;
    else
      EXPECT_EQ(Shape.at("fault"), Drawing.Fault) << What;
  }
  // Position 2 is shape 67, and position 3 is shape 32, which draws nothing. These fixed values
  // hold even if the library and the tool were to change together.
  EXPECT_EQ(Shapes[2].at("fault"), "Position stack underflow in shape 67");
  EXPECT_TRUE(Shapes[3].at("bounds").is_null());

  // A shape without strokes gives an empty array, not null, so scripts can loop over it without a
  // special case.
  const TProcessResult Empty = Run({"draw", "--json", "font.shx", "32"});
  EXPECT_EQ(json::parse(Empty.Output).at("shapes").at(0).at("strokes"), json::array());
}

// ADrawing as draw writes a faulted one: its first ACount points, with the box of those.
TGlyphDrawing FirstPoints(TGlyphDrawing ADrawing, std::size_t ACount) {
  // Builds the cut drawing anew, so the strokes and the box cover just the points kept. The end
  // point stays that of the whole drawing. With strokes of 600 and 700 points and a count of
  // 1,000, the first is kept whole and the second keeps its first 400.
  TGlyphDrawing Cut;
  Cut.Fault = ADrawing.Fault;
  Cut.EndPoint = ADrawing.EndPoint;
  for (const TGlyphStroke& Stroke : ADrawing.Strokes) {
    // Stops before a further stroke is opened, which would otherwise be left with no points.
    if (Cut.Points.size() == ACount) break;
    // First has to index Cut's own points, so it is the number of points gathered so far; Count
    // grows with each point added below.
    Cut.Strokes.push_back({Cut.Points.size(), 0});
    for (std::size_t Index = Stroke.First; Index < Stroke.First + Stroke.Count && Cut.Points.size() < ACount; ++Index) {
      Cut.Points.push_back(ADrawing.Points[Index]);
      Cut.Include(ADrawing.Points[Index]);
      ++Cut.Strokes.back().Count;
    }
  }
  return Cut;
}

TEST_F(DrawingCommands, DrawOfTheExplodingFontWritesEachShapesFaultWithItsFirstPoints) {
  // Sixty shapes of the exploding font, each drawn to the cap: each is
  // written with its first 1,000 points, its fault noted and described.
  TShxFont Exploding;
  LoadExplodingFont(Exploding);
  const TBytes Bytes = ShxBytes(Exploding);
  Write("exploding.shx", Bytes);
  const TLoadedFont Font(Bytes);
  std::vector<std::string> Arguments = {"draw", "exploding.shx"};
  std::vector<TGlyphDrawing> Drawings;
  std::string Notes;
  // Numbers 14 to 73, sixty in all. The notes are gathered in the same order as the arguments, as
  // the messages are compared as one text.
  for (int Number = 14; Number < 74; ++Number) {
    Arguments.push_back(std::to_string(Number));
    const TGlyphDrawing Whole = Font.Draw(static_cast<std::uint16_t>(Number));
    // Makes sure that there is something to cut; with fewer points FirstPoints would change
    // nothing and the test would prove little.
    ASSERT_GT(Whole.Points.size(), 1000u);
    Drawings.push_back(FirstPoints(Whole, 1000));
    Notes += "quillmark-shx: exploding.shx: Shape " + std::to_string(Number) + " is too complex to draw\n";
  }
  const TProcessResult Result = Run(Arguments);
  ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors;
  EXPECT_EQ(Result.Errors, Notes);
  // These pointers go into Drawings, which must not grow from here on, as that could move its
  // elements.
  std::vector<const TStrokeDrawing*> Shown;
  for (const TGlyphDrawing& Drawing : Drawings) Shown.push_back(&Drawing);
  // The grid is laid out from the cut drawings, not the whole ones, because their boxes decide how
  // much room the shapes take. The arguments have to agree with the tool's own call for the texts
  // to be equal.
  const QuillmarkShx::TShapeGrid Grid = QuillmarkShx::LayOutGrid(Shown, Font.FontHeight(), 16);
  std::vector<TSvgGroup> Groups;
  // Drawings[0] is shape 14, so the shape number is 14 + Index. The fault goes along as the
  // description of the group.
  for (std::size_t Index = 0; Index < Drawings.size(); ++Index)
    Groups.push_back({ShapeTitle(Font.Font[Font.Drawer->Lookup().FirstIndexOf(static_cast<std::uint16_t>(14 + Index))]),
                      Drawings[Index].Points, Drawings[Index].Strokes, Grid.Offsets[Index], Drawings[Index].Fault});
  const std::string Expected = WriteSvg(Groups, Grid.Frame.Min, Grid.Frame.Max, Grid.Frame.Margin, Grid.Frame.StrokeWidth);
  // A plain comparison, as EXPECT_EQ would print both texts on a failure, and each holds sixty
  // shapes of 1,000 points.
  EXPECT_TRUE(Result.Output == Expected) << "the SVG differs from the library's";
  // Looked for on its own, because the comparison above would still pass if WriteSvg left the
  // descriptions out on both sides.
  EXPECT_NE(Result.Output.find("<desc>Shape 14 is too complex to draw</desc>"), std::string::npos);

  // The same shapes again, with the option after the numbers. The JSON must be cut to the same
  // first points as the SVG.
  Arguments.push_back("--json");
  const TProcessResult Json = Run(Arguments);
  ASSERT_EQ(Json.ExitStatus, 0) << Json.Errors;
  const json Shapes = json::parse(Json.Output).at("shapes");
  ASSERT_EQ(Shapes.size(), Drawings.size());
  for (std::size_t Index = 0; Index < Drawings.size(); ++Index) {
    EXPECT_EQ(Shapes[Index].at("fault"), "Shape " + std::to_string(14 + Index) + " is too complex to draw");
    ExpectStrokeMembers(Shapes[Index], Drawings[Index], "shape " + std::to_string(14 + Index));
  }
}

TEST_F(DrawingCommands, DrawOfEveryShapeOfAnExplodingFontIsASmallFile) {
  // The exploding font's first 2,000 shapes (the whole font takes a minute
  // and more to draw in a debug build): all but the first few are drawn to
  // the cap, and whole they would take over 300 MB.
  const std::string Shp = ExplodingFontShp();
  // Shape headers in the text carry the number in hex: 0x7D1 is 7 * 256 + 13 * 16 + 1 = 2001.
  // Everything before that header is the font with shapes 1 to 2000, which the count below
  // confirms.
  const std::size_t Cut = Shp.find("*007D1,");  // shape 2001
  ASSERT_NE(Cut, std::string::npos);
  TShxFont Exploding;
  ASSERT_TRUE(ReadShpText(Exploding, Shp.substr(0, Cut), "exploding.shp").Ok());
  ASSERT_EQ(Exploding.Count(), 2000);
  Write("exploding.shx", ShxBytes(Exploding));
  for (const bool AsJson : {false, true}) {
    const char* Name = AsJson ? "all.json" : "all.svg";
    std::vector<std::string> Arguments = {"draw", "exploding.shx", "-o", Name};
    if (AsJson) Arguments.push_back("--json");
    const TProcessResult Result = Run(Arguments);
    // The SVG run notes nearly two thousand faults, so just the start of the messages is shown.
    ASSERT_EQ(Result.ExitStatus, 0) << Result.Errors.substr(0, 400);
    // 4 << 20 is 4,194,304 bytes, the limit for either format.
    EXPECT_LT(std::filesystem::file_size(Dir.Path() / Name), std::uintmax_t{4} << 20) << Name;
    // Every shape is there, each faulted one with its fault.
    const std::string Text = Read(Name);
    // Counts how often the phrase occurs. It must be there once per faulted shape, 2000 - 6 = 1994
    // times, so a fault that is lost or written twice shows up.
    std::size_t Faults = 0;
    for (std::size_t Pos = Text.find(" is too complex to draw"); Pos != std::string::npos;
         Pos = Text.find(" is too complex to draw", Pos + 1))
      ++Faults;
    EXPECT_EQ(Faults, 2000u - 6) << Name;  // shapes 1 to 6 draw whole
  }
}

// Covers the layout options together with characters that are awkward in JSON. The expected
// drawing is laid out by the library from the same text and options.
TEST_F(DrawingCommands, TextJsonInTheOutputsUnits) {
  const TBytes Bytes = BuildUniFont(TextFontRecords);
  Write("text.shx", Bytes);
  const TLoadedFont Font(Bytes);
  // Characters the font lacks, and a byte that is no UTF-8: each named once.
  const std::string Text = "Aa\"\\\x01\xFF%%d\nAé\"";
  TTextLayoutOptions Options;
  Options.Height = 25;
  Options.WidthFactor = 0.75;
  Options.ObliqueAngle = -20;
  const TTextDrawing Drawing = LayOutText(*Font.Drawer, Text, Options);
  // The six are the quote, the backslash, the control character, the bad byte, the sign that %%d
  // stands for, and é. The second quote is not counted again, and the line break is not a missing
  // character.
  ASSERT_EQ(Drawing.Missing.size(), 6u);
  // Mixes the two ways to give a value, after a space and after "=". The -20 must be taken as the
  // value of --oblique and not as an option.
  const TProcessResult Result =
      Run({"text", "text.shx", Text, "--height", "25", "--width-factor=0.75", "--oblique", "-20", "--json"});
  EXPECT_EQ(Result.ExitStatus, 0);
  // Characters the font lacks are listed in "missing", so with --json there is no message about
  // them.
  EXPECT_EQ(Result.Errors, "");
  const json Document = json::parse(Result.Output);
  EXPECT_EQ(Keys(Document), (std::set<std::string>{"strokes", "bounds", "end", "missing"}));
  ExpectStrokeMembers(Document, Drawing, "text");
  // In order of first appearance. The byte 0xFF comes back as the replacement character U+FFFD, as
  // JSON text has to be valid Unicode, and %%d as the degree sign.
  EXPECT_EQ(Document.at("missing"), json::array({"\"", "\\", "\x01", "\xEF\xBF\xBD", "\xC2\xB0", "\xC3\xA9"}));
}

TEST_F(DrawingCommands, TextSvgIsTitledWithTheTextAndDrawnAtItsHeight) {
  const TBytes Bytes = BuildUniFont(TextFontRecords);
  Write("text.shx", Bytes);
  const TLoadedFont Font(Bytes);
  TTextLayoutOptions Options;
  Options.Height = 5;  // half the font's Above
  // The font has no é: it is left out of the strokes but stays in the title, and it gives a
  // message without changing the exit status.
  const TTextDrawing Drawing = LayOutText(*Font.Drawer, "aAé", Options);
  const TProcessResult Result = Run({"text", "text.shx", "aAé", "--height=5", "-o", "text.svg"});
  EXPECT_EQ(Result.ExitStatus, 0);
  EXPECT_EQ(Result.Output, "");
  EXPECT_EQ(Result.Errors, "quillmark-shx: text.shx: the font has no shape for \"é\"\n");
  const TSvgPicture Picture = ParseSvg(Read("text.svg"));
  ASSERT_EQ(Picture.Shapes.size(), 1u);
  EXPECT_EQ(Picture.Shapes[0].Title, "aAé");
  // Text is not moved into a grid cell, so the offset must be exactly (0,0). A mismatch gives
  // nullopt, which is unequal to any point and fails here too.
  EXPECT_EQ(MovedStrokes(Picture.Shapes[0].Lines, Drawing), (TGlyphPoint{0, 0}));
  // The font's height of 12 set at half size, a fortieth of it the stroke width.
  EXPECT_NEAR(Picture.StrokeWidth, 6.0 / 40, SvgNear);
  EXPECT_TRUE(InsideViewBox(Picture));
  EXPECT_EQ(Files(), (std::vector<std::string>{"text.shx", "text.svg"}));
}

// A wrong command line gives status 2, while a font or file that cannot be used gives 1, so
// scripts can tell the two apart.
TEST_F(DrawingCommands, UsageErrorsExitWithTwoAndWriteNothing) {
  Write("font.shx", BuildShpFont(ShapeFontRecords));
  const std::string NotANumber = " is not a shape number (0 to 65535, decimal or hex after 0x)";
  // Many values lie just outside a range: 65536, 85.5, 7 and 1025. "inf" and "nan" are refused
  // though many number parsers accept them, and "2mm" because the whole text must be a number. A
  // "-1" in place of a shape number is read as an option, but "-2" after --height is its value.
  const struct {
    std::vector<std::string> Arguments;
    std::string Error;
  } Cases[] = {
      {{"draw"}, "no input file"},
      {{"draw", "font.shx", "x41"}, "'x41'" + NotANumber},
      {{"draw", "font.shx", "65536", "-o", "out.svg"}, "'65536'" + NotANumber},
      {{"draw", "font.shx", "0x"}, "'0x'" + NotANumber},
      {{"draw", "font.shx", "6.5"}, "'6.5'" + NotANumber},
      {{"draw", "font.shx", "-1"}, "unknown option '-1'"},
      {{"draw", "font.shx", "--json=yes"}, "unknown option '--json=yes'"},
      {{"text", "font.shx"}, "no text"},
      {{"text"}, "no input file"},
      {{"text", "font.shx", "A", "B"}, "unexpected argument 'B'"},
      {{"text", "font.shx", "A", "--height", "0"}, "--height takes a number above 0 up to 1000000, not '0'"},
      {{"text", "font.shx", "A", "--height", "-2"}, "--height takes a number above 0 up to 1000000, not '-2'"},
      {{"text", "font.shx", "A", "--height", "1e7"}, "--height takes a number above 0 up to 1000000, not '1e7'"},
      {{"text", "font.shx", "A", "--height", "inf"}, "--height takes a number above 0 up to 1000000, not 'inf'"},
      {{"text", "font.shx", "A", "--height", "nan"}, "--height takes a number above 0 up to 1000000, not 'nan'"},
      {{"text", "font.shx", "A", "--height", "2mm"}, "--height takes a number above 0 up to 1000000, not '2mm'"},
      {{"text", "font.shx", "A", "--width-factor", "0"}, "--width-factor takes a number above 0 up to 100, not '0'"},
      {{"text", "font.shx", "A", "--oblique", "85.5"}, "--oblique takes a number from -85 to 85, not '85.5'"},
      {{"text", "font.shx", "A", "--oblique="}, "--oblique takes a number from -85 to 85, not ''"},
      {{"text", "font.shx", "A", "--oblique"}, "option '--oblique' needs a value"},
      {{"thumbnail", "font.shx"}, "no output file"},
      {{"thumbnail", "font.shx", "a.png", "b.png"}, "unexpected argument 'b.png'"},
      {{"thumbnail", "-s", "7", "font.shx", "a.png"}, "--size takes a number from 8 to 1024, not '7'"},
      {{"thumbnail", "--size=1025", "font.shx", "a.png"}, "--size takes a number from 8 to 1024, not '1025'"},
      {{"thumbnail", "-s", "big", "font.shx", "a.png"}, "--size takes a number from 8 to 1024, not 'big'"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 2) << Case.Error;
    EXPECT_EQ(Result.Output, "");
    // The hint names the command that was used. For a bare "draw" the whole message is
    // "quillmark-shx: no input file", then "Try 'quillmark-shx draw --help'." on a second line.
    EXPECT_EQ(Result.Errors, "quillmark-shx: " + Case.Error + "\nTry 'quillmark-shx " + Case.Arguments[0] + " --help'.\n");
  }
  // Some cases name an output file; none of them may have been created.
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shx"}));
}

// The command line is well formed here but does not fit the font, so the status is 1 and no usage
// hint follows.
TEST_F(DrawingCommands, AShapeTheFontLacksIsNamedAndNothingIsWritten) {
  Write("font.shx", BuildShpFont(ShapeFontRecords));
  // All missing numbers are named in one message, in the order given, each in decimal and as four
  // hex digits: 300 is 0x012C. The shapes the font does have, 65 and 66, are not written either,
  // so there is no partial output.
  const struct {
    std::vector<std::string> Arguments;
    std::string Error;
  } Cases[] = {
      {{"draw", "font.shx", "65", "0x61", "-o", "out.svg"}, "font.shx: the font has no shape 97 (0x0061)"},
      {{"draw", "font.shx", "7", "--json", "66", "300", "-o", "out.json"},
       "font.shx: the font has no shapes 7 (0x0007), 300 (0x012C)"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run(Case.Arguments);
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Error;
    EXPECT_EQ(Result.Output, "");
    EXPECT_EQ(Result.Errors, "quillmark-shx: " + Case.Error + "\n");
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shx"}));
}

TEST_F(DrawingCommands, OutputsNeverReplaceTheFont) {
  const TBytes Bytes = BuildShpFont(ShapeFontRecords);
  Write("font.shx", Bytes);
  // The output is the input in three ways: the same name, another spelling of the same path, and
  // the second plain argument of thumbnail. The "./" case shows that comparing the names as text
  // is not enough.
  for (const std::vector<std::string>& Arguments :
       {std::vector<std::string>{"draw", "font.shx", "-o", "font.shx"},
        std::vector<std::string>{"text", "font.shx", "A", "--json", "-o", "./font.shx"},
        std::vector<std::string>{"thumbnail", "font.shx", "font.shx"}}) {
    const TProcessResult Result = Run(Arguments);
    EXPECT_EQ(Result.ExitStatus, 1) << Arguments[0];
    EXPECT_NE(Result.Errors.find("not written: it is the input font.shx"), std::string::npos) << Result.Errors;
  }
  // Compared byte for byte, so a font that was cut short or rewritten is noticed. The list of
  // files then shows that no temporary file was left behind.
  EXPECT_EQ(Read("font.shx"), std::string(Bytes.begin(), Bytes.end()));
  EXPECT_EQ(Files(), (std::vector<std::string>{"font.shx"}));
}

// libpng's description of a picture read back, with its working memory freed at the end.
class TPngReadImage {
public:
  // libpng's simplified interface wants the structure zeroed and its version set before the first
  // call; reading refuses a structure with another version.
  TPngReadImage() {
    std::memset(&FImage, 0, sizeof FImage);
    FImage.version = PNG_IMAGE_VERSION;
  }
  // Frees what libpng allocated when DecodePng returns early between the two read calls; after a
  // finished read nothing is left and the call does nothing.
  ~TPngReadImage() { png_image_free(&FImage); }
  // A copy would hold the same libpng pointer, and both destructors would free it.
  TPngReadImage(const TPngReadImage&) = delete;
  TPngReadImage& operator=(const TPngReadImage&) = delete;
  png_image& Get() { return FImage; }

private:
  png_image FImage;
};

// A PNG file decoded as grey and alpha, 8 bits each.
struct TDecodedPng {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // grey, alpha; rows top to bottom

  // Two bytes per pixel, rows without padding. In a picture 128 wide, pixel (3,2) has its grey at
  // (2 * 128 + 3) * 2 = 518 and its alpha at 519. The position is not checked, so callers stay
  // within Width and Height.
  std::uint8_t Grey(int AX, int AY) const { return Pixels[(static_cast<std::size_t>(AY) * Width + AX) * 2]; }
  std::uint8_t Alpha(int AX, int AY) const { return Pixels[(static_cast<std::size_t>(AY) * Width + AX) * 2 + 1]; }
};

// Reads in two steps: the first call fills in the size from the header, the second decodes the
// pixels. Either one failing gives nullopt, which the tests report as a picture that cannot be
// read.
std::optional<TDecodedPng> DecodePng(const std::string& ABytes) {
  TPngReadImage Reader;
  png_image& Image = Reader.Get();
  if (png_image_begin_read_from_memory(&Image, ABytes.data(), ABytes.size()) == 0) return std::nullopt;
  // Has to be set after the header is read, which fills in the file's own format, and before
  // PNG_IMAGE_SIZE, which works out the buffer size from it: width * height * 2 bytes here.
  Image.format = PNG_FORMAT_GA;
  TDecodedPng Decoded{static_cast<int>(Image.width), static_cast<int>(Image.height), {}};
  Decoded.Pixels.resize(PNG_IMAGE_SIZE(Image));
  // No background is given, as the alpha channel is kept, and a row stride of 0 means rows packed
  // without gaps, which Grey and Alpha rely on.
  if (png_image_finish_read(&Image, nullptr, Decoded.Pixels.data(), 0, nullptr) == 0) return std::nullopt;
  return Decoded;
}

TEST_F(DrawingCommands, ThumbnailIsBlackInkOnATransparentGround) {
  Write("text.shx", BuildUniFont(TextFontRecords));    // has "A" and "a"
  Write("shapes.shx", BuildShpFont(ShapeFontRecords));  // has no "a"
  // The empty option lists check the default of 128; 8 and 1024 are the smallest and largest sizes
  // allowed. The value may follow -s directly, as in "-s1024".
  const struct {
    const char* Font;
    std::vector<std::string> Size;
    int Expected;
  } Cases[] = {
      {"text.shx", {}, 128}, {"text.shx", {"-s", "8"}, 8},       {"text.shx", {"--size", "300"}, 300},
      {"shapes.shx", {}, 128}, {"shapes.shx", {"-s1024"}, 1024},
  };
  for (const auto& Case : Cases) {
    std::vector<std::string> Arguments = {"thumbnail"};
    Arguments.insert(Arguments.end(), Case.Size.begin(), Case.Size.end());
    // Each round writes thumb.png again, so an existing picture that is not the font is replaced.
    Arguments.insert(Arguments.end(), {Case.Font, "thumb.png"});
    const TProcessResult Result = Run(Arguments);
    const std::string What = std::string(Case.Font) + " at " + std::to_string(Case.Expected);
    ASSERT_EQ(Result.ExitStatus, 0) << What << ": " << Result.Errors;
    EXPECT_EQ(Result.Output, "");
    EXPECT_EQ(Result.Errors, "");
    const std::optional<TDecodedPng> Png = DecodePng(Read("thumb.png"));
    ASSERT_TRUE(Png) << What;
    // The size is that of the longer side; the other one may be smaller.
    EXPECT_EQ(std::max(Png->Width, Png->Height), Case.Expected) << What;
    // Each pixel with any alpha must be pure black, so soft edges show in the alpha alone and the
    // picture fits any background. The count guards against an empty picture, which would pass
    // that check.
    std::size_t Inked = 0;
    for (int Y = 0; Y < Png->Height; ++Y)
      for (int X = 0; X < Png->Width; ++X)
        if (Png->Alpha(X, Y) != 0) {
          ++Inked;
          EXPECT_EQ(Png->Grey(X, Y), 0) << What;
        }
    EXPECT_GT(Inked, 0u) << What << " is blank";
    // Clear corners show that the ground was not filled.
    for (const auto& [X, Y] : {std::pair{0, 0}, std::pair{Png->Width - 1, 0}, std::pair{0, Png->Height - 1},
                               std::pair{Png->Width - 1, Png->Height - 1}})
      EXPECT_EQ(Png->Alpha(X, Y), 0) << What << " corner " << X << "," << Y;
  }
}

TEST_F(DrawingCommands, ThumbnailOfWhatDoesNotLoadIsAnErrorAndNoFile) {
  Write("notes.shx", std::string_view("not a font"));
  // The length is given because the data holds zero bytes, at which a plain C string would end: 22
  // characters, the line end, the byte 0x1A and six more make 31.
  Write("big.shx", std::string_view("AutoCAD-86 bigfont 1.0\r\n\x1A\x08\x00\x01\x00\x00\x00", 31));
  // This font loads, but its one shape only moves the pen, so the failure comes from having
  // nothing to draw.
  Write("blank.shx", BuildShpFont({{0, "BLANK", {8, 2, 0, 0}}, {32, "", {2, 8, 10, 0, 0}}}));
  // Put there beforehand, as two of the cases name it as their output: a failing command must
  // leave an existing file as it was.
  Write("old.png", std::string_view("an older picture"));
  const struct {
    const char* Font;
    const char* Output;
    std::string Error;
  } Cases[] = {
      {"notes.shx", "thumb.png", "notes.shx: not a shape font (no SHX signature)"},
      {"big.shx", "thumb.png", "big.shx: big fonts are not supported"},
      {"blank.shx", "old.png", "blank.shx: no shape of the font draws anything; no thumbnail is written"},
      {"missing.shx", "old.png", "Cannot open file \"" + Dir.File("missing.shx") + "\". No such file or directory"},
  };
  for (const auto& Case : Cases) {
    const TProcessResult Result = Run({"thumbnail", Case.Font, Case.Output});
    EXPECT_EQ(Result.ExitStatus, 1) << Case.Font;
    EXPECT_EQ(Result.Errors, "quillmark-shx: " + Case.Error + "\n");
  }
  EXPECT_EQ(Read("old.png"), "an older picture");
  // Neither thumb.png nor a temporary file may be left by the failed runs.
  EXPECT_EQ(Files(), (std::vector<std::string>{"big.shx", "blank.shx", "notes.shx", "old.png"}));
}

}  // namespace
