#include "cli/Thumbnail.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cli/ShapeGrid.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/ShxFont.h"
#include "shape_font/draw/TextLayout.h"

namespace QuillmarkShx {

namespace {

// A drawing moved by Offset.
struct TPlacedDrawing {
  const ShxFont::TStrokeDrawing* Drawing;
  ShxFont::TGlyphPoint Offset;
};

// Whether AFont has the shapes the characters of AText stand for.
bool HasCharacters(const ShxFont::TGlyphDrawer& ADrawer, std::u32string_view AText) {
  return std::ranges::all_of(AText, [&](char32_t ACharacter) {
    const auto Number = ShxFont::CharacterShapeNumber(ADrawer.Lookup().Font(), ACharacter);
    return Number && ADrawer.Lookup().FirstShapeOf(*Number) != nullptr;
  });
}

// The first shapes of the font that draw anything, at most ThumbnailShapes,
// within what is left of the budget.
std::vector<ShxFont::TGlyphDrawing> FirstDrawings(const ShxFont::TGlyphDrawer& ADrawer, TThumbnail& AThumbnail,
                                                  std::size_t AMaxWork) {
  const ShxFont::TShxFont& Font = ADrawer.Lookup().Font();
  std::vector<ShxFont::TGlyphDrawing> Drawings;
  std::size_t& Work = AThumbnail.Work;
  for (int Index = 0; Index < Font.Count() && Drawings.size() < ThumbnailShapes; ++Index) {
    if (Work >= AMaxWork) {
      AThumbnail.OutOfWork = true;
      break;
    }
    ShxFont::TGlyphDrawing Drawing = ADrawer.Draw(Font[Index], std::min(ShxFont::MaxGlyphWork, AMaxWork - Work));
    // A shape that draws nothing counts too, so a font of many costs its share.
    Work += std::max<std::size_t>(Drawing.Work, 1);
    if (Drawing.HasBounds) Drawings.push_back(std::move(Drawing));
  }
  Work = std::min(Work, AMaxWork);
  return Drawings;
}

// The pieces drawn into ASize pixels on the longer side of the frame. A pen
// that would be thinner than a pixel is a pixel wide, so that small
// thumbnails are not mere haze, and the margin grows with it.
ShxFont::TCoverageImage Rasterise(std::span<const TPlacedDrawing> APieces, const ShxFont::TDrawingFrame& AFrame, int ASize) {
  const double BoxWidth = AFrame.Max.X - AFrame.Min.X;
  const double BoxHeight = AFrame.Max.Y - AFrame.Min.Y;
  double Scale = ASize / (std::max(BoxWidth, BoxHeight) + 2 * AFrame.Margin);
  double Pen = AFrame.StrokeWidth * Scale;
  double Margin = AFrame.Margin * Scale;  // in pixels
  if (Pen < 1) {
    Pen = 1;
    Margin = ShxFont::MarginStrokes * Pen;
    Scale = (ASize - 2 * Margin) / std::max({BoxWidth, BoxHeight, AFrame.StrokeWidth});
  }
  // A side that is a whole number of pixels but for rounding stays that number.
  const auto Pixels = [&](double ALength) {
    return std::clamp(static_cast<int>(std::ceil(ALength * Scale + 2 * Margin - 1e-6)), 1, ASize);
  };
  ShxFont::TCoverageImage Image(Pixels(BoxWidth), Pixels(BoxHeight));
  for (const TPlacedDrawing& Piece : APieces)
    Image.DrawStrokes(*Piece.Drawing, Scale,
                      {Margin + (Piece.Offset.X - AFrame.Min.X) * Scale, Margin + (AFrame.Max.Y - Piece.Offset.Y) * Scale},
                      Pen);
  return Image;
}

}  // namespace

TThumbnail FontThumbnail(const ShxFont::TGlyphDrawer& ADrawer, int ASize, std::size_t AMaxWork) {
  TThumbnail Thumbnail;
  const ShxFont::TFontBand Band = ShxFont::FontBandOf(ADrawer, AMaxWork / 2);
  Thumbnail.Work = Band.Work;
  const double FontHeight = Band.Height();
  if (HasCharacters(ADrawer, U"Aa")) {
    ShxFont::TTextLayoutOptions Options;
    Options.MaxWork = AMaxWork - Thumbnail.Work;
    const ShxFont::TTextDrawing Text = ShxFont::LayOutText(ADrawer, "Aa", Options);
    Thumbnail.Work += Text.Work;
    Thumbnail.OutOfWork = Thumbnail.Work >= AMaxWork;
    if (Text.HasBounds) {
      const TPlacedDrawing Piece{&Text, {0, 0}};
      Thumbnail.Image = Rasterise({&Piece, 1}, ShxFont::FrameOf(Text, FontHeight), ASize);
      return Thumbnail;
    }
  }
  const std::vector<ShxFont::TGlyphDrawing> Drawings = FirstDrawings(ADrawer, Thumbnail, AMaxWork);
  if (Drawings.empty()) return Thumbnail;
  std::vector<const ShxFont::TStrokeDrawing*> Shown;
  for (const ShxFont::TGlyphDrawing& Drawing : Drawings) Shown.push_back(&Drawing);
  const TShapeGrid Grid = LayOutGrid(Shown, FontHeight, ThumbnailColumns);
  std::vector<TPlacedDrawing> Pieces;
  for (std::size_t Index = 0; Index < Drawings.size(); ++Index) Pieces.push_back({&Drawings[Index], Grid.Offsets[Index]});
  Thumbnail.Image = Rasterise(Pieces, Grid.Frame, ASize);
  return Thumbnail;
}

}  // namespace QuillmarkShx
