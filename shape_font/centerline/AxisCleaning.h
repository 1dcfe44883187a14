#pragma once

// The medial axis cleaned into the branches a person would draw: spurs
// (branches that run into a corner of the outline and reach little past
// the circle where they start) pruned, the corners they ran into kept at
// the node they left, so a stroke ending flat can reach the middle of its
// end; the mitres of sharp bends pruned, the bend turning where its
// strokes' middles meet; junctions closer together than the stroke width
// merged into one; and a stroke cut at a slant cut back from the sharp
// corner of its cut to where a square cut would end it.

#include "shape_font/centerline/AxisGraph.h"

namespace ShxFont {

struct TAxisCleaningOptions {
  // A spur is pruned while its circles reach less than this many half
  // widths past the circle of the node it starts at (a square corner's
  // reaches 0.41).
  double SpurReach = 1.0;
  // A branch that ends round where spurs were pruned is a twig left of
  // them, and pruned too, while it reaches less than this many half widths
  // past its far node's circle.
  double TwigReach = 0.3;
  // Junctions are merged while the branch between them is shorter than
  // this many times the sum of their half widths.
  double JunctionMerge = 1.0;
};

void CleanAxis(TAxisGraph& AGraph, const TAxisCleaningOptions& AOptions = {});

}  // namespace ShxFont
