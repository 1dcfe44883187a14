#include "shape_font/centerline/MedialAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include <boost/polygon/point_data.hpp>
#include <boost/polygon/segment_data.hpp>
#include <boost/polygon/voronoi.hpp>

#include "shape_font/geometry/BulgeArc.h"

namespace ShxFont {

namespace {

using TGridPoint = boost::polygon::point_data<std::int32_t>;
using TGridSegment = boost::polygon::segment_data<std::int32_t>;
using TDiagram = boost::polygon::voronoi_diagram<double>;

// Grid steps per unit of flatness: the grid's rounding stays far inside it.
constexpr double GridPerFlatness = 16;
// Grid coordinates stay below this, so that sums and products of two of
// them are exact in 64 bits and the builder's own arithmetic holds.
constexpr double GridLimit = 1 << 29;
// Pairs of segments the crossing check compares at most for each segment,
// beyond a fixed allowance: an outline built to make it quadratic is refused.
constexpr std::size_t CrossingChecksPerSegment = 64;
constexpr std::size_t CrossingChecksAllowance = 1'000'000;
// Contours of a glyph that meet one another are traced apart while they
// are no more than this many (each pair is checked).
constexpr std::size_t MaxApartRings = 64;
// Lines a curve or arc is flattened into at most.
constexpr double MaxPiecesPerCurve = 1024;
// Points a curved edge of the diagram is drawn with at most.
constexpr int MaxEdgeSamples = 64;

// The outline's contours as closed rings of points (the first not repeated
// at the end), curves and arcs flattened within the flatness. Past the
// bound of points it stops collecting and tells so.
class TRingFlattener : public TPathSink {
public:
  TRingFlattener(double AFlatness, std::size_t AMaxPoints) : FFlatness(AFlatness), FMaxPoints(AMaxPoints) {}

  std::vector<std::vector<TPathPoint>>& Rings() {
    Close();
    return FRings;
  }
  bool Over() const { return FOver; }
  bool NotFinite() const { return FNotFinite; }

  void MoveTo(TPathPoint APoint) override {
    Close();
    FRing.clear();
    Add(APoint);
  }
  void LineTo(TPathPoint APoint) override { Add(APoint); }
  void ArcTo(TPathPoint APoint, double ABulge) override {
    if (FOver || FNotFinite) return Add(APoint);
    const std::optional<TBulgeArc> Arc = ArcOfBulge(FAt, APoint, ABulge);
    if (!Arc) return Add(APoint);
    // The sagitta of a piece of angle a is r (1 - cos(a / 2)).
    const double Step = 2 * std::acos(std::clamp(1 - FFlatness / std::max(Arc->Radius, FFlatness), -1.0, 1.0));
    const double Pieces = std::clamp(std::ceil(std::abs(Arc->Sweep) / std::max(Step, 1e-9)), 1.0, MaxPiecesPerCurve);
    for (int Each = 1; Each < static_cast<int>(Pieces); ++Each) Add(Arc->At(Each / Pieces));
    Add(APoint);
  }
  void CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) override {
    if (FOver || FNotFinite) return Add(APoint);
    const TPathPoint P0 = FAt;
    // Uniform pieces: a piece of a cubic strays from its chord by at most
    // an eighth of the second derivative's bound over the pieces squared.
    const double Ax = P0.X - 2 * AControl1.X + AControl2.X, Ay = P0.Y - 2 * AControl1.Y + AControl2.Y;
    const double Bx = AControl1.X - 2 * AControl2.X + APoint.X, By = AControl1.Y - 2 * AControl2.Y + APoint.Y;
    const double Bend = std::max(std::hypot(Ax, Ay), std::hypot(Bx, By));
    const double Pieces = std::clamp(std::ceil(std::sqrt(0.75 * Bend / FFlatness)), 1.0, MaxPiecesPerCurve);
    if (!std::isfinite(Pieces)) return Add(APoint);
    for (int Each = 1; Each < static_cast<int>(Pieces); ++Each) {
      const double T = Each / Pieces, U = 1 - T;
      const double A = U * U * U, B = 3 * U * U * T, C = 3 * U * T * T, D = T * T * T;
      Add({A * P0.X + B * AControl1.X + C * AControl2.X + D * APoint.X,
           A * P0.Y + B * AControl1.Y + C * AControl2.Y + D * APoint.Y});
    }
    Add(APoint);
  }
  void End() override { Close(); }

private:
  void Add(TPathPoint APoint) {
    FAt = APoint;
    if (!std::isfinite(APoint.X) || !std::isfinite(APoint.Y)) {
      FNotFinite = true;
      return;
    }
    if (FOver || FNotFinite) return;
    if (++FCount > FMaxPoints) {
      FOver = true;
      return;
    }
    FRing.push_back(APoint);
  }
  void Close() {
    if (!FRing.empty()) FRings.push_back(std::move(FRing));
    FRing.clear();
  }

