#include "shape_font/centerline/StrokeJoining.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace ShxFont {

namespace {

// A path no longer than this many times its widest half width is a dot.
constexpr double DotLength = 0.5;
// How far from a node, in its half widths, a branch's direction is taken.
constexpr double DirectionReach = 1.5;
// A corner farther than this many half widths from a stroke's end lies
// beyond its circle.
constexpr double BeyondCircle = 1.15;
// A stroke reaches on to its flat end by this many of its half widths at
// most (an end cut at 60 degrees to the square).
constexpr double MaxReach = 2;
constexpr std::size_t NoEnd = std::numeric_limits<std::size_t>::max();

// An edge seen from one of its ends: End is 2 * edge, plus 1 from its To.
std::size_t EdgeOfEnd(std::size_t AEnd) { return AEnd / 2; }
bool FromTo(std::size_t AEnd) { return AEnd % 2 == 1; }

// The edge's points in the order they leave the end's node.
std::vector<TAxisPoint> PointsFrom(const TAxisGraph& AGraph, std::size_t AEnd) {
  std::vector<TAxisPoint> Points = AGraph.Edges[EdgeOfEnd(AEnd)].Points;
  if (FromTo(AEnd)) std::reverse(Points.begin(), Points.end());
  return Points;
}

// The ends at each node paired: the most opposite directions first.
std::vector<std::size_t> PairEnds(const TAxisGraph& AGraph, const std::vector<std::vector<std::size_t>>& AEnds) {
  const std::vector<std::vector<std::size_t>> Incidence = AGraph.Incidence();
  std::vector<std::size_t> Partner(2 * AGraph.Edges.size(), NoEnd);
  for (std::size_t Node = 0; Node < AEnds.size(); ++Node) {
    const std::vector<std::size_t>& Ends = AEnds[Node];
    if (Ends.size() < 2) continue;
    if (Ends.size() == 2) {
      Partner[Ends[0]] = Ends[1];
      Partner[Ends[1]] = Ends[0];
      continue;
    }
    const double Reach = DirectionReach * AGraph.Nodes[Node].At.Radius;
    std::vector<TPathPoint> Directions;
    for (const std::size_t End : Ends)
      Directions.push_back(AGraph.DirectionFrom(Incidence, EdgeOfEnd(End), FromTo(End), Reach));
    std::vector<std::pair<double, std::pair<std::size_t, std::size_t>>> Pairs;
    for (std::size_t A = 0; A < Ends.size(); ++A)
      for (std::size_t B = A + 1; B < Ends.size(); ++B)
        Pairs.push_back({Directions[A].X * Directions[B].X + Directions[A].Y * Directions[B].Y, {A, B}});
    std::sort(Pairs.begin(), Pairs.end());
    for (const auto& [Cosine, Pair] : Pairs) {
      const std::size_t A = Ends[Pair.first], B = Ends[Pair.second];
      if (Partner[A] != NoEnd || Partner[B] != NoEnd) continue;
      Partner[A] = B;
      Partner[B] = A;
    }
  }
  return Partner;
}

// The point where the segment from AInside (within ACentre's circle) to
// AOutside leaves the circle.
TAxisPoint CircleCrossing(const TAxisPoint& AInside, const TAxisPoint& AOutside, const TAxisPoint& ACentre) {
  const double Dx = AOutside.X - AInside.X, Dy = AOutside.Y - AInside.Y;
  const double Fx = AInside.X - ACentre.X, Fy = AInside.Y - ACentre.Y;
  const double A = Dx * Dx + Dy * Dy;
  if (!(A > 0)) return AOutside;
  // The larger t in [0, 1] where |F + t D| is the radius.
  const double B = Fx * Dx + Fy * Dy, C = Fx * Fx + Fy * Fy - ACentre.Radius * ACentre.Radius;
  const double T = std::clamp((-B + std::sqrt(std::max(0.0, B * B - A * C))) / A, 0.0, 1.0);
  return {AInside.X + T * Dx, AInside.Y + T * Dy, AInside.Radius + T * (AOutside.Radius - AInside.Radius)};
}

// Appends the points of an edge to a stroke. Across a junction the parts
// within its circle on both sides are left out, so the stroke runs straight
// over it instead of bending into it: from where it enters the circle to
// where it leaves it. Cut at the circle, not at the last point outside it:
// where the axis is straight that point may lie far back (a long stem is
// one piece), and a line from it would cut across a stroke's bend there.
void Append(std::vector<TAxisPoint>& AStroke, std::vector<TAxisPoint> APoints, const TAxisNode* AJunction) {
  if (AJunction == nullptr || AStroke.empty()) {
    AStroke.insert(AStroke.end(), APoints.begin() + (AStroke.empty() ? 0 : 1), APoints.end());
    return;
  }
  const TAxisPoint& Centre = AJunction->At;
  const auto Within = [&](const TAxisPoint& APoint) { return Distance(APoint, Centre) < Centre.Radius; };
  std::optional<TAxisPoint> Entered;
  while (AStroke.size() > 1 && Within(AStroke.back())) {
    Entered = AStroke.back();
    AStroke.pop_back();
  }
  if (Entered && !Within(AStroke.back())) AStroke.push_back(CircleCrossing(*Entered, AStroke.back(), Centre));
  std::size_t First = 1;
  while (First + 1 < APoints.size() && Within(APoints[First])) ++First;
  if (Within(APoints[First - 1]) && !Within(APoints[First]))
    AStroke.push_back(CircleCrossing(APoints[First - 1], APoints[First], Centre));
  AStroke.insert(AStroke.end(), APoints.begin() + static_cast<std::ptrdiff_t>(First), APoints.end());
}

// A stroke ending at a node where spurs into corners were pruned reaches
// on along its direction to the flat end those corners bound, when one
// lies ahead beyond its end's circle (a square end's at the circle's
// radius times the square root of 2, a slanted end's sharp corner
// farther): to where it crosses the line between the outermost corners
// ahead on either side of it, the middle of the end, square or cut at a
// slant; with corners on one side only, as far as the nearest of them
// beyond the circle. A round end's corners (the points of its flattened
// arc) lie on the circle, and it ends where it is.
void ReachCorners(std::vector<TAxisPoint>& AStroke, const TAxisNode& ANode) {
  if (ANode.Corners.empty() || AStroke.size() < 2) return;
  const TAxisPoint End = AStroke.back();
  TAxisPoint Back = AStroke[AStroke.size() - 2];
  for (std::size_t Each = AStroke.size() - 1; Each-- > 0;) {
    Back = AStroke[Each];
    if (Distance(Back, End) >= End.Radius) break;
  }
  const double Length = Distance(Back, End);
  if (!(Length > 0)) return;
  const double Dx = (End.X - Back.X) / Length, Dy = (End.Y - Back.Y) / Length;
  // The corners ahead, each as how far along the stroke and to its left
  // it lies.
  std::optional<TPathPoint> Left, Right;
  std::optional<double> Beyond;
  for (const TPathPoint& Corner : ANode.Corners) {
    const double Along = (Corner.X - End.X) * Dx + (Corner.Y - End.Y) * Dy;
    const double Side = (Corner.Y - End.Y) * Dx - (Corner.X - End.X) * Dy;
    if (!(Along > 0)) continue;
    if (Side > 0 && (!Left || Side > Left->Y)) Left = TPathPoint{Along, Side};
    if (Side < 0 && (!Right || Side < Right->Y)) Right = TPathPoint{Along, Side};
    if (std::hypot(Along, Side) > BeyondCircle * End.Radius) Beyond = std::min(Beyond.value_or(Along), Along);
  }
  if (!Beyond) return;
  const double Ahead = Left && Right ? Left->X + (Right->X - Left->X) * Left->Y / (Left->Y - Right->Y) : *Beyond;
  if (Ahead > 0 && Ahead <= MaxReach * End.Radius) AStroke.push_back({End.X + Ahead * Dx, End.Y + Ahead * Dy, End.Radius});
}

// A stroke too short for its width becomes the dot at its widest point.
void DotOfShort(TAxisStroke& AStroke) {
  if (AStroke.Closed || AStroke.Points.size() < 2) return;
  const auto Widest = std::max_element(AStroke.Points.begin(), AStroke.Points.end(),
                                       [](const TAxisPoint& AA, const TAxisPoint& AB) { return AA.Radius < AB.Radius; });
  if (LengthOf(AStroke.Points) > DotLength * Widest->Radius) return;
  AStroke.Points = {*Widest};
}

double Distance2(TPathPoint AA, const TAxisPoint& AB) {
  return (AA.X - AB.X) * (AA.X - AB.X) + (AA.Y - AB.Y) * (AA.Y - AB.Y);
}

// Nearest end next: each stroke in turn starts where the pen is nearest,
// an open one at either end, a closed one at any of its points.
std::vector<TAxisStroke> Ordered(std::vector<TAxisStroke> AStrokes, TPathPoint AStart) {
  std::vector<TAxisStroke> Result;
  std::vector<bool> Taken(AStrokes.size(), false);
  TPathPoint Pen = AStart;
  for (std::size_t Round = 0; Round < AStrokes.size(); ++Round) {
    std::size_t Best = 0, BestPoint = 0;
    double BestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t Each = 0; Each < AStrokes.size(); ++Each) {
      if (Taken[Each]) continue;
      const std::vector<TAxisPoint>& Points = AStrokes[Each].Points;
      const std::size_t Count = AStrokes[Each].Closed ? Points.size() - 1 : std::min<std::size_t>(Points.size(), 2);
      for (std::size_t Which = 0; Which < Count; ++Which) {
        const std::size_t Index = AStrokes[Each].Closed || Which == 0 ? Which : Points.size() - 1;
        const double Gap = Distance2(Pen, Points[Index]);
        if (Gap < BestDistance) {
          BestDistance = Gap;
          Best = Each;
          BestPoint = Index;
        }
      }
    }
    Taken[Best] = true;
    TAxisStroke Stroke = std::move(AStrokes[Best]);
    if (Stroke.Closed) {
      Stroke.Points.pop_back();
      std::rotate(Stroke.Points.begin(), Stroke.Points.begin() + static_cast<std::ptrdiff_t>(BestPoint), Stroke.Points.end());
      Stroke.Points.push_back(Stroke.Points.front());
    } else if (BestPoint != 0) {
      std::reverse(Stroke.Points.begin(), Stroke.Points.end());
    }
    Pen = Stroke.Points.back().Point();
    Result.push_back(std::move(Stroke));
  }
  return Result;
}

}  // namespace

