/*
 * Exports fonts to SHP text and compares the result character by character. A test builds SHX
 * bytes in memory, loads them through a file in the fixture's temporary directory, may then set
 * the line limit, and exports to out.shp beside it. Failures are compared as message text, where
 * an empty string stands for success. The later tests also look at what is left on disk when the
 * target exists, cannot be created or cannot be written in full.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Exception.h"
#include "shape_font/ShxFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

std::string ExportError(const TShxFont& AFont, const std::string& AFileName) {
  try {
    ExportToShpFile(AFont, AFileName);
  } catch (const Platform::Exception& Error) {
    return Error.what();
  }
  return "";
}

class ShpWriter : public ::testing::Test {
protected:
  TShxFont& Load(const TBytes& ABytes) {
    EXPECT_TRUE(LoadFromFile(Font, Dir.Write("in.shx", ABytes)));
    return Font;
  }
  std::string Export() {
    const std::string Out = Dir.File("out.shp");
    EXPECT_EQ(ExportError(Font, Out), "");
    return ReadText(Out);
  }

  TTempDir Dir;
  TShxFont Font;
};

TEST_F(ShpWriter, ShapeFontExample) {
  Load(BuildShpFont({{0, "MYFONT", {21, 7, 2, 0}}, {65, "A", {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0}}}));
  Font.SetMaxStrLen(10);
  // The 7 after 65 counts definition bytes. 2 and 1 stay bare while 0x8C becomes 08C, with a
  // leading zero. The definition's 21 characters share one line at limit 10, so the limit does not
  // count characters.
  EXPECT_EQ(Export(), "*0,4,MYFONT\r\n21,7,2,0\r\n*65,7,A\r\n2,08C,1,044,040,04C,0\r\n\r\n");
}

TEST_F(ShpWriter, UnifontHeader) {
  Load(BuildUniFont({{0, "UNI", {8, 2, 0, 2, 0}}, {66, "", {7, 0, 0x41, 0}}}));
  // The bytes 7, 0, 0x41 come out as two numbers, 7 and 00041, because the pair after 7 is joined
  // high byte first. The count 4 still counts bytes.
  EXPECT_EQ(Export(), "*UNIFONT,6,UNI\r\n8,2,0,2,0,0\r\n*66,4\r\n7,00041,0\r\n\r\n");
}

TEST_F(ShpWriter, PlainShapeFileUsesTheDefaultHeader) {
  Load(BuildShpFont({{1, "ONE", {0x10, 0}}}));
  EXPECT_EQ(Export(), "*0,4,\r\n10,3,0,0\r\n*1,2,ONE\r\n010,0\r\n\r\n");
}

TEST_F(ShpWriter, ShapeTextEndingInABreakLeavesAnEmptyLine) {
  std::vector<std::uint8_t> Eight(8, 0x10);
  Eight.push_back(0);
  Load(BuildShpFont({{0, "F", {1, 2, 3}}, {1, "", Eight}, {2, "", {0}}}));
  Font.SetMaxStrLen(8);
  // Nine values fill the line at limit 8, so the break falls after the closing 0, and the shape's
  // own line end then leaves a blank line before *2.
  EXPECT_EQ(Export(), "*0,4,F\r\n1,2,3,0\r\n*1,9\r\n010,010,010,010,010,010,010,010,0\r\n\r\n*2,1\r\n0\r\n\r\n");
}

TEST_F(ShpWriter, LimitChangesOnlyTheLineBreaks) {
  std::vector<std::uint8_t> Long(40, 0x21);
  Long.push_back(0);
  Load(BuildShpFont({{0, "F", {1, 2, 3}}, {1, "", Long}}));
  Font.SetMaxStrLen(8);
  const std::string Narrow = Export();
  Font.SetMaxStrLen(128);
  const std::string Wide = Export();
  // Without this check the comparison below would also pass if the limit had no effect.
  EXPECT_NE(Narrow, Wide);
  const auto WithoutBreaks = [](std::string AText) {
    std::erase(AText, '\r');
    std::erase(AText, '\n');
    return AText;
  };
  EXPECT_EQ(WithoutBreaks(Narrow), WithoutBreaks(Wide));
}

TEST_F(ShpWriter, FontWithoutShapesWritesNothing) {
  Load(BuildShpFont({{0, "ONLY", {1, 2, 3}}}));
  const std::string Out = Dir.Write("keep.shp", std::string_view("old"));
  EXPECT_EQ(ExportError(Font, Out), "");
  EXPECT_EQ(ReadText(Out), "old");
  EXPECT_EQ(ExportError(Font, Dir.File("new.shp")), "");
  EXPECT_FALSE(std::filesystem::exists(Dir.File("new.shp")));
}

TEST_F(ShpWriter, NamesSurviveLoadAndExportByteForByte) {
  // Bytes above 0x7F, including ones the code page leaves undefined.
  std::string Name;
  // The counter is an int because a byte counter could never pass 0xFF and the loop would not end.
  for (int Byte = 0x80; Byte <= 0xFF; ++Byte) Name.push_back(static_cast<char>(Byte));
  Load(BuildShpFont({{0, "F\xC0\x81\x9D", {1, 2, 3}}, {65, Name, {0}}}));
  EXPECT_EQ(Export(), "*0,4,F\xC0\x81\x9D\r\n1,2,3,0\r\n*65,1," + Name + "\r\n0\r\n\r\n");
}

TEST_F(ShpWriter, ReplacesAnExistingFile) {
  Load(BuildShpFont({{1, "", {0}}}));
  const std::string Out = Dir.Write("out.shp", std::string_view("an older and longer text"));
  EXPECT_EQ(Export(), "*0,4,\r\n10,3,0,0\r\n*1,1\r\n0\r\n\r\n");
  EXPECT_EQ(FileNamesIn(Dir.Path()), (std::vector<std::string>{"in.shx", "out.shp"}));
}

TEST_F(ShpWriter, UncreatableFileIsReportedWithItsFullPath) {
  Load(BuildShpFont({{1, "", {0}}}));
  const std::string Out = Dir.File("missing") + "/out.shp";
  EXPECT_EQ(ExportError(Font, Out), "Cannot create file \"" + Out + "\". No such file or directory");

  std::filesystem::create_directory(Dir.File("folder"));
  EXPECT_EQ(ExportError(Font, Dir.File("folder")), "Cannot create file \"" + Dir.File("folder") + "\". Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(Dir.File("folder")));
  EXPECT_EQ(FileNamesIn(Dir.Path()), (std::vector<std::string>{"folder", "in.shx"}));
}

// Limits the size of files this process may write for one test.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t ABytes) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    // By default SIGXFSZ ends the process when a write passes the limit; once ignored, the write
    // fails with an error instead. This therefore comes before the limit is lowered, and the
    // destructor undoes the two in reverse order.
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Limit = FOld;
    // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
    // limit again.
    Limit.rlim_cur = ABytes;
    setrlimit(RLIMIT_FSIZE, &Limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit FOld{};
  void (*FOldHandler)(int);
};

TEST_F(ShpWriter, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  std::vector<TShxRecord> Records = {{0, "BIG", {1, 2, 3}}};
  for (std::uint16_t Number = 1; Number <= 200; ++Number) Records.push_back({Number, "", std::vector<std::uint8_t>(60, 0x44)});
  // The load comes before the limit is set: in.shx alone is over 12,000 bytes, and the export over
  // 48,000 characters, both past 4096.
  Load(BuildShpFont(Records));
  const std::string Out = Dir.Write("out.shp", std::string_view("precious"));
  {
    const TFileSizeLimit Limit(4096);
    EXPECT_EQ(ExportError(Font, Out),
              "Cannot write file \"" + Out + "\". Not enough space (file size limit exceeded); the file is unchanged");
  }
  EXPECT_EQ(ReadText(Out), "precious");
  EXPECT_EQ(FileNamesIn(Dir.Path()), (std::vector<std::string>{"in.shx", "out.shp"}));
}

}  // namespace
