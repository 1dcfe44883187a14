#pragma once

// Thinning a polyline (Douglas and Peucker's way, on a stack of its own):
// the points kept are its ends and each point a line between kept
// neighbours would stray from by more than the tolerance: the traced
// strokes are thinned so the curves through them are few.

#include <span>
#include <vector>

#include "shape_font/geometry/PathSink.h"

namespace ShxFont {

// The points of APoints kept within ATolerance, in order, none twice in a
// row. A closed polyline (its last point its first) keeps the point
// farthest from its ends as well.
std::vector<TPathPoint> Thinned(std::span<const TPathPoint> APoints, double ATolerance);

}  // namespace ShxFont
