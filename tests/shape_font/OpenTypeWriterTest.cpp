// The TrueType, OpenType (CFF) and WOFF2 writers: small SHX fonts written
// and read back through FreeType (the tables, cmap, advances, the area a
// stroke's outline covers, the single-line contours), the names, the
// checksums, the curve fitting, and the sanitizer browsers use on every
// form the writers give.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <tuple>

#include "shape_font/format/FontConversion.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/opentype/GlyphContours.h"
#include "shape_font/opentype/OpenTypeFont.h"
#include "shape_font/opentype/SfntTables.h"
#include "shape_font/shx/ShxReader.h"
#include "shape_font/truetype/TrueTypeFormat.h"
#include "shape_font/truetype/TrueTypeReader.h"
#include "tests/support/Process.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

namespace ShxFont {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr const char* Sanitizer = "/usr/bin/ots-sanitize";

// A unifont of Above 10: a bar, a dot, an L of two strokes meeting, a
// square drawn round (a hole) and a half circle, each ending at its
// advance.
TestSupport::TBytes FixtureFont() {
  // The tests below rely on these measures: the bar is 10 long at x = 2, the square has sides of
  // 8, the half circle's centre is the origin, and the widest advance is 10.
  return TestSupport::BuildUniFont({
      {0, "Fixture", {10, 2, 0, 0, 0, 0}},
      {U'I', "", {2, 0x20, 1, 0xA4, 2, 0xAC, 0x40, 0}},        // x 2, 0..10; advance 6
      {U'.', "", {2, 0x10, 1, 2, 0x20, 0}},                    // a dot at (1, 0); advance 3
      {U'L', "", {1, 0xA4, 2, 0xAC, 1, 0x60, 2, 0x20, 0}},     // advance 8
      {U'O', "", {1, 0x80, 0x84, 0x88, 0x8C, 2, 0xA0, 0}},     // an 8-unit square; advance 10
      {U'C', "", {2, 0x50, 1, 10, 5, 0x04, 2, 0xA0, 0}},       // a half circle of radius 5 round (0, 0)
  });
}

// Bytes and messages travel together, so a test can tell a font written with warnings from one
// that was refused, for which Bytes is empty.
struct TWritten {
  std::string Bytes;
  TDiagnostics Diagnostics{"fixture.shx"};
};

// Runs the whole path of a conversion: the SHX bytes are parsed, turned into outlines for the
// given format, then written by it. The last two steps report into the same Diagnostics. The code
// page matters to shape fonts, whose numbers are not Unicode.
TWritten WriteFont(const TFontFormat& AFormat, const TestSupport::TBytes& AShx, const TFontWriteOptions& AWrite = {},
                   int ACodePage = 0) {
  TShxFont Shx;
  ReadShxBytes(Shx, AShx, "fixture.shx");
  TWritten Written;
  TConversionOptions Conversion;
  Conversion.Build.CodePage = ACodePage;
  TFontSource Source = OutlineSourceOfShx(Shx, AFormat, Conversion, Written.Diagnostics);
  Written.Bytes = AFormat.Write(Source, AWrite, Written.Diagnostics);
  return Written;
}

// A face FreeType opens from the bytes, closed with them.
class TFace {
public:
  // FreeType reads from the caller's memory for as long as the face is open, so the bytes are
  // copied into the object. That lets a test pass a temporary string. Bytes that FreeType cannot
  // open leave FFace null.
  explicit TFace(const std::string& ABytes) : FBytes(ABytes) {
    FT_Init_FreeType(&FLibrary);
    FT_New_Memory_Face(FLibrary, reinterpret_cast<const FT_Byte*>(FBytes.data()), static_cast<FT_Long>(FBytes.size()), 0,
                       &FFace);
  }
  // The face goes before the library, which owns it: closing the library first would free the
  // face, and FT_Done_Face would then touch freed memory.
  ~TFace() {
    if (FFace != nullptr) FT_Done_Face(FFace);
    FT_Done_FreeType(FLibrary);
  }
  // A copy would close the same face and library a second time.
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;

