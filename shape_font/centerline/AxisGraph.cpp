/*
 * Measures a branch's direction by walking its points away from a node, on through nodes joining
 * just two edges, until one lies AReach away.
 */
#include "shape_font/centerline/AxisGraph.h"

#include <cmath>
#include <optional>

namespace ShxFont {

TPathPoint TAxisGraph::DirectionFrom(const std::vector<std::vector<std::size_t>>& AIncidence, std::size_t AEdge,
                                     bool AFromTo, double AReach) const {
  const std::size_t Node = AFromTo ? Edges[AEdge].To : Edges[AEdge].From;
  const TAxisPoint Centre = Nodes[Node].At;
  std::optional<TAxisPoint> Start;
  TAxisPoint Far = Centre;
  std::size_t Edge = AEdge, At = Node;
  bool Reversed = AFromTo;
  for (std::size_t Steps = 0; Steps < Edges.size(); ++Steps) {
    const std::vector<TAxisPoint>& Points = Edges[Edge].Points;
    for (std::size_t Each = 0; Each < Points.size(); ++Each) {
      Far = Points[Reversed ? Points.size() - 1 - Each : Each];
      const double Away = Distance(Far, Centre);
      if (!Start && Away >= Centre.Radius) Start = Far;
      if (Away >= AReach) break;
    }
    if (Distance(Far, Centre) >= AReach) break;
    At = Other(Edge, At);
    // Stops back at the start, at a free end or at a junction, where no single edge continues the
    // branch.
    if (At == Node || AIncidence[At].size() != 2) break;
    Edge = AIncidence[At][0] == Edge ? AIncidence[At][1] : AIncidence[At][0];
    Reversed = Edges[Edge].From != At;
  }
  // With the node at (0, 0), radius 2, reach 5 and points (1, 1), (2, 1), (5, 1), Start is (2, 1)
  // and the result (1, 0), without the bend near the node.
  const TAxisPoint From = Start && Distance(Far, *Start) > 0 ? *Start : Centre;
  const double Length = Distance(Far, From);
  if (!(Length > 0)) return {0, 0};
  return {(Far.X - From.X) / Length, (Far.Y - From.Y) / Length};
}

}  // namespace ShxFont
