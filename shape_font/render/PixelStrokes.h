#pragma once

// Strokes brought down to what a picture of them can show: mapped to
// pixels, a point on the same pixel as the one before it is dropped, and a
// line from one pixel to another that was already drawn is not drawn
// again. However many points a drawing has, what remains is bounded by the
// picture's pixels, so painting it takes time in proportion to the picture.
// Drawings of real fonts keep their look: only detail finer than a pixel
// goes.

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {

// ADrawing's strokes (y up, in its units) in pixels, y down: the point
// (x, y) goes to AOrigin + (x, -y) * AScale. Points that cannot be mapped
// to a pixel (not finite, or beyond any picture) end their stroke. The
// result's bounds are those of its points; its end point is mapped too.
TStrokeDrawing PixelStrokes(const TStrokeDrawing& ADrawing, double AScale, TGlyphPoint AOrigin);

}  // namespace ShxFont
