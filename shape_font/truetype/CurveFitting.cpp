#include "shape_font/truetype/CurveFitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace ShxFont {

namespace {

// Points of the curve checked against each piece, between its ends.
constexpr int Samples = 12;
// A bulge byte holds bulge * 127 rounded: its error moves an arc's middle by
// at most a chord over 4 * 127.
constexpr double BulgeRounding = 1.0 / (4 * 127);
// Three points closer to a line than this (relative to the chord) make no circle.
constexpr double Collinear = 1e-9;

struct TCubic {
  TCurvePoint P0, P1, P2, P3;

  TCurvePoint At(double AT) const {
    const double U = 1 - AT;
    const double A = U * U * U;
    const double B = 3 * U * U * AT;
    const double C = 3 * U * AT * AT;
    const double D = AT * AT * AT;
    return {A * P0.X + B * P1.X + C * P2.X + D * P3.X, A * P0.Y + B * P1.Y + C * P2.Y + D * P3.Y};
  }
};

double DistanceToSegment(TCurvePoint APoint, TCurvePoint AFrom, TCurvePoint ATo) {
  const double Dx = ATo.X - AFrom.X;
  const double Dy = ATo.Y - AFrom.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  double T = 0;
  if (Length2 > 0) T = std::clamp(((APoint.X - AFrom.X) * Dx + (APoint.Y - AFrom.Y) * Dy) / Length2, 0.0, 1.0);
  return std::hypot(APoint.X - (AFrom.X + T * Dx), APoint.Y - (AFrom.Y + T * Dy));
}

// The samples of ACurve strictly between AT0 and AT1.
std::array<TCurvePoint, Samples> SamplesOf(const TCubic& ACurve, double AT0, double AT1) {
  std::array<TCurvePoint, Samples> Points{};
  for (int Each = 0; Each < Samples; ++Each) Points[Each] = ACurve.At(AT0 + (AT1 - AT0) * (Each + 1) / (Samples + 1));
  return Points;
}

bool LineFits(const std::array<TCurvePoint, Samples>& ASamples, TCurvePoint AFrom, TCurvePoint ATo,
              double ATolerance) {
  for (const TCurvePoint& Point : ASamples)
    if (DistanceToSegment(Point, AFrom, ATo) > ATolerance) return false;
  return true;
}

// The bulge of the arc from AFrom through AMiddle to ATo, if that arc is
// at most a half circle and every sample lies on it within ATolerance
// (less the bulge byte's rounding).
std::optional<double> ArcFits(const std::array<TCurvePoint, Samples>& ASamples, TCurvePoint AFrom, TCurvePoint AMiddle,
                              TCurvePoint ATo, double ATolerance) {
  const double Ax = AMiddle.X - AFrom.X, Ay = AMiddle.Y - AFrom.Y;
  const double Bx = ATo.X - AFrom.X, By = ATo.Y - AFrom.Y;
  const double Chord = std::hypot(Bx, By);
  const double Cross = Ax * By - Ay * Bx;
  if (!(Chord > 0) || std::abs(Cross) <= Collinear * Chord * Chord) return std::nullopt;
  const double Budget = ATolerance - Chord * BulgeRounding;
  if (Budget <= 0) return std::nullopt;
  // The circle through the three points, its centre relative to AFrom.
  const double A2 = Ax * Ax + Ay * Ay;
  const double B2 = Bx * Bx + By * By;
  const double D = 2 * (Ax * By - Ay * Bx);
  const double Cx = (By * A2 - Ay * B2) / D;
  const double Cy = (Ax * B2 - Bx * A2) / D;
  const double Radius = std::hypot(Cx, Cy);
  // Counter-clockwise when the middle lies right of the chord.
  const bool Ccw = Cross > 0;
  const auto Sweep = [&](double APx, double APy) {
    double Angle = std::atan2(APy - Cy, APx - Cx) - std::atan2(-Cy, -Cx);
    if (!Ccw) Angle = -Angle;
    while (Angle < 0) Angle += 2 * std::numbers::pi;
    while (Angle >= 2 * std::numbers::pi) Angle -= 2 * std::numbers::pi;
    return Angle;
  };
  const double Total = Sweep(Bx, By);
  if (Total > std::numbers::pi) return std::nullopt;
  for (const TCurvePoint& Point : ASamples) {
    const double Px = Point.X - AFrom.X, Py = Point.Y - AFrom.Y;
    if (Sweep(Px, Py) > Total) return std::nullopt;
    if (std::abs(std::hypot(Px - Cx, Py - Cy) - Radius) > Budget) return std::nullopt;
  }
  const double Bulge = std::tan(Total / 4);
  return Ccw ? Bulge : -Bulge;
}

struct TSpan {
  double T0;
  double T1;
  int Depth;
};

}  // namespace

