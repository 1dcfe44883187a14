// The SHP reader on sources as people write them by hand: what each
// construct compiles to, and every error with its place.

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "shape_font/ShxFont.h"
#include "tests/support/FontCheck.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

enum TLayout { Plain, ShapeFont, UniFont };

// The font a source must compile to, given as the records of its SHX file.
struct TCompileCase {
  const char* Name;
  std::string Text;
  TLayout Layout;
  std::vector<TShxRecord> Records;
};

void PrintTo(const TCompileCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class ShpReaderCompiles : public ::testing::TestWithParam<TCompileCase> {};

TEST_P(ShpReaderCompiles, ToTheFontOfItsRecords) {
  const TCompileCase& Case = GetParam();
  TShxFont Expected;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Expected, Case.Layout == UniFont ? BuildUniFont(Case.Records) : BuildShpFont(Case.Records), ""));
  TShxFont Font;
  const TShpDiagnostics Diagnostics = ShxFont::ReadShpText(Font, Case.Text, "in.shp");
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(FontDifference(Expected, Font), "");
  EXPECT_EQ(Font.FontFileName(), "in.shp");
}

const TCompileCase CompileCases[] = {
    {"TheWritersOwnText",
     "*0,4,MYFONT\r\n21,7,2,0\r\n*65,7,A\r\n2,08C,1,044,040,04C,0\r\n\r\n",
     ShapeFont,
     {{0, "MYFONT", {21, 7, 2, 0}}, {65, "A", {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0}}}},
    {"CommentsAndBlankLinesWithLineFeeds",
     ";; a font\n\n*0,4,F\n\n21,7,2,0 ; the header values\n;\n*65,3\n   ; the pen goes up\n2,\n\n010,0 ;end\n\n",
     ShapeFont,
     {{0, "F", {21, 7, 2, 0}}, {65, "", {2, 0x10, 0}}}},
    {"CrLfEverywhere",
     "; made by hand\r\n*0,4,F\r\n21,7,2,0\r\n\r\n*65,3 ; a comment\r\n2,\r\n010,0\r\n",
     ShapeFont,
     {{0, "F", {21, 7, 2, 0}}, {65, "", {2, 0x10, 0}}}},
    {"HexWithALeadingZero",
     "*0000A,5\n014,0E,0ff,00,0\n",
     Plain,
     {{10, "", {20, 14, 0xFF, 0, 0}}}},
    {"SignsAndRawBytes",
     "*1,7\n8,(+5,-3),8,(-128,200),0\n",
     Plain,
     {{1, "", {8, 5, 0xFD, 8, 0x80, 0xC8, 0}}}},
    {"OctantBytesCarryTheClockwiseBitAsTheirSign",
     "*1,22\n10,(3,-020),11,(10,200,0,4,-043),10,(1,-0),10,(1,034),10,(1,0A2),10,(1,-34),0\n",
     Plain,
     {{1, "", {10, 3, 0xA0, 11, 10, 200, 0, 4, 0xC3, 10, 1, 0x80, 10, 1, 0x34, 10, 1, 0xA2, 10, 1, 0xA2, 0}}}},
    {"UnifontSubshapeIsOneWord",
     "*UNIFONT,6,UNI\n8,2,0,2,0,0\n*20013,7\n7,04E2D,7,0,0\n",
     UniFont,
     {{0, "UNI", {8, 2, 0, 2, 0, 0}}, {20013, "", {7, 0x4E, 0x2D, 7, 0, 0, 0}}}},
    {"ShapeFontSubshapeIsOneByte",
     "*0,4,F\n1,2,3,0\n*1,3\n7,65,0\n",
     ShapeFont,
     {{0, "F", {1, 2, 3, 0}}, {1, "", {7, 65, 0}}}},
    {"ListsRunToTheirZeroPair",
     "*1,15\n9,(1,2),(0,0),13,(2,0,127),(0,2,-127),(0,0),0\n",
     Plain,
     {{1, "", {9, 1, 2, 0, 0, 13, 2, 0, 127, 0, 2, 0x81, 0, 0, 0}}}},
    {"ValuesAcrossLinesWithOrWithoutCommas",
     "*1,7\n8,(1\n2),8,\n(3,\n,4),0\n",
     Plain,
     {{1, "", {8, 1, 2, 8, 3, 4, 0}}}},
    {"BlanksAndParenthesesAreDecoration",
     "*1,4\n  8 , ( -3 , 5 ) , 0\t\n",
     Plain,
     {{1, "", {8, 0xFD, 5, 0}}}},
    {"NamesAreEveryByteAfterTheSecondComma",
     "*0,4,MY FONT, V2; BOLD\n1,2,3,0\n*65,1\n0\n*66,1,\n0\n*67,1, A,B;C \n0\n*68,1,\xC0\x81\n0\n",
     ShapeFont,
     {{0, "MY FONT, V2; BOLD", {1, 2, 3, 0}}, {65, "", {0}}, {66, "", {0}}, {67, " A,B;C ", {0}}, {68, "\xC0\x81", {0}}}},
    {"FirstHeaderAShapeMakesAPlainShapeFile",
     "*1,2,ONE\n010,0\n*2,1\n0\n",
     Plain,
     {{1, "ONE", {0x10, 0}}, {2, "", {0}}}},
    {"ThePlainFileHeaderStandsForNoInformationRecord",
     "*0,4,\n0A,3,0,0\n*1,1\n0\n",
     Plain,
     {{1, "", {0}}}},
    {"DefaultValuesWithANameAreAShapeFont",
     "*0,4,F\n10,3,0,0\n*1,1\n0\n",
     ShapeFont,
     {{0, "F", {10, 3, 0, 0}}, {1, "", {0}}}},
    {"CodeZeroBeforeTheEnd",
     "*1,4\n2,0\n1,0\n",
     Plain,
     {{1, "", {2, 0, 1, 0}}}},
    {"ShapesKeepTheTextsOrder",
     "*0,4,F\n1,2,3,0\n*66,1\n0\n*65,1\n0\n",
     ShapeFont,
     {{0, "F", {1, 2, 3, 0}}, {66, "", {0}}, {65, "", {0}}}},
};

