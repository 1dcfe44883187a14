#pragma once

// The height band of a font: the heights every one of its shapes is shown
// in, so that pictures of a font's shapes share one scale and a "." stays
// small beside an "A". The window's preview and glyph table, its exports
// and the command-line tool's drawings all take the band from here.

#include <cstddef>
#include <optional>

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {

// Heights in shape units, y up.
struct TFontBand {
  double Bottom = 0;
  double Top = 1;
  // The font's Above line, when its header gives one.
  std::optional<double> AboveLine;
  // The work finding it took: 0 for a font whose header gives its height.
  std::size_t Work = 0;

  double Height() const { return Top - Bottom; }
};

// Work the band of a font without a usable height may take, for all its
// drawings together; the drawings beyond it do not widen the band.
inline constexpr std::size_t MaxBandWork = 8'000'000;

// The band of ADrawer's font: from -Below to Above when the font's
// information record gives them a height (Above + Below above 0); else,
// as for a shape file, which has no such record, from the lowest to the
// highest point of all its drawings. The band always holds the baseline
// and has a height above 0.
// The drawings take AMaxWork at most, all together.
TFontBand FontBandOf(const TGlyphDrawer& ADrawer, std::size_t AMaxWork = MaxBandWork);

}  // namespace ShxFont
