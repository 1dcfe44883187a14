// The list of font formats: every input told by its content first and its
// name after, a format added once, and the names a message lists.

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Exception.h"
#include "shape_font/format/FontFormats.h"
#include "shape_font/format/FontReading.h"
#include "shape_font/shx/ShxReadError.h"
#include "shape_font/truetype/TrueTypeFormat.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"
#include "tests/support/TrueTypeBuilder.h"

using namespace ShxFont;

namespace {

std::span<const std::uint8_t> BytesOf(std::string_view AText) {
  return {reinterpret_cast<const std::uint8_t*>(AText.data()), AText.size()};
}

TEST(FontFormats, AnInputIsToldByItsContentThenByItsName) {
  RegisterTrueTypeFormat();
  TestSupport::TTrueTypeFontPlan Plan;
  Plan.Glyphs = {{U'H', 800, {{{100, 0}, {700, 0}, {700, 700}, {100, 700}}}}};
  const std::vector<std::uint8_t> TrueType = TestSupport::TrueTypeFontBytes(Plan);
  const std::string_view TrueTypeText(reinterpret_cast<const char*>(TrueType.data()), TrueType.size());
  const struct {
    std::string_view Content;
    const char* FileName;
    const char* Format;
  } Cases[] = {
      {"AutoCAD-86 shapes 1.1\r\n\x1a", "font.lff", "shx"},
      {"AutoCAD-86 unifont 1.0\r\n\x1a", "font", "shx"},
      {"*65,4,A\n2,0\n", "font.shx", "shx"},  // damaged SHX: its reader says why
      {"*65,4,A\n2,0\n", "font.txt", "shp"},
      {"; AutoCAD-86 shapes 1.0 named in a comment\n*65,4,A\n", "a", "shp"},
      {"# Name: x\n[0041]\n0,0;1,1\n", "font.svg", "lff"},
      {"    1  3JZRR\n", "font", "jhf"},
      {"<svg><defs><font><glyph unicode=\"A\" d=\"M0 0 L1 1\"/></font></defs></svg>", "font.lff", "svg"},
      {TrueTypeText, "font.shp", "ttf"},
      {"garbage", "font.ttf", "ttf"},  // a damaged font file, told by its name
      {"garbage", "font.otf", "otf"},
      {"garbage", "font.ttc", "ttc"},
      {"garbage", "font.SVG", "svg"},
      {"garbage", "font", "shp"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(DetectFontFormat(BytesOf(Case.Content), Case.FileName).Name, Case.Format) << Case.FileName;
}

TEST(FontFormats, AFormatIsListedOnceAndFoundByNameAndExtension) {
  static constexpr std::string_view Extensions[] = {"xyz", "xy"};
  static const TFontFormat Extra = {
      .Name = "extra", .Extensions = Extensions, .Title = "Extra font", .Description = "a test format"};
  const std::string Before = FontFormatNames(false);
  RegisterFontFormat(Extra);
  RegisterFontFormat(Extra);
  std::size_t Listed = 0;
  for (const TFontFormat* Format : FontFormats()) Listed += Format == &Extra ? 1 : 0;
  EXPECT_EQ(Listed, 1U);
  EXPECT_EQ(FontFormatNamed("extra"), &Extra);
  EXPECT_EQ(FontFormatNamed("Extra"), &Extra);
  EXPECT_EQ(FontFormatOfExtension("XY"), &Extra);
  EXPECT_EQ(FontFormatNamed("nope"), nullptr);
  // Neither read nor written, it is named in neither list.
  EXPECT_EQ(FontFormatNames(false), Before);
  EXPECT_EQ(FontFormatNames(true).find("extra"), std::string::npos);
}

TEST(FontFormats, NamesAreListedAsAMessageListsThem) {
  // The TrueType part's formats registered (as every program does), in
  // whatever order the tests run.
  RegisterTrueTypeFormat();
  EXPECT_EQ(FontFormatNames(true), "shx, shp, lff, svg, ttf, otf or woff2");
  EXPECT_EQ(ExtensionOfFileName("dir.d/Font.SHX"), "shx");
  EXPECT_EQ(ExtensionOfFileName("dir.d/font"), "");
  EXPECT_EQ(ExtensionOfFileName(".hidden"), "");
}

// The window opens a font of any format read: another format's font is
// built as SHX with the converter's defaults, and a failure keeps the font
// that was loaded.
TEST(FontFormats, AFontFileOfAnyFormatIsReadAsAnShxFont) {
  const TestSupport::TTempDir Dir;
  const std::string Lff = Dir.Write("single.lff", "# Name: Single\n[0041] A\n0,0;3,9;6,0\n");
  const std::string Broken = Dir.Write("broken.lff", "[0041] A\n0,0;1,x\n");
  const std::string Shx = Dir.Write("font.shx", TestSupport::BuildUniFont({{0x41, "A", {1, 0x14, 0}}}));
  TShxFont Font;
  TDiagnostics Diagnostics(Lff);
  EXPECT_EQ(ReadFontFile(Font, Lff, Diagnostics).Name, "lff");
  EXPECT_TRUE(Font.IsUniFont());
  EXPECT_EQ(Font.FontName(), "Single");
  EXPECT_EQ(Font.FontFileName(), Lff);
  EXPECT_GE(Font.GetShapeIndex(0x41), 0);
  EXPECT_EQ(Font.Above(), 32);  // the converter's default: the top of A at 32

  EXPECT_THROW(ReadFontFile(Font, Broken, Diagnostics), Platform::Exception);
  EXPECT_THROW(ReadFontFile(Font, Dir.File("missing.shx"), Diagnostics), TShxReadError);
  EXPECT_EQ(Font.FontFileName(), Lff);  // kept on each failure

  EXPECT_EQ(ReadFontFile(Font, Shx, Diagnostics).Name, "shx");
  EXPECT_EQ(Font.FontFileName(), Shx);
  EXPECT_EQ(Font.Count(), 1);
}

}  // namespace
