#include "viewer/GlyphScale.h"

#include <algorithm>

namespace UfrmMain {

namespace {

// The share of a box's height left free above the band, and below it.
constexpr double Headroom = 1.0 / 8;
// Tolerance for extents that touch the box's edges, as a share of its size.
constexpr double FitTolerance = 1e-9;

}  // namespace

TGlyphPlacement PlaceGlyph(const QRectF& ABox, const TFontBand& ABand, const TGlyphExtent& AExtent) {
  const double BoxWidth = std::max(1.0, ABox.width());
  const double BoxHeight = std::max(1.0, ABox.height());
  const double Width = AExtent.Max.X - AExtent.Min.X;
  const double FontScale = BoxHeight * (1 - 2 * Headroom) / ABand.Height();
  const double Room = BoxHeight * Headroom / FontScale;  // the headroom in shape units
  const double Slack = FitTolerance * (ABand.Height() + 2 * Room);
  const bool Fits = AExtent.Min.Y >= ABand.Bottom - Room - Slack && AExtent.Max.Y <= ABand.Top + Room + Slack &&
                    Width * FontScale <= BoxWidth * (1 + FitTolerance);

  TGlyphPlacement Placement;
  double Top = ABand.Top + Room;     // what the box's top edge shows
  double Height = ABand.Height() + 2 * Room;
  if (Fits) {
    Placement.Scale = FontScale;
  } else {
    Top = std::max(ABand.Top, AExtent.Max.Y);
    Height = Top - std::min(ABand.Bottom, AExtent.Min.Y);
    Placement.Scale = BoxHeight / Height;
    if (Width > 0) Placement.Scale = std::min(Placement.Scale, BoxWidth / Width);
    Placement.Reduced = true;
    Placement.Share = Placement.Scale / FontScale;
  }
  const double Left = ABox.center().x() - (AExtent.Min.X + Width / 2) * Placement.Scale;
  const double Baseline = ABox.top() + (BoxHeight - Height * Placement.Scale) / 2 + Top * Placement.Scale;
  Placement.Origin = {Left, Baseline};
  return Placement;
}

}  // namespace UfrmMain