  double FFlatness;
  std::size_t FMaxPoints;
  std::size_t FCount = 0;
  bool FOver = false;
  bool FNotFinite = false;
  TPathPoint FAt;
  std::vector<TPathPoint> FRing;
  std::vector<std::vector<TPathPoint>> FRings;
};

struct TGridRing {
  std::vector<TGridPoint> Points;
};

std::int64_t Cross(TGridPoint AOrigin, TGridPoint AA, TGridPoint AB) {
  return (static_cast<std::int64_t>(AA.x()) - AOrigin.x()) * (static_cast<std::int64_t>(AB.y()) - AOrigin.y()) -
         (static_cast<std::int64_t>(AA.y()) - AOrigin.y()) * (static_cast<std::int64_t>(AB.x()) - AOrigin.x());
}
int Sign(std::int64_t AValue) { return (AValue > 0) - (AValue < 0); }

// The lower and the higher of two numbers, as values (std::minmax would
// give references to them, which a temporary does not outlive).
std::pair<std::int32_t, std::int32_t> Ordered(std::int32_t AA, std::int32_t AB) {
  return {std::min(AA, AB), std::max(AA, AB)};
}

// Twice the ring's signed area, positive counter-clockwise (y up).
std::int64_t DoubledArea(const TGridRing& ARing) {
  std::int64_t Sum = 0;
  const std::size_t Count = ARing.Points.size();
  for (std::size_t Each = 0; Each < Count; ++Each) {
    const TGridPoint A = ARing.Points[Each], B = ARing.Points[(Each + 1) % Count];
    Sum += static_cast<std::int64_t>(A.x()) * B.y() - static_cast<std::int64_t>(B.x()) * A.y();
  }
  return Sum;
}

// The ring's winding number around a point given in doubled grid
// coordinates (the middle of a segment is such a point).
int WindingAround(const TGridRing& ARing, std::int64_t AX2, std::int64_t AY2) {
  int Winding = 0;
  const std::size_t Count = ARing.Points.size();
  for (std::size_t Each = 0; Each < Count; ++Each) {
    const TGridPoint A = ARing.Points[Each], B = ARing.Points[(Each + 1) % Count];
    const std::int64_t Ax = 2 * static_cast<std::int64_t>(A.x()) - AX2, Ay = 2 * static_cast<std::int64_t>(A.y()) - AY2;
    const std::int64_t Bx = 2 * static_cast<std::int64_t>(B.x()) - AX2, By = 2 * static_cast<std::int64_t>(B.y()) - AY2;
    const std::int64_t Side = Ax * By - Ay * Bx;
    if (Ay <= 0) {
      if (By > 0 && Side > 0) ++Winding;
    } else if (By <= 0 && Side < 0) {
      --Winding;
    }
  }
  return Winding;
}

// Whether two segments meet anywhere but at an end they share.
bool SegmentsClash(const TGridSegment& AA, const TGridSegment& AB) {
  const TGridPoint A0 = AA.low(), A1 = AA.high(), B0 = AB.low(), B1 = AB.high();
  const int O1 = Sign(Cross(A0, A1, B0)), O2 = Sign(Cross(A0, A1, B1));
  const int O3 = Sign(Cross(B0, B1, A0)), O4 = Sign(Cross(B0, B1, A1));
  if (O1 == 0 && O2 == 0) {
    // On one line: they clash where they overlap by more than a point.
    const bool AlongX = A0.x() != A1.x();
    const auto Key = [&](TGridPoint APoint) { return AlongX ? APoint.x() : APoint.y(); };
    const auto [ALow, AHigh] = Ordered(Key(A0), Key(A1));
    const auto [BLow, BHigh] = Ordered(Key(B0), Key(B1));
    return std::min(AHigh, BHigh) > std::max(ALow, BLow);
  }
  if (O1 * O2 > 0 || O3 * O4 > 0) return false;
  const bool SharedEnd = A0 == B0 || A0 == B1 || A1 == B0 || A1 == B1;
  return !SharedEnd;
}

// Whether any two segments clash; none when the check would take more work
// than its bound.
std::optional<bool> AnyClash(const std::vector<TGridSegment>& ASegments) {
  std::vector<std::size_t> Order(ASegments.size());
  std::iota(Order.begin(), Order.end(), std::size_t{0});
  const auto MinX = [&](std::size_t AIndex) { return std::min(ASegments[AIndex].low().x(), ASegments[AIndex].high().x()); };
  std::sort(Order.begin(), Order.end(), [&](std::size_t A, std::size_t B) { return MinX(A) < MinX(B); });
  std::size_t Budget = CrossingChecksAllowance + CrossingChecksPerSegment * ASegments.size();
  for (std::size_t I = 0; I < Order.size(); ++I) {
    const TGridSegment& A = ASegments[Order[I]];
    const std::int32_t MaxX = std::max(A.low().x(), A.high().x());
    const auto [ALowY, AHighY] = Ordered(A.low().y(), A.high().y());
    for (std::size_t J = I + 1; J < Order.size() && MinX(Order[J]) <= MaxX; ++J) {
      if (Budget-- == 0) return std::nullopt;
      const TGridSegment& B = ASegments[Order[J]];
      const auto [BLowY, BHighY] = Ordered(B.low().y(), B.high().y());
      if (BHighY < ALowY || BLowY > AHighY) continue;
      if (SegmentsClash(A, B)) return true;
    }
  }
  return false;
}

// The rings on the grid: points that round onto their neighbour dropped,
// rings on one line left out.
std::vector<TGridRing> GridRings(const std::vector<std::vector<TPathPoint>>& ARings, double AScale) {
  std::vector<TGridRing> Result;
  for (const std::vector<TPathPoint>& Ring : ARings) {
    TGridRing Grid;
    for (const TPathPoint& Point : Ring) {
      const TGridPoint On(static_cast<std::int32_t>(std::lround(Point.X * AScale)),
                          static_cast<std::int32_t>(std::lround(Point.Y * AScale)));
      if (Grid.Points.empty() || !(Grid.Points.back() == On)) Grid.Points.push_back(On);
    }
    while (Grid.Points.size() > 1 && Grid.Points.back() == Grid.Points.front()) Grid.Points.pop_back();
    if (Grid.Points.size() < 3) continue;
    // A ring of points on one line encloses nothing (one of no signed
    // area may still: a figure eight).
    const TGridPoint A = Grid.Points[0], B = Grid.Points[1];
    if (std::any_of(Grid.Points.begin() + 2, Grid.Points.end(), [&](TGridPoint APoint) { return Cross(A, B, APoint) != 0; }))
      Result.push_back(std::move(Grid));
  }
  return Result;
}

// Keeps the rings that part filled from empty under the non-zero rule,
// each turned so that the filled side is on its left. Rings that do not
// cross lie each wholly inside or outside another, so the winding around
// the middle of a ring's first segment tells the winding on its outside.
std::vector<TGridRing> BoundingRings(std::vector<TGridRing> ARings) {
  struct TBox {
    std::int32_t X0, Y0, X1, Y1;
  };
  std::vector<TBox> Boxes;
  for (const TGridRing& Ring : ARings) {
    TBox Box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const TGridPoint& Point : Ring.Points)
      Box = {std::min(Box.X0, Point.x()), std::min(Box.Y0, Point.y()), std::max(Box.X1, Point.x()),
             std::max(Box.Y1, Point.y())};
    Boxes.push_back(Box);
  }
  // Each ring's fate is told before any is turned or moved.
  enum class TFate : std::uint8_t { Drop, Keep, Turn };
  std::vector<TFate> Fates;
  for (std::size_t Each = 0; Each < ARings.size(); ++Each) {
    const TGridRing& Ring = ARings[Each];
    const std::int64_t X2 = static_cast<std::int64_t>(Ring.Points[0].x()) + Ring.Points[1].x();
    const std::int64_t Y2 = static_cast<std::int64_t>(Ring.Points[0].y()) + Ring.Points[1].y();
    int Outside = 0;
    for (std::size_t Other = 0; Other < ARings.size(); ++Other) {
      const TBox& Box = Boxes[Other];
      if (Other == Each || X2 < 2 * static_cast<std::int64_t>(Box.X0) || X2 > 2 * static_cast<std::int64_t>(Box.X1) ||
          Y2 < 2 * static_cast<std::int64_t>(Box.Y0) || Y2 > 2 * static_cast<std::int64_t>(Box.Y1))
        continue;
      Outside += WindingAround(ARings[Other], X2, Y2);
    }
    const bool CounterClockwise = DoubledArea(Ring) > 0;
    const int Inside = Outside + (CounterClockwise ? 1 : -1);
    // The left of a counter-clockwise ring is its inside.
    Fates.push_back((Inside != 0) == (Outside != 0)            ? TFate::Drop
                    : (Inside != 0) != CounterClockwise ? TFate::Turn
                                                        : TFate::Keep);
  }
  std::vector<TGridRing> Result;
  for (std::size_t Each = 0; Each < ARings.size(); ++Each) {
    if (Fates[Each] == TFate::Drop) continue;
    if (Fates[Each] == TFate::Turn) std::reverse(ARings[Each].Points.begin(), ARings[Each].Points.end());
    Result.push_back(std::move(ARings[Each]));
  }
  return Result;
}

