#include "shape_font/opentype/GlyphContours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/geometry/BulgeArc.h"

namespace ShxFont {

namespace {

using TSegment = TContourSegment;
using TKind = TContourSegment::TKind;

// A turn sharper than this (the cosine of 35 degrees between one edge and
// the next) is a corner: runs of curves end there.
constexpr double CornerCosine = 0.82;
// Points a fitted curve is sampled at to measure how far it strays (the
// chords between them lie within a 200th of a quarter circle's radius).
constexpr int CurveSamples = 32;
// A run longer than this is split in the middle before it is fitted, so
// that the work of fitting stays in proportion to the points.
constexpr std::size_t MaxRunPoints = 64;
// The fitting's share of the tolerance; the flattened arcs and the pen's
// polygons take the rest.
constexpr double FitShare = 0.75;
constexpr double PolygonShare = 0.25;

TPathPoint operator-(TPathPoint A, TPathPoint B) { return {A.X - B.X, A.Y - B.Y}; }
TPathPoint operator+(TPathPoint A, TPathPoint B) { return {A.X + B.X, A.Y + B.Y}; }
TPathPoint operator*(double S, TPathPoint A) { return {S * A.X, S * A.Y}; }
double Dot(TPathPoint A, TPathPoint B) { return A.X * B.X + A.Y * B.Y; }
double Cross(TPathPoint A, TPathPoint B) { return A.X * B.Y - A.Y * B.X; }
double Length(TPathPoint A) { return std::hypot(A.X, A.Y); }

TPathPoint Unit(TPathPoint A) {
  const double L = Length(A);
  return L > 0 ? (1 / L) * A : TPathPoint{};
}

double SquaredDistanceToSegment(TPathPoint AP, TPathPoint AA, TPathPoint AB) {
  const TPathPoint Edge = AB - AA;
  const double Squared = Dot(Edge, Edge);
  double T = Squared > 0 ? Dot(AP - AA, Edge) / Squared : 0;
  T = std::clamp(T, 0.0, 1.0);
  const TPathPoint Off = AP - (AA + T * Edge);
  return Dot(Off, Off);
}

double DistanceToSegment(TPathPoint AP, TPathPoint AA, TPathPoint AB) {
  return std::sqrt(SquaredDistanceToSegment(AP, AA, AB));
}

// Whether AP lies within the distance whose square is ASquared of the
// polyline APoints.
bool NearPolyline(TPathPoint AP, std::span<const TPathPoint> APoints, double ASquared) {
  const TPathPoint Off = AP - APoints.front();
  if (Dot(Off, Off) <= ASquared) return true;
  for (std::size_t I = 1; I < APoints.size(); ++I)
    if (SquaredDistanceToSegment(AP, APoints[I - 1], APoints[I]) <= ASquared) return true;
  return false;
}

TPathPoint SegmentAt(TPathPoint AFrom, const TSegment& ASegment, double AT) {
  const double S = 1 - AT;
  switch (ASegment.Kind) {
    case TKind::Line: return S * AFrom + AT * ASegment.To;
    case TKind::Quadratic: return S * S * AFrom + 2 * S * AT * ASegment.Control1 + AT * AT * ASegment.To;
    case TKind::Cubic:
      return S * S * S * AFrom + 3 * S * S * AT * ASegment.Control1 + 3 * S * AT * AT * ASegment.Control2 +
             AT * AT * AT * ASegment.To;
  }
  return ASegment.To;
}

// Whether ASegment (from APoints' first point) and the polyline APoints
// stay within ATolerance of each other: no point of either farther than
// that from the other.
bool SegmentFits(std::span<const TPathPoint> APoints, const TSegment& ASegment, double ATolerance) {
  // A line is its own polyline; a curve is sampled.
  const int Samples = ASegment.Kind == TKind::Line ? 1 : CurveSamples;
  TPathPoint Curve[CurveSamples + 1];
  for (int K = 0; K <= Samples; ++K) Curve[K] = SegmentAt(APoints.front(), ASegment, double(K) / Samples);
  const std::span<const TPathPoint> Polyline(Curve, static_cast<std::size_t>(Samples) + 1);
  const double Squared = ATolerance * ATolerance;
  for (const TPathPoint& Point : APoints)
    if (!NearPolyline(Point, Polyline, Squared)) return false;
  for (const TPathPoint& Sample : Polyline)
    if (!NearPolyline(Sample, APoints, Squared)) return false;
  return true;
}

// The quadratic from the first point to the last leaving along AStart and
// arriving along AEnd: its control where the two tangents meet, ahead of
// both; none where they do not.
std::optional<TSegment> QuadraticFit(std::span<const TPathPoint> APoints, TPathPoint AStart, TPathPoint AEnd) {
  const TPathPoint P0 = APoints.front();
  const TPathPoint P1 = APoints.back();
  const TPathPoint Chord = P1 - P0;
  const double Det = Cross(AStart, AEnd);
  if (std::fabs(Det) < 1e-9) return std::nullopt;
  const double S = Cross(Chord, AEnd) / Det;
  const double U = Cross(AStart, Chord) / Det;
  if (!(S > 0) || !(U > 0)) return std::nullopt;
  return TSegment{TKind::Quadratic, P0 + S * AStart, {}, P1};
}

// The cubic from P0 to P3 along the two tangents whose control distances
// fit the points at AParams best by least squares.
std::optional<TSegment> CubicAtParams(std::span<const TPathPoint> APoints, std::span<const double> AParams,
                                      TPathPoint AStart, TPathPoint AEnd) {
  const TPathPoint P0 = APoints.front();
  const TPathPoint P3 = APoints.back();
  const TPathPoint Back = -1 * AEnd;
  double C00 = 0, C01 = 0, C11 = 0, X0 = 0, X1 = 0, Total = 0;
  for (std::size_t I = 0; I < APoints.size(); ++I) {
    const double T = AParams[I];
    const double S = 1 - T;
    const double B0 = S * S * S, B1 = 3 * S * S * T, B2 = 3 * S * T * T, B3 = T * T * T;
    const TPathPoint A1 = B1 * AStart;
    const TPathPoint A2 = B2 * Back;
    C00 += Dot(A1, A1);
    C01 += Dot(A1, A2);
    C11 += Dot(A2, A2);
    const TPathPoint Rest = APoints[I] - ((B0 + B1) * P0 + (B2 + B3) * P3);
    X0 += Dot(Rest, A1);
    X1 += Dot(Rest, A2);
    if (I > 0) Total += Length(APoints[I] - APoints[I - 1]);
  }
  const double Chord = Length(P3 - P0);
  if (!(Chord > 0)) return std::nullopt;
  const double Det = C00 * C11 - C01 * C01;
  double Alpha1 = Chord / 3, Alpha2 = Chord / 3;
  if (std::fabs(Det) > 1e-12) {
    const double A1 = (X0 * C11 - X1 * C01) / Det;
    const double A2 = (C00 * X1 - C01 * X0) / Det;
    // A control behind its end point or far past the chord is no fit:
    // the heuristic third of the chord serves instead.
    if (A1 > 1e-6 * Chord && A2 > 1e-6 * Chord && A1 < 2 * Total && A2 < 2 * Total) {
      Alpha1 = A1;
      Alpha2 = A2;
    }
  }
  return TSegment{TKind::Cubic, P0 + Alpha1 * AStart, P3 + Alpha2 * Back, P3};
}

// The cubic from the first point to the last along the two tangents that
// fits the points best: first at their share of the polyline's length,
// then at the parameters a Newton step moves each to its nearest point of
// the curve, a few times.
std::optional<TSegment> CubicFit(std::span<const TPathPoint> APoints, TPathPoint AStart, TPathPoint AEnd) {
  constexpr int Refinements = 3;
  std::vector<double> Params(APoints.size(), 0);
  for (std::size_t I = 1; I < APoints.size(); ++I) Params[I] = Params[I - 1] + Length(APoints[I] - APoints[I - 1]);
  if (!(Params.back() > 0)) return std::nullopt;
  for (double& Param : Params) Param /= Params.back();
  // How far the points lie from the curve at their parameters, squared
  // and summed: what the least squares make small.
  const auto Residual = [&](const TSegment& ACurve) {
    double Sum = 0;
    for (std::size_t I = 0; I < APoints.size(); ++I) {
      const TPathPoint Off = SegmentAt(APoints.front(), ACurve, Params[I]) - APoints[I];
      Sum += Dot(Off, Off);
    }
    return Sum;
  };
  std::optional<TSegment> Best = CubicAtParams(APoints, Params, AStart, AEnd);
  if (!Best) return Best;
  double BestError = Residual(*Best);
  TSegment Curve = *Best;
  for (int Round = 0; Round < Refinements; ++Round) {
    const TPathPoint P0 = APoints.front(), C1 = Curve.Control1, C2 = Curve.Control2, P3 = Curve.To;
    for (std::size_t I = 1; I + 1 < APoints.size(); ++I) {
      const double T = Params[I], S = 1 - T;
      const TPathPoint Q = SegmentAt(P0, Curve, T);
      const TPathPoint D1 = (3 * S * S) * (C1 - P0) + (6 * S * T) * (C2 - C1) + (3 * T * T) * (P3 - C2);
      const TPathPoint D2 = (6 * S) * (C2 - 2 * C1 + P0) + (6 * T) * (P3 - 2 * C2 + C1);
      const TPathPoint Off = Q - APoints[I];
      const double Denominator = Dot(D1, D1) + Dot(Off, D2);
      if (std::fabs(Denominator) > 1e-12) Params[I] = std::clamp(T - Dot(Off, D1) / Denominator, 0.0, 1.0);
    }
    const std::optional<TSegment> Next = CubicAtParams(APoints, Params, AStart, AEnd);
    if (!Next) break;
    Curve = *Next;
    const double Error = Residual(Curve);
    if (Error < BestError) {
      BestError = Error;
      Best = Curve;
    }
  }
  return Best;
}

class TRunFitter {
public:
  TRunFitter(double ATolerance, TCurveKind AKind, std::vector<TSegment>& AOut)
      : FTolerance(ATolerance), FKind(AKind), FOut(AOut) {}

