#pragma once

// The circular arc a bulge describes, worked out in one place for every
// part that draws, encodes, reads or writes arcs: the arc from one point to
// another whose bulge is the tangent of a quarter of its included angle,
// positive counter-clockwise. A bulge of 1 is a half circle; SHX holds
// bulges as 127ths in a signed byte, LFF and DXF as the number itself.

#include <optional>

#include "shape_font/geometry/PathSink.h"

namespace ShxFont {

// The largest bulge byte of an SHX arc, which stands for a bulge of 1.
inline constexpr int BulgeByteUnit = 127;

struct TBulgeArc {
  TPathPoint Centre;
  double Radius = 0;
  // The angle of the start point seen from the centre, in radians.
  double StartAngle = 0;
  // The included angle, signed: positive counter-clockwise, within
  // (-2 pi, 2 pi).
  double Sweep = 0;

  // The point at AFraction (0 to 1) of the way along the arc.
  TPathPoint At(double AFraction) const;
};

// The arc from AFrom to ATo with ABulge; none where that is a straight line
// (a bulge of 0, a chord of no length) or where a value is not finite.
std::optional<TBulgeArc> ArcOfBulge(TPathPoint AFrom, TPathPoint ATo, double ABulge);

// The bulge of an arc of included angle ASweep (signed, as TBulgeArc's).
double BulgeOfSweep(double ASweep);

// The included angle of an arc of bulge ABulge (signed, as TBulgeArc's).
double SweepOfBulge(double ABulge);

}  // namespace ShxFont
