#pragma once

// The medial axis of a glyph's filled area (the centres of the largest
// circles inside it): the outline flattened into rings well inside the
// tolerance, put on a fine integer grid, checked (rings that cross or
// touch each other but at their ends, which the diagram cannot take, are
// set apart), turned so the filled area (non-zero rule) lies left of every
// segment, and given to Boost.Polygon's Voronoi builder; the diagram's
// edges inside the filled area, with each point's distance to the outline,
// make the graph. The edges a segment's own end makes with it (they meet
// the outline at right angles) are left out.

#include <cstddef>
#include <string>

#include "shape_font/centerline/AxisGraph.h"
#include "shape_font/geometry/PathRecording.h"

namespace ShxFont {

// Points of a glyph's flattened outline at most: more is refused, so the
// work and the memory a glyph takes stay bounded.
inline constexpr std::size_t MaxCenterlinePoints = 20'000;

struct TMedialAxisOptions {
  // How far the flattened outline may lie from its curves, in its units.
  double Flatness = 0.05;
  std::size_t MaxPoints = MaxCenterlinePoints;
};

// The medial axis of AOutline's filled area into AGraph (empty for an
// outline that encloses no area). False, with AProblem saying why, for an
// outline that cannot be traced.
bool MedialAxisOf(const TPathRecording& AOutline, const TMedialAxisOptions& AOptions, TAxisGraph& AGraph,
                  std::string& AProblem);

}  // namespace ShxFont
