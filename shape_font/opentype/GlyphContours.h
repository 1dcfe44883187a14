#pragma once

// The closed contours a font of filled outlines holds for a glyph of
// single-line strokes: either the area the strokes cover with a round pen
// (merged, so that no contours overlap), or, for programs that follow
// outlines (plotters, engravers), each stroke as one contour running along
// it and back on itself. Either way the polygons are fitted with curves of
// the format's kind, quadratic (TrueType) or cubic (CFF), and lines, by
// error-bounded subdivision: a run of points between corners becomes one
// curve where the curve stays within the tolerance of every point and the
// points within it of the curve, else it is split at the point farthest
// from its chord.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "shape_font/outline/OutlineFont.h"
#include "shape_font/stroke/StrokeOutline.h"

namespace ShxFont {

enum class TCurveKind : std::uint8_t { Quadratic, Cubic };

struct TContourSegment {
  // A quadratic uses Control1 alone; a line neither.
  enum class TKind : std::uint8_t { Line, Quadratic, Cubic };
  TKind Kind = TKind::Line;
  TPathPoint Control1;
  TPathPoint Control2;
  TPathPoint To;
};

// A closed contour: from Start through each segment, the last ending at
// Start again (a contour of no segment is a single point).
struct TGlyphContour {
  TPathPoint Start;
  std::vector<TContourSegment> Segments;
};

struct TGlyphContourOptions {
  double PenWidth = 1;
  // How far the fitted contours may stray from the polygons, in the
  // strokes' units.
  double Tolerance = 0.1;
  bool SingleLine = false;
  TCurveKind Curves = TCurveKind::Quadratic;
  // Outer contours clockwise (TrueType's rule), else counter-clockwise
  // (CFF's), holes the other way.
  bool OuterClockwise = true;
};

// AStroke's vertices with each arc flattened into lines that stay within
// ATolerance of it and are no longer than AMaxChord (at most
// MaxArcSegments lines an arc).
TPolylinePoints FlattenStroke(const TOutlineStroke& AStroke, double ATolerance,
                              double AMaxChord = std::numeric_limits<double>::infinity());

// The contours of a glyph of the polylines AStrokes (a stroke of one point
// is a dot: a disc, or a contour of that point alone).
std::vector<TGlyphContour> GlyphContours(std::span<const TPolylinePoints> AStrokes,
                                         const TGlyphContourOptions& AOptions);

// The contours of one run of points fitted: the segments from APoints'
// first point to its last, each within ATolerance (exposed for the tests).
std::vector<TContourSegment> FitPolyline(std::span<const TPathPoint> APoints, double ATolerance, TCurveKind AKind);

}  // namespace ShxFont
