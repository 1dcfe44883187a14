#include "shape_font/shx/ShxSignature.h"

#include "shape_font/shx/ShxLayout.h"

namespace ShxFont {

namespace {

// The first signature of the list that the header text holds, or none.
const ShxLayout::TSignature* FindSignature(std::string_view AHeaderText) {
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
  return Signature != nullptr && Signature->Text == ShxLayout::ShapesSignature10 ? sv10 : sv11;
}

}  // namespace ShxFont
