#include "shape_font/centerline/AxisCleaning.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <optional>
#include <vector>

namespace ShxFont {

namespace {

// Rounds of pruning at most: each prunes the spurs of the round before's
// leaves, and a spur tree is never deeper than this in a glyph.
constexpr int MaxPruneRounds = 64;
// A leaf this near the outline, as a share of the half width where its
// branch starts, lies at a corner.
constexpr double CornerShare = 0.1;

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

// A stroke whose end is cut at a slant runs on into the sharp corner of
// the cut: the spur into the blunt corner is pruned, but the branch into
// the sharp one reaches too far past its circle to be a spur. It is cut
// back to the node where the blunt corner's spur was pruned, within this
// many of that node's half widths, and the sharp corner is kept there
// with the blunt one, so that the stroke reaches the middle of the cut.
constexpr double SlantedEndReach = 4;

// How far from a junction, in its half widths, its branches' directions
// are taken.
constexpr double ArmReach = 1.5;
// Two strokes meeting at a junction make a sharp bend where their
// directions from it lie closer than this cosine (they turn by more than
// 60 degrees).
constexpr double BendCosine = -0.5;

double Dot(TPathPoint AA, TPathPoint AB) { return AA.X * AB.X + AA.Y * AB.Y; }

// A branch that narrows to this share of its far node's half width or
// less may be the mitre of a bend (into its corner, or to the tip of it
// cut off short), when it is no longer than the mitre's corner lies from
// the junction by more than this share (a serif is longer).
constexpr double MitreTaper = 0.5;
constexpr double MitreSlack = 1.3;

// Whether ABranch, narrowing into a corner, is the mitre of a sharp bend:
// the two other branches at its far node turn sharply into each other,
// and it points away from both, out of the bend, as far as the bend's
// corner. A pen drawing the bend turns at the junction; it does not run
// on into the corner (where a bowl turns into the bar of an "e", or a
// stem into the diagonal of an "N").
bool IsMitre(const TAxisGraph& AGraph, const std::vector<std::vector<std::size_t>>& AIncidence, const TBranch& ABranch) {
  const std::vector<std::size_t>& AtFar = AIncidence[ABranch.Far];
  if (AtFar.size() != 3) return false;
  const double Radius = AGraph.Nodes[ABranch.Far].At.Radius;
  double Length = 0;
  for (const std::size_t Edge : ABranch.Edges) Length += LengthOf(AGraph.Edges[Edge].Points);
  const auto Direction = [&](std::size_t AEdge) {
    return AGraph.DirectionFrom(AIncidence, AEdge, AGraph.Edges[AEdge].From != ABranch.Far, ArmReach * Radius);
  };
  const std::size_t Own = ABranch.Edges.back();
  std::vector<TPathPoint> Arms;
  for (const std::size_t Edge : AtFar)
    if (Edge != Own) Arms.push_back(Direction(Edge));
  if (Arms.size() != 2) return false;
  const TPathPoint Out = Direction(Own);
  const double Cosine = Dot(Arms[0], Arms[1]);
  if (!(Cosine > BendCosine) || !(Dot(Out, Arms[0]) < 0) || !(Dot(Out, Arms[1]) < 0)) return false;
  // The corner of a bend whose strokes meet at an angle a lies 1 / sin(a/2)
  // half widths from the junction.
  const double HalfSine = std::sqrt((1 - std::min(Cosine, 1.0)) / 2);
  return HalfSine > 0 && Length <= MitreSlack * Radius / HalfSine;
}

// A mitre pruned, the pen turns the bend where the middles of its two
// strokes meet: the lines they leave the junction along, from where they
// leave its circle (their directions taken BendReach of its half widths
// away), crossed. The axis instead rounds the bend's inner corner to the
// junction, where the mitre's circle reaches that corner. The junction
// moves to the point, when it lies in the junction's circle (so inside
// the glyph), and each stroke runs straight to it from where it enters
// the circle.
constexpr double BendReach = 3;

void TurnAtMitre(TAxisGraph& AGraph, const std::vector<std::vector<std::size_t>>& AIncidence, std::size_t ANode) {
  const TAxisPoint Centre = AGraph.Nodes[ANode].At;
  const std::vector<std::size_t>& Arms = AIncidence[ANode];
  if (Arms.size() != 2 || Arms[0] == Arms[1]) return;
  TAxisPoint Leaving[2];
  TPathPoint Along[2];
  for (std::size_t Arm = 0; Arm < 2; ++Arm) {
    const TAxisEdge& Edge = AGraph.Edges[Arms[Arm]];
    const bool Reversed = Edge.From != ANode;
    Leaving[Arm] = Reversed ? Edge.Points.front() : Edge.Points.back();
    for (std::size_t Each = 0; Each < Edge.Points.size(); ++Each) {
      const TAxisPoint& Point = Edge.Points[Reversed ? Edge.Points.size() - 1 - Each : Each];
      if (Distance(Point, Centre) >= Centre.Radius) {
        Leaving[Arm] = Point;
        break;
      }
    }
    Along[Arm] = AGraph.DirectionFrom(AIncidence, Arms[Arm], Reversed, BendReach * Centre.Radius);
  }
  if (!(Dot(Along[0], Along[1]) > BendCosine)) return;
  // Leaving[0] + S Along[0] = Leaving[1] + U Along[1].
  const double Cross = Along[0].X * Along[1].Y - Along[0].Y * Along[1].X;
  if (!(std::abs(Cross) > 1e-9)) return;
  const double Dx = Leaving[1].X - Leaving[0].X, Dy = Leaving[1].Y - Leaving[0].Y;
  const double S = (Dx * Along[1].Y - Dy * Along[1].X) / Cross;
  const TAxisPoint Turn{Leaving[0].X + S * Along[0].X, Leaving[0].Y + S * Along[0].Y,
                        std::min(Centre.Radius, (Leaving[0].Radius + Leaving[1].Radius) / 2)};
  if (!(Distance(Turn, Centre) <= Centre.Radius)) return;
  AGraph.Nodes[ANode].At = Turn;
  for (const std::size_t Arm : Arms) {
    std::vector<TAxisPoint>& Points = AGraph.Edges[Arm].Points;
    const bool Reversed = AGraph.Edges[Arm].From != ANode;
    if (Reversed) std::reverse(Points.begin(), Points.end());
    std::size_t First = 1;
    while (First + 1 < Points.size() && Distance(Points[First], Centre) < Centre.Radius) ++First;
    Points.erase(Points.begin() + 1, Points.begin() + static_cast<std::ptrdiff_t>(First));
    Points.front() = Turn;
    if (Reversed) std::reverse(Points.begin(), Points.end());
  }
}

void PruneSpurs(TAxisGraph& AGraph, const TAxisCleaningOptions& AOptions) {
  for (int Round = 0; Round < MaxPruneRounds; ++Round) {
    const std::vector<std::vector<std::size_t>> Incidence = AGraph.Incidence();
    std::vector<TBranch> Pruned;
    // Mitres are pruned without keeping their corners: no stroke ends
    // there.
    std::vector<TBranch> Mitres;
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
      if (ReachOf(AGraph, Branch) < (AtCorner ? AOptions.SpurReach : AOptions.TwigReach) * Radius)
        Pruned.push_back(Branch);
      else if (Leaf.At.Radius <= MitreTaper * Radius && IsMitre(AGraph, Incidence, Branch))
        Mitres.push_back(Branch);
    }
    if (Pruned.empty() && Mitres.empty()) return;
    // A junction losing a spur this round is looked at again the next.
    std::vector<bool> Turned(AGraph.Nodes.size(), false);
    for (const TBranch& Branch : Pruned) Turned[Branch.Far] = true;
    for (const TBranch& Branch : Mitres) {
      if (Turned[Branch.Far]) continue;
      Turned[Branch.Far] = true;
      for (const std::size_t Edge : Branch.Edges) AGraph.Edges[Edge].Removed = true;
      for (const std::size_t Node : Branch.Nodes) AGraph.Nodes[Node].Corners.clear();
      TurnAtMitre(AGraph, AGraph.Incidence(), Branch.Far);
    }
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
      Length += LengthOf(AGraph.Edges[Branch.Edges[Step]].Points);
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
        Length += LengthOf(AGraph.Edges[Edge].Points);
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
