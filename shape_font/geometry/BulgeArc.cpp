#include "shape_font/geometry/BulgeArc.h"

#include <cmath>

namespace ShxFont {

TPathPoint TBulgeArc::At(double AFraction) const {
  const double Angle = StartAngle + Sweep * AFraction;
  return {Centre.X + Radius * std::cos(Angle), Centre.Y + Radius * std::sin(Angle)};
}

double BulgeOfSweep(double ASweep) { return std::tan(ASweep / 4); }

double SweepOfBulge(double ABulge) { return 4 * std::atan(ABulge); }

std::optional<TBulgeArc> ArcOfBulge(TPathPoint AFrom, TPathPoint ATo, double ABulge) {
  const double Dx = ATo.X - AFrom.X;
  const double Dy = ATo.Y - AFrom.Y;
  const double Chord = std::hypot(Dx, Dy);
  if (ABulge == 0 || !std::isfinite(ABulge) || !(Chord > 0) || !std::isfinite(Chord)) return std::nullopt;
  TBulgeArc Arc;
  Arc.Sweep = SweepOfBulge(ABulge);
  const double Half = std::abs(Arc.Sweep) / 2;
  Arc.Radius = Chord / (2 * std::sin(Half));
  // The centre lies on the chord's perpendicular through its middle, left
  // of the chord for a counter-clockwise arc (right of it past a half
  // circle, where the cosine turns negative).
  const double ToCentre = Arc.Radius * std::cos(Half) * (ABulge > 0 ? 1 : -1);
  Arc.Centre = {AFrom.X + Dx / 2 - Dy / Chord * ToCentre, AFrom.Y + Dy / 2 + Dx / Chord * ToCentre};
  Arc.StartAngle = std::atan2(AFrom.Y - Arc.Centre.Y, AFrom.X - Arc.Centre.X);
  return Arc;
}

}  // namespace ShxFont
