/*
 * Takes the band from the font's header when that gives a height, at no drawing cost; otherwise
 * draws shape after shape within one shared work budget and joins their vertical bounds.
 */
#include "shape_font/draw/FontBand.h"

#include <algorithm>

#include "shape_font/model/ShxFont.h"

namespace ShxFont {

TFontBand FontBandOf(const TGlyphDrawer& ADrawer, std::size_t AMaxWork) {
  const TShxFont& Font = ADrawer.Lookup().Font();
  TFontBand Band;
  if (Font.IsFont() && Font.Above() + Font.Below() > 0) {
    Band.Bottom = -static_cast<double>(Font.Below());
    Band.Top = Font.Above();
    if (Font.Above() > 0) Band.AboveLine = Font.Above();
    return Band;
  }
  // Starting both at 0 keeps the baseline inside: shapes spanning 2 to 9 give 0 to 9.
  double Bottom = 0, Top = 0;
  std::size_t Work = 0;
  for (int Index = 0; Index < Font.Count() && Work < AMaxWork; ++Index) {
    const TGlyphDrawing Drawing = ADrawer.Draw(Font[Index], std::min(MaxGlyphWork, AMaxWork - Work));
    // Even a shape that draws nothing counts, so a font of many costs its share.
    Work += std::max<std::size_t>(Drawing.Work, 1);
    if (!Drawing.HasBounds) continue;
    Bottom = std::min(Bottom, Drawing.Min.Y);
    Top = std::max(Top, Drawing.Max.Y);
  }
  Band.Work = std::min(Work, AMaxWork);
  // When no height was found, the default band of 0 to 1 stays.
  if (Top - Bottom > 0) {
    Band.Bottom = Bottom;
    Band.Top = Top;
  }
  return Band;
}

}  // namespace ShxFont
