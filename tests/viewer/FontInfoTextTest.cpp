// The information box's lines of a loaded font.

#include <gtest/gtest.h>

#include "shape_font/ShxFont.h"
#include "viewer/FontInfoText.h"

using namespace ShxFont;
using UfrmMain::FontInfoLines;
using UfrmMain::FontKindToStr;

namespace {

// Each source is SHP text, and the whole list of lines is compared, so their order and number
// count too. A header without a name gives the bare "FontName", a font without a header gets "Файл
// форм" with 10 above and 3 below, and just the unifont case ends with Encoding and Type.
TEST(FontInfoText, LinesOfEachKindOfFont) {
  const struct {
    const char* Source;
    std::vector<std::string> Lines;
  } Cases[] = {
      {"*0,4,MYFONT\n21,7,2,0\n*1,1\n0\n",
       {"FontName: MYFONT", "FontKind: Формы", "Above: 21", "Below: 7", "Modes: 2"}},
      {"*0,4,\n21,7,2,0\n*1,1\n0\n", {"FontName", "FontKind: Формы", "Above: 21", "Below: 7", "Modes: 2"}},
      {"*1,1\n0\n", {"Файл форм", "FontKind: Формы", "Above: 10", "Below: 3", "Modes: 0"}},
      {"*UNIFONT,6,UNI\n8,2,0,7,9,0\n*1,1\n0\n",
       {"FontName: UNI", "FontKind: Юникод", "Above: 8", "Below: 2", "Modes: 0", "Encoding: 7", "Type: 9"}},
  };
  for (const auto& Case : Cases) {
    TShxFont Font;
    ASSERT_TRUE(ShxFont::ReadShpText(Font, Case.Source, "font.shp").Ok()) << Case.Source;
    EXPECT_EQ(FontInfoLines(Font), Case.Lines) << Case.Source;
  }
}

// Neither 200 nor the kind of a font that was never loaded has a name of its own, so both fall
// back to the unknown one.
TEST(FontInfoText, FontKindNames) {
  EXPECT_EQ(FontKindToStr(fkShpFont), "Формы");
  EXPECT_EQ(FontKindToStr(fkUniFont), "Юникод");
  EXPECT_EQ(FontKindToStr(fkBigFont), "Большой");
  EXPECT_EQ(FontKindToStr(fkUnknown), "Неизвестный");
  EXPECT_EQ(FontKindToStr(static_cast<TShxFontKind>(200)), "Неизвестный");
  EXPECT_EQ(FontKindToStr(TShxFont().FontKind()), "Неизвестный");
}

}  // namespace
