/*
 * Builds the text lines of a font's information box: a name line, a kind line, then one "caption:
 * number" line for each field that FontInfoFields gives for the font's IsUniFont().
 */
#include "shape_font/model/FontInfoText.h"

#include "platform/runtime/Format.h"

namespace ShxFont {

namespace {

// Localisable texts of the information box.
constexpr std::string_view FontNameCaption = "FontName";
constexpr std::string_view PlainShapeFileText = "Файл форм";
constexpr std::string_view FontKindCaption = "FontKind";

// Appends after the lines already there; Field.Value is a pointer to member, read from
// AFont.Info().
void AppendValueLines(std::vector<std::string>& ALines, const TShxFont& AFont) {
  for (const TFontInfoField& Field : FontInfoFields(AFont.IsUniFont()))
    ALines.push_back(Platform::Format("%s: %d", {Field.Caption, AFont.Info().*Field.Value}));
}

}  // namespace

std::vector<std::string> FontInfoLines(const TShxFont& AFont) {
  std::vector<std::string> Lines;
  // IsFont is tested first, so a plain shape file gets its fixed text even if FontName holds
  // something; an empty name leaves the bare caption, without a colon.
  if (!AFont.IsFont())
    Lines.emplace_back(PlainShapeFileText);
  else if (AFont.FontName().empty())
    Lines.emplace_back(FontNameCaption);
  else
    Lines.push_back(Platform::Format("%s: %s", {FontNameCaption, AFont.FontName()}));
  Lines.push_back(Platform::Format("%s: %s", {FontKindCaption, FontKindToStr(AFont.FontKind())}));
  AppendValueLines(Lines, AFont);
  return Lines;
}

// The two captions stand without values, but the numbers are still read from AFont.
std::vector<std::string> NoFontInfoLines(const TShxFont& AFont) {
  std::vector<std::string> Lines = {std::string(FontNameCaption), std::string(FontKindCaption)};
  AppendValueLines(Lines, AFont);
  return Lines;
}

}  // namespace ShxFont