  FT_Face Face() const { return FFace; }
  // The outline of the character's glyph in font units.
  const FT_Outline* Load(char32_t ACode) const {
    // Index 0 is .notdef, which FreeType also gives for a character the font does not map, so null
    // means unmapped or unloadable. The outline belongs to the face's one glyph slot: the next
    // Load overwrites it, so finish with one glyph before loading another.
    const FT_UInt Index = FT_Get_Char_Index(FFace, ACode);
    if (Index == 0 || FT_Load_Glyph(FFace, Index, FT_LOAD_NO_SCALE) != 0) return nullptr;
    return &FFace->glyph->outline;
  }
  std::string Name(FT_UShort AId) const {
    // Takes the first entry of platform 3, Windows, whose strings are big-endian UTF-16 without a
    // terminating null. Keeping the second byte of each pair is enough for ASCII: 00 46 00 69
    // becomes "Fi". A name that is not there gives an empty string.
    for (FT_UInt Each = 0, Count = FT_Get_Sfnt_Name_Count(FFace); Each < Count; ++Each) {
      FT_SfntName Name;
      if (FT_Get_Sfnt_Name(FFace, Each, &Name) != 0 || Name.name_id != AId || Name.platform_id != 3) continue;
      std::string Text;
      for (FT_UInt At = 1; At < Name.string_len; At += 2) Text += static_cast<char>(Name.string[At]);
      return Text;
    }
    return {};
  }

private:
  std::string FBytes;
  FT_Library FLibrary = nullptr;
  FT_Face FFace = nullptr;
};

// An outline's contours as polygons, its curves cut into many lines.
std::vector<std::vector<TPathPoint>> Polygons(const FT_Outline& AOutline) {
  std::vector<std::vector<TPathPoint>> Result;
  // The callbacks are plain C function pointers, so the lambdas capture nothing and get their
  // state through the User pointer. At is the point where the next segment starts, which FreeType
  // does not pass.
  struct TState {
    std::vector<std::vector<TPathPoint>>* Out;
    TPathPoint At;
  } State{&Result, {}};
  // The braces set shift and delta to zero, so FreeType hands over the coordinates unscaled and
  // unmoved.
  FT_Outline_Funcs Funcs{};
  // Opens a new polygon; the other callbacks append to the last one and need this to have come
  // first. A result other than 0 would stop the walk.
  Funcs.move_to = [](const FT_Vector* To, void* User) {
    auto& S = *static_cast<TState*>(User);
    S.At = {double(To->x), double(To->y)};
    S.Out->push_back({S.At});
    return 0;
  };
  Funcs.line_to = [](const FT_Vector* To, void* User) {
    auto& S = *static_cast<TState*>(User);
    S.At = {double(To->x), double(To->y)};
    S.Out->back().push_back(S.At);
    return 0;
  };
  Funcs.conic_to = [](const FT_Vector* C, const FT_Vector* To, void* User) {
    auto& S = *static_cast<TState*>(User);
    // K starts at 1 because the curve's first point is already in the polygon, and K = 32 lands on
    // To. Cutting a quadratic in 32 leaves a deviation of at most 1/4096 of |P0 - 2C + P2|, far
    // below the tolerances of the tests.
    for (int K = 1; K <= 32; ++K) {
      const double T = K / 32.0, U = 1 - T;
      S.Out->back().push_back({U * U * S.At.X + 2 * U * T * C->x + T * T * To->x,
                               U * U * S.At.Y + 2 * U * T * C->y + T * T * To->y});
    }
    // The start moves on after the loop, not within it, because each point of the curve is
    // computed from the same start.
    S.At = {double(To->x), double(To->y)};
    return 0;
  };
  Funcs.cubic_to = [](const FT_Vector* C1, const FT_Vector* C2, const FT_Vector* To, void* User) {
    auto& S = *static_cast<TState*>(User);
    // The same 32 steps with the cubic Bernstein weights, again leaving out the start.
    for (int K = 1; K <= 32; ++K) {
      const double T = K / 32.0, U = 1 - T;
      S.Out->back().push_back(
          {U * U * U * S.At.X + 3 * U * U * T * C1->x + 3 * U * T * T * C2->x + T * T * T * To->x,
           U * U * U * S.At.Y + 3 * U * U * T * C1->y + 3 * U * T * T * C2->y + T * T * T * To->y});
    }
    S.At = {double(To->x), double(To->y)};
    return 0;
  };
  // The cast is there because the API takes a pointer to non-const. FreeType closes a contour by
  // returning to its start; the repeated point adds nothing to an area.
  FT_Outline_Decompose(const_cast<FT_Outline*>(&AOutline), &Funcs, &State);
  return Result;
}

double SignedArea(const std::vector<std::vector<TPathPoint>>& APolygons) {
  // A hole is wound against its outer contour, so its area has the other sign and is subtracted by
  // the sum. The sign of the total depends on the format's winding, which is why callers take the
  // absolute value.
  double Sum = 0;
  for (const auto& Polygon : APolygons) Sum += RingArea(Polygon);
  return Sum;
}

// Shape units in font units: Above 10 is the capitals' height.
double UnitOf(const TFontFormat& AFormat) { return *AFormat.CapitalHeight / 10; }

// The parameter is a pointer to one of the global formats, so tests tell them apart by address, as
// in &Format == &OpenTypeCffFormat.
class OpenTypeForms : public testing::TestWithParam<const TFontFormat*> {};

TEST_P(OpenTypeForms, TablesReadBackThroughFreeType) {
  const TFontFormat& Format = *GetParam();
  const TWritten Written = WriteFont(Format, FixtureFont());
  ASSERT_TRUE(Written.Diagnostics.Ok()) << Written.Diagnostics.Text();
  const TFace Face(Written.Bytes);
  ASSERT_NE(Face.Face(), nullptr);
  const double Unit = UnitOf(Format);
  // No pen width is given, so the writer's default is expected, an eighth of the capitals' height.
  // For 700 units that is 87.5, with a shape unit of 70; for 1434 it is 179.25, with a shape unit
  // of 143.4.
  const double Pen = *Format.CapitalHeight / 8;
  // An outline's area may be off by the curves' tolerance along its length.
  const double Tolerance = *Format.CapitalHeight * DefaultCurveToleranceShare;
  // Shape 0 carries the font's name and measures and becomes no glyph.
  EXPECT_EQ(Face.Face()->num_glyphs, 6);  // .notdef and five
  EXPECT_EQ(Face.Face()->units_per_EM, &Format == &OpenTypeCffFormat ? 1000 : 2048);
  const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face.Face(), FT_SFNT_OS2));
  ASSERT_NE(Os2, nullptr);
  EXPECT_EQ(Os2->version, 4);
  EXPECT_EQ(Os2->sCapHeight, *Format.CapitalHeight);
  EXPECT_EQ(Os2->usWeightClass, 400);
  const auto* Head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(Face.Face(), FT_SFNT_HEAD));
  const auto* Hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(Face.Face(), FT_SFNT_HHEA));
  // Advances from each shape's end point, the widest in hhea.
  const std::pair<char32_t, double> Advances[] = {{U'I', 6}, {U'.', 3}, {U'L', 8}, {U'O', 10}, {U'C', 5}};
  for (const auto& [Code, Advance] : Advances) {
    ASSERT_NE(Face.Load(Code), nullptr) << static_cast<int>(Code);
    // Loaded without scaling, the advance is in font units. Half a unit allows for rounding: 6 *
    // 143.4 is 860.4 and is stored as 860.
    EXPECT_NEAR(Face.Face()->glyph->advance.x, Advance * Unit, 0.5) << static_cast<int>(Code);
  }
  EXPECT_EQ(Hhea->advance_Width_Max, std::lround(10 * Unit));
  // The bar: its rectangle and two half discs of the pen; the head's box
  // holds it, the pen's half past the strokes; the Windows descent clips
  // nothing.
  const FT_Outline& Bar = *Face.Load(U'I');
  // The two half discs make one disc of diameter Pen. At 700 units: 700 * 87.5 + Pi * 87.5 * 87.5
  // / 4, about 67263. The tolerance below multiplies the outline's length, two sides and a full
  // circle, by the distance it may be off.
  const double BarArea = 10 * Unit * Pen + Pi * Pen * Pen / 4;
  EXPECT_NEAR(std::fabs(SignedArea(Polygons(Bar))), BarArea, (2 * 10 * Unit + Pi * Pen) * Tolerance);
  FT_BBox Box;
  // Measures the curves themselves, not the box of their control points, which can lie outside the
  // outline.
  FT_Outline_Get_BBox(const_cast<FT_Outline*>(&Bar), &Box);
  // The left side is half a pen before x = 2: 140 - 43.75 = 96.25 at 700 units. The extra unit
  // allows for rounding to the grid.
  EXPECT_NEAR(Box.xMin, 2 * Unit - Pen / 2, Tolerance + 1);
  EXPECT_NEAR(Box.yMax, 10 * Unit + Pen / 2, Tolerance + 1);
  EXPECT_LE(Head->yMax, Hhea->Ascender);
  // usWinDescent counts downwards as a positive number while yMin is negative below the baseline,
  // hence the sign.
  EXPECT_GE(Os2->usWinDescent, -Head->yMin);
  EXPECT_GE(Os2->usWinAscent, Head->yMax);
  EXPECT_GE(Head->yMax, std::lround(10 * Unit + Pen / 2));
  // Wound as each format wants: outer clockwise in glyf, counter-clockwise in CFF.
  EXPECT_EQ(FT_Outline_Get_Orientation(const_cast<FT_Outline*>(&Bar)),
            &Format == &OpenTypeCffFormat ? FT_ORIENTATION_POSTSCRIPT : FT_ORIENTATION_TRUETYPE);
  // The square drawn round: a ring with a hole, its area the pen's.
  const FT_Outline& Square = *Face.Load(U'O');
  EXPECT_EQ(Square.n_contours, 2);
  const double Side = 8 * Unit;
  // The outer ring is a square of Side + Pen with round corners: four corners of radius Pen / 2
  // lose (4 - Pi) * Pen * Pen / 4 together. The inner ring has sharp corners and a side of Side -
  // Pen. At 700 units that is 647.5 squared - 1643 - 472.5 squared, about 194357.
  const double SquareArea = (Side + Pen) * (Side + Pen) - (4 - Pi) * Pen * Pen / 4 - (Side - Pen) * (Side - Pen);
  // Neither ring is longer than 4 * (Side + Pen), so 8 times that side bounds the length of both.
  EXPECT_NEAR(std::fabs(SignedArea(Polygons(Square))), SquareArea, 8 * (Side + Pen) * Tolerance);
  // Two strokes that meet are merged: one contour.
  EXPECT_EQ(Face.Load(U'L')->n_contours, 1);
  // A dot is a disc of the pen.
  EXPECT_NEAR(std::fabs(SignedArea(Polygons(*Face.Load(U'.')))), Pi * Pen * Pen / 4, Pi * Pen * Tolerance);
}