double Distance(double AX, double AY, TPathPoint APoint) { return std::hypot(AX - APoint.X, AY - APoint.Y); }

double DistanceToSegment(double AX, double AY, TPathPoint AA, TPathPoint AB) {
  const double Dx = AB.X - AA.X, Dy = AB.Y - AA.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  const double T = Length2 > 0 ? std::clamp(((AX - AA.X) * Dx + (AY - AA.Y) * Dy) / Length2, 0.0, 1.0) : 0.0;
  return std::hypot(AX - (AA.X + T * Dx), AY - (AA.Y + T * Dy));
}

// The diagram read into the graph, in the outline's units.
class TAxisReader {
public:
  TAxisReader(const std::vector<TGridSegment>& ASegments, const std::vector<std::size_t>& ANext, double AScale,
              double AFlatness, TAxisGraph& AGraph)
      : FSegments(ASegments), FNext(ANext), FPrevious(ANext.size()), FScale(AScale), FFlatness(AFlatness), FGraph(AGraph) {
    for (std::size_t Each = 0; Each < ANext.size(); ++Each) FPrevious[ANext[Each]] = Each;
  }

  void Read(const TDiagram& ADiagram) {
    for (const TDiagram::edge_type& Edge : ADiagram.edges()) {
      if (Edge.color() != 0) continue;
      Edge.color(1);
      Edge.twin()->color(1);
      if (!Edge.is_primary() || !Edge.is_finite()) continue;
      std::vector<TAxisPoint> Points = PointsOf(Edge);
      if (Points.size() < 2) continue;
      // The middle of the edge (a point between two of its samples: its
      // ends may lie on the outline).
      const TAxisPoint& A = Points[Points.size() / 2 - 1];
      const TAxisPoint& B = Points[Points.size() / 2];
      if (!Inside(Edge, {(A.X + B.X) / 2, (A.Y + B.Y) / 2, 0})) continue;
      TAxisEdge& Added = FGraph.Edges.emplace_back();
      Added.From = NodeOf(*Edge.vertex0(), Points.front());
      Added.To = NodeOf(*Edge.vertex1(), Points.back());
      Added.Points = std::move(Points);
    }
  }

private:
  TPathPoint Unit(TGridPoint APoint) const { return {APoint.x() / FScale, APoint.y() / FScale}; }
  // The site of a cell: a segment, or a point (the end of a segment).
  const TGridSegment& SegmentOf(const TDiagram::cell_type& ACell) const { return FSegments[ACell.source_index()]; }
  TGridPoint PointOf(const TDiagram::cell_type& ACell) const {
    const TGridSegment& Segment = SegmentOf(ACell);
    return ACell.source_category() == boost::polygon::SOURCE_CATEGORY_SEGMENT_START_POINT ? Segment.low() : Segment.high();
  }
  double RadiusAt(const TDiagram::cell_type& ACell, double AX, double AY) const {
    if (ACell.contains_point()) return Distance(AX, AY, Unit(PointOf(ACell)));
    const TGridSegment& Segment = SegmentOf(ACell);
    return DistanceToSegment(AX, AY, Unit(Segment.low()), Unit(Segment.high()));
  }

