// The SHX writer: the layouts the reader reads, the information record
// first and the shapes in ascending number order, and the refusals.

#include <gtest/gtest.h>

#include "platform/runtime/Exception.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

// Fills the caller's font from shape source text and hands back the same reference. A diagnostic
// is reported with its text but does not stop the test, because EXPECT rather than ASSERT is used
// and the function returns a value.
TShxFont& Compile(TShxFont& AFont, std::string_view AText) {
  const TDiagnostics Diagnostics = ShxFont::ReadShpText(AFont, AText, "in.shp");
  EXPECT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  return AFont;
}

// Turns a refusal into a string: the exception's message, or an empty string when the bytes were
// made. The bytes themselves are dropped. An exception of another type passes through and fails
// the test.
std::string WriteError(const TShxFont& AFont) {
  try {
    ShxFont::ShxBytes(AFont);
  } catch (const Platform::Exception& Error) {
    return Error.what();
  }
  return "";
}

TEST(ShxWriter, ShapeFontLayoutByteByByte) {
  TShxFont Font;
  // The source gives 66 before 65, while the bytes expected below hold 65 first, so the order must
  // come from the writer.
  Compile(Font, "*0,4,F\n21,7,2,0\n*66,2\n010,0\n*65,1,A\n0\n");
  const std::string Signature = "AutoCAD-86 shapes 1.1\r\n\x1A";
  // Copying from begin to end takes the signature's characters without the literal's terminating
  // zero; the zeros after it belong to the header in Rest.
  TBytes Expected(Signature.begin(), Signature.end());
  const TBytes Rest = {
      0, 0,    66, 0,  3, 0,                    // lowest and highest number, record count
      0, 0,    6,  0,                           // information record: number 0, block of 6 bytes
      65, 0,   3,  0,                           // shape 65 first: 3 bytes
      66, 0,   3,  0,                           // then shape 66
      'F', 0,  21, 7, 2, 0,                     // name, zero, above, below, modes, 0
      'A', 0,  0,                               // shape 65
      0,   0x10, 0,                             // shape 66
      'E', 'O', 'F',
  };
  Expected.insert(Expected.end(), Rest.begin(), Rest.end());
  EXPECT_EQ(ShxFont::ShxBytes(Font), Expected);
}

TEST(ShxWriter, UnifontLayoutByteByByte) {
  TShxFont Font;
  // 20013 is 0x4E2D. The record header stores it low byte first (2D 4E), while the reference
  // inside the definition is stored high byte first (4E 2D). The block length of 5 is the empty
  // name's zero plus the 4 definition bytes.
  Compile(Font, "*UNIFONT,6,U\n8,2,0,2,0,0\n*20013,4\n7,04E2D,0\n");
  const std::string Signature = "AutoCAD-86 unifont 1.0\r\n\x1A";
  TBytes Expected(Signature.begin(), Signature.end());
  const TBytes Rest = {
      2,    0,  0, 0,                 // record count, 32 bits, the information record included
      8,    0,                        // information block of 8 bytes
      'U',  0,  8, 2, 0, 2, 0, 0,     // name, zero, above, below, modes, encoding, type, 0
      0x2D, 0x4E, 5, 0,               // shape 20013, 5 bytes
      0,    7,  0x4E, 0x2D, 0,
  };
  Expected.insert(Expected.end(), Rest.begin(), Rest.end());
  EXPECT_EQ(ShxFont::ShxBytes(Font), Expected);
}

TEST(ShxWriter, SignatureOfTheVersionAsked) {
  TShxFont Font;
  Compile(Font, "*0,4,F\n21,7,2,0\n*65,1\n0\n");
  const std::vector<TShxRecord> Records = {{0, "F", {21, 7, 2, 0}}, {65, "", {0}}};
  EXPECT_EQ(ShxFont::ShxBytes(Font, sv10), BuildCompiledShpFont(Records, ShapesSignature10));
  EXPECT_EQ(ShxFont::ShxBytes(Font, sv11), BuildCompiledShpFont(Records, ShapesSignature11));
  // A unifont has one signature only.
  TShxFont Uni;
  Compile(Uni, "*UNIFONT,6,U\n8,2,0,2,0,0\n*65,1\n0\n");
  EXPECT_EQ(ShxFont::ShxBytes(Uni, sv10), ShxFont::ShxBytes(Uni, sv11));
}