TEST_P(OpenTypeForms, SingleLineContoursRunAlongTheStrokesAndBack) {
  const TFontFormat& Format = *GetParam();
  TFontWriteOptions Options;
  Options.SingleLine = true;
  const TWritten Written = WriteFont(Format, FixtureFont(), Options);
  ASSERT_TRUE(Written.Diagnostics.Ok()) << Written.Diagnostics.Text();
  const TFace Face(Written.Bytes);
  const double Unit = UnitOf(Format);
  // The half circle: one contour of no area, every point of it on the
  // circle within a tenth of a shape unit and the grid's rounding.
  const auto Arc = Polygons(*Face.Load(U'C'));
  ASSERT_EQ(Arc.size(), 1U);
  // The way back cancels the area of the way out. A contour closed by a straight chord instead
  // would enclose the half disc, about 39.3 square shape units against the 0.01 allowed.
  EXPECT_NEAR(SignedArea(Arc), 0, 10 * Unit * Unit * 1e-3);
  for (const TPathPoint& Point : Arc.front()) {
    EXPECT_NEAR(std::hypot(Point.X, Point.Y), 5 * Unit, 0.1 * Unit + 1);
    // Tells the upper half from the lower one, which the distance from the origin cannot.
    EXPECT_GE(Point.Y, -1);
  }
  // The bar goes up and comes back: its points lie on x = 2.
  const auto Bar = Polygons(*Face.Load(U'I'));
  ASSERT_EQ(Bar.size(), 1U);
  for (const TPathPoint& Point : Bar.front()) EXPECT_NEAR(Point.X, 2 * Unit, 1);
  const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face.Face(), FT_SFNT_OS2));
  // A contour without a pen gets the weight 100, where the default pen gives 400.
  EXPECT_EQ(Os2->usWeightClass, 100);
}

