#pragma once

// Strokes made into the area a round pen covers: each polyline expanded by
// half the pen's width on both sides with round joins and round caps (or
// flat ones, square to the stroke, where a closed stroke, its last point
// its first, has none), a stroke of one point (a dot) into a disc, and
// every overlap merged, so
// that the rings that come out never cross or overlap: the same area fills
// by the even-odd and the non-zero rule. Outer rings run counter-clockwise
// and holes clockwise (y up). Exporting SHX strokes as filled glyphs and
// thickening single-line glyphs into outlines both stand on it.

#include <span>
#include <vector>

#include "shape_font/geometry/PathSink.h"

namespace ShxFont {

using TPolylinePoints = std::vector<TPathPoint>;

enum class TPenEnds { Round, Flat };

struct TStrokeOutlineOptions {
  // The pen's width, in the strokes' units; not positive gives no area.
  double Width = 1;
  // How far the polygons that stand for the round caps, joins and discs
  // may lie inside the true circle, in the strokes' units.
  double ArcTolerance = 0.01;
  // How an open stroke ends.
  TPenEnds Ends = TPenEnds::Round;
};

// The rings of the area the strokes cover with that pen. A non-finite
// coordinate leaves its stroke out.
std::vector<TPolylinePoints> OutlineOfStrokes(std::span<const TPolylinePoints> AStrokes,
                                              const TStrokeOutlineOptions& AOptions);

// The signed area of a ring, positive when it runs counter-clockwise.
double RingArea(const TPolylinePoints& ARing);

}  // namespace ShxFont
