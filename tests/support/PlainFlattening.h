#pragma once

// The bytes a plain flattening of a glyph's path would take in an SHX
// shape: each contour a polyline within the tolerance, a pen move and a
// code 8 displacement (three bytes) for every line, as the only other tool
// did. What the curve fitting is measured against, in tests and benchmarks.

#include <cstddef>

#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/PathRecording.h"

namespace TestSupport {

class TPlainFlattening : public ShxFont::TPathSink {
public:
  // Bytes a contour spends besides its lines: pen down, pen up and the move
  // to its start; a glyph: the move to its advance and the end code.
  static constexpr std::size_t ContourBytes = 2 + 3;
  static constexpr std::size_t GlyphBytes = 3 + 1;
  static constexpr std::size_t LineBytes = 3;

  explicit TPlainFlattening(double ATolerance) : FTolerance(ATolerance) {}

  // The bytes of a glyph drawn by APath (none: a glyph that draws nothing).
  static std::size_t GlyphBytesOf(const ShxFont::TPathRecording* APath, double ATolerance) {
    TPlainFlattening Counter(ATolerance);
    if (APath != nullptr) APath->Replay(Counter);
    return GlyphBytes + Counter.FBytes;
  }

  void MoveTo(ShxFont::TPathPoint APoint) override {
    FAt = APoint;
    FBytes += ContourBytes;
  }
  void LineTo(ShxFont::TPathPoint APoint) override {
    FAt = APoint;
    FBytes += LineBytes;
  }
  // An arc (a TrueType outline has none) counts as its chord.
  void ArcTo(ShxFont::TPathPoint APoint, double) override { LineTo(APoint); }
  void CurveTo(ShxFont::TPathPoint AControl1, ShxFont::TPathPoint AControl2, ShxFont::TPathPoint APoint) override {
    FBytes += LineBytes * ShxFont::FlatteningLines(FAt, AControl1, AControl2, APoint, FTolerance);
    FAt = APoint;
  }
  void End() override {}

private:
  double FTolerance;
  ShxFont::TPathPoint FAt;
  std::size_t FBytes = 0;
};

}  // namespace TestSupport
