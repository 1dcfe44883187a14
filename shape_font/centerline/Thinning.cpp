/*
 * Marks the points to keep in one flag each, splitting spans at their farthest stray point, then
 * copies the marked ones in order. Spans wait on a stack held on the heap, so long input cannot
 * overflow the call stack.
 */
#include "shape_font/centerline/Thinning.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ShxFont {

namespace {

double DistanceToSegment(TPathPoint APoint, TPathPoint AA, TPathPoint AB) {
  const double Dx = AB.X - AA.X, Dy = AB.Y - AA.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  // Clamped, so beyond an end the distance is to that end: from (0,0)-(10,0), the point (13,4)
  // lies 5 away, not 4. Equal ends give the distance to that point.
  const double T = Length2 > 0 ? std::clamp(((APoint.X - AA.X) * Dx + (APoint.Y - AA.Y) * Dy) / Length2, 0.0, 1.0) : 0.0;
  return std::hypot(APoint.X - (AA.X + T * Dx), APoint.Y - (AA.Y + T * Dy));
}

}  // namespace

std::vector<TPathPoint> Thinned(std::span<const TPathPoint> APoints, double ATolerance) {
  if (APoints.size() <= 2) return {APoints.begin(), APoints.end()};
  std::vector<bool> Keep(APoints.size(), false);
  Keep.front() = Keep.back() = true;
  const bool Closed = APoints.front() == APoints.back();
  std::vector<std::pair<std::size_t, std::size_t>> Stack{{0, APoints.size() - 1}};
  while (!Stack.empty()) {
    const auto [First, Last] = Stack.back();
    Stack.pop_back();
    double Farthest = 0;
    std::size_t At = First;
    for (std::size_t Each = First + 1; Each < Last; ++Each) {
      const double Stray = DistanceToSegment(APoints[Each], APoints[First], APoints[Last]);
      if (Stray > Farthest) {
        Farthest = Stray;
        At = Each;
      }
    }
    const bool Whole = First == 0 && Last == APoints.size() - 1;
    // A closed polyline's first span splits even within the tolerance, or a small loop would
    // collapse to one point.
    if (At != First && (Farthest > ATolerance || (Closed && Whole))) {
      Keep[At] = true;
      Stack.push_back({First, At});
      Stack.push_back({At, Last});
    }
  }
  std::vector<TPathPoint> Result;
  for (std::size_t Each = 0; Each < APoints.size(); ++Each)
    if (Keep[Each] && (Result.empty() || !(Result.back() == APoints[Each]))) Result.push_back(APoints[Each]);
  return Result;
}

}  // namespace ShxFont