TEST_P(OpenTypeForms, ChecksumsAndNames) {
  const TFontFormat& Format = *GetParam();
  if (&Format == &Woff2Format) GTEST_SKIP() << "WOFF2 has checksums of its own";
  TFontWriteOptions Options;
  // Given so that the description, name 10, can be checked for the source's name.
  Options.SourceFile = "fixture.shx";
  const TWritten Written = WriteFont(Format, FixtureFont(), Options);
  // The header's checksum adjustment is chosen so that the sum over the entire font comes to the
  // constant. A byte changed after that step breaks this.
  const std::string& Bytes = Written.Bytes;
  // The file sums to the magic number, each table to its entry.
  EXPECT_EQ(TableChecksum(Bytes), SfntChecksumMagic);
  // Numbers in the font are big-endian. Going through an unsigned byte keeps values from 0x80 up
  // from being sign-extended over the high byte.
  const auto U16 = [&](std::size_t At) { return static_cast<std::uint16_t>(std::uint8_t(Bytes[At]) << 8 | std::uint8_t(Bytes[At + 1])); };
  // Widened before the shift, since a 16-bit value promoted to int could overflow when moved up by
  // 16.
  const auto U32 = [&](std::size_t At) { return std::uint32_t{U16(At)} << 16 | U16(At + 2); };
  const std::uint16_t Tables = U16(4);
  std::string Previous;
  // The directory starts after a header of 12 bytes. An entry has 16: the tag, the checksum at 4,
  // the offset at 8 and the length at 12.
  for (std::size_t Entry = 12; Entry < 12 + 16U * Tables; Entry += 16) {
    const std::string Tag = Bytes.substr(Entry, 4);
    // Tags have to ascend strictly, because readers may search the directory by halving; this also
    // rules out a table listed twice. The empty string sorts before the first tag.
    EXPECT_LT(Previous, Tag);
    Previous = Tag;
    std::string Table = Bytes.substr(U32(Entry + 8), U32(Entry + 12));
    // The checksum of head is defined with its adjustment field as zero, because that field is
    // filled in after the tables are summed. Leaving it in would make this one table fail.
    if (Tag == "head") Table.replace(HeadChecksumAdjustmentOffset, 4, 4, '\0');
    EXPECT_EQ(TableChecksum(Table), U32(Entry + 4)) << Tag;
    EXPECT_EQ(U32(Entry + 8) % 4, 0U) << Tag;
  }
  const TFace Face(Bytes);
  // Name 1 is the family, 2 the style, 6 the PostScript name and 10 the description.
  EXPECT_EQ(Face.Name(1), "Fixture");
  EXPECT_EQ(Face.Name(2), "Regular");
  EXPECT_EQ(Face.Name(6), "Fixture-Regular");
  EXPECT_EQ(Face.Name(10), "Converted from fixture.shx with Quillmark");
  EXPECT_STREQ(FT_Get_Postscript_Name(Face.Face()), "Fixture-Regular");
  if (&Format == &OpenTypeCffFormat) {
    // The CFF's own font name is the PostScript name.
    FT_ULong Length = 0;
    // With a null buffer the call just gives the table's length; the second call fills the buffer.
    ASSERT_EQ(FT_Load_Sfnt_Table(Face.Face(), TTAG_CFF, 0, nullptr, &Length), 0);
    std::string Cff(Length, '\0');
    FT_Load_Sfnt_Table(Face.Face(), TTAG_CFF, 0, reinterpret_cast<FT_Byte*>(Cff.data()), &Length);
    // The name index follows a header of 4 bytes: a count of two bytes, the size of an offset at
    // 6, then two offsets from 7 on, for one name and its end.
    ASSERT_EQ(Cff[4 + 1], 1);  // one name
    const std::size_t OffSize = static_cast<std::uint8_t>(Cff[6]);
    // Offsets count from 1, so the second one less 1 is the name's length. Reading its last byte
    // is enough for so short a name: with offsets of one byte, byte 8 holds 16, which gives 15
    // characters starting at byte 9.
    const std::size_t Size = static_cast<std::uint8_t>(Cff[7 + 2 * OffSize - 1]) - 1;
    EXPECT_EQ(Cff.substr(7 + 2 * OffSize, Size), "Fixture-Regular");
    char Name[64] = {};
    FT_Get_Glyph_Name(Face.Face(), FT_Get_Char_Index(Face.Face(), U'I'), Name, sizeof Name);
    EXPECT_STREQ(Name, "uni0049");
  }
}

