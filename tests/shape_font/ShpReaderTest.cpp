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

// Feeds SHP source texts held in memory to the reader and compares the resulting font or the full
// diagnostic text with what a table row expects. Three parameterized suites share this pattern:
// one compares the font with a reference loaded from built SHX bytes, one expects errors and an
// empty font, one expects warnings and a usable font. The single tests at the end cover what a
// table row does not show: a very long subshape cycle, file names in messages, a font that already
// holds shapes, and reading from disk.
enum TLayout { Plain, ShapeFont, UniFont };

// The font a source must compile to, given as the records of its SHX file.
struct TCompileCase {
  // Becomes part of the test's name, so it must be unique in its table and made of letters, digits
  // or underscores.
  const char* Name;
  std::string Text;
  // UniFont selects the unifont builder. Plain and ShapeFont go through the same builder and
  // differ in the records: a ShapeFont row starts with record 0, a Plain row has none.
  TLayout Layout;
  // Definitions are the final bytes, after numbers and signs are resolved: -3 in a displacement
  // stands here as 0xFD.
  std::vector<TShxRecord> Records;
};

// GoogleTest finds this overload by the argument's type and prints the name in a failure message
// instead of dumping the object, which for the largest rows would be huge.
void PrintTo(const TCompileCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class ShpReaderCompiles : public ::testing::TestWithParam<TCompileCase> {};

// The expected font comes through the SHX reader and the actual one through the SHP reader, so the
// two readers must agree on a row before it passes.
TEST_P(ShpReaderCompiles, ToTheFontOfItsRecords) {
  const TCompileCase& Case = GetParam();
  TShxFont Expected;
  // The reference must load before anything is compared; a throw here points at the row's records
  // or the SHX side, not at the SHP text.
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Expected, Case.Layout == UniFont ? BuildUniFont(Case.Records) : BuildShpFont(Case.Records), ""));
  TShxFont Font;
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(Font, Case.Text, "in.shp");
  // Ok() is about errors and stays true with warnings, which some rows give: in
  // UnifontSubshapeIsOneWord shape 20013 (0x4E2D) calls itself. The diagnostics are printed if the
  // text is refused.
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(FontDifference(Expected, Font), "");
  // Checked on its own because the reference was read under an empty name, so the comparison above
  // cannot cover it.
  EXPECT_EQ(Font.FontFileName(), "in.shp");
}

// Builds the long definitions of the limit cases; a count of zero or less gives an empty text.
std::string Repeated(std::string_view AText, int ACount) {
  std::string Result;
  for (int Index = 0; Index < ACount; ++Index) Result += AText;
  return Result;
}

// 65,534 shapes and the information record: as many records as a font holds.
std::string MostRecords() {
  // The information record of a unifont has six bytes, which the header's count must match.
  std::string Text = "*UNIFONT,6,U\n1,2,3,4,5,0\n";
  for (int Number = 1; Number <= 65534; ++Number) Text += "*" + std::to_string(Number) + ",1\n0\n";
  return Text;
}
// Must stay in step with MostRecords: the same six information bytes, the same order of numbers,
// and one 0 byte with an empty name for every shape.
std::vector<TShxRecord> MostRecordsFont() {
  std::vector<TShxRecord> Records{{0, "U", {1, 2, 3, 4, 5, 0}}};
  // The counter is an int, and a braced list does not accept a narrowing conversion, hence the
  // cast. 65534 still fits in sixteen bits.
  for (int Number = 1; Number <= 65534; ++Number) Records.push_back({static_cast<std::uint16_t>(Number), "", {0}});
  return Records;
}

// A text with zero bytes in it: every byte of the literal but its last.
template <std::size_t N>
std::string Bytes(const char (&AText)[N]) {
  // A std::string made from a bare pointer would stop at the first zero byte. The array's size N
  // is known at compile time and counts the closing zero, so N - 1 keeps the zeros inside the
  // text.
  return std::string(AText, N - 1);
}

