#include "shape_font/model/ShxFontKind.h"
#include "shape_font/shx/ShxLayout.h"

namespace ShxFont {

namespace {

// Localisable display names of the font kinds.
constexpr std::string_view ShpFontName = "Формы";
constexpr std::string_view UniFontName = "Юникод";
constexpr std::string_view BigFontName = "Большой";
constexpr std::string_view UnknownName = "Неизвестный";

}  // namespace

std::string FontKindToStr(TShxFontKind Kind) {
  switch (Kind) {
    case fkShpFont: return std::string(ShpFontName);
    case fkUniFont: return std::string(UniFontName);
    case fkBigFont: return std::string(BigFontName);
    default: return std::string(UnknownName);
  }
}

TShxFontKind DetectFontKind(std::string_view AHeaderText) {
  for (const auto& Signature : ShxLayout::Signatures)
    if (AHeaderText.find(Signature.Text) != std::string_view::npos) return Signature.Kind;
  return fkUnknown;
}

}  // namespace ShxFont