  std::size_t NodeOf(const TDiagram::vertex_type& AVertex, const TAxisPoint& AAt) {
    if (AVertex.color() == 0) AVertex.color(FGraph.AddNode(AAt) + 1);
    return static_cast<std::size_t>(AVertex.color() - 1);
  }

  // The edge's points from vertex0 to vertex1: a straight edge its ends, a
  // curved one (a parabola between a point and a segment) sampled finely.
  std::vector<TAxisPoint> PointsOf(const TDiagram::edge_type& AEdge) const {
    const TDiagram::cell_type& Cell = *AEdge.cell();
    const double X0 = AEdge.vertex0()->x() / FScale, Y0 = AEdge.vertex0()->y() / FScale;
    const double X1 = AEdge.vertex1()->x() / FScale, Y1 = AEdge.vertex1()->y() / FScale;
    if (!std::isfinite(X0) || !std::isfinite(Y0) || !std::isfinite(X1) || !std::isfinite(Y1)) return {};
    std::vector<TAxisPoint> Points{{X0, Y0, RadiusAt(Cell, X0, Y0)}};
    if (AEdge.is_curved()) {
      const TDiagram::cell_type& PointCell = Cell.contains_point() ? Cell : *AEdge.twin()->cell();
      const TDiagram::cell_type& SegmentCell = Cell.contains_point() ? *AEdge.twin()->cell() : Cell;
      const TPathPoint Focus = Unit(PointOf(PointCell));
      const TPathPoint A = Unit(SegmentOf(SegmentCell).low()), B = Unit(SegmentOf(SegmentCell).high());
      // In the frame of the segment's line: u along it from the focus's
      // foot, v away from it; the parabola is v = (u^2 + h^2) / (2 h).
      const double Length = std::hypot(B.X - A.X, B.Y - A.Y);
      const double Ux = (B.X - A.X) / Length, Uy = (B.Y - A.Y) / Length;
      double Vx = -Uy, Vy = Ux;
      double H = (Focus.X - A.X) * Vx + (Focus.Y - A.Y) * Vy;
      if (H < 0) {
        Vx = -Vx;
        Vy = -Vy;
        H = -H;
      }
      if (H > 0) {
        const double FootX = Focus.X - H * Vx, FootY = Focus.Y - H * Vy;
        const double U0 = (X0 - FootX) * Ux + (Y0 - FootY) * Uy;
        const double U1 = (X1 - FootX) * Ux + (Y1 - FootY) * Uy;
        const double Step = std::sqrt(8 * H * FFlatness);
        const int Samples = static_cast<int>(std::clamp(std::ceil(std::abs(U1 - U0) / Step), 1.0, double{MaxEdgeSamples}));
        for (int Each = 1; Each < Samples; ++Each) {
          const double U = U0 + (U1 - U0) * Each / Samples;
          const double V = (U * U + H * H) / (2 * H);
          const double X = FootX + U * Ux + V * Vx, Y = FootY + U * Uy + V * Vy;
          Points.push_back({X, Y, Distance(X, Y, Focus)});
        }
      }
    }
    Points.push_back({X1, Y1, RadiusAt(Cell, X1, Y1)});
    return Points;
  }