// ACount bytes 0x10, then the 0 that ends a shape.
std::vector<std::uint8_t> Vectors(std::size_t ACount) {
  // The result is one byte longer than ACount. ARecordOf65535Bytes passes 65532 and gets 65533
  // definition bytes; the name "N" and its zero byte bring the record to 65535.
  std::vector<std::uint8_t> Glyph(ACount, 0x10);
  Glyph.push_back(0);
  return Glyph;
}

// A leading 0 makes a number hexadecimal, so 014 is 20 and 10 is ten. Signs depend on the operand:
// a displacement takes two's complement, -3 becoming 0xFD, while an octant byte keeps its
// magnitude and sets the top bit, so -020 is 0x20 with 0x80, or 0xA0, -34 is 0x22 with 0x80, or
// 0xA2, and -0 is 0x80. Rows with \x1A show that it ends the text among values but belongs to a
// name when it stands in one.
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
    {"AByteOrderMarkIsSkipped",
     "\xEF\xBB\xBF*0,4,F\r\n21,7,2,0\r\n*65,2\r\n010,0\r\n",
     ShapeFont,
     {{0, "F", {21, 7, 2, 0}}, {65, "", {0x10, 0}}}},
    {"DosEndOfFileEndsTheText",
     "*1,2\r\n010,0\r\n\x1A*2,x\r\n\0garbage",
     Plain,
     {{1, "", {0x10, 0}}}},
    {"DosEndOfFileRightAfterTheLastValue",
     "*1,2\n010,0\x1A",
     Plain,
     {{1, "", {0x10, 0}}}},
    {"DosEndOfFileInANameIsPartOfIt",
     "*1,2,A\x1A" "B\r\n010,0\r\n*2,1,\x1A\r\n0\r\n\x1A",
     Plain,
     {{1, "A\x1A" "B", {0x10, 0}}, {2, "\x1A", {0}}}},
    {"DosEndOfFilesInANameUpToACrAlone",
     "*1,2,A\x1A\x1A\x1A" "B\r010,0\r\x1A;gone",
     Plain,
     {{1, "A\x1A\x1A\x1A" "B", {0x10, 0}}}},
    {"CarriageReturnsAloneEndLines",
     "; old Mac text\r*0,4,F\r21,7,2,0\r\r*65,3\r2,\r010,0\r*66,2,B\r012,0",
     ShapeFont,
     {{0, "F", {21, 7, 2, 0}}, {65, "", {2, 0x10, 0}}, {66, "B", {0x12, 0}}}},
    {"LineEndsMixed",
     "*1,4\r\n2,\n1,\r010,\r\n0\n",
     Plain,
     {{1, "", {2, 1, 0x10, 0}}}},
    // The name, its zero byte and the definition: the largest record there is.
    {"ARecordOf65535Bytes",
     "*1,65533,N\n" + Repeated("010,", 65532) + "0\n",
     Plain,
     {{1, "N", Vectors(65532)}}},
    {"AUnifontOf65535Records", MostRecords(), UniFont, MostRecordsFont()},
};

