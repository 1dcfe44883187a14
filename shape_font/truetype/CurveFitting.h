#pragma once

// Fitting the curves of an outline with circular arcs and straight lines:
// a cubic Bézier (a quadratic one raised to a cubic first) becomes the
// fewest pieces that recursive halving finds, each a line where a line is
// within the tolerance, else a bulge arc through the piece's ends and
// middle, so that no sampled point of the curve lies farther than the
// tolerance from what is drawn. An arc's budget keeps room for its bulge
// byte's rounding (a bulge is held in 127ths), so the arc the encoder writes
// is within it too.

#include <cstddef>

#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

struct TCurvePoint {
  double X = 0;
  double Y = 0;
};

// The pieces one curve is halved into at most: 2^MaxFitDepth.
inline constexpr int MaxFitDepth = 10;

// Appends to AStroke (whose last vertex is AFrom) the vertices that draw
// the cubic AFrom, AControl1, AControl2, ATo within ATolerance.
void FitCubic(TOutlineStroke& AStroke, TCurvePoint AFrom, TCurvePoint AControl1, TCurvePoint AControl2, TCurvePoint ATo,
              double ATolerance);

// The lines of a plain flattening of the same cubic within ATolerance (the
// count recursive halving into lines alone gives).
std::size_t FlatteningLines(TCurvePoint AFrom, TCurvePoint AControl1, TCurvePoint AControl2, TCurvePoint ATo,
                            double ATolerance);

// The cubic that draws the quadratic AFrom, AControl, ATo exactly.
void RaiseQuadratic(TCurvePoint AFrom, TCurvePoint AControl, TCurvePoint ATo, TCurvePoint& AControl1,
                    TCurvePoint& AControl2);

}  // namespace ShxFont
