#pragma once

// The fonts a drawing's texts and shapes are set in, made ready once each:
// a font's drawer, the heights of its band, and the drawings of its shapes
// as the texts ask for them, kept for every later text (a drawing of
// thousands of texts draws each shape of a font once). The fonts come from
// the drawing's font provider, each style's and each name's asked once.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "drawing/FontProvider.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/draw/TextLayout.h"

namespace Drawing {

class TTypeface {
public:
  explicit TTypeface(std::shared_ptr<const ShxFont::TShxFont> AFont);

  const ShxFont::TShxFont& Font() const { return *FFont; }
  // The heights above and below the baseline, in font units: the header's
  // Above and Below; for a font without them (a shape file) the highest
  // and lowest points it draws. Above is above 0.
  double Above() const { return FAbove; }
  double Below() const { return FBelow; }

  // The drawing of the shape that draws ACharacter (ShxFont::ShapeOfCharacter),
  // else of the font's "?"; null where the font has neither. AMissing is
  // set where the font lacks the character.
  const ShxFont::TGlyphDrawing* Glyph(const ShxFont::TTextCharacter& ACharacter, bool& AMissing);
  // The drawing of the shape named ANAme (a shape file's, for SHAPE
  // entities; names compared without case); null where it has none.
  const ShxFont::TGlyphDrawing* NamedGlyph(std::string_view AName);

private:
  const ShxFont::TGlyphDrawing& Drawing(const ShxFont::TShxShape& AShape);

  std::shared_ptr<const ShxFont::TShxFont> FFont;
  ShxFont::TGlyphDrawer FDrawer;
  double FAbove = 1;
  double FBelow = 0;
  std::unordered_map<const ShxFont::TShxShape*, ShxFont::TGlyphDrawing> FDrawings;
  // Shape names, lower-cased, to their shapes; made when first asked.
  std::unordered_map<std::string, const ShxFont::TShxShape*> FNames;
  bool FNamesMade = false;
};

// A font chosen for a text and its typeface; Typeface null where the
// provider has no font.
struct TChosenFont {
  TFontChoice Choice;
  TTypeface* Typeface = nullptr;
};

class TTypefaces {
public:
  explicit TTypefaces(TFontProvider& AProvider) : FProvider(AProvider) {}

  // The font of the style, asked of the provider once per style.
  const TChosenFont& OfStyle(const TTextStyle& AStyle);
  // The font an MTEXT font change names, asked once per name.
  const TChosenFont& Named(std::string_view AName);
  // The typeface of a font, made once per font.
  TTypeface* Of(const std::shared_ptr<const ShxFont::TShxFont>& AFont);

private:
  TChosenFont Choose(TFontChoice AChoice);

  TFontProvider& FProvider;
  std::map<const ShxFont::TShxFont*, std::unique_ptr<TTypeface>> FTypefaces;
  std::map<std::string, TChosenFont, std::less<>> FStyles;
  std::map<std::string, TChosenFont, std::less<>> FNamed;
};

}  // namespace Drawing