  // The run APoints (two points or more) leaving along AStart and arriving
  // along AEnd.
  void Fit(std::span<const TPathPoint> APoints, TPathPoint AStart, TPathPoint AEnd) {
    if (APoints.size() > MaxRunPoints) {
      const std::size_t Middle = APoints.size() / 2;
      const TPathPoint Tangent = Unit(APoints[Middle + 1] - APoints[Middle - 1]);
      Fit(APoints.first(Middle + 1), AStart, Tangent);
      Fit(APoints.subspan(Middle), Tangent, AEnd);
      return;
    }
    const TSegment Line{TKind::Line, {}, {}, APoints.back()};
    if (APoints.size() == 2 || SegmentFits(APoints, Line, FTolerance)) {
      FOut.push_back(Line);
      return;
    }
    const std::optional<TSegment> Curve =
        FKind == TCurveKind::Quadratic ? QuadraticFit(APoints, AStart, AEnd) : CubicFit(APoints, AStart, AEnd);
    if (Curve && SegmentFits(APoints, *Curve, FTolerance)) {
      FOut.push_back(*Curve);
      return;
    }
    // Split at the point farthest from the chord (never an end).
    std::size_t Split = APoints.size() / 2;
    double Farthest = -1;
    for (std::size_t I = 1; I + 1 < APoints.size(); ++I) {
      const double Distance = DistanceToSegment(APoints[I], APoints.front(), APoints.back());
      if (Distance > Farthest) {
        Farthest = Distance;
        Split = I;
      }
    }
    const TPathPoint Tangent = Unit(APoints[Split + 1] - APoints[Split - 1]);
    Fit(APoints.first(Split + 1), AStart, Tangent);
    Fit(APoints.subspan(Split), Tangent, AEnd);
  }

private:
  double FTolerance;
  TCurveKind FKind;
  std::vector<TSegment>& FOut;
};

// The direction a run leaves its first point in, from that point and the
// next two (exact to the second order, where the chord alone is off by
// half the turn between them): with a and b their distances along the
// run, b^2 (P1 - P0) - a^2 (P2 - P0) is the tangent, the curvature gone.
TPathPoint StartTangent(TPathPoint AP0, TPathPoint AP1, TPathPoint AP2) {
  const double A = Length(AP1 - AP0);
  const double B = A + Length(AP2 - AP1);
  const TPathPoint Tangent = Unit((B * B) * (AP1 - AP0) - (A * A) * (AP2 - AP0));
  // Where the three points turn back on themselves the chord serves.
  return Dot(Tangent, AP1 - AP0) > 0 ? Tangent : Unit(AP1 - AP0);
}

// Whether the turn at AAt (between the edge into it and the one out of it)
// is a corner.
bool IsCorner(TPathPoint ABefore, TPathPoint AAt, TPathPoint AAfter) {
  return Dot(Unit(AAt - ABefore), Unit(AAfter - AAt)) < CornerCosine;
}

// APoints without a point equal to the one before it.
TPolylinePoints WithoutRepeats(std::span<const TPathPoint> APoints) {
  TPolylinePoints Points;
  Points.reserve(APoints.size());
  for (const TPathPoint& Point : APoints)
    if (Points.empty() || !(Points.back() == Point)) Points.push_back(Point);
  return Points;
}

// The open polyline APoints (no repeats, two points or more) fitted, split
// at its corners and at the ends of edges longer than ALongEdge, which
// stay lines.
void FitOpen(std::span<const TPathPoint> APoints, double ATolerance, TCurveKind AKind, double ALongEdge,
             std::vector<TSegment>& AOut) {
  TRunFitter Fitter(ATolerance, AKind, AOut);
  std::size_t First = 0;
  const auto EndRun = [&](std::size_t ALast) {
    if (ALast <= First) return;
    const std::span<const TPathPoint> Run = APoints.subspan(First, ALast - First + 1);
    const std::size_t N = Run.size();
    if (N < 3) Fitter.Fit(Run, Unit(Run[1] - Run[0]), Unit(Run[1] - Run[0]));
    else Fitter.Fit(Run, StartTangent(Run[0], Run[1], Run[2]), -1 * StartTangent(Run[N - 1], Run[N - 2], Run[N - 3]));
    First = ALast;
  };
  for (std::size_t I = 1; I < APoints.size(); ++I) {
    const bool Long = Length(APoints[I] - APoints[I - 1]) > ALongEdge;
    if (Long) {
      EndRun(I - 1);
      EndRun(I);
    } else if (I + 1 < APoints.size() && IsCorner(APoints[I - 1], APoints[I], APoints[I + 1])) {
      EndRun(I);
    }
  }
  EndRun(APoints.size() - 1);
}

// The closed ring ARing (no repeats, three points or more) as a contour.
TGlyphContour FitRing(const TPolylinePoints& ARing, double ATolerance, TCurveKind AKind, double ALongEdge) {
  const std::size_t N = ARing.size();
  const auto At = [&](std::size_t I) { return ARing[I % N]; };
  // Start at a corner, or at the start of a long edge, where one is.
  std::size_t Start = N;
  for (std::size_t I = 0; I < N && Start == N; ++I)
    if (IsCorner(At(I + N - 1), At(I), At(I + 1)) || Length(At(I + 1) - At(I)) > ALongEdge) Start = I;
  TPolylinePoints Points;
  Points.reserve(N + 1);
  for (std::size_t I = 0; I <= N; ++I) Points.push_back(At((Start == N ? 0 : Start) + I));
  TGlyphContour Contour;
  Contour.Start = Points.front();
  if (Start != N) {
    FitOpen(Points, ATolerance, AKind, ALongEdge, Contour.Segments);
  } else {
    // A smooth ring all round: one run, its start and end tangent the same.
    const TPathPoint Tangent = Unit(At(1) - At(N - 1));
    TRunFitter(ATolerance, AKind, Contour.Segments).Fit(Points, Tangent, Tangent);
  }
  return Contour;
}

TSegment Reversed(const TSegment& ASegment, TPathPoint AFrom) {
  TSegment Back = ASegment;
  Back.To = AFrom;
  if (ASegment.Kind == TKind::Cubic) std::swap(Back.Control1, Back.Control2);
  return Back;
}

// How long an edge of the pen's polygon may be: the chord of an arc of the
// pen's circle that lies within AArcTolerance of it; an edge three times
// that long is a straight part of the outline.
double PenChord(double APenWidth, double AArcTolerance) {
  const double Radius = std::max(APenWidth / 2, AArcTolerance);
  return 2 * std::sqrt(2 * AArcTolerance * Radius);
}

}  // namespace

TPolylinePoints FlattenStroke(const TOutlineStroke& AStroke, double ATolerance, double AMaxChord) {
  TPolylinePoints Points;
  const auto& Vertices = AStroke.Vertices;
  for (std::size_t I = 0; I < Vertices.size(); ++I) {
    const TPathPoint To{Vertices[I].X, Vertices[I].Y};
    if (I > 0) {
      if (const auto Arc = ArcOfBulge(Points.back(), To, Vertices[I].Bulge)) {
        // The step whose chord's sagitta is the tolerance, and never
        // longer than an arc's share of MaxArcSegments.
        const double Ratio = std::clamp(1 - ATolerance / Arc->Radius, -1.0, 1.0);
        double Step = 2 * std::acos(Ratio);
        if (AMaxChord < 2 * Arc->Radius) Step = std::min(Step, 2 * std::asin(AMaxChord / (2 * Arc->Radius)));
        Step = std::max(Step, 2 * std::numbers::pi / MaxArcSegments);
        const auto Lines = static_cast<int>(
            std::clamp(std::ceil(std::fabs(Arc->Sweep) / Step), 1.0, static_cast<double>(MaxArcSegments)));
        for (int Each = 1; Each < Lines; ++Each) Points.push_back(Arc->At(double(Each) / Lines));
      }
    }
    Points.push_back(To);
  }
  return Points;
}

std::vector<TContourSegment> FitPolyline(std::span<const TPathPoint> APoints, double ATolerance, TCurveKind AKind) {
  std::vector<TSegment> Segments;
  const TPolylinePoints Points = WithoutRepeats(APoints);
  if (Points.size() >= 2) FitOpen(Points, ATolerance, AKind, std::numeric_limits<double>::infinity(), Segments);
  return Segments;
}

std::vector<TGlyphContour> GlyphContours(std::span<const TPolylinePoints> AStrokes,
                                         const TGlyphContourOptions& AOptions) {
  std::vector<TGlyphContour> Contours;
  const double Tolerance = std::max(AOptions.Tolerance, 1e-6);
  const double FitTolerance = Tolerance * FitShare;
  if (AOptions.SingleLine) {
    for (const TPolylinePoints& Stroke : AStrokes) {
      const TPolylinePoints Points = WithoutRepeats(Stroke);
      if (Points.empty()) continue;
      TGlyphContour& Contour = Contours.emplace_back();
      Contour.Start = Points.front();
      if (Points.size() < 2) continue;  // a dot: the contour of its point alone
      FitOpen(Points, FitTolerance, AOptions.Curves, std::numeric_limits<double>::infinity(), Contour.Segments);
      // Back along the same segments to the start.
      const std::size_t Forward = Contour.Segments.size();
      for (std::size_t I = Forward; I-- > 0;)
        Contour.Segments.push_back(Reversed(Contour.Segments[I], I == 0 ? Contour.Start : Contour.Segments[I - 1].To));
    }
    return Contours;
  }
  const double ArcTolerance = Tolerance * PolygonShare;
  const double LongEdge = 3 * PenChord(AOptions.PenWidth, ArcTolerance);
  std::vector<TPolylinePoints> Rings = OutlineOfStrokes(AStrokes, {AOptions.PenWidth, ArcTolerance});
  for (TPolylinePoints& Ring : Rings) {
    if (AOptions.OuterClockwise) std::reverse(Ring.begin(), Ring.end());
    TPolylinePoints Points = WithoutRepeats(Ring);
    while (Points.size() > 1 && Points.back() == Points.front()) Points.pop_back();
    if (Points.size() < 3) continue;
    Contours.push_back(FitRing(Points, FitTolerance, AOptions.Curves, LongEdge));
  }
  return Contours;
}

}  // namespace ShxFont
