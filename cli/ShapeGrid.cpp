/*
 * Places drawings in a grid by working out one offset for each and a frame around them all.
 * Drawings are first reduced to their boxes, and the layout itself uses nothing else. It takes one
 * pass to size a common cell and a second to place each box in it, in the order given.
 */
#include "cli/ShapeGrid.h"

#include <algorithm>

namespace QuillmarkShx {

ShxFont::TGlyphExtent GridBox(const ShxFont::TStrokeDrawing& ADrawing, double AFontHeight) {
  const ShxFont::TDrawingFrame Frame = ShxFont::FrameOf(ADrawing, AFontHeight);
  return {Frame.Min, Frame.Max};
}

TShapeGrid LayOutGrid(std::span<const ShxFont::TStrokeDrawing* const> ADrawings, double AFontHeight,
                      std::size_t AColumns) {
  std::vector<ShxFont::TGlyphExtent> Boxes;
  Boxes.reserve(ADrawings.size());
  for (const ShxFont::TStrokeDrawing* Drawing : ADrawings) Boxes.push_back(GridBox(*Drawing, AFontHeight));
  return LayOutGrid(Boxes, AFontHeight, AColumns);
}

TShapeGrid LayOutGrid(std::span<const ShxFont::TGlyphExtent> Boxes, double AFontHeight, std::size_t AColumns) {
  TShapeGrid Grid;
  Grid.Frame = ShxFont::FrameOf(ShxFont::TStrokeDrawing(), AFontHeight);
  if (Boxes.empty()) return Grid;
  // Fewer boxes than columns make a narrower grid, not empty cells. The return above has to come
  // first, since clamp needs an upper bound of at least 1.
  const std::size_t Columns = std::clamp<std::size_t>(AColumns, 1, Boxes.size());
  // Every cell as wide as the widest box and as high as all boxes together
  // between the lowest bottom and the highest top.
  double Left = Boxes[0].Min.X, CellWidth = 0, Bottom = Boxes[0].Min.Y, Top = Boxes[0].Max.Y;
  for (const ShxFont::TGlyphExtent& Box : Boxes) {
    Left = std::min(Left, Box.Min.X);
    CellWidth = std::max(CellWidth, Box.Max.X - Box.Min.X);
    Bottom = std::min(Bottom, Box.Min.Y);
    Top = std::max(Top, Box.Max.Y);
  }
  const double Gap = AFontHeight * GridGapShare;
  const double ColumnPitch = CellWidth + Gap;
  const double RowPitch = Top - Bottom + Gap;
  Grid.Offsets.reserve(Boxes.size());
  for (std::size_t Index = 0; Index < Boxes.size(); ++Index) {
    const ShxFont::TGlyphExtent& Box = Boxes[Index];
    const double CellLeft = Left + static_cast<double>(Index % Columns) * ColumnPitch;
    const double Width = Box.Max.X - Box.Min.X;
    // With Left 0, a cell 10 wide, a gap of 2 and 3 columns, box 4 is in column 1 of row 1: if it
    // starts at 1 and is 6 wide, it moves by 12 + 2 - 1 = 13.
    Grid.Offsets.push_back(
        {CellLeft + (CellWidth - Width) / 2 - Box.Min.X, -static_cast<double>(Index / Columns) * RowPitch});
  }
  // Rounds up: 7 boxes in 3 columns take 3 rows.
  const std::size_t Rows = (Boxes.size() + Columns - 1) / Columns;
  Grid.Frame.Min = {Left, Bottom - static_cast<double>(Rows - 1) * RowPitch};
  Grid.Frame.Max = {Left + static_cast<double>(Columns - 1) * ColumnPitch + CellWidth, Top};
  return Grid;
}

}  // namespace QuillmarkShx