void RaiseQuadratic(TCurvePoint AFrom, TCurvePoint AControl, TCurvePoint ATo, TCurvePoint& AControl1,
                    TCurvePoint& AControl2) {
  AControl1 = {AFrom.X + 2.0 / 3 * (AControl.X - AFrom.X), AFrom.Y + 2.0 / 3 * (AControl.Y - AFrom.Y)};
  AControl2 = {ATo.X + 2.0 / 3 * (AControl.X - ATo.X), ATo.Y + 2.0 / 3 * (AControl.Y - ATo.Y)};
}

void FitCubic(TOutlineStroke& AStroke, TCurvePoint AFrom, TCurvePoint AControl1, TCurvePoint AControl2, TCurvePoint ATo,
              double ATolerance) {
  const TCubic Curve{AFrom, AControl1, AControl2, ATo};
  // Spans in drawing order: the first half is taken before the second.
  std::vector<TSpan> Stack{{0, 1, 0}};
  while (!Stack.empty()) {
    const TSpan Span = Stack.back();
    Stack.pop_back();
    const TCurvePoint From = Curve.At(Span.T0);
    const TCurvePoint To = Span.T1 == 1 ? ATo : Curve.At(Span.T1);
    const std::array<TCurvePoint, Samples> Points = SamplesOf(Curve, Span.T0, Span.T1);
    if (LineFits(Points, From, To, ATolerance)) {
      AStroke.Vertices.push_back({To.X, To.Y, 0});
      continue;
    }
    const double Middle = (Span.T0 + Span.T1) / 2;
    if (const auto Bulge = ArcFits(Points, From, Curve.At(Middle), To, ATolerance)) {
      AStroke.Vertices.push_back({To.X, To.Y, *Bulge});
      continue;
    }
    if (Span.Depth >= MaxFitDepth) {
      AStroke.Vertices.push_back({To.X, To.Y, 0});
      continue;
    }
    Stack.push_back({Middle, Span.T1, Span.Depth + 1});
    Stack.push_back({Span.T0, Middle, Span.Depth + 1});
  }
}

std::size_t FlatteningLines(TCurvePoint AFrom, TCurvePoint AControl1, TCurvePoint AControl2, TCurvePoint ATo,
                            double ATolerance) {
  const TCubic Curve{AFrom, AControl1, AControl2, ATo};
  std::size_t Lines = 0;
  std::vector<TSpan> Stack{{0, 1, 0}};
  while (!Stack.empty()) {
    const TSpan Span = Stack.back();
    Stack.pop_back();
    if (Span.Depth >= MaxFitDepth ||
        LineFits(SamplesOf(Curve, Span.T0, Span.T1), Curve.At(Span.T0), Curve.At(Span.T1), ATolerance)) {
      ++Lines;
      continue;
    }
    const double Middle = (Span.T0 + Span.T1) / 2;
    Stack.push_back({Middle, Span.T1, Span.Depth + 1});
    Stack.push_back({Span.T0, Middle, Span.Depth + 1});
  }
  return Lines;
}

}  // namespace ShxFont
