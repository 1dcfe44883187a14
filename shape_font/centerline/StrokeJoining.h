#pragma once

// The cleaned medial axis joined into strokes: at each node the branches
// that continue each other most straightly are paired into one stroke (a T
// a bar and a stem, an X two crossing strokes), and then the rest, so the
// strokes are as few as the graph allows; a stroke through a junction
// runs straight across the junction's circle; a stroke that ends where
// spurs into corners were pruned reaches on to the middle of the flat end
// they bounded; a loop is one closed stroke, and what is left of a glyph
// too short for a stroke (a dot) its centre point. The strokes are ordered
// and turned so that each starts at the end nearest the pen.

#include <vector>

#include "shape_font/centerline/AxisGraph.h"

namespace ShxFont {

struct TAxisStroke {
  // A closed stroke's first point is repeated at its end; a dot has one point.
  std::vector<TAxisPoint> Points;
  bool Closed = false;
};

// The strokes of AGraph, ordered for short moves of the pen from AStart.
std::vector<TAxisStroke> JoinStrokes(const TAxisGraph& AGraph, TPathPoint AStart = {});

}  // namespace ShxFont
