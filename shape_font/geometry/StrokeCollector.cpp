#include "shape_font/geometry/StrokeCollector.h"

namespace ShxFont {

void TStrokeCollector::CollectInto(std::vector<TOutlineStroke>& AStrokes) {
  End();
  FStrokes = &AStrokes;
}

void TStrokeCollector::MoveTo(TPathPoint APoint) {
  // A move after a move draws nothing where the pen was.
  if (FOnlyMoved) {
    FStroke.Vertices.back() = {APoint.X, APoint.Y, 0};
    return;
  }
  End();
  FStroke = FFont.NewStroke();
  FStroke.Vertices.push_back({APoint.X, APoint.Y, 0});
  FOnlyMoved = true;
}

void TStrokeCollector::Add(TPathPoint APoint, double ABulge) {
  if (FStroke.Vertices.empty()) {
    // A segment with no MoveTo before it starts where the pen is: the origin.
    FStroke = FFont.NewStroke();
    FStroke.Vertices.push_back({0, 0, 0});
  }
  FOnlyMoved = false;
  const TOutlineVertex& Last = FStroke.Vertices.back();
  // A segment that goes nowhere adds no vertex; the stroke may stay a dot.
  if (Last.X == APoint.X && Last.Y == APoint.Y) return;
  FStroke.Vertices.push_back({APoint.X, APoint.Y, ABulge});
}

void TStrokeCollector::LineTo(TPathPoint APoint) { Add(APoint, 0); }

void TStrokeCollector::ArcTo(TPathPoint APoint, double ABulge) { Add(APoint, ABulge); }

void TStrokeCollector::CurveTo(TPathPoint, TPathPoint, TPathPoint APoint) { Add(APoint, 0); }

void TStrokeCollector::End() {
  if (!FStroke.Vertices.empty()) {
    FVertices += FStroke.Vertices.size();
    FStrokes->push_back(std::move(FStroke));
  }
  FStroke = TOutlineStroke{};
  FOnlyMoved = false;
}

}  // namespace ShxFont
