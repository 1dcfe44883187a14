/*
 * Holds a shape's changes of state: set up, filled with copied or shared bytes, emptied and used
 * again.
 */
#include "shape_font/model/ShxShape.h"

#include <algorithm>

#include "shape_font/model/ShxFont.h"

namespace ShxFont {

namespace {

std::span<const std::uint8_t> AtMostAWordLong(std::span<const std::uint8_t> ABytes) {
  // Keeps the length within the 16 bits GetGlyphLength returns; 65,536 bytes would otherwise read
  // as 0.
  return ABytes.first(std::min<std::size_t>(ABytes.size(), UINT16_MAX));
}

}  // namespace

TShxShape::TShxShape(TShxFont* AFont, std::uint16_t ANumber, std::uint16_t ABytesCount)
    : FFont(AFont), FNumber(ANumber), FBytesCount(ABytesCount) {}

void TShxShape::Renew(TShxFont* AFont, std::uint16_t ANumber, std::uint16_t ABytesCount) noexcept {
  FFont = AFont;
  FNumber = ANumber;
  FBytesCount = ABytesCount;
  // Reset here because Release leaves it alone.
  FGlyphHighIndex = 0;
  Release();
}

void TShxShape::Release() noexcept {
  FName.clear();
  FGlyph.Clear();
}

void TShxShape::AssignGlyph(std::span<const std::uint8_t> ABytes) { FGlyph.Assign(AtMostAWordLong(ABytes)); }

void TShxShape::ShareGlyph(std::shared_ptr<const Platform::TFileBytes> AStore, std::span<const std::uint8_t> ABytes) {
  FGlyph = TGlyphBytes(std::move(AStore), AtMostAWordLong(ABytes));
}

// A shape without a font counts as not unifont, so its code 7 takes one byte.
bool TShxShape::IsUniFont() const { return FFont != nullptr && FFont->IsUniFont(); }

}  // namespace ShxFont