TEST(ShxWriter, PlainShapeFileHasNoInformationRecord) {
  TShxFont Font;
  // Shape 0 is in the source but has no name, and the bytes expected hold records for 1 and 3
  // alone, again in ascending order although the source gives 3 first.
  Compile(Font, "*0,4,\n10,3,0,0\n*3,2,C\n010,0\n*1,1\n0\n");
  EXPECT_EQ(ShxFont::ShxBytes(Font), BuildCompiledShpFont({{1, "", {0}}, {3, "C", {0x10, 0}}}));
}

TEST(ShxWriter, ShapesOfEqualNumberKeepTheirOrder) {
  TShxFont Font;
  // X and Y share number 66 with 65 between them. Sorting must move 65 and 64 ahead of both and
  // still leave X before Y.
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font,
      BuildShpFont({{0, "F", {1, 2, 3, 0}}, {66, "X", {0}}, {65, "", {0}}, {66, "Y", {0}}, {64, "", {0}}}), ""));
  EXPECT_EQ(ShxFont::ShxBytes(Font),
            BuildCompiledShpFont({{0, "F", {1, 2, 3, 0}}, {64, "", {0}}, {65, "", {0}}, {66, "X", {0}}, {66, "Y", {0}}}));
}

TEST(ShxWriter, ManyShapesOfEqualNumberKeepTheirOrder) {
  // Enough shapes that a sort that is not stable would mix them: every
  // number from 40 down to 1 three times, named by their order.
  std::vector<TShxRecord> Records{{0, "F", {1, 2, 3, 0}}};
  // Names are the outer loop here, so records of equal number lie 40 places apart: 40a comes
  // first, 40b after 1a. The cast is needed because braces do not allow narrowing from int.
  for (const char* Name : {"a", "b", "c"})
    for (int Number = 40; Number >= 1; --Number) Records.push_back({static_cast<std::uint16_t>(Number), Name, {0}});
  TShxFont Font;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, BuildShpFont(Records), ""));
  // The expected order is built with the two loops swapped rather than by sorting, so the test
  // does not lean on a sort of its own.
  std::vector<TShxRecord> Sorted{Records.front()};
  for (int Number = 1; Number <= 40; ++Number)
    for (const char* Name : {"a", "b", "c"}) Sorted.push_back({static_cast<std::uint16_t>(Number), Name, {0}});
  EXPECT_EQ(ShxFont::ShxBytes(Font), BuildCompiledShpFont(Sorted));
}

TEST(ShxWriter, TheLargestRecordAndTheMostRecordsFit) {
  TShxFont Font;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, BuildShpFont({{1, "", {0}}}), ""));
  Font[0].SetName(std::string(65533, 'N'));  // the name, its zero byte and the definition's 0: 65,535 bytes
  EXPECT_EQ(WriteError(Font), "");
  TShxFont Written;
  // Reading the bytes again shows that the 65,535 fits the record's 16-bit length and that the
  // name was not cut short.
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Written, ShxFont::ShxBytes(Font), ""));
  ASSERT_EQ(Written.Count(), 1);
  EXPECT_EQ(Written[0].Name().size(), 65533u);

  // A unifont of 65,534 shapes and its information record; one more is refused.
  std::vector<TShxRecord> Records{{0, "U", {1, 2, 3, 4, 5, 0}}};
  for (int Number = 1; Number <= 65534; ++Number) Records.push_back({static_cast<std::uint16_t>(Number), "", {0}});
  TShxFont UniFont;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(UniFont, BuildUniFont(Records), ""));
  EXPECT_EQ(ShxFont::ShxBytes(UniFont), BuildUniFont(Records));
  // Number 65535 still fits 16 bits, so the refusal is for the count: 65,535 shapes and the
  // information record make 65,536 records.
  auto Extra = UniFont.NewShape(65535, 1);
  Extra->SetGlyphLength(1);
  Extra->SetGlyph(0, 0);
  UniFont.Add(std::move(Extra));
  EXPECT_EQ(WriteError(UniFont), "Too many records for an SHX file (65536)");
}

