// The SVG of drawings, read back as XML: the view box, the flip of y, one
// polyline per stroke at its offset, and titles escaped.

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <sstream>

#include "shape_font/render/DrawingFrame.h"
#include "shape_font/render/SvgWriter.h"

using namespace ShxFont;

namespace {

// Commas become spaces, so a points list such as "10,0 11,2" and a space-separated view box go
// through the same parser. Reading stops at the first token that is not a number, so stray text
// shows up as a shorter vector. The attribute must exist, because a null pointer cannot be made
// into a string.
std::vector<double> Numbers(const char* AText) {
  std::vector<double> Result;
  std::string Text(AText);
  for (char& Ch : Text)
    if (Ch == ',') Ch = ' ';
  std::istringstream In(Text);
  for (double Value; In >> Value;) Result.push_back(Value);
  return Result;
}

TEST(SvgWriter, StrokesBecomePolylinesInAFlippedGroup) {
  const std::vector<TGlyphPoint> Points = {{0, 0}, {1, 2}, {3, 2}, {5, 5}, {6, 5.25}};
  // Each stroke is a first index and a count into the points: {0, 3} takes points 0 to 2 and {3,
  // 2} takes points 3 and 4.
  const std::vector<TGlyphStroke> Strokes = {{0, 3}, {3, 2}};
  const std::vector<TSvgGroup> Groups = {{"65 <A> & \"B\"", Points, Strokes, {10, 0}}, {"", Points, {}, {0, 0}}};
  // The box is given with the group's offset already applied: the largest x is 6 + 10 = 16. The
  // margin of 1 is added by the writer, and 0.5 is the pen width.
  const std::string Svg = WriteSvg(Groups, {10, 0}, {16, 5.25}, 1, 0.5);

  tinyxml2::XMLDocument Document;
  // A failed parse ends the test here, since the lookups below need a root element; the SVG text
  // is printed to show why.
  ASSERT_EQ(Document.Parse(Svg.c_str()), tinyxml2::XML_SUCCESS) << Svg;
  const tinyxml2::XMLElement* Root = Document.RootElement();
  ASSERT_NE(Root, nullptr);
  EXPECT_STREQ(Root->Name(), "svg");
  EXPECT_STREQ(Root->Attribute("xmlns"), "http://www.w3.org/2000/svg");
  // The box from (9, -1) to (17, 6.25), y up, is (9, -6.25) to (17, 1) once flipped.
  EXPECT_EQ(Numbers(Root->Attribute("viewBox")), (std::vector<double>{9, -6.25, 8, 7.25}));
  const tinyxml2::XMLElement* Flip = Root->FirstChildElement("g");
  ASSERT_NE(Flip, nullptr);
  EXPECT_STREQ(Flip->Attribute("transform"), "scale(1,-1)");
  EXPECT_STREQ(Flip->Attribute("fill"), "none");
  EXPECT_STREQ(Flip->Attribute("stroke-linecap"), "round");
  EXPECT_STREQ(Flip->Attribute("stroke-width"), "0.5");

  const tinyxml2::XMLElement* First = Flip->FirstChildElement("g");
  ASSERT_NE(First, nullptr);
  // The parser turns entities back into characters, so getting the raw title back shows that it
  // was escaped exactly once.
  EXPECT_STREQ(First->FirstChildElement("title")->GetText(), "65 <A> & \"B\"");
  const tinyxml2::XMLElement* Line = First->FirstChildElement("polyline");
  ASSERT_NE(Line, nullptr);
  // Coordinates stay y up, as only the group's transform flips them. The offset moves x alone: (1,
  // 2) becomes (11, 2).
  EXPECT_EQ(Numbers(Line->Attribute("points")), (std::vector<double>{10, 0, 11, 2, 13, 2}));
  Line = Line->NextSiblingElement("polyline");
  ASSERT_NE(Line, nullptr);
  EXPECT_EQ(Numbers(Line->Attribute("points")), (std::vector<double>{15, 5, 16, 5.25}));
  EXPECT_EQ(Line->NextSiblingElement("polyline"), nullptr);
  // A group without strokes or title is empty.
  const tinyxml2::XMLElement* Second = First->NextSiblingElement("g");
  ASSERT_NE(Second, nullptr);
  // The group element itself is still written, but an empty title leaves no title element behind.
  EXPECT_EQ(Second->FirstChildElement(), nullptr);
}

TEST(SvgWriter, ADotIsALineOfNoLengthAndAFaultTheGroupsDescription) {
  const std::vector<TGlyphPoint> Points = {{1, 2}, {0, 0}, {3, 0}};
  // The first stroke has a single point, the case that would otherwise give a polyline with
  // nothing to draw.
  const std::vector<TGlyphStroke> Strokes = {{0, 1}, {1, 2}};
  const TSvgGroup Group{"65", Points, Strokes, {10, 0}, "Shape 65 is too <complex>"};
  const std::string Svg = WriteSvg({&Group, 1}, {0, 0}, {3, 2}, 1, 0.5);
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Svg.c_str()), tinyxml2::XML_SUCCESS) << Svg;
  const tinyxml2::XMLElement* Shape = Document.RootElement()->FirstChildElement("g")->FirstChildElement("g");
  ASSERT_NE(Shape, nullptr);
  EXPECT_STREQ(Shape->FirstChildElement("desc")->GetText(), "Shape 65 is too <complex>");
  const tinyxml2::XMLElement* Dot = Shape->FirstChildElement("polyline");
  ASSERT_NE(Dot, nullptr);
  // The round caps draw a line of no length as a disc of the pen.
  EXPECT_EQ(Numbers(Dot->Attribute("points")), (std::vector<double>{11, 2, 11, 2}));
  EXPECT_EQ(Numbers(Dot->NextSiblingElement("polyline")->Attribute("points")), (std::vector<double>{10, 0, 13, 0}));
}