TEST_P(OpenTypeForms, ReadBackByTheProjectsReader) {
  const TFontFormat& Format = *GetParam();
  if (&Format == &Woff2Format) GTEST_SKIP() << "the reader takes sfnt fonts";
  const TWritten Written = WriteFont(Format, FixtureFont());
  TDiagnostics Diagnostics("back");
  // The reader gets a view of the bytes, so Written has to outlive the call.
  const TTracedFont Back = ReadTrueTypeFont(
      {reinterpret_cast<const std::uint8_t*>(Written.Bytes.data()), Written.Bytes.size()}, {}, Diagnostics);
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  std::vector<char32_t> Codes;
  for (const TOutlineGlyph& Glyph : Back.Font.Glyphs) Codes.push_back(Glyph.CodePoint);
  // The glyphs come back by ascending code point, not in the fixture's order of I, dot, L, O, C,
  // and .notdef is not among them.
  EXPECT_EQ(Codes, (std::vector<char32_t>{U'.', U'C', U'I', U'L', U'O'}));
  EXPECT_EQ(Back.Font.Name, "Fixture");
  // The capitals come back at Above: the 700 or 1434 units of sCapHeight.
  EXPECT_EQ(Back.Above, DefaultTrueTypeAbove);
}

TEST_P(OpenTypeForms, EveryFormPassesTheSanitizer) {
  if (!std::filesystem::exists(Sanitizer)) GTEST_SKIP() << "ots-sanitize is not installed";
  const TFontFormat& Format = *GetParam();
  TestSupport::TTempDir Dir;
  // Both kinds are tried because their outlines differ in nature: one encloses the pen's area, the
  // other runs back over itself and encloses none.
  for (const bool SingleLine : {false, true}) {
    TFontWriteOptions Options;
    Options.SingleLine = SingleLine;
    const TWritten Written = WriteFont(Format, FixtureFont(), Options);
    const std::string File = Dir.Write("font." + std::string(Format.Extension()), Written.Bytes);
    const TestSupport::TProcessResult Result =
        TestSupport::RunProcess(Sanitizer, {File, Dir.File("sanitized")}, Dir.Path().string());
    // The sanitizer's own output goes into the message, since the exit status alone does not say
    // which table it refused.
    EXPECT_EQ(Result.ExitStatus, 0) << Format.Name << (SingleLine ? " single-line: " : ": ") << Result.Output
                                    << Result.Errors;
  }
}

// The format's Name becomes part of the test's name, so it may hold letters, digits and
// underscores but no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Writers, OpenTypeForms, testing::Values(&TrueTypeFormat, &OpenTypeCffFormat, &Woff2Format),
                         [](const testing::TestParamInfo<const TFontFormat*>& AInfo) {
                           return std::string(AInfo.param->Name);
                         });

TEST(OpenTypeWriter, WoffTwoPacksTheTrueTypeFont) {
  const TWritten Written = WriteFont(Woff2Format, FixtureFont());
  ASSERT_GE(Written.Bytes.size(), 4U);
  EXPECT_EQ(Written.Bytes.substr(0, 4), "wOF2");
  // Both are written from the same shapes, so the difference in size comes from the packing.
  EXPECT_LT(Written.Bytes.size(), WriteFont(TrueTypeFormat, FixtureFont()).Bytes.size());
}