TEST(ShxWriter, NamesGoBackToTheCodePageByteForByte) {
  std::string Name;
  // The counter is an int because an unsigned char could not pass 0xFF and the loop would not end.
  for (int Byte = 0x80; Byte <= 0xFF; ++Byte) Name.push_back(static_cast<char>(Byte));
  TShxFont Font;
  Compile(Font, "*0,4,F\xC0\n1,2,3,0\n*65,1," + Name + "\n0\n");
  EXPECT_EQ(ShxFont::ShxBytes(Font), BuildCompiledShpFont({{0, "F\xC0", {1, 2, 3, 0}}, {65, Name, {0}}}));
}

TEST(ShxWriter, RecordsThatDoNotFitAreRefused) {
  TShxFont Font;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, BuildShpFont({{1, "", {0}}}), ""));
  // One byte more than the largest record: 65,534 for the name, its zero byte and the definition's
  // 0 make 65,536.
  Font[0].SetName(std::string(65534, 'N'));
  EXPECT_EQ(WriteError(Font), "Shape 1 does not fit an SHX record (65536 bytes)");
  // The length 3 is given because a string made from the literal alone would stop at the zero. In
  // a record the zero ends the name, so "B" would be taken for definition bytes.
  Font[0].SetName(std::string("A\0B", 3));
  EXPECT_EQ(WriteError(Font), "Shape 1 has a zero byte in its name");
}

TEST(ShxWriter, FontWithoutShapesWritesNothing) {
  TShxFont Font;
  ASSERT_NO_THROW(ShxFont::ReadShxBytes(Font, BuildShpFont({{0, "ONLY", {1, 2, 3}}}), ""));
  EXPECT_TRUE(ShxFont::ShxBytes(Font).empty());
  const TTempDir Dir;
  const std::string Old = Dir.Write("old.shx", std::string_view("old"));
  // With no bytes to write, a file already there keeps its content, and below, a new name does not
  // create an empty file.
  ShxFont::WriteShxFile(Font, Old);
  EXPECT_EQ(ReadText(Old), "old");
  ShxFont::WriteShxFile(Font, Dir.File("new.shx"));
  EXPECT_EQ(FileNamesIn(Dir.Path()), (std::vector<std::string>{"old.shx"}));
}

TEST(ShxWriter, FileIsReplacedWholeOrNotAtAll) {
  TShxFont Font;
  Compile(Font, "*1,2\n010,0\n");
  const TTempDir Dir;
  // The old content is longer than the new, so a write over it that did not shorten the file would
  // leave a tail and fail the comparison.
  const std::string Out = Dir.Write("out.shx", std::string_view("an older and longer file"));
  ShxFont::WriteShxFile(Font, Out, sv10);
  const TBytes Expected = BuildCompiledShpFont({{1, "", {0x10, 0}}}, ShapesSignature10);
  EXPECT_EQ(ReadText(Out), std::string(Expected.begin(), Expected.end()));

  const std::string Missing = Dir.File("missing") + "/out.shx";
  try {
    ShxFont::WriteShxFile(Font, Missing);
    // Without this line a write that raised nothing would let the test pass.
    ADD_FAILURE() << "no error for a folder that does not exist";
  } catch (const Platform::Exception& Error) {
    EXPECT_EQ(std::string(Error.what()), "Cannot create file \"" + Missing + "\". No such file or directory");
  }
  // The folder holds the output alone after one write that succeeded and one that failed, so
  // neither left a temporary file in it.
  EXPECT_EQ(FileNamesIn(Dir.Path()), (std::vector<std::string>{"out.shx"}));
}

}  // namespace