  // Whether the edge lies in the filled area, told by a point of it: left
  // of a segment it borders (every segment has the filled side on its
  // left), or in the cell of a point where the outline turns right (the
  // cell of a point where it turns left lies outside).
  bool Inside(const TDiagram::edge_type& AEdge, const TAxisPoint& AMiddle) const {
    const TDiagram::cell_type* Cell = AEdge.cell();
    if (Cell->contains_point() && AEdge.twin()->cell()->contains_segment()) Cell = AEdge.twin()->cell();
    if (Cell->contains_segment()) {
      const TGridSegment& Segment = SegmentOf(*Cell);
      const TPathPoint A = Unit(Segment.low()), B = Unit(Segment.high());
      return (B.X - A.X) * (AMiddle.Y - A.Y) - (B.Y - A.Y) * (AMiddle.X - A.X) > 0;
    }
    // The point is where segment Index ends (or starts): it turns right
    // where the next segment goes right of this one.
    std::size_t Into = Cell->source_index();
    if (Cell->source_category() == boost::polygon::SOURCE_CATEGORY_SEGMENT_START_POINT) Into = FPrevious[Into];
    const TGridSegment& In = FSegments[Into];
    const TGridSegment& Out = FSegments[FNext[Into]];
    return Cross(In.low(), In.high(), Out.high()) < 0;
  }

