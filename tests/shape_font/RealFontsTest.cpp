// The real fonts beside the project: both unifonts load with their known
// header values, every shape's SHP text reads back to its definition bytes,
// and the export holds every shape.

#include <gtest/gtest.h>

#include <charconv>
#include <map>

#include "shape_font/ShxFont.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;
using namespace TestSupport;

namespace {

std::string FontPath(const char* AName) {
  const auto Dir = SharedFontsDir();
  return Dir.empty() ? std::string() : (Dir / AName).string();
}

// Reads the items of an SHP definition body back into bytes: every number is
// one byte; "0" followed by hex digits is hex (five characters: a 16-bit
// subshape number, two bytes); a negative hex number is an octant byte.
std::vector<std::uint8_t> ParseBody(std::string_view ABody) {
  std::vector<std::uint8_t> Bytes;
  std::string Token;
  const auto Flush = [&] {
    if (Token.empty()) return;
    const bool Negative = Token[0] == '-';
    const std::string_view Digits = std::string_view(Token).substr(Negative ? 1 : 0);
    if (Digits.size() > 1 && Digits[0] == '0') {
      unsigned Value = 0;
      std::from_chars(Digits.data() + 1, Digits.data() + Digits.size(), Value, 16);
      if (Digits.size() == 5) Bytes.push_back(static_cast<std::uint8_t>(Value >> 8));
      Bytes.push_back(static_cast<std::uint8_t>(Negative ? (Value | 0x80) : Value));
    } else {
      int Value = 0;
      std::from_chars(Token.data(), Token.data() + Token.size(), Value);
      Bytes.push_back(static_cast<std::uint8_t>(Value));
    }
    Token.clear();
  };
  for (const char Ch : ABody) {
    if (Ch == ',' || Ch == '(' || Ch == ')' || Ch == '\r' || Ch == '\n')
      Flush();
    else
      Token.push_back(Ch);
  }
  Flush();
  return Bytes;
}

struct TSourceShape {
  std::size_t Length = 0;
  std::vector<std::uint8_t> Bytes;
};

// The shapes of an SHP source file by number ("*0XXXX,length,name" headers).
std::map<unsigned, TSourceShape> ParseSource(const std::string& AText) {
  std::map<unsigned, TSourceShape> Shapes;
  TSourceShape* Current = nullptr;
  std::size_t Pos = 0;
  while (Pos < AText.size()) {
    std::size_t End = AText.find('\n', Pos);
    if (End == std::string::npos) End = AText.size();
    std::string_view Line(AText.data() + Pos, End - Pos);
    Pos = End + 1;
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    if (Line.empty() || Line[0] == ';') continue;
    if (Line[0] == '*') {
      Current = nullptr;
      const std::size_t Comma = Line.find(',');
      unsigned Number = 0;
      if (std::from_chars(Line.data() + 1, Line.data() + Comma, Number, 16).ec != std::errc()) continue;
      Current = &Shapes[Number];
      std::from_chars(Line.data() + Comma + 1, Line.data() + Line.size(), Current->Length);
    } else if (Current != nullptr) {
      const auto Bytes = ParseBody(Line);
      Current->Bytes.insert(Current->Bytes.end(), Bytes.begin(), Bytes.end());
    }
  }
  return Shapes;
}

struct TRealFont {
  const char* File;
  const char* Name;
  int Shapes;
};

void PrintTo(const TRealFont& AFont, std::ostream* AOut) { *AOut << AFont.File; }

class RealFonts : public ::testing::TestWithParam<TRealFont> {};

TEST_P(RealFonts, LoadsWithItsHeaderValues) {
  const std::string Path = FontPath(GetParam().File);
  if (Path.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(Font.LoadFromFile(Path));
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
  ASSERT_TRUE(Font.LoadFromFile(Path));
  for (const std::uint8_t Limit : {8, 128}) {
    for (int Index = 0; Index < Font.Count(); ++Index) {
      TShxShape& Shape = Font[Index];
      const std::string Text = Shape.GetGlyphDefinition(Limit);
      const std::size_t HeaderEnd = Text.find("\r\n");
      ASSERT_EQ(Text.substr(0, HeaderEnd), "*" + std::to_string(Shape.Number()) + "," +
                                               std::to_string(Shape.GetGlyphLength()) +
                                               (Shape.Name().empty() ? "" : "," + Shape.Name()));
      const std::vector<std::uint8_t> Expected(Shape.Glyph().begin(), Shape.Glyph().end());
      ASSERT_EQ(ParseBody(std::string_view(Text).substr(HeaderEnd + 2)), Expected) << "shape " << Shape.Number();
    }
  }
}

TEST_P(RealFonts, ExportHoldsEveryShape) {
  const std::string Path = FontPath(GetParam().File);
  if (Path.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(Font.LoadFromFile(Path));
  TTempDir Dir;
  const std::string Out = Dir.File("out.shp");
  Font.ExportToShpFile(Out);
  const std::string Text = ReadText(Out);
  const std::string Header = "*UNIFONT,6," + std::string(GetParam().Name) + "\r\n32,0,2,0,0,0\r\n";
  ASSERT_EQ(Text.substr(0, Header.size()), Header);
  ASSERT_EQ(Text.substr(Text.size() - 4), "\r\n\r\n");
  // Every line ends with CR LF, and the shapes come back in the font's order.
  std::string Expected = Header;
  for (int Index = 0; Index < Font.Count(); ++Index) Expected += Font[Index].GetGlyphDefinition(Font.MaxStrLen()) + "\r\n";
  Expected += "\r\n";
  EXPECT_TRUE(Text == Expected);
  EXPECT_EQ(Text.find('\n'), Text.find("\r\n") + 1);
  int ShapeHeaders = 0;
  for (std::size_t Pos = Header.size(); Pos < Text.size(); Pos = Text.find("\r\n", Pos) + 2)
    ShapeHeaders += Text[Pos] == '*';
  EXPECT_EQ(ShapeHeaders, Font.Count());
}

INSTANTIATE_TEST_SUITE_P(Shared, RealFonts,
                         ::testing::Values(TRealFont{"iso3098.shx", "iso3098", 318},
                                           TRealFont{"kst32b.shx", "kst32b", 6721}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

// The source the ISO 3098 font was compiled from names the same shapes with
// the same definition bytes as the compiled font.
TEST(RealFontSource, CompiledIsoFontMatchesItsSource) {
  const std::string Shx = FontPath("iso3098.shx");
  const std::string Shp = FontPath("iso3098.shp");
  if (Shx.empty()) GTEST_SKIP() << "the shared fonts folder is absent";
  TShxFont Font;
  ASSERT_TRUE(Font.LoadFromFile(Shx));
  auto Source = ParseSource(ReadText(Shp));
  Source.erase(0);  // the font's header record
  ASSERT_EQ(static_cast<int>(Source.size()), Font.Count());
  for (int Index = 0; Index < Font.Count(); ++Index) {
    const TShxShape& Shape = Font[Index];
    const auto Found = Source.find(Shape.Number());
    ASSERT_NE(Found, Source.end()) << "shape " << Shape.Number();
    EXPECT_EQ(Found->second.Length, Shape.GetGlyphLength()) << "shape " << Shape.Number();
    EXPECT_EQ(Found->second.Bytes, std::vector<std::uint8_t>(Shape.Glyph().begin(), Shape.Glyph().end()))
        << "shape " << Shape.Number();
  }
}

}  // namespace
