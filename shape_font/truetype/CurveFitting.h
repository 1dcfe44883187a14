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
#include <span>

#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

struct TCurvePoint {
  double X = 0;
  double Y = 0;
};

// The shortest piece of a curve is a 2^MaxFitDepth-th of it (the plain
// flattening halves a curve that deep at most).
inline constexpr int MaxFitDepth = 10;

struct TCubicCurve {
  TCurvePoint P0, P1, P2, P3;
};

// The curves one piece may reach across: no arc of a half circle at most
// spans more of a font's curves, and the work of a piece stays bounded.
inline constexpr int MaxPieceCurves = 8;

// Appends to AStroke (whose last vertex is the first curve's start) the
// vertices that draw the run ACurves, each starting where the last ends,
// within ATolerance. Stops, returning false, once AStroke holds
// AMaxVertices vertices.
bool FitCurves(TOutlineStroke& AStroke, std::span<const TCubicCurve> ACurves, double ATolerance,
               std::size_t AMaxVertices);

// The lines of a plain flattening of the same cubic within ATolerance (the
// count recursive halving into lines alone gives).
std::size_t FlatteningLines(TCurvePoint AFrom, TCurvePoint AControl1, TCurvePoint AControl2, TCurvePoint ATo,
                            double ATolerance);

// The cubic that draws the quadratic AFrom, AControl, ATo exactly.
void RaiseQuadratic(TCurvePoint AFrom, TCurvePoint AControl, TCurvePoint ATo, TCurvePoint& AControl1,
                    TCurvePoint& AControl2);

}  // namespace ShxFont
