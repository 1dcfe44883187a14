#pragma once

// The sink at the end of a reader's path: pen moves collected as the
// strokes of single-line glyphs (TOutlineStroke), their vertices in the
// arena of the font they are for. Lines and arcs are kept as vertices with
// their bulges; a curve that reaches it unfitted is kept as the line to its
// end, so a reader whose format has curves puts a TCurveFitter in front.
// A stroke of one point (a MoveTo ended without a segment, or segments that
// never leave the point) is kept as a dot; a MoveTo followed by another
// MoveTo moves the pen alone.

#include <vector>

#include "shape_font/geometry/PathSink.h"
#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

class TStrokeCollector : public TPathSink {
public:
  // The strokes go to AStrokes, their vertices into AFont's arena.
  TStrokeCollector(TOutlineFont& AFont, std::vector<TOutlineStroke>& AStrokes) : FFont(AFont), FStrokes(&AStrokes) {}

  // The strokes from now on go to AStrokes (the current one is ended).
  void CollectInto(std::vector<TOutlineStroke>& AStrokes);
  // Vertices collected so far, the current stroke's too.
  std::size_t VertexCount() const { return FVertices + FStroke.Vertices.size(); }

  void MoveTo(TPathPoint APoint) override;
  void LineTo(TPathPoint APoint) override;
  void ArcTo(TPathPoint APoint, double ABulge) override;
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override;
  void End() override;

private:
  void Add(TPathPoint APoint, double ABulge);

  TOutlineFont& FFont;
  std::vector<TOutlineStroke>* FStrokes;
  TOutlineStroke FStroke;
  // Whether the current stroke was started by a MoveTo and has no segment yet.
  bool FOnlyMoved = false;
  std::size_t FVertices = 0;
};

}  // namespace ShxFont