std::vector<TAxisStroke> JoinStrokes(const TAxisGraph& AGraph, TPathPoint AStart) {
  std::vector<std::vector<std::size_t>> Ends(AGraph.Nodes.size());
  for (std::size_t Edge = 0; Edge < AGraph.Edges.size(); ++Edge) {
    if (AGraph.Edges[Edge].Removed) continue;
    Ends[AGraph.Edges[Edge].From].push_back(2 * Edge);
    Ends[AGraph.Edges[Edge].To].push_back(2 * Edge + 1);
  }
  const std::vector<std::size_t> Partner = PairEnds(AGraph, Ends);
  const auto NodeOfEnd = [&](std::size_t AEnd) {
    const TAxisEdge& Edge = AGraph.Edges[EdgeOfEnd(AEnd)];
    return FromTo(AEnd) ? Edge.To : Edge.From;
  };
  std::vector<bool> Done(AGraph.Edges.size(), false);
  std::vector<TAxisStroke> Strokes;
  // Follows the strokes from AEnd on, through each node to the end it is
  // paired with, until an end with none or the start again.
  std::size_t LastNode = 0;
  const auto Follow = [&](std::size_t AEnd) {
    TAxisStroke Stroke;
    std::size_t End = AEnd;
    const TAxisNode* Through = nullptr;
    while (End != NoEnd && !Done[EdgeOfEnd(End)]) {
      Done[EdgeOfEnd(End)] = true;
      Append(Stroke.Points, PointsFrom(AGraph, End), Through);
      const std::size_t Arrival = End ^ 1;
      const std::size_t Node = NodeOfEnd(Arrival);
      LastNode = Node;
      End = Partner[Arrival];
      Through = Ends[Node].size() >= 3 ? &AGraph.Nodes[Node] : nullptr;
      if (End == AEnd) {
        Stroke.Closed = true;
        break;
      }
    }
    return Stroke;
  };
  for (std::size_t Node = 0; Node < Ends.size(); ++Node)
    for (const std::size_t End : Ends[Node]) {
      if (Partner[End] != NoEnd || Done[EdgeOfEnd(End)]) continue;
      TAxisStroke Stroke = Follow(End);
      ReachCorners(Stroke.Points, AGraph.Nodes[LastNode]);
      std::reverse(Stroke.Points.begin(), Stroke.Points.end());
      ReachCorners(Stroke.Points, AGraph.Nodes[Node]);
      Strokes.push_back(std::move(Stroke));
    }
  for (std::size_t Edge = 0; Edge < AGraph.Edges.size(); ++Edge)
    if (!AGraph.Edges[Edge].Removed && !Done[Edge]) Strokes.push_back(Follow(2 * Edge));
  for (std::size_t Node = 0; Node < Ends.size(); ++Node)
    if (Ends[Node].empty() && !AGraph.Nodes[Node].Corners.empty())
      Strokes.push_back({{AGraph.Nodes[Node].At}, false});
  for (TAxisStroke& Stroke : Strokes) {
    if (Stroke.Closed && Stroke.Points.size() < 3) Stroke.Closed = false;
    DotOfShort(Stroke);
  }
  return Ordered(std::move(Strokes), AStart);
}

}  // namespace ShxFont
