#include "shape_font/model/ShxFontKind.h"
#include "shape_font/shx/ShxLayout.h"

namespace ShxFont {

TShxFontKind DetectFontKind(std::string_view AHeaderText) {
  for (const auto& Signature : ShxLayout::Signatures)
    if (AHeaderText.find(Signature.Text) != std::string_view::npos) return Signature.Kind;
  return fkUnknown;
}

}  // namespace ShxFont
