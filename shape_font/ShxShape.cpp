/*
 * Holds a shape's glyph either in its own vector or as a view into file bytes that FSharedStore
 * keeps alive. FGlyph spans whichever is in use, and the first edit of a shared glyph copies it.
 */
#include "shape_font/ShxShape.h"

#include <algorithm>

#include "platform/runtime/FileBytes.h"

namespace ShxFont {

TShxShape::TShxShape(TShxFont* AFont, std::uint16_t ANumber, std::uint16_t ABytesCount)
    : FFont(AFont), FNumber(ANumber), FBytesCount(ABytesCount) {}

void TShxShape::Renew(TShxFont* AFont, std::uint16_t ANumber, std::uint16_t ABytesCount) {
  FFont = AFont;
  FNumber = ANumber;
  FBytesCount = ABytesCount;
  FName.clear();
  FGlyphHighIndex = 0;
  FOwnGlyph.clear();
  FSharedStore.reset();
  FGlyph = {};
}

std::vector<std::uint8_t>& TShxShape::OwnGlyph() {
  if (FSharedStore) {
    // The copy comes before the reset, since this shape may be the store's last owner and FGlyph
    // points into it.
    FOwnGlyph.assign(FGlyph.begin(), FGlyph.end());
    FSharedStore.reset();
    FGlyph = FOwnGlyph;
  }
  return FOwnGlyph;
}

void TShxShape::SetGlyphLength(std::uint16_t Value) {
  // Resizing may move the vector's memory, so FGlyph is taken anew; added bytes are zero.
  OwnGlyph().resize(Value);
  FGlyph = FOwnGlyph;
}

// Index is not checked and must lie below the glyph's length.
void TShxShape::SetGlyph(int Index, std::uint8_t Value) { OwnGlyph()[static_cast<std::size_t>(Index)] = Value; }

void TShxShape::AssignGlyph(std::span<const std::uint8_t> ABytes) {
  const std::size_t Length = std::min<std::size_t>(ABytes.size(), UINT16_MAX);
  FSharedStore.reset();
  FOwnGlyph.assign(ABytes.begin(), ABytes.begin() + static_cast<std::ptrdiff_t>(Length));
  FGlyph = FOwnGlyph;
}

void TShxShape::ShareGlyph(std::shared_ptr<const Platform::TFileBytes> AStore,
                           std::span<const std::uint8_t> ABytes) {
  FOwnGlyph.clear();
  FSharedStore = std::move(AStore);
  FGlyph = ABytes.first(std::min<std::size_t>(ABytes.size(), UINT16_MAX));
}

}  // namespace ShxFont
