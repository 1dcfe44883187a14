#pragma once

// What a picture of a drawing shows: the drawing's extent, and the frame a
// picture of it is given, its box, its stroke width and its margin. The
// stroke width is a share of the font's height, so every picture of a font
// draws its strokes alike, whether the window or the command-line tool
// makes it, as SVG or as pixels.

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {

// Pictures of a font's drawings draw their strokes this share of the font's
// height wide, with a margin of this many stroke widths around them.
inline constexpr double StrokeShare = 1.0 / 40;
inline constexpr double MarginStrokes = 2;

// What of a drawing must be seen: its strokes, its origin and its end point.
struct TGlyphExtent {
  TGlyphPoint Min;
  TGlyphPoint Max;
};
TGlyphExtent ExtentOf(const TStrokeDrawing& ADrawing);

// The frame of a picture of one drawing, in the drawing's units, y up.
struct TDrawingFrame {
  // The box shown: the strokes' bounds, or the extent when nothing is drawn.
  TGlyphPoint Min;
  TGlyphPoint Max;
  double StrokeWidth = 0;
  double Margin = 0;  // around the box
};

// The frame of ADrawing in a font AFontHeight units high (in the drawing's units).
TDrawingFrame FrameOf(const TStrokeDrawing& ADrawing, double AFontHeight);

}  // namespace ShxFont
