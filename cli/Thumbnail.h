#pragma once

// The thumbnail of a font, as a file manager shows it: "Aa" where the font
// has both shapes, else its first few shapes that draw anything, at one
// scale, with strokes as wide as in every other picture of the font. File
// managers make thumbnails unasked, so the whole picture has one budget of
// work, whatever the font: what it does not reach is left out.

#include <cstddef>
#include <optional>

#include "shape_font/render/CoverageImage.h"
#include "shape_font/draw/GlyphDrawing.h"

namespace QuillmarkShx {

// Shapes shown when the font lacks "A" or "a", and the columns they stand in.
inline constexpr int ThumbnailShapes = 4;
inline constexpr int ThumbnailColumns = 2;

// Work the whole picture may take: the font's band (for a font whose header
// gives no height), the drawings and the text together. "Aa" of a real font
// takes a few hundred units; a picture that reaches it is made in a few
// milliseconds.
inline constexpr std::size_t MaxThumbnailWork = 50'000;

struct TThumbnail {
  // Nothing when none of the shapes it would show draws anything.
  std::optional<ShxFont::TCoverageImage> Image;
  // The work it took, at most the budget.
  std::size_t Work = 0;
  // The budget stopped it: some of what it would show is left out.
  bool OutOfWork = false;
};

// The picture of ADrawer's font at most ASize pixels on its longer side
// (ASize at least 1), within AMaxWork units of work.
TThumbnail FontThumbnail(const ShxFont::TGlyphDrawer& ADrawer, int ASize, std::size_t AMaxWork = MaxThumbnailWork);

}  // namespace QuillmarkShx
