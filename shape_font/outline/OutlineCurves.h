#pragma once

// The strokes of glyphs whose reader kept their curves (TOutlineGlyph's
// Path): the path given through the curve fitter into strokes of lines and
// bulge arcs, within a tolerance in the glyph's units; and the height a
// path reaches, its curves and arcs included, before it is fitted.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "shape_font/geometry/PathRecording.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

// Replaces AGlyph's strokes by its path fitted within ATolerance, their
// vertices in AFont's arena. False (with the strokes fitted so far) when
// the fitting passed AMaxVertices vertices. A glyph without a path is left
// as it is.
bool FitGlyphCurves(TOutlineFont& AFont, TOutlineGlyph& AGlyph, double ATolerance,
                    std::size_t AMaxVertices = SIZE_MAX);

// FitGlyphCurves for every glyph of AFont.
void FitOutlineCurves(TOutlineFont& AFont, double ATolerance);

struct TPathHeight {
  double Bottom = 0;
  double Top = 0;
};

// The lowest and highest y APath reaches: its points, the extremes of its
// curves and of its arcs. None for a path of no point.
std::optional<TPathHeight> PathHeight(const TPathRecording& APath);

}  // namespace ShxFont