TEST(SvgWriter, NothingToShowStillGivesAValidDocument) {
  // Equal corners and no margin would make a view box of zero size, which SVG does not render. The
  // test asks only for a positive width and height, not for particular values.
  const std::string Svg = WriteSvg({}, {0, 0}, {0, 0}, 0, 1);
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Svg.c_str()), tinyxml2::XML_SUCCESS) << Svg;
  const auto Box = Numbers(Document.RootElement()->Attribute("viewBox"));
  // The size is asserted first because the lines below index into the vector.
  ASSERT_EQ(Box.size(), 4u);
  EXPECT_GT(Box[2], 0);
  EXPECT_GT(Box[3], 0);
}

TEST(SvgWriter, TitlesOfAnyBytesKeepTheDocumentWellFormed) {
  // A byte that is no UTF-8, a control character and U+FFFF, which XML does not allow.
  const TSvgGroup Group{std::string("a\xFF" "b\x01" "c\xEF\xBF\xBF" "d \xC3\xA9"), {}, {}, {0, 0}};
  const std::string Svg = WriteSvg({&Group, 1}, {0, 0}, {1, 1}, 0, 1);
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Svg.c_str()), tinyxml2::XML_SUCCESS) << Svg;
  const tinyxml2::XMLElement* Title = Document.RootElement()->FirstChildElement("g")->FirstChildElement("g")->FirstChildElement("title");
  ASSERT_NE(Title, nullptr);
  // The stray byte 0xFF comes back as U+FFFD, the control character and U+FFFF each as "?", and
  // the valid two-byte letter unchanged. The literal is split before "b" because a hex escape
  // would take that letter as another digit.
  EXPECT_STREQ(Title->GetText(), "a\xEF\xBF\xBD" "b?c?d \xC3\xA9");
}

TEST(SvgWriter, ADrawingInItsFrame) {
  TStrokeDrawing Drawing;
  Drawing.Points = {{1, 2}, {5, 10}};
  Drawing.Strokes = {{0, 2}};
  // The points are assigned directly, so the bounds have to be grown by hand to cover them.
  Drawing.Include({1, 2});
  Drawing.Include({5, 10});
  const std::string Svg = DrawingSvg(Drawing, 40, "65 0x0041 A");
  tinyxml2::XMLDocument Document;
  ASSERT_EQ(Document.Parse(Svg.c_str()), tinyxml2::XML_SUCCESS) << Svg;
  const tinyxml2::XMLElement* Root = Document.RootElement();
  // Strokes one fortieth of the font's height (1 unit), two strokes' margin around the box.
  const double Margin = MarginStrokes * 40 * StrokeShare;
  // With a margin of 2 this is (-1, -12) with a size of 8 by 12: the top edge is the flipped
  // largest y, -10, less the margin. Using the constants keeps the expectation in step with them.
  EXPECT_EQ(Numbers(Root->Attribute("viewBox")), (std::vector<double>{1 - Margin, -10 - Margin, 4 + 2 * Margin, 8 + 2 * Margin}));
  const tinyxml2::XMLElement* Flip = Root->FirstChildElement("g");
  EXPECT_EQ(Numbers(Flip->Attribute("stroke-width")), (std::vector<double>{40 * StrokeShare}));
  const tinyxml2::XMLElement* Group = Flip->FirstChildElement("g");
  EXPECT_STREQ(Group->FirstChildElement("title")->GetText(), "65 0x0041 A");
  EXPECT_EQ(Numbers(Group->FirstChildElement("polyline")->Attribute("points")), (std::vector<double>{1, 2, 5, 10}));
}

}  // namespace