INSTANTIATE_TEST_SUITE_P(HandWritten, ShpReaderCompiles, ::testing::ValuesIn(CompileCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A source that does not compile, and the errors it gives, in order.
struct TErrorCase {
  const char* Name;
  std::string Text;
  std::string Errors;
};

void PrintTo(const TErrorCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class ShpReaderRefuses : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ShpReaderRefuses, WithEveryErrorAtItsPlace) {
  const TErrorCase& Case = GetParam();
  TShxFont Font;
  const TShpDiagnostics Diagnostics = ShxFont::ReadShpText(Font, Case.Text, "in.shp");
  EXPECT_FALSE(Diagnostics.Ok());
  EXPECT_EQ(Diagnostics.Text(), Case.Errors);
  EXPECT_EQ(Font.Count(), 0);
  EXPECT_EQ(Font.FontFileName(), "");
}

std::string Repeated(std::string_view AText, int ACount) {
  std::string Result;
  for (int Index = 0; Index < ACount; ++Index) Result += AText;
  return Result;
}

// 65,535 shapes and the information record: one record too many.
std::string TooManyRecords() {
  std::string Text = "*UNIFONT,6,U\n1,2,3,4,5,0\n";
  for (int Number = 1; Number <= 65535; ++Number) Text += "*" + std::to_string(Number) + ",1\n0\n";
  return Text;
}

std::string TooManyErrors() {
  std::string Errors;
  for (int Column = 1; Column <= 99; Column += 2)
    Errors += "in.shp:2:" + std::to_string(Column) + ": error: \"x\" is not a number\n";
  return Errors + "in.shp:2:101: error: too many errors\n";
}

const TErrorCase ErrorCases[] = {
    {"NotANumber", "*1,2\n1,x2\n", "in.shp:2:3: error: \"x2\" is not a number\n"},
    {"SignWithoutDigits", "*1,2\n-,0\n", "in.shp:2:1: error: \"-\" is not a number\n"},
    {"UnsignedOutOfRange", "*1,3\n3,256,0\n", "in.shp:2:3: error: \"256\" is out of range (0..255)\n"},
    {"SignedOutOfRange", "*1,4\n8,(-129,0),0\n", "in.shp:2:4: error: \"-129\" is out of range (-128..255)\n"},
    {"OctantOutOfRange", "*1,4\n10,(1,-080),0\n", "in.shp:2:7: error: \"-080\" is out of range (-127..255)\n"},
    {"CodeOutOfRange", "*1,2\n0100,0\n", "in.shp:2:1: error: \"0100\" is out of range (-128..255)\n"},
    {"WordOutOfRange", "*UNIFONT,6,U\n1,2,3,4,5,0\n*1,4\n7,010000,0\n",
     "in.shp:4:3: error: \"010000\" is out of range (0..65535)\n"},
    {"HeaderValueOutOfRange", "*0,4,F\n1,-2,3,0\n*1,1\n0\n", "in.shp:2:3: error: \"-2\" is out of range (0..255)\n"},
    {"ByteCountDisagrees", "*1,3\n2,0\n*2,1\n2,0\n",
     "in.shp:1:4: error: the header says 3 bytes, the definition has 2\n"
     "in.shp:3:4: error: the header says 1 byte, the definition has 2\n"},
    {"DoesNotEndWithZero", "*1,2\n2,1\n", "in.shp:2:3: error: the definition does not end with 0\n"},
    {"EndsWithAnOperandZero", "*1,3\n8,(1,0)\n", "in.shp:2:6: error: the definition does not end with 0\n"},
    {"EmptyDefinition", "*1,0\n*2,1\n0\n", "in.shp:1:1: error: the definition does not end with 0\n"},
    {"InformationRecordDoesNotEndWithZero", "*0,4,F\n1,2,3,4\n*1,1\n0\n",
     "in.shp:2:7: error: the definition does not end with 0\n"},
    {"CutOffByTheNextHeader", "*1,2\n8,(1\n*2,1\n0\n",
     "in.shp:2:1: error: code 8 (displacement) is cut off by the next header\n"},
    {"CutOffByTheEndOfTheFile", "*1,3\n9,(1,2)",
     "in.shp:2:1: error: code 9 (displacements) is cut off by the end of the file\n"},
    {"ShapeDefinedTwice", "*1,1\n0\n*2,1\n0\n*1,1\n0\n",
     "in.shp:5:2: error: shape 1 is defined twice (first at line 1)\n"},
    {"TextBeforeAnyHeader", "; a comment is fine\n2,0\n1,0\n*1,1\n0\n",
     "in.shp:2:1: error: definition text before any header\n"},
    {"ShapeNumberZeroAfterTheFirstHeader", "*1,1\n0\n*0,1\n0\n",
     "in.shp:3:2: error: shape number \"0\" is out of range (1..65535)\n"},
    {"ShapeNumberTooLarge", "*65536,1\n0\n", "in.shp:1:2: error: shape number \"65536\" is out of range (1..65535)\n"},
    {"ShapeNumberNotANumber", "*x1,1\n0\n", "in.shp:1:2: error: \"x1\" is not a number\n"},
    {"NoShapeNumber", "*,1\n0\n", "in.shp:1:2: error: the header has no shape number\n"},
    {"NoByteCount", "*1\n0\n*2,\n0\n",
     "in.shp:1:3: error: the header has no byte count\nin.shp:3:4: error: the header has no byte count\n"},
    {"RecordLongerThan65535Bytes", "*1,65535,AB\n" + Repeated("010,", 65534) + "0\n",
     "in.shp:1:1: error: the record is 65538 bytes long, more than 65535\n"},
    {"ByteCountOutOfRange", "*1,65536\n0\n",
     "in.shp:1:4: error: byte count \"65536\" is out of range (0..65535)\n"},
    {"NoShapes", "*0,4,F\n1,2,3,0\n", "in.shp:3:1: error: the file defines no shapes\n"},
    {"EmptyFile", "", "in.shp:1:1: error: the file defines no shapes\n"},
    {"OnlyComments", "; nothing\n; here", "in.shp:2:7: error: the file defines no shapes\n"},
    {"BigFont", "*BIGFONT,10,B\n1,2,3\n*1,x\n", "in.shp:1:2: error: big fonts are not supported\n"},
    {"UnifontHeaderNotFirst", "*1,1\n0\n*UNIFONT,6,U\n1,2,3,4,5,0\n",
     "in.shp:3:2: error: the unifont header must be the first header\n"},
    {"ShapeFontInformationOfOtherLength", "*0,5,F\n1,2,3,0,0\n*1,1\n0\n",
     "in.shp:1:4: error: the information record of a shape font has 4 bytes, not 5\n"},
    {"UnifontInformationOfOtherLength", "*UNIFONT,4,U\n1,2,3,0\n*1,1\n0\n",
     "in.shp:1:10: error: the information record of a unifont has 6 bytes, not 4\n"},
    {"MissingValue", "*1,4\n8,,1,0\n", "in.shp:2:3: error: a value is missing\n"},
    {"NameWithAZeroByte", std::string("*1,1,A\0B\n0\n", 11), "in.shp:1:7: error: the name holds a zero byte\n"},
    {"ErrorsInTheOrderOfTheirPlaces", "*1,5\n8,(x,\n1),9\n*1,1\n0\n",
     "in.shp:1:4: error: the header says 5 bytes, the definition has 4\n"
     "in.shp:2:4: error: \"x\" is not a number\n"
     "in.shp:3:4: error: code 9 (displacements) is cut off by the next header\n"
     "in.shp:4:2: error: shape 1 is defined twice (first at line 1)\n"},
    {"FiftyErrorsThenTooMany", "*1,1\n" + Repeated("x,", 60) + "0\n", TooManyErrors()},
    {"TooManyRecords", TooManyRecords(), "in.shp:131071:2: error: a font holds at most 65535 records\n"},
};

INSTANTIATE_TEST_SUITE_P(HandWritten, ShpReaderRefuses, ::testing::ValuesIn(ErrorCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(ShpReader, FailedCompileLeavesTheFontAsItWas) {
  TShxFont Font;
  ASSERT_TRUE(ShxFont::ReadShpText(Font, "*0,4,F\n21,7,2,0\n*65,2,A\n010,0\n", "first.shp").Ok());
  TShxFont Before;
  ASSERT_TRUE(ShxFont::ReadShpText(Before, "*0,4,F\n21,7,2,0\n*65,2,A\n010,0\n", "first.shp").Ok());
  EXPECT_FALSE(ShxFont::ReadShpText(Font, "*UNIFONT,6,U\n1,2,3,4,5,0\n*1,1\n2\n", "second.shp").Ok());
  EXPECT_EQ(FontDifference(Before, Font), "");
  EXPECT_EQ(Font.FontFileName(), "first.shp");
}

TEST(ShpReader, ReadsAFileAndRaisesWhenItCannot) {
  const TTempDir Dir;
  const std::string File = Dir.Write("font.shp", std::string_view("*1,2\n010,0\n"));
  TShxFont Font;
  ASSERT_TRUE(ShxFont::ReadShpFile(Font, File).Ok());
  EXPECT_EQ(Font.FontFileName(), File);
  ASSERT_EQ(Font.Count(), 1);
  EXPECT_EQ(Font[0].Number(), 1);

  const std::string Missing = Dir.File("missing.shp");
  try {
    static_cast<void>(ShxFont::ReadShpFile(Font, Missing));
    ADD_FAILURE() << "no error for a missing file";
  } catch (const Platform::Exception& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Missing + "\". No such file or directory");
  }
  EXPECT_EQ(Font.FontFileName(), File);
}

}  // namespace
