#pragma once

// A path kept as it was given, to be given again to any sink: what a reader
// of a format with curves (TrueType, an SVG font) keeps of a glyph, so that
// the build step fits its curves at the tolerance it needs, and again at a
// coarser one where a shape would pass the byte limit, without reading the
// file again. Glyphs that share an outline share one recording.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shape_font/geometry/PathSink.h"

namespace ShxFont {

class TPathRecording : public TPathSink {
public:
  void MoveTo(TPathPoint APoint) override;
  void LineTo(TPathPoint APoint) override;
  void ArcTo(TPathPoint APoint, double ABulge) override;
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override;
  void End() override;

  // Gives ASink every move as it was recorded.
  void Replay(TPathSink& ASink) const;

  bool Empty() const { return FOps.empty(); }
  // The moves recorded.
  std::size_t Size() const { return FOps.size(); }
  // The points recorded, controls included: the work a replay takes.
  std::size_t PointCount() const { return FValues.size() / 2; }

private:
  enum class TOp : std::uint8_t { Move, Line, Arc, Curve, End };

  void Add(TOp AOp, TPathPoint APoint) {
    FOps.push_back(AOp);
    FValues.push_back(APoint.X);
    FValues.push_back(APoint.Y);
  }

  std::vector<TOp> FOps;
  // Each move's numbers in order: a point for Move and Line, the point and
  // the bulge for Arc (three), two controls and the point for Curve.
  std::vector<double> FValues;
};

}  // namespace ShxFont