  const std::vector<TGridSegment>& FSegments;
  const std::vector<std::size_t>& FNext;
  std::vector<std::size_t> FPrevious;
  double FScale;
  double FFlatness;
  TAxisGraph& FGraph;
};

// The segments of the rings, each ring's in order; ANext, when given, gets
// the segment that follows each.
std::vector<TGridSegment> SegmentsOf(const std::vector<TGridRing>& ARings, std::vector<std::size_t>* ANext = nullptr) {
  std::vector<TGridSegment> Segments;
  for (const TGridRing& Ring : ARings) {
    const std::size_t First = Segments.size();
    const std::size_t Count = Ring.Points.size();
    for (std::size_t Each = 0; Each < Count; ++Each) {
      Segments.emplace_back(Ring.Points[Each], Ring.Points[(Each + 1) % Count]);
      if (ANext != nullptr) ANext->push_back(Each + 1 < Count ? Segments.size() : First);
    }
  }
  return Segments;
}

// The medial axis of rings that do not meet, added to AGraph.
void AddAxisOf(const std::vector<TGridRing>& ARings, double AScale, double AFlatness, TAxisGraph& AGraph) {
  std::vector<std::size_t> Next;
  const std::vector<TGridSegment> Segments = SegmentsOf(ARings, &Next);
  if (Segments.empty()) return;
  TDiagram Diagram;
  boost::polygon::construct_voronoi(Segments.begin(), Segments.end(), &Diagram);
  TAxisReader(Segments, Next, AScale, AFlatness, AGraph).Read(Diagram);
}

}  // namespace

