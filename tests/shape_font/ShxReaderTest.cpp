/*
 * Loads SHX bytes built in memory and checks what the font then holds, or how the load is refused.
 * In a shapes file the record count sits at offset 28, followed from offset 30 by 4 index bytes
 * per record and then by the blocks one after another. In a unifont the count sits at offset 25,
 * and from offset 27 each block follows its own 4-byte header. A block is a name, a zero byte and
 * the definition; record 0, where present, supplies header values instead of a shape. Many tests
 * load into the same font several times, so values left over from an earlier load would show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/FileBytes.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/runtime/AnsiCodePage.h"
#include "platform/runtime/Exception.h"
#include "shape_font/ShxFont.h"
#include "shape_font/shx/ShxLayout.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

using TGlyph = std::vector<std::uint8_t>;

// The shape hands out a view of its bytes; copying them into a vector gives a value that compares
// and prints in an expectation.
TGlyph GlyphOf(const TShxShape& AShape) { return {AShape.Glyph().begin(), AShape.Glyph().end()}; }

std::vector<int> NumbersOf(const TShxFont& AFont) {
  std::vector<int> Numbers;
  for (int Index = 0; Index < AFont.Count(); ++Index) Numbers.push_back(AFont[Index].Number());
  return Numbers;
}

// The reason of the error LoadFromFile raises, or "" when it succeeds.
std::string LoadError(TShxFont& AFont, const std::string& AFileName) {
  try {
    // A load that neither throws nor returns true is recorded as a failure here, although the
    // helper still returns an empty string.
    EXPECT_TRUE(LoadFromFile(AFont, AFileName));
  } catch (const Platform::Exception& Error) {
    return Error.what();
  }
  return "";
}

// The fault and the records read before it.
struct TLoadFault {
  TShxReadFault Fault;
  int RecordsRead;
  // Comparing both members lets one expectation check the fault together with how far the reader
  // got.
  friend bool operator==(const TLoadFault&, const TLoadFault&) = default;
};
// GoogleTest finds this operator through the type's namespace and uses it to print a mismatch in
// words instead of raw bytes.
std::ostream& operator<<(std::ostream& AOut, const TLoadFault& AFault) {
  return AOut << "fault " << static_cast<int>(AFault.Fault) << ", " << AFault.RecordsRead << " records read";
}

// Only TShxReadError is turned into a value; another exception type would leave the helper and
// fail the test. An empty optional means nothing was thrown, and it never equals an expected
// TLoadFault.
std::optional<TLoadFault> LoadFault(TShxFont& AFont, const std::string& AFileName) {
  try {
    LoadFromFile(AFont, AFileName);
  } catch (const TShxReadError& Error) {
    return TLoadFault{Error.Fault(), Error.RecordsRead()};
  }
  return std::nullopt;
}

// Record 0 gives the name MYFONT, Above 21, Below 7 and Modes 2; its last 0 is not checked as a
// header value. Only 65 and 66 become shapes.
const std::vector<TShxRecord> MyFontRecords = {
    {0, "MYFONT", {21, 7, 2, 0}},
    {65, "", {2, 0x8C, 1, 0x44, 0}},
    {66, "B", {0x10, 0}},
};

class ShxReader : public ::testing::Test {
protected:
  TTempDir Dir;
  TShxFont Font;
};

TEST_F(ShxReader, ShapeFontWithInformationRecord) {
  // Both signature versions have to give the same header values and shapes. The second round loads
  // into the font the first one filled.
  for (const char* Signature : {ShapesSignature10, ShapesSignature11}) {
    const std::string File = Dir.Write("myfont.shx", BuildShpFont(MyFontRecords, Signature));
    ASSERT_EQ(LoadError(Font, File), "") << Signature;
    EXPECT_EQ(Font.FontKind(), fkShpFont);
    EXPECT_TRUE(Font.IsFont());
    EXPECT_EQ(Font.FontName(), "MYFONT");
    EXPECT_EQ(Font.FontFileName(), File);
    EXPECT_EQ(Font.Above(), 21);
    EXPECT_EQ(Font.Below(), 7);
    EXPECT_EQ(Font.Modes(), 2);
    ASSERT_EQ(NumbersOf(Font), (std::vector<int>{65, 66}));
    EXPECT_EQ(Font[0].Name(), "");
    EXPECT_EQ(GlyphOf(Font[0]), (TGlyph{2, 0x8C, 1, 0x44, 0}));
    // BytesCount covers the whole block: the zero byte that ends the empty name plus five
    // definition bytes make 6.
    EXPECT_EQ(Font[0].BytesCount(), 6);
    EXPECT_EQ(Font[1].Name(), "B");
    EXPECT_EQ(Font[0].Font(), &Font);
  }
}

TEST_F(ShxReader, PlainShapeFileKeepsEveryRecordAndResetsTheHeader) {
  // The unifont comes first to set encoding 7 and type 9. Without it, the 2 and 0 expected below
  // could simply be a new font's defaults.
  const std::string Uni = Dir.Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 7, 9}}, {65, "", {0}}}));
  ASSERT_EQ(LoadError(Font, Uni), "");
  const std::string File = Dir.Write("plain.shx", BuildShpFont({{1, "ONE", {0x10, 0}}, {2, "", {0}}}));
  ASSERT_EQ(LoadError(Font, File), "");
  EXPECT_FALSE(Font.IsFont());
  EXPECT_EQ(Font.FontName(), "");
  EXPECT_EQ(Font.FontFileName(), File);
  EXPECT_EQ(Font.Above(), 10);
  EXPECT_EQ(Font.Below(), 3);
  EXPECT_EQ(Font.Modes(), 0);
  EXPECT_EQ(Font.UniEncoding(), 2);
  EXPECT_EQ(Font.UniType(), 0);
  EXPECT_EQ(NumbersOf(Font), (std::vector<int>{1, 2}));
  EXPECT_EQ(Font[0].Name(), "ONE");
}

TEST_F(ShxReader, EmptyInformationNameTakesThePathWithoutExtension) {
  const std::string File = Dir.Write("sample.shx", BuildShpFont({{0, "", {1, 2, 3}}, {65, "", {0}}}));
  ASSERT_EQ(LoadError(Font, File), "");
  // The name taken is the full path without its extension, directory included, not just the word
  // sample.
  EXPECT_EQ(Font.FontName(), Dir.File("sample"));
}

// The signature's version and whether the information record had a name are
// header values of their own, set by every load whatever the font before.
TEST_F(ShxReader, SignatureVersionAndUnnamedRecordAreHeaderValues) {
  // A plain file has no information record, so its flag is false even though its shape has no
  // name. Both unifonts are expected to report sv11.
  const struct {
    const char* Name;
    TBytes File;
    TShapesVersion Version;
    bool Unnamed;
  } Cases[] = {
      {"font10.shx", BuildShpFont({{0, "", {1, 2, 3, 0}}, {65, "", {0}}}, ShapesSignature10), sv10, true},
      {"font11.shx", BuildShpFont({{0, "F", {1, 2, 3, 0}}, {65, "", {0}}}, ShapesSignature11), sv11, false},
      {"plain10.shx", BuildShpFont({{65, "", {0}}}, ShapesSignature10), sv10, false},
      {"plain11.shx", BuildShpFont({{65, "", {0}}}, ShapesSignature11), sv11, false},
      {"uni.shx", BuildUniFont({{0, "", {1, 2, 3, 4, 5, 0}}, {65, "", {0}}}), sv11, true},
      {"named.shx", BuildUniFont({{0, "U", {1, 2, 3, 4, 5, 0}}, {65, "", {0}}}), sv11, false},
  };
  // Each case is loaded after each of the six, itself included, which makes 36 ordered pairs. A
  // load that set a value only in some branch would keep the earlier one in at least one pair.
  for (const auto& Previous : Cases) {
    for (const auto& Case : Cases) {
      ASSERT_EQ(LoadError(Font, Dir.Write(Previous.Name, Previous.File)), "");
      ASSERT_EQ(LoadError(Font, Dir.Write(Case.Name, Case.File)), "");
      EXPECT_EQ(Font.ShapesVersion(), Case.Version) << Previous.Name << " then " << Case.Name;
      EXPECT_EQ(Font.Info().InfoRecordUnnamed, Case.Unnamed) << Previous.Name << " then " << Case.Name;
    }
  }
}

TEST_F(ShxReader, UnifontTakesEncodingAndType) {
  // A unifont's header takes five bytes: 8 above, 2 below, modes 0, encoding 7 and type 9. The
  // sixth, 0xEE, is extra and has to be ignored. The number 0x4E00 shows that shape numbers use
  // both bytes.
  const std::string File = Dir.Write("uni.shx", BuildUniFont({{0, "UNI", {8, 2, 0, 7, 9, 0xEE}}, {0x4E00, "", {0x10, 0}}}));
  ASSERT_EQ(LoadError(Font, File), "");
  EXPECT_EQ(Font.FontKind(), fkUniFont);
  EXPECT_EQ(Font.FontName(), "UNI");
  EXPECT_EQ(Font.Above(), 8);
  EXPECT_EQ(Font.Below(), 2);
  EXPECT_EQ(Font.Modes(), 0);
  EXPECT_EQ(Font.UniEncoding(), 7);
  EXPECT_EQ(Font.UniType(), 9);
  ASSERT_EQ(NumbersOf(Font), (std::vector<int>{0x4E00}));

  // A shape font with an information record keeps the unifont's encoding and type.
  ASSERT_EQ(LoadError(Font, Dir.Write("shp.shx", BuildShpFont(MyFontRecords))), "");
  EXPECT_EQ(Font.FontKind(), fkShpFont);
  EXPECT_EQ(Font.UniEncoding(), 7);
  EXPECT_EQ(Font.UniType(), 9);
}

TEST_F(ShxReader, RefusalsSayWhatTheFileIs) {
  using enum TShxReadFault;
  // A GIS index file starts with its file code, 9994, big-endian.
  TBytes Gis(100, 0);
  // 0x27 and 0x0A are 39 * 256 + 10 = 9994, the low half of the four-byte code.
  Gis[2] = 0x27;
  Gis[3] = 0x0A;
  // The two lengths stay 0 unless the information record is too short. A shapes font then needs 3
  // header bytes and a unifont 5, so the 4 bytes that would do for the first are refused for the
  // second.
  const struct {
    const char* Name;
    TBytes Bytes;
    TShxReadFault Fault;
    std::string Reason;
    int InfoLength = 0;
    int InfoMinLength = 0;
  } Cases[] = {
      {"big.shx", BuildShpFont(MyFontRecords, "AutoCAD-86 bigfont 1.0"), BigFont, "big fonts are not supported"},
      {"empty.shx", {}, NoSignature, "not a shape font (no SHX signature)"},
      {"text.shx", TBytes{'h', 'e', 'l', 'l', 'o'}, NoSignature, "not a shape font (no SHX signature)"},
      {"lower.shx", BuildShpFont(MyFontRecords, "autocad-86 shapes 1.0"), NoSignature,
       "not a shape font (no SHX signature)"},
      {"map.shx", Gis, GisIndex, "a GIS shapefile index, not a shape font"},
      {"none.shx", BuildShpFont({}), NoRecords, "the font holds no records"},
      {"nouni.shx", BuildUniFont({}), NoRecords, "the font holds no records"},
      {"short.shx", BuildShpFont({{0, "F", {21, 7}}, {65, "", {0}}}), InfoTooShort,
       "the information record holds 2 bytes of header values, at least 3 are needed", 2, 3},
      {"shortuni.shx", BuildUniFont({{0, "F", {8, 2, 0, 2}}, {65, "", {0}}}), InfoTooShort,
       "the information record holds 4 bytes of header values, at least 5 are needed", 4, 5},
  };
  for (const auto& Case : Cases) {
    try {
      LoadFromFile(Font, Dir.Write(Case.Name, Case.Bytes));
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << Case.Name << " loaded";
    } catch (const TShxReadError& Error) {
      EXPECT_EQ(Error.Fault(), Case.Fault) << Case.Name;
      EXPECT_EQ(Error.what(), Case.Reason) << Case.Name;
      EXPECT_EQ(Error.InfoLength(), Case.InfoLength) << Case.Name;
      EXPECT_EQ(Error.InfoMinLength(), Case.InfoMinLength) << Case.Name;
    }
  }
  // A file that cannot be opened raises the same error type as bad contents, with no records read,
  // so callers can handle both in one place.
  EXPECT_EQ(LoadFault(Font, Dir.File("missing.shx")), (TLoadFault{CannotOpen, 0}));
  EXPECT_EQ(LoadError(Font, Dir.File("missing.shx")), "cannot be read: No such file or directory");
  EXPECT_EQ(LoadError(Font, Dir.File("")), "cannot be read: Is a directory");
}

TEST_F(ShxReader, SignatureAfterOtherBytesInTheHeaderIsFound) {
  // 27 bytes of signature line: the count still sits at offset 28.
  const TBytes Bytes = BuildShpFont(MyFontRecords, "xyzAutoCAD-86 shapes 1.0");
  ASSERT_EQ(LoadError(Font, Dir.Write("shifted.shx", Bytes)), "");
  EXPECT_EQ(Font.FontName(), "MYFONT");

  // The explicit length 2 keeps the zero byte, which a plain literal conversion would drop. A zero
  // byte ahead of the signature hides it, whereas the three letters in the case above do not.
  TBytes AfterZero = BuildShpFont(MyFontRecords, std::string("x\0", 2) + "AutoCAD-86 shapes 1.0");
  EXPECT_EQ(LoadError(Font, Dir.Write("zero.shx", AfterZero)), "not a shape font (no SHX signature)");
}

TEST_F(ShxReader, InformationRecordAloneGivesAnEmptyFont) {
  // One information record is enough for a valid load with no shapes; the refusal for holding no
  // records applies to a record count of zero.
  ASSERT_EQ(LoadError(Font, Dir.Write("info.shx", BuildShpFont({{0, "ONLY", {1, 2, 3}}}))), "");
  EXPECT_EQ(Font.Count(), 0);
  EXPECT_EQ(Font.FontName(), "ONLY");
}

TEST_F(ShxReader, UnsortedAndDuplicateNumbersKeepFileOrder) {
  const std::string File = Dir.Write("dup.shx", BuildShpFont({{0, "F", {1, 2, 3}}, {66, "", {0}}, {65, "X", {0}}, {66, "Y", {0}}}));
  ASSERT_EQ(LoadError(Font, File), "");
  // Nothing is sorted or merged: the second 66 stays at index 2 with its own name.
  EXPECT_EQ(NumbersOf(Font), (std::vector<int>{66, 65, 66}));
  EXPECT_EQ(Font[2].Name(), "Y");
}

TEST_F(ShxReader, BlockOfNameAndZeroOnlyHasEmptyDefinition) {
  // The block is the five bytes of NAME and its zero. Nothing follows the zero, which counts as an
  // empty definition and not as an error.
  ASSERT_EQ(LoadError(Font, Dir.Write("a.shx", BuildShpFont({{1, "NAME", {}}}))), "");
  EXPECT_EQ(Font[0].GetGlyphLength(), 0);
  EXPECT_EQ(Font[0].Name(), "NAME");
}

TEST_F(ShxReader, BlockWithoutZeroByteOrOfLengthZeroHasEmptyDefinition) {
  // Two blocks declared 4 bytes and 0 bytes: "ABCD" (no zero) and nothing.
  TShxRecord NoZero{1, "ABCD", {}, 4};
  TShxRecord Empty{2, "", {}, 0};
  TBytes Bytes = BuildShpFont({NoZero, Empty, {3, "C", {0x10, 0}}});
  // The builder wrote full blocks; remove the bytes the declared counts leave out.
  const std::size_t DataStart = 30 + 4 * 3;
  // The data starts at 30 + 4 * 3 = 42. The builder wrote ABCD with its zero at 46, then the empty
  // record's zero at 47. Erasing those two bytes makes the data match the declared 4 and 0, so the
  // third block starts at 46 where the reader looks for it.
  Bytes.erase(Bytes.begin() + DataStart + 4, Bytes.begin() + DataStart + 5 + 1);
  ASSERT_EQ(LoadError(Font, Dir.Write("z.shx", Bytes)), "");
  EXPECT_EQ(Font[0].Name(), "ABCD");
  EXPECT_EQ(Font[0].GetGlyphLength(), 0);
  EXPECT_EQ(Font[1].Name(), "");
  EXPECT_EQ(Font[1].GetGlyphLength(), 0);
  EXPECT_EQ(Font[2].Name(), "C");
  EXPECT_EQ(GlyphOf(Font[2]), (TGlyph{0x10, 0}));
}

TEST_F(ShxReader, SecondLoadReplacesTheFirst) {
  const std::string First = Dir.Write("first.shx", BuildShpFont(MyFontRecords));
  // The second font differs in kind and has no name in its information record, so a name left over
  // from the first would show instead of one made from the new path.
  const std::string Second = Dir.Write("second.shx", BuildUniFont({{0, "", {5, 6, 7, 8, 9}}, {300, "", {0}}}));
  ASSERT_EQ(LoadError(Font, First), "");
  ASSERT_EQ(LoadError(Font, Second), "");
  EXPECT_EQ(NumbersOf(Font), (std::vector<int>{300}));
  EXPECT_EQ(Font.FontFileName(), Second);
  EXPECT_EQ(Font.FontName(), Dir.File("second"));
}

// Shapes of one load are reused by the next: nothing of the old font shows.
TEST_F(ShxReader, NothingOfThePreviousFontCarriesOver) {
  std::vector<TShxRecord> Old = {{0, "OLD", {1, 2, 3}}};
  // The old shapes all have a name and four definition bytes, and there are far more of them than
  // the three loaded next, so both stale contents and surplus shapes would be noticed.
  for (std::uint16_t Number = 1; Number <= 50; ++Number) Old.push_back({Number, "NAME", {0x10, 0x20, 0x30, 0}});
  ASSERT_EQ(LoadError(Font, Dir.Write("old.shx", BuildShpFont(Old))), "");
  Font[3].SetGlyph(0, 0x44);  // a shape with bytes of its own
  TBytes New = BuildShpFont({{7, "", {}, 0}, {8, "", {0x12, 0}}, {9, "", {}}});
  New.erase(New.begin() + 30 + 4 * 3, New.begin() + 30 + 4 * 3 + 1);  // the first block is empty
  ASSERT_EQ(LoadError(Font, Dir.Write("new.shx", New)), "");
  ASSERT_EQ(NumbersOf(Font), (std::vector<int>{7, 8, 9}));
  for (int Index = 0; Index < Font.Count(); ++Index) {
    EXPECT_EQ(Font[Index].Name(), "") << Index;
    EXPECT_EQ(Font[Index].Font(), &Font);
  }
  EXPECT_EQ(Font[0].GetGlyphLength(), 0);
  // A block of length zero lacks even the zero byte that ends a name, so its count is 0 and not 1.
  EXPECT_EQ(Font[0].BytesCount(), 0);
  EXPECT_EQ(GlyphOf(Font[1]), (TGlyph{0x12, 0}));
  EXPECT_EQ(Font[2].GetGlyphLength(), 0);
  // An empty definition is written as its header line alone, without a line of values.
  EXPECT_EQ(GetGlyphDefinition(Font[2], 8), "*9,0\r\n");
}

// A failed load leaves the font exactly as it was, whatever the failure.
TEST_F(ShxReader, FailedLoadLeavesTheFontUntouched) {
  const std::string Good = Dir.Write("good.shx", BuildUniFont({{0, "GOOD", {30, 4, 1, 3, 1}}, {65, "A", {0x10, 0}}, {66, "", {0}}}));
  TBytes Truncated = BuildShpFont({{0, "T", {1, 2, 3}}, {65, "", {0x10, 0x20, 0}}});
  // The index ends at 38, so the 40 bytes kept hold two of the information record's five, and the
  // block of shape 65, due at 43, is missing altogether.
  Truncated.resize(30 + 4 * 2 + 2);
  // The failures arise at different stages: the signature, the record count, the information
  // record's length and the blocks. The font may therefore change only once the whole file has
  // been read.
  const std::pair<const char*, TBytes> Failures[] = {
      {"big.shx", BuildShpFont(MyFontRecords, "AutoCAD-86 bigfont 1.0")},
      {"unknown.shx", TBytes{1, 2, 3}},
      {"none.shx", BuildShpFont({})},
      {"corrupt.shx", BuildShpFont({{0, "BAD", {1}}, {65, "", {0}}})},
      {"truncated.shx", Truncated},
  };
  for (const auto& [Name, Bytes] : Failures) {
    // Each round starts from a fresh load, so a font damaged by one failure cannot affect the
    // verdict on the next.
    ASSERT_EQ(LoadError(Font, Good), "");
    // 40 differs from the default of 10, so a failed load that reset the limit would be caught.
    Font.SetMaxStrLen(40);
    EXPECT_NE(LoadError(Font, Dir.Write(Name, Bytes)), "") << Name;
    EXPECT_EQ(Font.FontFileName(), Good) << Name;
    EXPECT_EQ(Font.FontKind(), fkUniFont) << Name;
    EXPECT_TRUE(Font.IsFont()) << Name;
    EXPECT_EQ(Font.FontName(), "GOOD") << Name;
    EXPECT_EQ(Font.Above(), 30);
    EXPECT_EQ(Font.Below(), 4);
    EXPECT_EQ(Font.Modes(), 1);
    EXPECT_EQ(Font.UniEncoding(), 3);
    EXPECT_EQ(Font.UniType(), 1);
    EXPECT_EQ(Font.MaxStrLen(), 40);
    ASSERT_EQ(NumbersOf(Font), (std::vector<int>{65, 66})) << Name;
    EXPECT_EQ(Font[0].Name(), "A");
    EXPECT_EQ(Font[0].Font(), &Font);
  }
  // The same holds for a font that has never loaded anything.
  TShxFont Fresh;
  // The loop above has already written corrupt.shx, so this fails on its contents and not because
  // the file is absent.
  EXPECT_NE(LoadError(Fresh, Dir.File("corrupt.shx")), "");
  EXPECT_FALSE(Fresh.IsFont());
  EXPECT_EQ(Fresh.FontKind(), fkUnknown);
}

// Loading bytes gives what loading the same bytes from a file gives, and the
// shapes keep their bytes when the caller's buffer is gone.
TEST_F(ShxReader, LoadFromBytesReadsLikeAFile) {
  const TBytes Bytes = BuildShpFont(MyFontRecords);
  TShxFont FromFile;
  LoadFromFile(FromFile, Dir.Write("my.shx", Bytes));
  {
    TBytes Buffer = Bytes;
    // The path only supplies the font's file name and, where needed, its name; the data comes from
    // the buffer.
    EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, Buffer, "memory/my.shx"));
    // Overwriting the buffer before it is destroyed makes a shape that still pointed into it show
    // 0xEE instead of perhaps reading intact freed memory.
    std::fill(Buffer.begin(), Buffer.end(), std::uint8_t{0xEE});
  }
  EXPECT_EQ(Font.FontFileName(), "memory/my.shx");
  EXPECT_EQ(Font.FontName(), FromFile.FontName());
  ASSERT_EQ(NumbersOf(Font), NumbersOf(FromFile));
  for (int Index = 0; Index < Font.Count(); ++Index) EXPECT_EQ(GlyphOf(Font[Index]), GlyphOf(FromFile[Index]));
  // A nameless information record takes the name from the path given.
  EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, BuildShpFont({{0, "", {1, 2, 3}}, {1, "", {0}}}), "memory/other.shx"));
  EXPECT_EQ(Font.FontName(), "memory/other");
}

// Bytes the caller holds whole are shared, not copied: the definitions point
// into them, and the shapes keep them alive when the caller lets go.
TEST_F(ShxReader, SharedBytesBecomeTheShapesStore) {
  const TBytes Bytes = BuildShpFont(MyFontRecords);
  // The array starts uninitialised, so the copy on the next line has to fill all of it before it
  // is handed on.
  auto Data = std::make_unique_for_overwrite<std::uint8_t[]>(Bytes.size());
  std::copy(Bytes.begin(), Bytes.end(), Data.get());
  auto Store = std::make_shared<const Platform::TFileBytes>(std::move(Data), Bytes.size());
  // This view is taken before Store is moved away. It stays valid only while the shapes hold the
  // store.
  const std::span<const std::uint8_t> Held = Store->Bytes();
  // A weak_ptr watches the store without keeping it alive, so the shapes are its only owners after
  // the move below.
  std::weak_ptr<const Platform::TFileBytes> Watch = Store;
  EXPECT_NO_THROW(ShxFont::ReadShxBytes(Font, std::move(Store), "memory/my.shx"));
  ASSERT_GT(Font.Count(), 0);
  for (int Index = 0; Index < Font.Count(); ++Index) {
    const auto Glyph = Font[Index].Glyph();
    // An empty definition need not point into the store, so its address is not compared.
    if (Glyph.empty()) continue;
    EXPECT_GE(Glyph.data(), Held.data());
    EXPECT_LE(Glyph.data() + Glyph.size(), Held.data() + Held.size());
  }
  EXPECT_FALSE(Watch.expired());
  TShxFont FromFile;
  LoadFromFile(FromFile, Dir.Write("my.shx", Bytes));
  for (int Index = 0; Index < Font.Count(); ++Index) EXPECT_EQ(GlyphOf(Font[Index]), GlyphOf(FromFile[Index]));
  Font.Clear();
  // Clearing the font drops the last shapes and with them the last references to the store.
  EXPECT_TRUE(Watch.expired());
}

// No font is larger than 65,535 records of 65,535 bytes: a larger file is
// refused before it is read (a sparse file, so the test needs no disk space).
TEST_F(ShxReader, FileLargerThanAnyFontIsRefusedUnread) {
  const std::string Name = Dir.Write("huge.shx", BuildShpFont(MyFontRecords));
  // One byte past the limit is the smallest size to refuse. The file still begins with a valid
  // font, so nothing but its size can be the reason.
  std::filesystem::resize_file(Name, ShxFont::ShxLayout::MaxFileSize + 1);
  const std::string Error = LoadError(Font, Name);
  EXPECT_TRUE(Error.find("is too large") != std::string::npos) << Error;
  EXPECT_EQ(Font.Count(), 0);
}

TEST_F(ShxReader, BlockRunningPastTheEndReadsMissingBytesAsZero) {
  TBytes Bytes = BuildShpFont({{1, "AB", {0x10, 0x20, 0x30, 0}}});
  // The seven-byte block keeps five: the name AB, its zero, 0x10 and 0x20. The definition keeps
  // its declared length of 4, with zeros in place of the two lost bytes.
  Bytes.resize(Bytes.size() - 2);  // the block lacks its last two bytes
  ASSERT_EQ(LoadError(Font, Dir.Write("cut.shx", Bytes)), "");
  EXPECT_EQ(Font[0].Name(), "AB");
  EXPECT_EQ(GlyphOf(Font[0]), (TGlyph{0x10, 0x20, 0, 0}));

  // Cut inside the name: the name is what is there, the definition zeros.
  TBytes InName = BuildShpFont({{1, "ABCD", {0x10, 0}}});
  // Only ABC is left of seven bytes. The first missing byte reads as the zero that ends the name,
  // which leaves 7 - 3 - 1 = 3 zero bytes of definition.
  InName.resize(InName.size() - 4);
  ASSERT_EQ(LoadError(Font, Dir.Write("cutname.shx", InName)), "");
  EXPECT_EQ(Font[0].Name(), "ABC");
  EXPECT_EQ(GlyphOf(Font[0]), (TGlyph{0, 0, 0}));
}

TEST_F(ShxReader, TruncatedFilesAreRefusedWithTheShapesReadSoFar) {
  const std::vector<TShxRecord> Records = {{0, "F", {1, 2, 3}}, {65, "", {0x10, 0}}, {66, "", {0x20, 0}}};
  const TBytes Shp = BuildShpFont(Records);
  const TBytes Uni = BuildUniFont(Records);
  const std::size_t ShpData = 30 + 4 * 3;
  // The information block F takes 5 bytes and the block of shape 65 takes 3, each behind a 4-byte
  // header, so this is 27 + 9 + 7 = 43.
  const std::size_t UniSecond = 27 + (4 + 5) + (4 + 3);  // start of the third record's header
  const struct {
    const char* Name;
    TBytes Bytes;
    // The count belongs to the stage that failed. In a shapes file it counts index entries first
    // and starts again at 0 for the blocks, so index2.shx gives 2 and the longer nodata.shx gives
    // 0. The information record is counted too.
    int RecordsRead;
    std::string Reason;
  } Cases[] = {
      {"nocount.shx", TBytes(Shp.begin(), Shp.begin() + 29), 0,
       "cut off: the record count needs 2 bytes at offset 28, the file ends at 29"},
      {"index1.shx", TBytes(Shp.begin(), Shp.begin() + 30 + 4 + 3), 1,
       "cut off: the index entry of record 2 needs 4 bytes at offset 34, the file ends at 37"},
      {"index2.shx", TBytes(Shp.begin(), Shp.begin() + ShpData - 1), 2,
       "cut off: the index entry of record 3 needs 4 bytes at offset 38, the file ends at 41"},
      {"nodata.shx", TBytes(Shp.begin(), Shp.begin() + ShpData), 0,
       "cut off: the information record needs 5 bytes at offset 42, the file ends at 42"},
      {"nothird.shx", TBytes(Shp.begin(), Shp.end() - 3), 2,
       "cut off: shape 66 needs 3 bytes at offset 50, the file ends at 50"},
      {"uninocount.shx", TBytes(Uni.begin(), Uni.begin() + 26), 0,
       "cut off: the record count needs 2 bytes at offset 25, the file ends at 26"},
      {"unirecord.shx", TBytes(Uni.begin(), Uni.begin() + 27 + 3), 0,
       "cut off: the header of record 1 needs 4 bytes at offset 27, the file ends at 30"},
      {"uniheader.shx", TBytes(Uni.begin(), Uni.begin() + UniSecond + 2), 2,
       "cut off: the header of record 3 needs 4 bytes at offset 43, the file ends at 45"},
      {"uniblock.shx", TBytes(Uni.begin(), Uni.begin() + UniSecond + 4), 2,
       "cut off: shape 66 needs 3 bytes at offset 47, the file ends at 47"},
  };
  // A block with no bytes left at its offset is refused, unlike one cut partway, whose missing
  // bytes read as zero. In nothird.shx shape 66 starts at 50, exactly where the file ends.
  for (const auto& Case : Cases) {
    const std::string File = Dir.Write(Case.Name, Case.Bytes);
    // The file is loaded twice, once for the fault and once for its text. A failed load leaves the
    // font as it was, so the second starts from the same state.
    EXPECT_EQ(LoadFault(Font, File), (TLoadFault{TShxReadFault::CutOff, Case.RecordsRead})) << Case.Name;
    EXPECT_EQ(LoadError(Font, File), Case.Reason) << Case.Name;
  }
}

TEST_F(ShxReader, HugeDeclaredSizesInATinyFileAreRefused) {
  // 65,535 records of 65,535 bytes declared, none of them present.
  TBytes Uni = BuildUniFont({});
  Uni[25] = 0xFF;
  Uni[26] = 0xFF;
  // These four bytes are the first record's header: number 0, then a block length of 0xFFFF. They
  // end at 31, where the block would start.
  for (const std::uint8_t Byte : {0, 0, 0xFF, 0xFF}) Uni.push_back(Byte);
  EXPECT_EQ(LoadError(Font, Dir.Write("huge.shx", Uni)),
            "cut off: the information record needs 65535 bytes at offset 31, the file ends at 31");

  TBytes Shp = BuildShpFont({});
  Shp[28] = 0xFF;
  Shp[29] = 0xFF;
  // Here not even the first index entry, due at offset 30, is present, so no record has been read.
  EXPECT_EQ(LoadFault(Font, Dir.Write("hugeshp.shx", Shp)), (TLoadFault{TShxReadFault::CutOff, 0}));
}

TEST_F(ShxReader, NamesAboveAsciiAreConvertedFromTheCodePage) {
  // The expected characters hold only for this code page, so under another one the test is skipped
  // and not failed.
  if (Platform::ActiveAnsiCodePage().CodePage() != 1252) GTEST_SKIP() << "needs a locale with code page 1252";
  // In the 1252 code page of the C locale: 0xC0 is "À", 0x81 is undefined.
  const std::string File = Dir.Write("names.shx", BuildShpFont({{0, "F\xC0NT", {1, 2, 3}}, {65, "\x81\xE9", {0}}}));
  ASSERT_EQ(LoadError(Font, File), "");
  EXPECT_EQ(Font.FontName(), "FÀNT");
  // The undefined byte 0x81 becomes the control character U+0081 instead of being dropped or
  // replaced by a question mark, so it remains distinguishable when the name is written back.
  EXPECT_EQ(Font[0].Name(), "\u0081é");
}

}  // namespace