TEST(OpenTypeWriter, ShapeFontCharactersByTheirCodePage) {
  // 0x80 is the euro sign in 1252 and Ђ in 1251; 0x41 is A in both.
  const TestSupport::TBytes Font = TestSupport::BuildCompiledShpFont(
      {{0, "CP", {10, 2, 0, 0}}, {0x41, "", {1, 0x40, 0}}, {0x80, "", {1, 0x44, 0}}});
  // Code page 0 states none, and the expected result is that of 1252.
  const std::pair<int, char32_t> Cases[] = {{0, U'\u20AC'}, {1252, U'\u20AC'}, {1251, U'\u0402'}};
  for (const auto& [CodePage, Expected] : Cases) {
    const TWritten Written = WriteFont(TrueTypeFormat, Font, {}, CodePage);
    const TFace Face(Written.Bytes);
    // Index 0 would mean that the character is unmapped.
    EXPECT_NE(FT_Get_Char_Index(Face.Face(), Expected), 0U) << CodePage;
    EXPECT_NE(FT_Get_Char_Index(Face.Face(), U'A'), 0U) << CodePage;
    // .notdef and the two shapes: a character is mapped to one code point, not added again for
    // another code page.
    EXPECT_EQ(Face.Face()->num_glyphs, 3);
  }
}

// A cmap subtable of format 4 holds 16-bit codes and cannot map anything above U+FFFF; format 12
// has 32-bit ones. The cases are a character below that limit, one above it and one near the end
// of Unicode, so that both the ordinary and the wide range are looked up.
TEST(OpenTypeWriter, CharactersPastTheBmpGetSubtableTwelve) {
  // Built directly as outlines, without going through SHX, since the point is the writer's
  // handling of code points.
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  for (const char32_t Code : {U'A', U'\U0001F600', U'\U0010FFFD'}) {
    TOutlineGlyph& Glyph = Source.Outline.Glyphs.emplace_back();
    Glyph.CodePoint = Code;
    Glyph.Advance = 8;
    Glyph.Strokes.push_back(Source.Outline.NewStroke());
    Glyph.Strokes.back().Vertices.assign({{0, 0, 0}, {4, 10, 0}});
  }
  Source.Outline.Name = "Wide";
  TDiagnostics Diagnostics("wide");
  const TFace Face(TrueTypeFormat.Write(Source, {}, Diagnostics));
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  for (const char32_t Code : {U'A', U'\U0001F600', U'\U0010FFFD'})
    EXPECT_NE(FT_Get_Char_Index(Face.Face(), Code), 0U) << static_cast<unsigned>(Code);
}

TEST(OpenTypeWriter, ShapesOfNoCharacterAreKeptUnmapped) {
  // A shape file: its symbols, numbered 1, 2 and 65, are no characters,
  // not even the one numbered as A is.
  const TestSupport::TBytes Shapes =
      TestSupport::BuildCompiledShpFont({{1, "BOX", {1, 0x40, 0x44, 0}}, {2, "TICK", {1, 0x22, 0}}, {65, "A", {1, 0x24, 0}}});
  // A shape font: a control code's shape is no character, A is.
  const TestSupport::TBytes Font = TestSupport::BuildCompiledShpFont(
      {{0, "CODES", {10, 2, 0, 0}}, {7, "", {1, 0x22, 0}}, {65, "", {1, 0x24, 0}}});
  // Bytes refers to the arrays above instead of copying them, so they have to outlive the cases.
  struct TCase {
    const TestSupport::TBytes& Bytes;
    std::vector<std::string> Names;
    bool MapsA;
  };
  // The same number 65 is named shape65 in the shape file and uni0041 in the shape font: the kind
  // of file decides whether a number is a character. Shape 7 stays unmapped even in the font.
  const TCase Cases[] = {{Shapes, {".notdef", "shape1", "shape2", "shape65"}, false},
                         {Font, {".notdef", "shape7", "uni0041"}, true}};
  for (const TCase& Case : Cases) {
    const TWritten Written = WriteFont(OpenTypeCffFormat, Case.Bytes);
    ASSERT_TRUE(Written.Diagnostics.Ok()) << Written.Diagnostics.Text();
    const TFace Face(Written.Bytes);
    ASSERT_EQ(Face.Face()->num_glyphs, static_cast<FT_Long>(Case.Names.size()));
    EXPECT_EQ(FT_Get_Char_Index(Face.Face(), 1), 0U);
    EXPECT_EQ(FT_Get_Char_Index(Face.Face(), 7), 0U);
    EXPECT_EQ(FT_Get_Char_Index(Face.Face(), U'A') != 0, Case.MapsA);
    std::vector<std::string> Names;
    // Walks glyph indices, not characters, because unmapped glyphs can be reached no other way.
    // The comparison below therefore checks their order as well.
    for (FT_UInt Index = 0; Index < Case.Names.size(); ++Index) {
      char Name[64] = {};
      FT_Get_Glyph_Name(Face.Face(), Index, Name, sizeof Name);
      Names.push_back(Name);
    }
    EXPECT_EQ(Names, Case.Names);
  }
  // A font of no character at all is still one the browsers take.
  if (!std::filesystem::exists(Sanitizer)) return;
  TestSupport::TTempDir Dir;
  for (const TFontFormat* Format : {&TrueTypeFormat, &OpenTypeCffFormat, &Woff2Format}) {
    const std::string File = Dir.Write("symbols." + std::string(Format->Extension()), WriteFont(*Format, Shapes).Bytes);
    const TestSupport::TProcessResult Result =
        TestSupport::RunProcess(Sanitizer, {File, Dir.File("sanitized")}, Dir.Path().string());
    EXPECT_EQ(Result.ExitStatus, 0) << Format->Name << ": " << Result.Output << Result.Errors;
  }
}

