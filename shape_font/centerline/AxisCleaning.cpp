#include "shape_font/centerline/AxisCleaning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace ShxFont {

namespace {

// Rounds of pruning at most: each prunes the spurs of the round before's
// leaves, and a spur tree is never deeper than this in a glyph.
constexpr int MaxPruneRounds = 64;
// A leaf this near the outline, as a share of the half width where its
// branch starts, lies at a corner.
constexpr double CornerShare = 0.1;

double Distance(const TAxisPoint& AA, const TAxisPoint& AB) { return std::hypot(AA.X - AB.X, AA.Y - AB.Y); }

// A branch from a leaf to the first node that is not on a line (a junction,
// or the other end of a lone path).
struct TBranch {
  std::size_t Leaf = 0;
  std::size_t Far = 0;
  std::vector<std::size_t> Edges;
  // The nodes from the leaf on, the far one not among them.
  std::vector<std::size_t> Nodes;
};

// The branch from ALeaf; empty edges where it runs round a loop back to it.
TBranch BranchOf(const TAxisGraph& AGraph, const std::vector<std::vector<std::size_t>>& AIncidence, std::size_t ALeaf) {
  TBranch Branch{ALeaf, ALeaf, {}, {}};
  std::size_t Node = ALeaf;
  std::size_t Edge = AIncidence[ALeaf].front();
  // A branch takes each edge once at most.
  for (std::size_t Steps = 0; Steps < AGraph.Edges.size(); ++Steps) {
    Branch.Edges.push_back(Edge);
    Branch.Nodes.push_back(Node);
    Node = AGraph.Other(Edge, Node);
    if (Node == ALeaf) return {ALeaf, ALeaf, {}, {}};
    if (AIncidence[Node].size() != 2) break;
    Edge = AIncidence[Node][0] == Edge ? AIncidence[Node][1] : AIncidence[Node][0];
  }
  Branch.Far = Node;
  return Branch;
}

// How far the circles of a branch reach past the circle of its far node.
double ReachOf(const TAxisGraph& AGraph, const TBranch& ABranch) {
  const TAxisPoint& Centre = AGraph.Nodes[ABranch.Far].At;
  double Reach = 0;
  for (const std::size_t Edge : ABranch.Edges)
    for (const TAxisPoint& Point : AGraph.Edges[Edge].Points)
      Reach = std::max(Reach, Distance(Point, Centre) + Point.Radius - Centre.Radius);
  return Reach;
}

void PruneSpurs(TAxisGraph& AGraph, const TAxisCleaningOptions& AOptions) {
  for (int Round = 0; Round < MaxPruneRounds; ++Round) {
    const std::vector<std::vector<std::size_t>> Incidence = AGraph.Incidence();
    std::vector<TBranch> Pruned;
    for (std::size_t Node = 0; Node < AGraph.Nodes.size(); ++Node) {
      if (Incidence[Node].size() != 1) continue;
      const TBranch Branch = BranchOf(AGraph, Incidence, Node);
      // A lone path is a stroke however short; a branch that reached the
      // far end of a lone path from its other end is the same path.
      if (Branch.Edges.empty() || Incidence[Branch.Far].size() < 3) continue;
      // A branch into a corner of the outline goes while it reaches
      // little past its far node's circle; one that ends round, where
      // spurs were pruned before, is a stroke to a round end (a stroke's
      // cap, the point of a V) unless it reaches next to nothing past it:
      // a twig between the spurs of a round end, all of whose circles lie
      // in the end's circle.
      const TAxisNode& Leaf = AGraph.Nodes[Node];
      const double Radius = AGraph.Nodes[Branch.Far].At.Radius;
      const bool AtCorner = Leaf.At.Radius <= CornerShare * Radius;
      if (!AtCorner && Leaf.Corners.empty()) continue;
      if (ReachOf(AGraph, Branch) >= (AtCorner ? AOptions.SpurReach : AOptions.TwigReach) * Radius) continue;
      Pruned.push_back(Branch);
    }
    if (Pruned.empty()) return;
    for (const TBranch& Branch : Pruned) {
      for (const std::size_t Edge : Branch.Edges) AGraph.Edges[Edge].Removed = true;
      // The corners the branch ran into go to its far node: the leaf, where
      // it had none of its own, and those of spurs pruned before.
      std::vector<TPathPoint>& Corners = AGraph.Nodes[Branch.Far].Corners;
      TAxisNode& Leaf = AGraph.Nodes[Branch.Leaf];
      if (Leaf.Corners.empty()) Corners.push_back(Leaf.At.Point());
      for (const std::size_t Node : Branch.Nodes) {
        std::vector<TPathPoint>& From = AGraph.Nodes[Node].Corners;
        Corners.insert(Corners.end(), From.begin(), From.end());
        From.clear();
      }
    }
  }
}

// A stroke whose end is cut at a slant runs on into the sharp corner of
// the cut: the spur into the blunt corner is pruned, but the branch into
// the sharp one reaches too far past its circle to be a spur. It is cut
// back to the node where the blunt corner's spur was pruned, within this
// many of that node's half widths, and the sharp corner is kept there
// with the blunt one, so that the stroke reaches the middle of the cut.
constexpr double SlantedEndReach = 4;

void TrimSlantedEnds(TAxisGraph& AGraph) {
  const std::vector<std::vector<std::size_t>> Incidence = AGraph.Incidence();
  std::vector<std::size_t> Degree(AGraph.Nodes.size());
  for (std::size_t Node = 0; Node < AGraph.Nodes.size(); ++Node) Degree[Node] = Incidence[Node].size();
  for (std::size_t Leaf = 0; Leaf < AGraph.Nodes.size(); ++Leaf) {
    if (Degree[Leaf] != 1 || Incidence[Leaf].size() != 1 || !AGraph.Nodes[Leaf].Corners.empty()) continue;
    const TBranch Branch = BranchOf(AGraph, Incidence, Leaf);
    if (Branch.Edges.empty()) continue;
    // The first node along the branch where spurs were pruned, still on a
    // line: the end of the stroke, were the cut square.
    std::size_t Step = 0;
    double Length = 0;
    std::size_t At = Leaf;
    for (; Step < Branch.Edges.size(); ++Step) {
      const std::vector<TAxisPoint>& Points = AGraph.Edges[Branch.Edges[Step]].Points;
      for (std::size_t Each = 1; Each < Points.size(); ++Each) Length += Distance(Points[Each - 1], Points[Each]);
      At = AGraph.Other(Branch.Edges[Step], At);
      if (!AGraph.Nodes[At].Corners.empty()) break;
    }
    if (Step == Branch.Edges.size() || Degree[At] != 2) continue;
    const TAxisNode& End = AGraph.Nodes[At];
    if (AGraph.Nodes[Leaf].At.Radius > CornerShare * End.At.Radius || Length > SlantedEndReach * End.At.Radius) continue;
    for (std::size_t Each = 0; Each <= Step; ++Each) AGraph.Edges[Branch.Edges[Each]].Removed = true;
    Degree[Leaf] = 0;
    Degree[At] = 1;
    AGraph.Nodes[At].Corners.push_back(AGraph.Nodes[Leaf].At.Point());
  }
}

std::size_t Root(std::vector<std::size_t>& AParents, std::size_t ANode) {
  while (AParents[ANode] != ANode) ANode = AParents[ANode] = AParents[AParents[ANode]];
  return ANode;
}

void MergeJunctions(TAxisGraph& AGraph, const TAxisCleaningOptions& AOptions) {
  const std::vector<std::vector<std::size_t>> Incidence = AGraph.Incidence();
  std::vector<std::size_t> Parents(AGraph.Nodes.size());
  std::iota(Parents.begin(), Parents.end(), std::size_t{0});
  bool Merged = false;
  for (std::size_t Node = 0; Node < AGraph.Nodes.size(); ++Node) {
    if (Incidence[Node].size() < 3) continue;
    for (const std::size_t First : Incidence[Node]) {
      // The branch from this junction along First to the next node that is
      // not on a line.
      std::vector<std::size_t> Edges;
      std::size_t At = Node, Edge = First;
      double Length = 0;
      for (std::size_t Steps = 0; Steps < AGraph.Edges.size(); ++Steps) {
        Edges.push_back(Edge);
        const std::vector<TAxisPoint>& Points = AGraph.Edges[Edge].Points;
        for (std::size_t Each = 1; Each < Points.size(); ++Each) Length += Distance(Points[Each - 1], Points[Each]);
        At = AGraph.Other(Edge, At);
        if (Incidence[At].size() != 2 || At == Node) break;
        Edge = Incidence[At][0] == Edge ? Incidence[At][1] : Incidence[At][0];
      }
      if (At == Node || At < Node || Incidence[At].size() < 3) continue;
      const double Width = AGraph.Nodes[Node].At.Radius + AGraph.Nodes[At].At.Radius;
      if (Length >= AOptions.JunctionMerge * Width) continue;
      if (Root(Parents, Node) == Root(Parents, At)) continue;
      for (const std::size_t Each : Edges) AGraph.Edges[Each].Removed = true;
      std::size_t Previous = Node;
      for (const std::size_t Each : Edges) {
        const std::size_t Next = AGraph.Other(Each, Previous);
        Parents[Root(Parents, Next)] = Root(Parents, Node);
        Previous = Next;
      }
      Merged = true;
    }
  }
  if (!Merged) return;
  // Each merged group meets at the middle of its junctions, as wide as the
  // widest; the nodes between them only pass on their corners.
  struct TSum {
    double X = 0, Y = 0, Radius = 0;
    int Count = 0;
  };
  std::vector<TSum> Sums(AGraph.Nodes.size());
  for (std::size_t Node = 0; Node < AGraph.Nodes.size(); ++Node) {
    if (Incidence[Node].size() < 3) continue;
    TSum& Sum = Sums[Root(Parents, Node)];
    const TAxisPoint& At = AGraph.Nodes[Node].At;
    Sum.X += At.X;
    Sum.Y += At.Y;
    Sum.Radius = std::max(Sum.Radius, At.Radius);
    ++Sum.Count;
  }
  for (std::size_t Node = 0; Node < AGraph.Nodes.size(); ++Node) {
    const std::size_t Group = Root(Parents, Node);
    if (Group == Node) continue;
    TAxisNode& From = AGraph.Nodes[Node];
    std::vector<TPathPoint>& Corners = AGraph.Nodes[Group].Corners;
    Corners.insert(Corners.end(), From.Corners.begin(), From.Corners.end());
    From.Corners.clear();
  }
  for (std::size_t Node = 0; Node < AGraph.Nodes.size(); ++Node)
    if (Root(Parents, Node) == Node && Sums[Node].Count > 1)
      AGraph.Nodes[Node].At = {Sums[Node].X / Sums[Node].Count, Sums[Node].Y / Sums[Node].Count, Sums[Node].Radius};
  for (TAxisEdge& Edge : AGraph.Edges) {
    if (Edge.Removed) continue;
    Edge.From = Root(Parents, Edge.From);
    Edge.To = Root(Parents, Edge.To);
    Edge.Points.front() = AGraph.Nodes[Edge.From].At;
    Edge.Points.back() = AGraph.Nodes[Edge.To].At;
  }
}

}  // namespace

void CleanAxis(TAxisGraph& AGraph, const TAxisCleaningOptions& AOptions) {
  PruneSpurs(AGraph, AOptions);
  MergeJunctions(AGraph, AOptions);
  // Merging may leave spurs of the merged junction.
  PruneSpurs(AGraph, AOptions);
  TrimSlantedEnds(AGraph);
}

}  // namespace ShxFont
