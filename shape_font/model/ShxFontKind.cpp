/*
 * Names font kinds for display and recognises a font's kind and shapes version from its header
 * text. Both detectors go through one search of the signature list, so they judge a header by the
 * same entry.
 */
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
    // Also takes fkUnknown and any value outside the enumeration.
    default: return std::string(UnknownName);
  }
}

namespace {

// The first signature of the list that the header text holds, or none.
const ShxLayout::TSignature* FindSignature(std::string_view AHeaderText) {
  // A signature may stand anywhere in the text; when several occur, the list's order decides, not
  // their place in the text.
  for (const auto& Signature : ShxLayout::Signatures)
    if (AHeaderText.find(Signature.Text) != std::string_view::npos) return &Signature;
  return nullptr;
}

}  // namespace

TShxFontKind DetectFontKind(std::string_view AHeaderText) {
  const ShxLayout::TSignature* Signature = FindSignature(AHeaderText);
  return Signature != nullptr ? Signature->Kind : fkUnknown;
}

TShapesVersion DetectShapesVersion(std::string_view AHeaderText) {
  const ShxLayout::TSignature* Signature = FindSignature(AHeaderText);
  // Compares the text, since the kind doesn't tell 1.0 from 1.1. Unifonts, big fonts and
  // unrecognised headers all get sv11.
  return Signature != nullptr && Signature->Text == ShxLayout::ShapesSignature10 ? sv10 : sv11;
}

}  // namespace ShxFont
