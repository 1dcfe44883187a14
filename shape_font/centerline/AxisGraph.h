#pragma once

// The medial axis of a glyph's filled area as a graph, between the parts
// that make it (MedialAxis.h), clean it (AxisCleaning.h) and join it into
// strokes (StrokeJoining.h): nodes where branches meet or end, and edges
// between them as polylines, each point with its distance to the outline
// (the half width of the stroke there). Coordinates are the outline's, y up.

#include <cmath>
#include <cstddef>
#include <vector>

#include "shape_font/geometry/PathSink.h"

namespace ShxFont {

struct TAxisPoint {
  double X = 0;
  double Y = 0;
  double Radius = 0;  // the distance to the outline

  TPathPoint Point() const { return {X, Y}; }
};

inline double Distance(const TAxisPoint& AA, const TAxisPoint& AB) { return std::hypot(AA.X - AB.X, AA.Y - AB.Y); }

// The length of the polyline through APoints.
inline double LengthOf(const std::vector<TAxisPoint>& APoints) {
  double Length = 0;
  for (std::size_t Each = 1; Each < APoints.size(); ++Each) Length += Distance(APoints[Each - 1], APoints[Each]);
  return Length;
}

struct TAxisEdge {
  std::size_t From = 0;  // node indices
  std::size_t To = 0;
  // From's point first, To's point last.
  std::vector<TAxisPoint> Points;
  bool Removed = false;
};

struct TAxisNode {
  TAxisPoint At;
  // The points of the outline's corners that branches pruned here ran into,
  // for the stroke that ends here to reach the middle of a flat end.
  std::vector<TPathPoint> Corners;
};

struct TAxisGraph {
  std::vector<TAxisNode> Nodes;
  std::vector<TAxisEdge> Edges;

  std::size_t AddNode(TAxisPoint AAt) {
    Nodes.push_back({AAt, {}});
    return Nodes.size() - 1;
  }
  // The edges not removed at each node (an edge from a node to itself
  // twice).
  std::vector<std::vector<std::size_t>> Incidence() const {
    std::vector<std::vector<std::size_t>> Result(Nodes.size());
    for (std::size_t Each = 0; Each < Edges.size(); ++Each) {
      if (Edges[Each].Removed) continue;
      Result[Edges[Each].From].push_back(Each);
      Result[Edges[Each].To].push_back(Each);
    }
    return Result;
  }
  // The node at AEdge's other end from ANode.
  std::size_t Other(std::size_t AEdge, std::size_t ANode) const {
    return Edges[AEdge].From == ANode ? Edges[AEdge].To : Edges[AEdge].From;
  }
  // The unit direction a branch leaves a node in, along AEdge from its From
  // (from its To where AFromTo), with AIncidence the graph's Incidence():
  // the branch's own direction from where it leaves the node's circle to
  // where it lies AReach from the node, followed on through the nodes on a
  // line. Near the node the axis bends into the junction, and merged
  // junctions meet at their middle, which may lie off a stroke that passes
  // them. Zero for a branch that goes nowhere.
  TPathPoint DirectionFrom(const std::vector<std::vector<std::size_t>>& AIncidence, std::size_t AEdge, bool AFromTo,
                           double AReach) const;
};

}  // namespace ShxFont
