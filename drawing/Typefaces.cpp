/*
 * Turns the provider's font choices into typefaces and glyph drawings, caching both. A style or a
 * font name goes through Choose to Of, which hands out one shared typeface per font; characters
 * and shape names then meet in one cache of drawings. Nothing is evicted, so results stay valid
 * while their owner lives.
 */
#include "drawing/Typefaces.h"

#include "platform/runtime/AsciiText.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/model/ShxFont.h"

namespace Drawing {

// FDrawer is built from *FFont, as AFont is already moved from, so FFont must stay declared first.
TTypeface::TTypeface(std::shared_ptr<const ShxFont::TShxFont> AFont) : FFont(std::move(AFont)), FDrawer(*FFont) {
  const ShxFont::TFontBand Band = ShxFont::FontBandOf(FDrawer);
  FAbove = Band.Top > 0 ? Band.Top : Band.Height();
  FBelow = -Band.Bottom;
}

const ShxFont::TGlyphDrawing& TTypeface::Drawing(const ShxFont::TShxShape& AShape) {
  const auto Found = FDrawings.find(&AShape);
  if (Found != FDrawings.end()) return Found->second;
  return FDrawings.emplace(&AShape, FDrawer.Draw(AShape, ShxFont::MaxGlyphWork)).first->second;
}

const ShxFont::TGlyphDrawing* TTypeface::Glyph(const ShxFont::TTextCharacter& ACharacter, bool& AMissing) {
  const ShxFont::TShxShape* Shape = ShxFont::ShapeOfCharacter(FDrawer.Lookup(), ACharacter);
  // Set before the fallback, so a character drawn as "?" still counts as missing.
  AMissing = Shape == nullptr;
  if (Shape == nullptr) Shape = FDrawer.Lookup().FirstShapeOf('?');
  return Shape == nullptr ? nullptr : &Drawing(*Shape);
}

const ShxFont::TGlyphDrawing* TTypeface::NamedGlyph(std::string_view AName) {
  if (!FNamesMade) {
    FNamesMade = true;
    // Of names differing only in case, such as "BOX" and "Box", the lower index wins.
    for (int Index = 0; Index < FFont->Count(); ++Index)
      FNames.try_emplace(Platform::AsciiLowered((*FFont)[Index].Name()), &(*FFont)[Index]);
  }
  const auto Found = FNames.find(Platform::AsciiLowered(AName));
  return Found == FNames.end() ? nullptr : &Drawing(*Found->second);
}

TTypeface* TTypefaces::Of(const std::shared_ptr<const ShxFont::TShxFont>& AFont) {
  if (AFont == nullptr) return nullptr;
  // The typeface co-owns its font, so no other font can reuse this address as a key.
  std::unique_ptr<TTypeface>& Typeface = FTypefaces[AFont.get()];
  if (Typeface == nullptr) Typeface = std::make_unique<TTypeface>(AFont);
  return Typeface.get();
}

TChosenFont TTypefaces::Choose(TFontChoice AChoice) {
  TChosenFont Chosen;
  // Must precede the move, which empties AChoice.Font.
  Chosen.Typeface = Of(AChoice.Font);
  Chosen.Choice = std::move(AChoice);
  return Chosen;
}

const TChosenFont& TTypefaces::OfStyle(const TTextStyle& AStyle) {
  const std::string Key = Platform::AsciiLowered(AStyle.Name);
  const auto Found = FStyles.find(Key);
  if (Found != FStyles.end()) return Found->second;
  return FStyles.emplace(Key, Choose(FProvider.FontOfStyle(AStyle))).first->second;
}

const TChosenFont& TTypefaces::Named(std::string_view AName) {
  const auto Found = FNamed.find(AName);
  if (Found != FNamed.end()) return Found->second;
  return FNamed.emplace(std::string(AName), Choose(FProvider.FontNamed(AName))).first->second;
}

}  // namespace Drawing