// Without the name function GoogleTest would number the rows; with it a failing row can be picked
// by name in a test filter.
INSTANTIATE_TEST_SUITE_P(HandWritten, ShpReaderCompiles, ::testing::ValuesIn(CompileCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A source that does not compile, and the errors it gives, in order.
struct TErrorCase {
  const char* Name;
  // A std::string and not a pointer, because some rows hold zero bytes and others are put together
  // at run time.
  std::string Text;
  // The complete diagnostic text, a line break after each message, sorted by place. Warnings that
  // come along with the errors belong here too, as in WarningsAmongErrors.
  std::string Errors;
};

void PrintTo(const TErrorCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

// A class of its own because a parameterized suite is tied to one parameter type.
class ShpReaderRefuses : public ::testing::TestWithParam<TErrorCase> {};

// The whole text is compared, so a follow-up error that should not appear fails a row just as a
// missing one does.
TEST_P(ShpReaderRefuses, WithEveryErrorAtItsPlace) {
  const TErrorCase& Case = GetParam();
  TShxFont Font;
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(Font, Case.Text, "in.shp");
  EXPECT_FALSE(Diagnostics.Ok());
  EXPECT_EQ(Diagnostics.Text(), Case.Errors);
  // The font stays empty even when shapes before the error were sound: in ShapeDefinedTwice shapes
  // 1 and 2 read well before the second shape 1 is refused.
  EXPECT_EQ(Font.Count(), 0);
  EXPECT_EQ(Font.FontFileName(), "");
}

// 65,535 shapes and the information record: one record too many.
std::string TooManyRecords() {
  std::string Text = "*UNIFONT,6,U\n1,2,3,4,5,0\n";
  for (int Number = 1; Number <= 65535; ++Number) Text += "*" + std::to_string(Number) + ",1\n0\n";
  return Text;
}

std::string TooManyErrors() {
  std::string Errors;
  // The source repeats "x,", so the bad values stand at columns 1, 3, 5 and so on. Columns 1 to 99
  // give fifty errors.
  for (int Column = 1; Column <= 99; Column += 2)
    Errors += "in.shp:2:" + std::to_string(Column) + ": error: \"x\" is not a number\n";
  // The fifty-first bad value, at column 101, is reported as the limit itself, and reading yields
  // nothing for the nine after it.
  return Errors + "in.shp:2:101: error: too many errors\n";
}

// Places point at the cause: a value at its first character, a cut-off code at the code and not at
// the cut, a wrong byte count at the count in the header. Record sizes add the name and its zero
// byte: 65533 + 2 + 1 is 65536, one too many. The very long numbers are 2^64 + 5 and 2^64 + 1,
// which would pass as 5 and 1 if they wrapped in 64 bits. An octant byte stops at -127 because its
// magnitude has seven bits. BigFont gives one error, although its next header is bad as well.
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
    {"RecordOf65536Bytes", "*1,65533,NN\n" + Repeated("010,", 65532) + "0\n",
     "in.shp:1:1: error: the record is 65536 bytes long, more than 65535\n"},
    {"NegativeUnifontSubshape", "*UNIFONT,6,U\n1,2,3,4,5,0\n*1,4\n7,-5,0\n",
     "in.shp:4:3: error: \"-5\" is out of range (0..65535)\n"},
    {"TwentyDigitsAreOutOfRange", "*1,4\n8,(18446744073709551621,0),0\n",
     "in.shp:2:4: error: \"18446744073709551621\" is out of range (-128..255)\n"},
    {"SeventeenHexDigitsAreOutOfRange", "*1,4\n8,(010000000000000005,0),0\n",
     "in.shp:2:4: error: \"010000000000000005\" is out of range (-128..255)\n"},
    {"TwentyDigitsInAHeader", "*18446744073709551617,1\n0\n",
     "in.shp:1:2: error: shape number \"18446744073709551617\" is out of range (1..65535)\n"},
    {"EmptyDefinitionAtTheEnd", "*1,0\n", "in.shp:1:1: error: the definition does not end with 0\n"},
    {"EmptyDefinitionWithoutALineBreak", "*1,2\n2,0\n*2,0", "in.shp:3:1: error: the definition does not end with 0\n"},
    {"AByteOrderMarkTakesNoColumn", "\xEF\xBB\xBF*x,1\n0\n", "in.shp:1:2: error: \"x\" is not a number\n"},
    {"LinesEndedByCrAloneKeepTheirNumbers", "*1,2\r\r8,x\r",
     "in.shp:3:1: error: code 8 (displacement) is cut off by the end of the file\n"
     "in.shp:3:3: error: \"x\" is not a number\n"},
    {"TheEndOfTheTextAfterCrAlone", "*0,4,F\r1,2,3,0\r", "in.shp:3:1: error: the file defines no shapes\n"},
    {"DosEndOfFileCutsADefinition", "*1,2\n010\x1A,0\n",
     "in.shp:1:4: error: the header says 2 bytes, the definition has 1\n"
     "in.shp:2:1: error: the definition does not end with 0\n"},
    {"ZeroByteInAValue", Bytes("*1,2\n01\0,0\n"), "in.shp:2:3: error: a zero byte in the text\n"},
    {"ZeroBytesInComments", Bytes("*1,2 ; x\0\n; \0\n010,0 ;\0\n"),
     "in.shp:1:9: error: a zero byte in the text\n"
     "in.shp:2:3: error: a zero byte in the text\n"
     "in.shp:3:8: error: a zero byte in the text\n"},
    {"ZeroByteInAShapeNumber", Bytes("*1\0,1\n0\n"), "in.shp:1:3: error: a zero byte in the text\n"},
    {"ZeroByteInAByteCount", Bytes("*1,2\0\n010,0\n"), "in.shp:1:5: error: a zero byte in the text\n"},
    {"ZeroByteAlone", Bytes("*1,2\n010,\n \0\n"), "in.shp:3:2: error: a zero byte in the text\n"},
    {"ZeroByteAfterADosEndOfFileInAName", Bytes("*1,2,A\x1A" "B\r\n;c\0\r\n010,0\r\n"),
     "in.shp:2:3: error: a zero byte in the text\n"},
    {"QuotedTextIsPrintable", "*1,2\n\x1B[2J,0\n", "in.shp:2:1: error: \"\\x1B[2J\" is not a number\n"},
    {"WarningsAmongErrors", "*1,4\n3,0,x,0\n",
     "in.shp:2:3: warning: code 3 divides the scale by 0\n"
     "in.shp:2:5: error: \"x\" is not a number\n"},
};

// The suites may share the prefix HandWritten, since the full test name also contains the name of
// the fixture class.
INSTANTIATE_TEST_SUITE_P(HandWritten, ShpReaderRefuses, ::testing::ValuesIn(ErrorCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// A source that compiles with warnings, and the warnings it gives, in order.
struct TWarningCase {
  const char* Name;
  std::string Text;
  // Compared as a whole like the errors, including the closing note when there are more warnings
  // than are listed; empty for a source that must give none.
  std::string Warnings;
};

void PrintTo(const TWarningCase& ACase, std::ostream* AOut) { *AOut << ACase.Name; }

class ShpReaderWarns : public ::testing::TestWithParam<TWarningCase> {};

// Warnings must not cost the user the font: the result has shapes and the error count stays at
// zero, while the texts and places are still compared exactly.
TEST_P(ShpReaderWarns, AndStillCompiles) {
  const TWarningCase& Case = GetParam();
  TShxFont Font;
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(Font, Case.Text, "in.shp");
  EXPECT_TRUE(Diagnostics.Ok());
  EXPECT_EQ(Diagnostics.Text(), Case.Warnings);
  // The counterpart of the refusal suite, where the font must be empty; without this check a
  // reader that warned and then dropped the font would pass.
  EXPECT_GT(Font.Count(), 0);
  EXPECT_EQ(Diagnostics.ErrorCount(), 0u);
}

std::string TooManyWarnings() {
  std::string Warnings;
  // The source repeats "3,0,", four characters a time, and the warning stands at the 0: columns 3,
  // 7, 11 up to 199, which is 3 + 4 * 49.
  for (int Column = 3; Column < 3 + 4 * 50; Column += 4)
    Warnings += "in.shp:2:" + std::to_string(Column) + ": warning: code 3 divides the scale by 0\n";
  // Sixty in all: fifty, then how many more, as every reader says it.
  return Warnings + "in.shp: note: and 10 more warnings\n";
}

// The signed-byte rows subtract 256: 128 is read as -128, 129 as -127 and 0FF as -1. The 200 near
// the end of its row gives no warning because it stands as a code, not as a signed operand. A
// cycle is reported once, at the call of its shape that comes first in the text; shape 4, which
// calls into the cycle 1, 2, 3 without being part of it, gets no warning. Cycles that share a
// shape, as 1 with 2 and 1 with 3, become one message naming the group.
const TWarningCase WarningCases[] = {
    {"NoneForAPlainFont", "*1,3\n7,2,0\n*2,4\n8,(-128,127),0\n", ""},
    {"SubshapeTheFontLacks", "*1,3\n7,2,0\n*3,3\n7,0,0\n",
     "in.shp:2:3: warning: code 7 names shape 2, which the font lacks\n"
     "in.shp:4:3: warning: code 7 names shape 0, which the font lacks\n"},
    {"UnifontSubshapeTheFontLacks", "*UNIFONT,6,U\n1,2,3,4,5,0\n*1,4\n7,0100,0\n",
     "in.shp:4:3: warning: code 7 names shape 256, which the font lacks\n"},
    {"ShapeCallsItself", "*1,5\n7,1,7,1,0\n", "in.shp:2:3: warning: shape 1 calls itself as a subshape\n"},
    {"ShapesCallThemselvesThroughOthers", "*1,3\n7,2,0\n*2,3\n7,3,0\n*3,3\n7,1,0\n*4,3\n7,1,0\n",
     "in.shp:2:3: warning: shapes call themselves through subshapes: 1 -> 2 -> 3 -> 1\n"},
    {"TheCycleIsNamedFromItsFirstCall", "*3,3\n7,1,0\n*1,3\n7,2,0\n*2,3\n7,3,0\n",
     "in.shp:2:3: warning: shapes call themselves through subshapes: 3 -> 1 -> 2 -> 3\n"},
    {"EachCycleOnce", "*1,3\n7,1,0\n*2,3\n7,3,0\n*3,3\n7,2,0\n",
     "in.shp:2:3: warning: shape 1 calls itself as a subshape\n"
     "in.shp:4:3: warning: shapes call themselves through subshapes: 2 -> 3 -> 2\n"},
    {"ShapesThatCallOneAnother", "*1,5\n7,2,7,3,0\n*2,3\n7,1,0\n*3,3\n7,1,0\n",
     "in.shp:2:3: warning: shapes 1, 2 and 3 call one another as subshapes\n"},
    {"ScaleDividedByZero", "*1,5\n4,0,3,0,0\n", "in.shp:2:7: warning: code 3 divides the scale by 0\n"},
    {"SignedValuesWrittenAsRawBytes", "*1,10\n8,(7,128),9,(255,1),(0,0),200,0\n",
     "in.shp:2:6: warning: \"128\" is read as the signed byte -128\n"
     "in.shp:2:14: warning: \"255\" is read as the signed byte -1\n"},
    {"RawBytesInBulges", "*1,11\n12,(1,2,0FF),13,(0,1,129),(0,0),0\n",
     "in.shp:2:9: warning: \"0FF\" is read as the signed byte -1\n"
     "in.shp:2:22: warning: \"129\" is read as the signed byte -127\n"},
    {"FiftyWarningsThenTooMany", "*1,121\n" + Repeated("3,0,", 60) + "0\n", TooManyWarnings()},
};

INSTANTIATE_TEST_SUITE_P(HandWritten, ShpReaderWarns, ::testing::ValuesIn(WarningCases),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// Shapes 1 to ACount in a unifont, each calling the next, the last shape 1.
std::string SubshapeChain(int ACount) {
  // The chain needs a unifont because there a subshape number is a word; in a shape font it is one
  // byte and could not name shapes above 255. The word also explains the byte count of 4: the
  // code, two bytes and the closing 0.
  std::string Text = "*UNIFONT,6,U\n1,2,3,4,5,0\n";
  for (int Number = 1; Number <= ACount; ++Number)
    Text += "*" + std::to_string(Number) + ",4\n7," + std::to_string(Number % ACount + 1) + ",0\n";
  return Text;
}

TEST(ShpReader, ALongCycleOfSubshapesIsFoundAndNamedShortly) {
  // Found without recursion, so no length of chain exhausts the stack.
  TShxFont Font;
  // Every shape is in the cycle, so a search that went one call deeper per shape would nest 30000
  // deep.
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(Font, SubshapeChain(30000), "in.shp");
  ASSERT_TRUE(Diagnostics.Ok());
  EXPECT_EQ(Diagnostics.Text(),
            "in.shp:4:3: warning: shapes call themselves through subshapes: 1 -> 2 -> 3 -> 4 -> 5 -> 6 -> 7 -> 8 -> "
            "9 -> 10 -> 11 -> 12 -> 13 -> 14 -> 15 -> 16 -> ... (30000 shapes)\n");
}

TEST(ShpReader, DiagnosticsNameTheFilePrintably) {
  TShxFont Font;
  // The name holds a line break and an escape character, either of which would disturb a terminal
  // or split a message if printed raw.
  TDiagnostics Diagnostics = ShxFont::ReadShpText(Font, "*1,3\n3,0,0\n", "a\nb\x1B.shp");
  // The stored name keeps its exact bytes, so it can still be used as a path; the escaping belongs
  // to Text().
  EXPECT_EQ(Diagnostics.FileName(), "a\nb\x1B.shp");
  EXPECT_EQ(Diagnostics.Text(), "a\\nb\\x1B.shp:2:3: warning: code 3 divides the scale by 0\n");
  ASSERT_EQ(Diagnostics.Warnings().size(), 1u);
  EXPECT_TRUE(Diagnostics.Errors().empty());
  // Changes the messages already collected, not just later ones: the same place and wording turn
  // from warning to error, and Ok() turns false with them.
  Diagnostics.MakeWarningsErrors();
  EXPECT_FALSE(Diagnostics.Ok());
  EXPECT_EQ(Diagnostics.Text(), "a\\nb\\x1B.shp:2:3: error: code 3 divides the scale by 0\n");
}

// A compile must either replace the font as a whole or not touch it, which matters to a caller
// that still shows the old font after a failed read.
TEST(ShpReader, FailedCompileLeavesTheFontAsItWas) {
  TShxFont Font;
  ASSERT_TRUE(ShxFont::ReadShpText(Font, "*0,4,F\n21,7,2,0\n*65,2,A\n010,0\n", "first.shp").Ok());
  TShxFont Before;
  // A second font compiled from the same text serves as the snapshot, so the test does not depend
  // on copying a font.
  ASSERT_TRUE(ShxFont::ReadShpText(Before, "*0,4,F\n21,7,2,0\n*65,2,A\n010,0\n", "first.shp").Ok());
  // Fails late on purpose: the unifont header and its information record are well formed, and the
  // error is the missing 0 at the end of shape 1. A reader that filled the font as it went would
  // already have changed its layout.
  EXPECT_FALSE(ShxFont::ReadShpText(Font, "*UNIFONT,6,U\n1,2,3,4,5,0\n*1,1\n2\n", "second.shp").Ok());
  EXPECT_EQ(FontDifference(Before, Font), "");
  EXPECT_EQ(Font.FontFileName(), "first.shp");
}

// Trouble with the text comes back as diagnostics, but a file that cannot be opened raises an
// exception, so callers have to handle both.
TEST(ShpReader, ReadsAFileAndRaisesWhenItCannot) {
  const TTempDir Dir;
  const std::string File = Dir.Write("font.shp", std::string_view("*1,2\n010,0\n"));
  TShxFont Font;
  ASSERT_TRUE(ShxFont::ReadShpFile(Font, File).Ok());
  // The font keeps the path as it was passed, with its folder, not just the last part.
  EXPECT_EQ(Font.FontFileName(), File);
  ASSERT_EQ(Font.Count(), 1);
  EXPECT_EQ(Font[0].Number(), 1);

  const std::string Missing = Dir.File("missing.shp");
  try {
    // The returned diagnostics are dropped explicitly, since the call is expected to throw before
    // it returns.
    static_cast<void>(ShxFont::ReadShpFile(Font, Missing));
    // Reached when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no error for a missing file";
  } catch (const Platform::Exception& Error) {
    // The message quotes the full path and ends with the system's own wording for a missing file.
    EXPECT_EQ(std::string(Error.what()), "Cannot open file \"" + Missing + "\". No such file or directory");
  }
  // The failed read must not leave the missing file's name on the font that was loaded before.
  EXPECT_EQ(Font.FontFileName(), File);
}

}  // namespace
