#pragma once

// Fitting the curves of an outline with circular arcs and straight lines:
// a run of cubic Béziers that follow each other (quadratic ones raised to
// cubics first) becomes pieces found greedily, each reaching as far along
// the run as a line within the tolerance or a bulge arc through the piece's
// ends and middle can, across the joins of the curves, so that no sampled
// point of the curves lies farther than the tolerance from what is drawn. An arc's budget keeps room for its bulge
// byte's rounding (a bulge is held in 127ths), so the arc the encoder writes
// is within it too.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "shape_font/geometry/PathSink.h"

namespace ShxFont {

using TCurvePoint = TPathPoint;

// The shortest piece of a curve is a 2^MaxFitDepth-th of it (the plain
// flattening halves a curve that deep at most).
inline constexpr int MaxFitDepth = 10;

struct TCubicCurve {
  TCurvePoint P0, P1, P2, P3;
};

// The curves one piece may reach across: no arc of a half circle at most
// spans more of a font's curves, and the work of a piece stays bounded.
inline constexpr int MaxPieceCurves = 8;

// Gives ASink (whose current point is the first curve's start) the lines
// and arcs that draw the run ACurves, each starting where the last ends,
// within ATolerance. Each piece takes one of ARoom; stops, returning
// false, when none is left.
bool FitCurves(TPathSink& ASink, std::span<const TCubicCurve> ACurves, double ATolerance, std::size_t& ARoom);

// The curve fitter as a filter in front of another sink: lines, arcs and
// moves pass on as they come, and each run of curves (until the next line,
// arc, move or end) is fitted by FitCurves within the tolerance and passed
// on as lines and arcs. At most AMaxPieces pieces are made in all; past
// them the rest of a run is dropped and Over() is true.
class TCurveFitter : public TPathSink {
public:
  TCurveFitter(TPathSink& ANext, double ATolerance, std::size_t AMaxPieces = SIZE_MAX)
      : FNext(ANext), FTolerance(ATolerance), FRoom(AMaxPieces) {}

  bool Over() const { return FOver; }

  void MoveTo(TPathPoint APoint) override;
  void LineTo(TPathPoint APoint) override;
  void ArcTo(TPathPoint APoint, double ABulge) override;
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override;
  void End() override;

private:
  void Flush();

  TPathSink& FNext;
  double FTolerance;
  std::size_t FRoom;
  bool FOver = false;
  TPathPoint FAt;
  std::vector<TCubicCurve> FRun;
};

// The lines of a plain flattening of the same cubic within ATolerance (the
// count recursive halving into lines alone gives).
std::size_t FlatteningLines(TCurvePoint AFrom, TCurvePoint AControl1, TCurvePoint AControl2, TCurvePoint ATo,
                            double ATolerance);

}  // namespace ShxFont
