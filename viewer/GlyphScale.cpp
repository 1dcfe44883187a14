#include "viewer/GlyphScale.h"

#include <algorithm>

#include "shape_font/ShxFont.h"

namespace UfrmMain {

namespace {

// The share of a box's height left free above the band, and below it.
constexpr double Headroom = 1.0 / 8;
// Tolerance for extents that touch the box's edges, as a share of its size.
constexpr double FitTolerance = 1e-9;

}  // namespace

TFontBand FontBandOf(const ShxFont::TGlyphDrawer& ADrawer) {
  const ShxFont::TShxFont& Font = ADrawer.Lookup().Font();
  TFontBand Band;
  if (Font.IsFont() && Font.Above() + Font.Below() > 0) {
    Band.Bottom = -static_cast<double>(Font.Below());
    Band.Top = Font.Above();
    if (Font.Above() > 0) Band.AboveLine = Font.Above();
    return Band;
  }
  double Bottom = 0, Top = 0;
  std::size_t Work = 0;
  for (int Index = 0; Index < Font.Count() && Work < MaxBandWork; ++Index) {
    const ShxFont::TGlyphDrawing Drawing = ADrawer.Draw(Font[Index], std::min(ShxFont::MaxGlyphWork, MaxBandWork - Work));
    Work += Drawing.Work;
    if (!Drawing.HasBounds) continue;
    Bottom = std::min(Bottom, Drawing.Min.Y);
    Top = std::max(Top, Drawing.Max.Y);
  }
  if (Top - Bottom > 0) {
    Band.Bottom = Bottom;
    Band.Top = Top;
  }
  return Band;
}

TGlyphExtent ExtentOf(const ShxFont::TStrokeDrawing& ADrawing) {
  const ShxFont::TGlyphPoint& End = ADrawing.EndPoint;
  TGlyphExtent Extent{{std::min(0.0, End.X), std::min(0.0, End.Y)}, {std::max(0.0, End.X), std::max(0.0, End.Y)}};
  if (ADrawing.HasBounds) {
    Extent.Min = {std::min(Extent.Min.X, ADrawing.Min.X), std::min(Extent.Min.Y, ADrawing.Min.Y)};
    Extent.Max = {std::max(Extent.Max.X, ADrawing.Max.X), std::max(Extent.Max.Y, ADrawing.Max.Y)};
  }
  return Extent;
}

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