// Of a font that states no Below: the lowest point of any glyph, whichever
// comes last; the x-height is the top of x's strokes, as the capitals'.
TEST(OpenTypeWriter, DescenderAndXHeightOfTheStrokes) {
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  Source.OutlineAbove = 10;
  // The lowest glyph stands in the middle on purpose: a writer that kept the last glyph's bottom
  // would give 0 from x instead of -3 from p.
  for (const auto& [Code, Bottom, Top] : {std::tuple{U'H', 0.0, 10.0}, std::tuple{U'p', -3.0, 5.0}, std::tuple{U'x', 0.0, 5.0}}) {
    TOutlineGlyph& Glyph = Source.Outline.Glyphs.emplace_back();
    Glyph.CodePoint = Code;
    Glyph.Advance = 8;
    Glyph.Strokes.push_back(Source.Outline.NewStroke());
    Glyph.Strokes.back().Vertices.assign({{1, Bottom, 0}, {1, Top, 0}});
  }
  TDiagnostics Diagnostics("low");
  const TFace Face(TrueTypeFormat.Write(Source, {}, Diagnostics));
  const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face.Face(), FT_SFNT_OS2));
  ASSERT_NE(Os2, nullptr);
  // The measures follow the strokes and not the pen around them, which would reach half its width
  // further. With capitals of 1434 units, 3 shape units are 430.2, stored as -430, and the
  // x-height is 717.
  EXPECT_EQ(Os2->sTypoDescender, -std::lround(3 * UnitOf(TrueTypeFormat)));
  EXPECT_EQ(Os2->sxHeight, std::lround(5 * UnitOf(TrueTypeFormat)));
  EXPECT_EQ(Os2->sCapHeight, TrueTypeCapitalHeight);
}

TEST(OpenTypeWriter, PostScriptNames) {
  // Spaces, brackets, slashes, percent signs and bytes outside ASCII are dropped, so the two bytes
  // of the first letter in the fifth case vanish. An empty family gets a fallback name. A
  // PostScript name may have 63 characters: "-Regular" takes 8, which leaves 55 of the 100.
  const std::pair<std::string, std::string> Cases[] = {
      {"Fixture", "Fixture-Regular"},
      {"ISO 3098", "ISO3098-Regular"},
      {"a(b)[c]{d}<e>/f%g", "abcdefg-Regular"},
      {"", "Quillmark-Regular"},
      {"\xC3\x9C" "ber", "ber-Regular"},
      {std::string(100, 'x'), std::string(55, 'x') + "-Regular"},
  };
  for (const auto& [Family, Expected] : Cases) {
    const std::string Name = PostScriptNameOf(Family);
    EXPECT_EQ(Name, Expected);
    EXPECT_LE(Name.size(), 63U);
  }
}

TEST(OpenTypeWriter, PenWidthSetsTheAreaAndWeight) {
  TFontWriteOptions Options;
  Options.PenWidth = 2 * UnitOf(TrueTypeFormat);  // a fifth of Above, at the glyphs' scale
  const TWritten Written = WriteFont(TrueTypeFormat, FixtureFont(), Options);
  const TFace Face(Written.Bytes);
  const double Pen = *Options.PenWidth;
  // The same bar formula as for the default pen; in shape units it is 10 * 2 + Pi, about 23.14.
  const double Area = 10 * UnitOf(TrueTypeFormat) * Pen + Pi * Pen * Pen / 4;
  EXPECT_NEAR(std::fabs(SignedArea(Polygons(*Face.Load(U'I')))), Area, Area * 0.005);
  const auto* Os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(Face.Face(), FT_SFNT_OS2));
  // The weight follows the pen: 2 shape units give 600, where the default 1.25 gives 400.
  EXPECT_EQ(Os2->usWeightClass, 600);
}

