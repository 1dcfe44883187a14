#include "shape_font/render/CoverageImage.h"

#include <algorithm>
#include <cmath>

#include "shape_font/render/PixelStrokes.h"

namespace ShxFont {

namespace {

// The distance from P to the segment from A to B.
double DistanceToSegment(TGlyphPoint P, TGlyphPoint A, TGlyphPoint B) {
  const double Dx = B.X - A.X;
  const double Dy = B.Y - A.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  double T = Length2 > 0 ? ((P.X - A.X) * Dx + (P.Y - A.Y) * Dy) / Length2 : 0;
  T = std::clamp(T, 0.0, 1.0);
  return std::hypot(P.X - (A.X + T * Dx), P.Y - (A.Y + T * Dy));
}

bool IsFinite(TGlyphPoint APoint) { return std::isfinite(APoint.X) && std::isfinite(APoint.Y); }

}  // namespace

TCoverageImage::TCoverageImage(int AWidth, int AHeight)
    : FWidth(std::max(1, AWidth)),
      FHeight(std::max(1, AHeight)),
      FPixels(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), 0) {}

void TCoverageImage::DrawLine(TGlyphPoint AFrom, TGlyphPoint ATo, double APenWidth) {
  if (!IsFinite(AFrom) || !IsFinite(ATo) || !std::isfinite(APenWidth) || APenWidth <= 0) return;
  const double Half = APenWidth / 2;
  // Only the pixels the pen can reach, clipped to the picture.
  const double Reach = Half + 1;
  const int Left = static_cast<int>(std::clamp(std::floor(std::min(AFrom.X, ATo.X) - Reach), 0.0, double(FWidth)));
  const int Right = static_cast<int>(std::clamp(std::ceil(std::max(AFrom.X, ATo.X) + Reach), 0.0, double(FWidth)));
  const int Top = static_cast<int>(std::clamp(std::floor(std::min(AFrom.Y, ATo.Y) - Reach), 0.0, double(FHeight)));
  const int Bottom = static_cast<int>(std::clamp(std::ceil(std::max(AFrom.Y, ATo.Y) + Reach), 0.0, double(FHeight)));
  for (int Y = Top; Y < Bottom; ++Y) {
    for (int X = Left; X < Right; ++X) {
      // Coverage falls from 1 to 0 over the pixel at the pen's edge.
      const double Distance = DistanceToSegment({X + 0.5, Y + 0.5}, AFrom, ATo);
      const double Coverage = std::clamp(Half + 0.5 - Distance, 0.0, 1.0);
      if (Coverage <= 0) continue;
      std::uint8_t& Pixel = FPixels[static_cast<std::size_t>(Y) * FWidth + X];
      Pixel = std::max(Pixel, static_cast<std::uint8_t>(std::lround(Coverage * 255)));
    }
  }
}

void TCoverageImage::DrawStrokes(const TStrokeDrawing& ADrawing, double AScale, TGlyphPoint AOrigin, double APenWidth) {
  // Only what the pixels can show is drawn, so a drawing of any size costs
  // no more than its picture.
  const TStrokeDrawing Pixels = PixelStrokes(ADrawing, AScale, AOrigin);
  for (const TGlyphStroke& Stroke : Pixels.Strokes) {
    // A dot is a line of no length: a disc of the pen.
    if (Stroke.Count == 1) DrawLine(Pixels.Points[Stroke.First], Pixels.Points[Stroke.First], APenWidth);
    for (std::size_t Index = Stroke.First + 1; Index < Stroke.First + Stroke.Count; ++Index)
      DrawLine(Pixels.Points[Index - 1], Pixels.Points[Index], APenWidth);
  }
}

}  // namespace ShxFont
