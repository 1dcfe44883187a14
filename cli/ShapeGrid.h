#pragma once

// Several drawings of one font in one picture, at one scale: a grid of
// equal cells, row after row, each drawing centred across its cell and
// standing on its row's baseline, so shapes compare as they would in text.

#include <cstddef>
#include <span>
#include <vector>

#include "shape_font/render/DrawingFrame.h"

namespace QuillmarkShx {

// Cells lie this share of the font's height apart.
inline constexpr double GridGapShare = 1.0 / 4;

struct TShapeGrid {
  // Where each drawing goes: its points moved by its offset.
  std::vector<ShxFont::TGlyphPoint> Offsets;
  // The box around every cell, and the pen of a font of that height.
  ShxFont::TDrawingFrame Frame;
};

// Lays out ADrawings (in the font's units, y up), each taking the box its
// frame shows, in AColumns columns (at least 1), in a font AFontHeight
// units high. A grid of one drawing leaves it where it is, in the frame
// FrameOf gives it.
TShapeGrid LayOutGrid(std::span<const ShxFont::TStrokeDrawing* const> ADrawings, double AFontHeight,
                      std::size_t AColumns);

// The box a drawing takes in a grid: the box of its frame.
ShxFont::TGlyphExtent GridBox(const ShxFont::TStrokeDrawing& ADrawing, double AFontHeight);

// The same grid from the drawings' boxes alone, so that a grid of many
// drawings can be laid out without holding them all.
TShapeGrid LayOutGrid(std::span<const ShxFont::TGlyphExtent> ABoxes, double AFontHeight, std::size_t AColumns);

}  // namespace QuillmarkShx
