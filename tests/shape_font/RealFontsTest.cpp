// The real fonts beside the project: both unifonts load with their known
// header values, every shape's SHP text compiles back to its definition
// bytes, and the export holds every shape.

#include <gtest/gtest.h>

#include <algorithm>

#include "shape_font/ShxFont.h"
#include "tests/support/FontCheck.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

// An empty result means the folder is absent, which the tests turn into a skip. The file itself is
// not looked for, so one missing from a folder that exists fails its test on loading.
std::string FontPath(const char* AName) {
  const auto Dir = SharedFontsDir();
  return Dir.empty() ? std::string() : (Dir / AName).string();
}

// Name is the font name expected in the file and also the suffix of the test's name, where
// GoogleTest takes only letters, digits and underscores.
struct TRealFont {
  const char* File;
  const char* Name;
  int Shapes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TRealFont.
void PrintTo(const TRealFont& AFont, std::ostream* AOut) { *AOut << AFont.File; }

class RealFonts : public ::testing::TestWithParam<TRealFont> {};

TEST_P(RealFonts, LoadsWithItsHeaderValues) {
  const std::string Path = FontPath(GetParam().File);
  if (Path.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(LoadFromFile(Font, Path));
  EXPECT_EQ(Font.FontKind(), fkUniFont);
  EXPECT_TRUE(Font.IsFont());
  EXPECT_EQ(Font.FontName(), GetParam().Name);
  EXPECT_EQ(Font.Count(), GetParam().Shapes);
  EXPECT_EQ(Font.Above(), 32);
  EXPECT_EQ(Font.Below(), 0);
  EXPECT_EQ(Font.Modes(), 2);
  EXPECT_EQ(Font.UniEncoding(), 0);
  EXPECT_EQ(Font.UniType(), 0);
}

TEST_P(RealFonts, EveryShapeTextReadsBackToItsBytes) {
  const std::string Path = FontPath(GetParam().File);
  if (Path.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(LoadFromFile(Font, Path));
  // The limit may change how the text is broken into lines, but not the bytes it compiles to, so a
  // small and a large one are tried.
  for (const std::uint8_t Limit : {8, 128}) {
    // The six numbers are the header values that LoadsWithItsHeaderValues expects, closed by a 0:
    // above 32, below 0, modes 2, encoding 0, type 0. A font with other values needs both places
    // changed.
    std::string Source = "*UNIFONT,6," + Font.FontName() + "\r\n32,0,2,0,0,0\r\n";
    for (int Index = 0; Index < Font.Count(); ++Index) {
      TShxShape& Shape = Font[Index];
      const std::string Text = GetGlyphDefinition(Shape, Limit);
      // The name and its comma appear only when there is a name: shape 65 with 5 bytes and no name
      // starts with "*65,5".
      ASSERT_EQ(Text.substr(0, Text.find("\r\n")), "*" + std::to_string(Shape.Number()) + "," +
                                                         std::to_string(Shape.GetGlyphLength()) +
                                                         (Shape.Name().empty() ? "" : "," + Shape.Name()));
      Source += Text + "\r\n";
    }
    TShxFont Compiled;
    const TDiagnostics Diagnostics = ShxFont::ReadShpText(Compiled, Source, "shapes.shp");
    ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
    // The limit is cast because a std::uint8_t would be streamed as a character.
    EXPECT_EQ(FontDifference(Font, Compiled), "") << "limit " << int{Limit};
  }
}

TEST_P(RealFonts, ExportHoldsEveryShape) {
  const std::string Path = FontPath(GetParam().File);
  if (Path.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(LoadFromFile(Font, Path));
  TTempDir Dir;
  const std::string Out = Dir.File("out.shp");
  ExportToShpFile(Font, Out);
  const std::string Text = ReadText(Out);
  const std::string Header = "*UNIFONT,6," + std::string(GetParam().Name) + "\r\n32,0,2,0,0,0\r\n";
  ASSERT_EQ(Text.substr(0, Header.size()), Header);
  // The header check above has to come first: it stops the test on a text shorter than 4 bytes,
  // where this subtraction would wrap around.
  ASSERT_EQ(Text.substr(Text.size() - 4), "\r\n\r\n");
  // Every line ends with CR LF, and the shapes come back in the font's order.
  std::string Expected = Header;
  // The font's own limit is used, since the export is given no other and its lines must break at
  // the same places.
  for (int Index = 0; Index < Font.Count(); ++Index) Expected += GetGlyphDefinition(Font[Index], Font.MaxStrLen()) + "\r\n";
  Expected += "\r\n";
  // EXPECT_EQ would print both whole texts on a failure.
  EXPECT_TRUE(Text == Expected);
  EXPECT_EQ(Text.find('\n'), Text.find("\r\n") + 1);
  int ShapeHeaders = 0;
  // Pos moves from one line start to the next, beginning after the header, whose own '*' must not
  // be counted. The loop ends because the text ends with CR LF, as asserted above: the last step
  // lands on Text.size(). Without that ending, find would give npos, and adding 2 would wrap back
  // to position 1.
  for (std::size_t Pos = Header.size(); Pos < Text.size(); Pos = Text.find("\r\n", Pos) + 2)
    ShapeHeaders += Text[Pos] == '*';
  EXPECT_EQ(ShapeHeaders, Font.Count());
}

INSTANTIATE_TEST_SUITE_P(Shared, RealFonts,
                         ::testing::Values(TRealFont{"iso3098.shx", "iso3098", 318},
                                           TRealFont{"kst32b.shx", "kst32b", 6721}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The source the ISO 3098 font was compiled from (one code per line, hex
// shape numbers, lists without parentheses, names the compiled font does not
// keep) compiles to the same header values and the same shapes, with the
// same definition bytes, as the compiled font.
TEST(RealFontSource, CompiledIsoFontMatchesItsSource) {
  const std::string Shx = FontPath("iso3098.shx");
  const std::string Shp = FontPath("iso3098.shp");
  // One check does for both paths, which come from the same folder and so are empty together.
  if (Shx.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(LoadFromFile(Font, Shx));
  TShxFont Source;
  const TDiagnostics Diagnostics = ShxFont::ReadShpFile(Source, Shp);
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  EXPECT_EQ(Source.Info().FontName, Font.FontName());
  // Value is a pointer to a member, so a field added to the table is compared here without a
  // change to the test.
  for (const TFontInfoField& Field : AllFontInfoFields)
    EXPECT_EQ(Source.Info().*Field.Value, Font.Info().*Field.Value) << Field.Key;
  ASSERT_EQ(Source.Count(), Font.Count());
  for (int Index = 0; Index < Source.Count(); ++Index) {
    const TShxShape& Shape = Source[Index];
    // Shapes are paired by number, not by position, so the two fonts may hold them in different
    // orders. A negative index means not found and must stop the test before it is used below.
    const int Found = Font.GetShapeIndex(Shape.Number());
    ASSERT_GE(Found, 0) << "shape " << Shape.Number();
    EXPECT_TRUE(std::ranges::equal(Font[Found].Glyph(), Shape.Glyph())) << "shape " << Shape.Number();
  }
}

}  // namespace