bool MedialAxisOf(const TPathRecording& AOutline, const TMedialAxisOptions& AOptions, TAxisGraph& AGraph,
                  std::string& AProblem) {
  AGraph = {};
  if (!(AOptions.Flatness > 0) || !std::isfinite(AOptions.Flatness)) {
    AProblem = "the flatness must be a positive number";
    return false;
  }
  TRingFlattener Flattener(AOptions.Flatness, AOptions.MaxPoints);
  AOutline.Replay(Flattener);
  if (Flattener.NotFinite()) {
    AProblem = "its outline has a point that is not a finite number";
    return false;
  }
  if (Flattener.Over()) {
    AProblem = "its outline flattens into more than " + std::to_string(AOptions.MaxPoints) + " points";
    return false;
  }
  const double Scale = GridPerFlatness / AOptions.Flatness;
  for (const std::vector<TPathPoint>& Ring : Flattener.Rings())
    for (const TPathPoint& Point : Ring)
      if (!(std::abs(Point.X * Scale) < GridLimit) || !(std::abs(Point.Y * Scale) < GridLimit)) {
        AProblem = "its outline reaches too far for the grid it is traced on";
        return false;
      }
  std::vector<TGridRing> Rings = GridRings(Flattener.Rings(), Scale);
  const std::optional<bool> Clash = AnyClash(SegmentsOf(Rings));
  if (!Clash) {
    AProblem = "its outline is too tangled to check";
    return false;
  }
  if (!*Clash) {
    AddAxisOf(BoundingRings(std::move(Rings)), Scale, AOptions.Flatness, AGraph);
    return true;
  }
  // Contours that overlap or touch one another (an accent on its letter,
  // the letters of a ligature) are traced apart, each with the contours
  // in or round it that it does not meet (a letter with its counters); a
  // contour that crosses itself, or groups that still meet, cannot be
  // traced.
  if (Rings.size() > MaxApartRings) {
    AProblem = "its outline crosses or touches itself";
    return false;
  }
  std::vector<std::size_t> Group(Rings.size());
  std::iota(Group.begin(), Group.end(), std::size_t{0});
  const auto Root = [&](std::size_t ARing) {
    while (Group[ARing] != ARing) ARing = Group[ARing] = Group[Group[ARing]];
    return ARing;
  };
  // Two contours go together where one lies inside the other and they do
  // not meet.
  const auto InsideOf = [](const TGridRing& AInner, const TGridRing& AOuter) {
    const std::int64_t X2 = static_cast<std::int64_t>(AInner.Points[0].x()) + AInner.Points[1].x();
    const std::int64_t Y2 = static_cast<std::int64_t>(AInner.Points[0].y()) + AInner.Points[1].y();
    return WindingAround(AOuter, X2, Y2) != 0;
  };
  for (std::size_t A = 0; A < Rings.size(); ++A)
    for (std::size_t B = A + 1; B < Rings.size(); ++B)
      if ((InsideOf(Rings[A], Rings[B]) || InsideOf(Rings[B], Rings[A])) &&
          AnyClash(SegmentsOf({Rings[A], Rings[B]})) == false)
        Group[Root(B)] = Root(A);
  std::vector<std::vector<TGridRing>> Groups(Rings.size());
  for (std::size_t Ring = 0; Ring < Rings.size(); ++Ring) Groups[Root(Ring)].push_back(Rings[Ring]);
  for (std::vector<TGridRing>& Apart : Groups) {
    if (Apart.empty()) continue;
    if (AnyClash(SegmentsOf(Apart)) != false) {
      AProblem = "its outline crosses or touches itself";
      AGraph = {};
      return false;
    }
    AddAxisOf(BoundingRings(std::move(Apart)), Scale, AOptions.Flatness, AGraph);
  }
  return true;
}

}  // namespace ShxFont
