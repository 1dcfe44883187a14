#pragma once

// Drawing a shape: its definition bytes run as a pen-plotter program give
// the lines the pen draws (in shape units, y up), the box around them, the
// point where the next character would start and, for faulty data, the
// fault's text. Drawing never throws, never runs away and never reads past a
// definition.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shape_font/model/ShapeLookup.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

class TShxFont;
class TShxShape;

struct TGlyphPoint {
  double X = 0;
  double Y = 0;
  friend bool operator==(const TGlyphPoint&, const TGlyphPoint&) = default;
};

// One unbroken line of the pen: Count points of Points from First on.
struct TGlyphStroke {
  std::size_t First = 0;
  std::size_t Count = 0;
};

// Lines the pen drew, the box around them and where the pen ended.
struct TStrokeDrawing {
  std::vector<TGlyphPoint> Points;
  std::vector<TGlyphStroke> Strokes;  // each of two points or more
  // The box around every drawn point; empty (HasBounds false) when nothing is drawn.
  bool HasBounds = false;
  TGlyphPoint Min;
  TGlyphPoint Max;
  TGlyphPoint EndPoint;

  // Grows the box to take in APoint.
  void Include(TGlyphPoint APoint) {
    if (!HasBounds) {
      Min = Max = APoint;
      HasBounds = true;
      return;
    }
    Min = {std::min(Min.X, APoint.X), std::min(Min.Y, APoint.Y)};
    Max = {std::max(Max.X, APoint.X), std::max(Max.Y, APoint.Y)};
  }
};

// The drawing of one shape.
struct TGlyphDrawing : TStrokeDrawing {
  // Why the drawing stopped early; empty when the data has no fault.
  std::string Fault;
  // The work it took: one unit a command and one a point drawn.
  std::size_t Work = 0;
  // The strokes again as the definition gives them, each line one vertex
  // and each arc one (two past a half circle) with its bulge; filled by
  // DrawWithArcs only, for the writers of formats that hold arcs.
  std::vector<TOutlineStroke> Outline;
};

// Work one drawing may take; subshapes that call each other many times over
// could otherwise run for ages and fill memory. Real fonts stay far below it
// (the largest drawings of real fonts have about a hundred points), and a
// drawing that reaches it costs a few milliseconds at most.
inline constexpr std::size_t MaxGlyphWork = 20'000;

// Draws the shapes of one font. Subshapes are found by number: the first
// shape of that number in the font's order.
class TGlyphDrawer {
public:
  explicit TGlyphDrawer(const TShxFont& AFont);

  // The drawing of the shape at AIndex of the font (an empty drawing for an
  // index outside the font).
  TGlyphDrawing Draw(int AIndex) const;
  TGlyphDrawing Draw(const TShxShape& AShape) const;
  // The same with at most AMaxWork units of work. A drawing stopped by it
  // names AShape, the shape asked for, whichever subshape was running.
  TGlyphDrawing Draw(const TShxShape& AShape, std::size_t AMaxWork) const;
  // Draw, with the drawing's Outline filled too.
  TGlyphDrawing DrawWithArcs(const TShxShape& AShape) const;

  const TShapeLookup& Lookup() const { return FLookup; }

private:
  TShapeLookup FLookup;
};

}  // namespace ShxFont
