#pragma once

// The thumbnail of a font, as a file manager shows it: "Aa" where the font
// has both shapes, else its first few shapes that draw anything, at one
// scale, with strokes as wide as in every other picture of the font.

#include <optional>

#include "shape_font/render/CoverageImage.h"
#include "shape_font/draw/GlyphDrawing.h"

namespace QuillmarkShx {

// Shapes shown when the font lacks "A" or "a", and the columns they stand in.
inline constexpr int ThumbnailShapes = 4;
inline constexpr int ThumbnailColumns = 2;

// Work the search for shapes that draw anything may take, for all of them together.
inline constexpr std::size_t MaxThumbnailWork = 8'000'000;

// The picture of ADrawer's font at most ASize pixels on its longer side
// (ASize at least 1), or nothing when none of the shapes it would show
// draws anything.
std::optional<ShxFont::TCoverageImage> FontThumbnail(const ShxFont::TGlyphDrawer& ADrawer, int ASize);

}  // namespace QuillmarkShx
