#pragma once

// A small grey-level picture of strokes, for thumbnails: each pixel holds
// how much of it the pen covers (0 none, 255 all), with smooth edges. Pixel
// coordinates have y pointing down and pixel (0, 0) covering the square from
// (0, 0) to (1, 1).

#include <cstdint>
#include <span>
#include <vector>

#include "shape_font/draw/GlyphDrawing.h"

namespace ShxFont {

class TCoverageImage {
public:
  // An empty picture; sizes below 1 become 1.
  TCoverageImage(int AWidth, int AHeight);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The rows top to bottom, Width() bytes each.
  std::span<const std::uint8_t> Pixels() const { return FPixels; }
  std::uint8_t At(int AX, int AY) const { return FPixels[static_cast<std::size_t>(AY) * FWidth + AX]; }

  // A straight stroke from AFrom to ATo, APenWidth wide with round ends.
  void DrawLine(TGlyphPoint AFrom, TGlyphPoint ATo, double APenWidth);

  // Every stroke of ADrawing (y up) drawn at AScale with its origin at AOrigin (in pixels).
  void DrawStrokes(const TStrokeDrawing& ADrawing, double AScale, TGlyphPoint AOrigin, double APenWidth);

private:
  int FWidth;
  int FHeight;
  std::vector<std::uint8_t> FPixels;
};

}  // namespace ShxFont
