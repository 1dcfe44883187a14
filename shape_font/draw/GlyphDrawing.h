#pragma once

// Drawing a shape: its definition bytes run as a pen-plotter program give
// the pen's moves (in shape units, y up) to a path sink: lines, arcs as
// bulge arcs of at most a half circle, and a pen put down and lifted on one
// point as a dot (a MoveTo ended without a segment). Besides them it gives
// the point where the next character would start and, for faulty data, the
// fault's text. TStrokePoints is the sink that makes the drawing of points
// most callers want, with the box around them. Drawing never throws, never
// runs away and never reads past a definition.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "shape_font/geometry/PathSink.h"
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

// One unbroken line of the pen: Count points of Points from First on. A
// stroke of one point is a dot, drawn as a point of the pen.
struct TGlyphStroke {
  std::size_t First = 0;
  std::size_t Count = 0;
};

// Lines the pen drew, the box around them and where the pen ended.
struct TStrokeDrawing {
  std::vector<TGlyphPoint> Points;
  std::vector<TGlyphStroke> Strokes;  // each of one point (a dot) or more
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

// What a drawing gives besides its pen moves.
struct TDrawResult {
  // Why the drawing stopped early; empty when the data has no fault.
  std::string Fault;
  // The work it took: one unit an item of the definition, one a line or a
  // dot drawn and ArcWork an arc of at most a half circle.
  std::size_t Work = 0;
  // Where the pen ended: where the next character would start.
  TGlyphPoint EndPoint;
};

// The drawing of one shape.
struct TGlyphDrawing : TStrokeDrawing {
  // Why the drawing stopped early; empty when the data has no fault.
  std::string Fault;
  // The work it took, as TDrawResult's.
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

// The points TStrokePoints makes of one arc of at most a half circle, at
// most: a segment every 5 degrees, finer for large radii, up to this many,
// which keeps a half circle of radius 250 within 0.02 units of its arc.
inline constexpr int MaxArcSegments = 128;
// The work an arc of at most a half circle costs: a bounded share of the
// points it can become (16 to a unit), so that the points of a drawing stay
// within a constant times its work, however large its arcs, and a shape of
// hundreds of arcs (every shape the format allows on its own) draws well
// within MaxGlyphWork.
inline constexpr std::size_t ArcWork = MaxArcSegments / 16;

// The sink that makes a drawing of points: each stroke's points in order,
// an arc as a polyline within 0.02 units of it, a curve (which no drawing
// of a shape has) as the line to its end, a stroke that never left its
// point as a dot of one point. Each line adds its end even where it goes
// nowhere, as the pen's program asked for it.
class TStrokePoints final : public TPathSink {
public:
  // Keeps at most AMaxPoints points: the first ones, the rest dropped.
  explicit TStrokePoints(TStrokeDrawing& AOut, std::size_t AMaxPoints = std::numeric_limits<std::size_t>::max())
      : FOut(AOut), FMaxPoints(AMaxPoints) {}

  void MoveTo(TPathPoint APoint) override;
  void LineTo(TPathPoint APoint) override;
  void ArcTo(TPathPoint APoint, double ABulge) override;
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override;
  void End() override { FInStroke = false; }

private:
  void Add(TGlyphPoint APoint);

  TStrokeDrawing& FOut;
  std::size_t FMaxPoints;
  bool FInStroke = false;
};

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
  // Draw with only the first AMaxPoints points kept (the box theirs); the
  // rest is drawn all the same, so the fault, the work and the end point
  // are those of the whole drawing.
  TGlyphDrawing DrawFirstPoints(const TShxShape& AShape, std::size_t AMaxPoints) const;
  // Draw, with the drawing's Outline filled too.
  TGlyphDrawing DrawWithArcs(const TShxShape& AShape) const;
  // The pen's moves of AShape given to ASink, with at most AMaxWork units
  // of work; every stroke begun is ended, a faulted drawing's too.
  TDrawResult Draw(const TShxShape& AShape, TPathSink& ASink, std::size_t AMaxWork = MaxGlyphWork) const;

  const TShapeLookup& Lookup() const { return FLookup; }

private:
  TShapeLookup FLookup;
};

}  // namespace ShxFont
