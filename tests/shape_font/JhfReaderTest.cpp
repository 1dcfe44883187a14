/*
 * Checks ReadJhfText against small records written inline and then against a whole folder of
 * installed fonts. The inline tests pin the decoded coordinates, the advances and the place and
 * wording of each error. The folder test goes further: text is read to an outline font, built into
 * a TShxFont and drawn, and the drawing is compared with strokes that RecordStrokes decodes from
 * the same text without the reader. A mistake in the reader therefore can't hide by appearing on
 * both sides of the comparison.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/jhf/JhfReader.h"
#include "shape_font/model/ShxFont.h"
#include "tests/support/GlyphPointPrinting.h"

using namespace ShxFont;

namespace {

using TPoints = std::vector<TGlyphPoint>;

TEST(JhfReader, ReadsRecordsOverSeveralLinesWithPenUpsAndBounds) {
  // A space, then a record whose pairs go on over a second line.
  const char* Text =
      "12345  1JZ\n"
      "    2  8MWOFUF RR\n"
      "RRS RRR\n";
  // The count of 8 takes in the bounds pair MW and both pen-ups. The fourth drawn pair, RR, is
  // split by the line break, so the reader has to join lines before it pairs characters.
  TFormatDiagnostics Diagnostics("f.jhf");
  const TOutlineFont Font = ReadJhfText(Text, "f", Diagnostics);
  ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
  ASSERT_EQ(Font.Glyphs.size(), 2u);
  EXPECT_EQ(Font.Name, "f");
  EXPECT_EQ(Font.Glyphs[0].CodePoint, U' ');
  EXPECT_EQ(Font.Glyphs[0].Advance, 16);  // Z - J
  EXPECT_TRUE(Font.Glyphs[0].Strokes.empty());
  const TOutlineGlyph& Second = Font.Glyphs[1];
  // The code point follows the record's place in the text, starting at the space; the record's own
  // number, 2 here, plays no part.
  EXPECT_EQ(Second.CodePoint, U'!');
  EXPECT_EQ(Second.Advance, 10);  // W - M
  // x from the left bound M (-5), y up from the baseline 9: F is -12.
  ASSERT_EQ(Second.Strokes.size(), 3u);
  ASSERT_EQ(Second.Strokes[0].Vertices.size(), 2u);
  // O is -3 from R, and -3 - (-5) = 2; F gives 9 - (-12) = 21.
  EXPECT_EQ(Second.Strokes[0].Vertices[0].X, 2);
  EXPECT_EQ(Second.Strokes[0].Vertices[0].Y, 21);
  EXPECT_EQ(Second.Strokes[0].Vertices[1].X, 8);
  EXPECT_EQ(Second.Strokes[1].Vertices.size(), 2u);
  EXPECT_EQ(Second.Strokes[1].Vertices[1].Y, 8);
  EXPECT_EQ(Second.Strokes[2].Vertices.size(), 2u);  // a dot
}

TEST(JhfReader, ReportsCutOffAndMalformedRecords) {
  struct TCase {
    const char* Text;
    const char* Expected;
  };
  // Columns count from 1, and a record that ends early is reported just past its last character:
  // the fourth text has 12 characters, so column 13.
  const TCase Cases[] = {
      {"xx\n", "f.jhf:1:1: error: a record starts with a number in columns 1-5 and a count in 6-8"},
      {"    1  xJZ\n", "f.jhf:1:1: error: a record starts with a number in columns 1-5 and a count of 1 or more"},
      {"    1  0JZ\n", "f.jhf:1:1: error: a record starts with a number in columns 1-5 and a count of 1 or more"},
      {"    1  3JZRR\n", "f.jhf:1:13: error: the record of glyph 1 ends after 2 of its 3 pairs"},
      {"    1  2JZ\tR\n", "f.jhf:1:11: error: a coordinate pair is two printable characters"},
  };
  for (const TCase& Case : Cases) {
    TFormatDiagnostics Diagnostics("f.jhf");
    (void)ReadJhfText(Case.Text, "f", Diagnostics);
    // Only the start is compared, so further messages after the first don't fail a case.
    EXPECT_TRUE(Diagnostics.Text().starts_with(Case.Expected)) << Case.Text << "\ngave " << Diagnostics.Text();
  }
  EXPECT_TRUE(LooksLikeJhf("12345  1JZ\n"));
  EXPECT_FALSE(LooksLikeJhf("[0041]\n"));
  EXPECT_FALSE(LooksLikeJhf("*65,4,A\n"));
}

// The strokes a record draws, read from its text here: each stroke's
// points, x from the left bound and y up from the baseline, with repeated
// points (which draw nothing) dropped and strokes of one point left out.
std::vector<TPoints> RecordStrokes(const std::string& APairs, int& AAdvance) {
  // APairs must hold at least the two bound characters, as they are read unchecked.
  std::vector<TPoints> Strokes;
  TPoints Stroke;
  const auto Close = [&] {
    if (Stroke.size() >= 2) Strokes.push_back(Stroke);
    Stroke.clear();
  };
  const int Left = APairs[0] - 'R';
  AAdvance = APairs[1] - APairs[0];
  for (std::size_t At = 2; At + 1 < APairs.size(); At += 2) {
    // This has to come before the decoding, which would turn the pen-up into a point at ' ' - 'R'
    // = -50.
    if (APairs[At] == ' ' && APairs[At + 1] == 'R') {
      Close();
      continue;
    }
    const TGlyphPoint Point{static_cast<double>(APairs[At] - 'R' - Left), static_cast<double>(9 - (APairs[At + 1] - 'R'))};
    // Only neighbouring repeats are dropped, so a closed stroke keeps its last point equal to its
    // first.
    if (Stroke.empty() || !(Stroke.back() == Point)) Stroke.push_back(Point);
  }
  // No pen-up follows the last stroke, so it is closed here.
  Close();
  return Strokes;
}

// Every Hershey font of Debian's hershey-fonts-data converts at scale 1 to
// an SHX unifont whose shapes draw exactly where the records say.
TEST(JhfReader, EveryDebianHersheyFontConvertsExactlyAtScaleOne) {
  const std::filesystem::path Folder = "/usr/share/hershey-fonts";
  if (!std::filesystem::is_directory(Folder))
    GTEST_SKIP() << "hershey-fonts-data is not installed (no /usr/share/hershey-fonts/)";
  int Files = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
    if (Entry.path().extension() != ".jhf") continue;
    ++Files;
    std::ifstream In(Entry.path(), std::ios::binary);
    const std::string Text{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    TFormatDiagnostics Diagnostics(Entry.path().string());
    const TOutlineFont Source = ReadJhfText(Text, Entry.path().stem().string(), Diagnostics);
    ASSERT_TRUE(Diagnostics.Ok()) << Diagnostics.Text();
    TShxBuildOptions Options;
    Options.Scale = 1;
    TShxFont Font;
    ASSERT_TRUE(BuildShxFont(Source, Options, Diagnostics, Font)) << Diagnostics.Text();
    // The loop below walks glyphs and records in step, so a glyph lost in the build must stop the
    // test first.
    ASSERT_EQ(static_cast<std::size_t>(Font.Count()), Source.Glyphs.size()) << Diagnostics.Text();
    EXPECT_EQ(Font.FontName(), Entry.path().stem().string());
    // The records again, straight from the text.
    std::string Joined;
    for (const char Char : Text)
      if (Char != '\n') Joined += Char;
    const TGlyphDrawer Drawer(Font);
    std::size_t At = 0;
    for (std::size_t Record = 0; Record < Source.Glyphs.size(); ++Record) {
      // The count sits after the five columns of the number; stoi skips its leading spaces.
      const int Count = std::stoi(Joined.substr(At + 5, 3));
      const std::string Pairs = Joined.substr(At + 8, 2 * static_cast<std::size_t>(Count));
      // For "12345  1JZ" this steps 8 + 2 = 10 characters, to the next record.
      At += 8 + 2 * static_cast<std::size_t>(Count);
      int Advance = 0;
      const std::vector<TPoints> Expected = RecordStrokes(Pairs, Advance);
      const TGlyphDrawing Drawing = Drawer.Draw(Drawer.Lookup().FirstIndexOf(static_cast<std::uint16_t>(Source.Glyphs[Record].CodePoint)));
      ASSERT_TRUE(Drawing.Fault.empty()) << Drawing.Fault;
      std::vector<TPoints> Drawn;
      for (const TGlyphStroke& Stroke : Drawing.Strokes)
        Drawn.emplace_back(Drawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First),
                           Drawing.Points.begin() + static_cast<std::ptrdiff_t>(Stroke.First + Stroke.Count));
      // Exact comparison of doubles works because the expected coordinates are small whole
      // numbers.
      ASSERT_EQ(Drawn, Expected) << Entry.path() << " record " << Record + 1;
      ASSERT_EQ(Drawing.EndPoint, (TGlyphPoint{static_cast<double>(Advance), 0})) << Entry.path() << " record " << Record + 1;
    }
  }
  // Guards against a folder that exists but holds too few fonts, where the loop would pass having
  // checked little or nothing.
  EXPECT_EQ(Files, 32);
}

}  // namespace