TEST(OpenTypeWriter, APenPastTwiceTheCapitalsIsAnError) {
  TFontWriteOptions Options;
  // The capitals are 10 shape units high, so 21 is just past twice that height.
  Options.PenWidth = 21 * UnitOf(TrueTypeFormat);
  const TWritten Written = WriteFont(TrueTypeFormat, FixtureFont(), Options);
  // An error leaves no bytes at all, rather than a font drawn with some other pen.
  EXPECT_TRUE(Written.Bytes.empty());
  ASSERT_EQ(Written.Diagnostics.Errors().size(), 1U);
  EXPECT_EQ(Written.Diagnostics.Errors().front().Message,
            "the pen's width must be above 0 and at most twice the capitals' height");
  // The limit itself is allowed: 20 shape units are exactly twice the height.
  Options.PenWidth = 20 * UnitOf(TrueTypeFormat);
  EXPECT_TRUE(WriteFont(TrueTypeFormat, FixtureFont(), Options).Diagnostics.Ok());
}

// A quarter circle as many points is fitted with a few curves, each within
// the tolerance of the circle.
TEST(OpenTypeWriter, CurvesFitWithinTheTolerance) {
  std::vector<TPathPoint> Points;
  constexpr double Radius = 100;
  // 61 points from 0 to 90 degrees, 1.5 degrees apart.
  for (int K = 0; K <= 60; ++K)
    Points.push_back({Radius * std::cos(K * Pi / 120), Radius * std::sin(K * Pi / 120)});
  // The most segments allowed for each kind. One cubic can follow a quarter circle to about 0.03
  // at this radius, well within 0.1; a quadratic cannot bend so far and needs the arc split.
  const std::pair<TCurveKind, std::size_t> Cases[] = {{TCurveKind::Quadratic, 4}, {TCurveKind::Cubic, 1}};
  for (const auto& [Kind, MostSegments] : Cases) {
    const std::vector<TContourSegment> Segments = FitPolyline(Points, 0.1, Kind);
    EXPECT_LE(Segments.size(), MostSegments);
    // A segment states where it ends but not where it starts, so the start is carried along from
    // the one before.
    TPathPoint From = Points.front();
    for (const TContourSegment& Segment : Segments) {
      for (int K = 0; K <= 20; ++K) {
        const double T = K / 20.0, U = 1 - T;
        TPathPoint At;
        if (Segment.Kind == TContourSegment::TKind::Quadratic)
          At = {U * U * From.X + 2 * U * T * Segment.Control1.X + T * T * Segment.To.X,
                U * U * From.Y + 2 * U * T * Segment.Control1.Y + T * T * Segment.To.Y};
        else if (Segment.Kind == TContourSegment::TKind::Cubic)
          At = {U * U * U * From.X + 3 * U * U * T * Segment.Control1.X + 3 * U * T * T * Segment.Control2.X +
                    T * T * T * Segment.To.X,
                U * U * U * From.Y + 3 * U * U * T * Segment.Control1.Y + 3 * U * T * T * Segment.Control2.Y +
                    T * T * T * Segment.To.Y};
        else
          At = {U * From.X + T * Segment.To.X, U * From.Y + T * Segment.To.Y};
        // The tolerance of 0.1 is measured from the polyline, whose chords themselves lie inside
        // the circle by up to 100 * (1 - cos 0.75 degrees), about 0.0086. The extra 0.01 covers
        // that.
        EXPECT_NEAR(std::hypot(At.X, At.Y), Radius, 0.1 + 0.01);
      }
      From = Segment.To;
    }
    // Exact, not near: the fitted curve has to end on the last point itself, or contours put
    // together from such pieces would have gaps.
    EXPECT_EQ(From, Points.back());
  }
}

TEST(OpenTypeWriter, GlyphsPastSixteenBitsAreLeftOutWithAWarning) {
  TFontSource Source;
  Source.Model = TFontModel::Outline;
  Source.OutlineAbove = 10;
  // With 10 shape units as high as the capitals, the second glyph's top lies at 100 times their
  // height: 143400 for 1434 units, far past 32767, the largest signed 16-bit coordinate.
  for (const auto& [Code, Top] : {std::pair{U'A', 10.0}, std::pair{U'B', 1000.0}}) {
    TOutlineGlyph& Glyph = Source.Outline.Glyphs.emplace_back();
    Glyph.CodePoint = Code;
    Glyph.Advance = 5;
    Glyph.Strokes.push_back(Source.Outline.NewStroke());
    Glyph.Strokes.back().Vertices.assign({{0, 0, 0}, {0, Top, 0}});
  }
  TDiagnostics Diagnostics("big");
  const TFace Face(TrueTypeFormat.Write(Source, {}, Diagnostics));
  // A glyph that does not fit costs a warning, not the font: the rest is still written.
  EXPECT_TRUE(Diagnostics.Ok());
  ASSERT_EQ(Diagnostics.Warnings().size(), 1U);
  EXPECT_EQ(Diagnostics.Warnings().front().Message,
            "the glyph of U+0042 reaches past the 16 bits of a coordinate; left out");
  // .notdef and A.
  EXPECT_EQ(Face.Face()->num_glyphs, 2);
}

}  // namespace
}  // namespace ShxFont
