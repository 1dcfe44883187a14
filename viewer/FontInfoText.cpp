/*
 * Builds the lines of text that describe a font's header, both for a loaded font and for the state
 * before one is loaded. Both lists end with the same value lines, so the box keeps its layout when
 * a font arrives.
 */
#include "viewer/FontInfoText.h"

#include <string_view>

#include "platform/runtime/Format.h"
#include "shape_font/model/ShxFont.h"

namespace UfrmMain {

namespace {

// Localisable display names of the font kinds.
constexpr std::string_view ShpFontName = "Формы";
constexpr std::string_view UniFontName = "Юникод";
constexpr std::string_view BigFontName = "Большой";
constexpr std::string_view UnknownName = "Неизвестный";

// Localisable texts of the information box.
constexpr std::string_view FontNameCaption = "FontName";
constexpr std::string_view PlainShapeFileText = "Файл форм";
constexpr std::string_view FontKindCaption = "FontKind";

// The caption of each header value, in the order of the information record.
constexpr std::string_view ValueCaptions[] = {"Above", "Below", "Modes", "Encoding", "Type"};
// Stops the build when a field is added without a caption, which would let AppendValueLines index
// past the captions.
static_assert(std::size(ValueCaptions) == ShxFont::AllFontInfoFields.size());

// Captions and fields are paired by position, so both must keep the same order. Each field carries
// a pointer to a member of the information record, through which its value is read.
void AppendValueLines(std::vector<std::string>& ALines, const ShxFont::TShxFont& AFont) {
  const auto Fields = ShxFont::FontInfoFields(AFont.IsUniFont());
  for (std::size_t Index = 0; Index < Fields.size(); ++Index)
    ALines.push_back(Platform::Format("%s: %d", {ValueCaptions[Index], AFont.Info().*Fields[Index].Value}));
}

}  // namespace

std::string FontKindToStr(ShxFont::TShxFontKind Kind) {
  switch (Kind) {
    case ShxFont::fkShpFont: return std::string(ShpFontName);
    case ShxFont::fkUniFont: return std::string(UniFontName);
    case ShxFont::fkBigFont: return std::string(BigFontName);
    // A kind outside the three named still gets a text.
    default: return std::string(UnknownName);
  }
}

std::vector<std::string> FontInfoLines(const ShxFont::TShxFont& AFont) {
  std::vector<std::string> Lines;
  // A plain shape file is recognised first, so its name is not looked at.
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

// The font is asked only for its values; the name and kind captions stand without any.
std::vector<std::string> NoFontInfoLines(const ShxFont::TShxFont& AFont) {
  std::vector<std::string> Lines = {std::string(FontNameCaption), std::string(FontKindCaption)};
  AppendValueLines(Lines, AFont);
  return Lines;
}

}  // namespace UfrmMain
