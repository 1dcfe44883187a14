#include "shape_font/geometry/CurveFitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>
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

bool LineFits(std::span<const TCurvePoint> ASamples, TCurvePoint AFrom, TCurvePoint ATo,
              double ATolerance) {
  for (const TCurvePoint& Point : ASamples)
    if (DistanceToSegment(Point, AFrom, ATo) > ATolerance) return false;
  return true;
}

// The bulge of the arc from AFrom through AMiddle to ATo, if that arc is
// at most a half circle and every sample lies on it within ATolerance
// (less the bulge byte's rounding).
std::optional<double> ArcFits(std::span<const TCurvePoint> ASamples, TCurvePoint AFrom, TCurvePoint AMiddle,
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

bool FitCurves(TPathSink& ASink, std::span<const TCubicCurve> ACurves, double ATolerance, std::size_t& ARoom) {
  if (ACurves.empty()) return true;
  const double End = static_cast<double>(ACurves.size());
  // The run's point at AS: curve floor(AS) at its fraction.
  const auto At = [&](double AS) {
    const std::size_t Index = std::min(static_cast<std::size_t>(AS), ACurves.size() - 1);
    const TCubicCurve& Curve = ACurves[Index];
    return TCubic{Curve.P0, Curve.P1, Curve.P2, Curve.P3}.At(AS - static_cast<double>(Index));
  };
  std::vector<TCurvePoint> Points;
  // Whether one piece draws the run from AS0 to AS1, and its bulge.
  const auto Fit = [&](double AS0, double AS1) -> std::optional<double> {
    const TCurvePoint From = At(AS0);
    const TCurvePoint To = AS1 == End ? ACurves.back().P3 : At(AS1);
    // Samples on every curve the piece crosses, and the joins between them,
    // where a corner may be.
    const int Count = Samples * std::max(1, static_cast<int>(std::ceil(AS1 - AS0)));
    Points.clear();
    for (int Each = 1; Each <= Count; ++Each) Points.push_back(At(AS0 + (AS1 - AS0) * Each / (Count + 1)));
    for (double Join = std::floor(AS0) + 1; Join < AS1; ++Join) Points.push_back(At(Join));
    bool Straight = true;
    for (const TCurvePoint& Point : Points)
      if (DistanceToSegment(Point, From, To) > ATolerance) {
        Straight = false;
        break;
      }
    if (Straight) return 0.0;
    return ArcFits(Points, From, At((AS0 + AS1) / 2), To, ATolerance);
  };
  double S0 = 0;
  // Each piece goes at least a 2^MaxFitDepth-th of a curve, so a run of
  // n curves takes at most n * 2^MaxFitDepth pieces.
  const double Least = 1.0 / (1 << MaxFitDepth);
  // The farthest end within (ALow, AHigh) that fits, where ALow fits (with
  // ALowBulge) and AHigh does not, by halving the interval ASteps times.
  const auto Farthest = [&](double ALow, double AHigh, std::optional<double> ALowBulge, int ASteps) {
    for (int Step = 0; Step < ASteps; ++Step) {
      const double Middle = (ALow + AHigh) / 2;
      if (const auto Found = Fit(S0, Middle)) {
        ALow = Middle;
        ALowBulge = Found;
      } else {
        AHigh = Middle;
      }
    }
    return std::pair{ALow, ALowBulge};
  };
  while (S0 < End) {
    if (ARoom == 0) return false;
    --ARoom;
    // First the rest of this curve, then whole curves after it while they
    // fit, then part of the next.
    const double Last = std::min(End, std::floor(S0) + MaxPieceCurves);
    double Reach = std::min(End, std::floor(S0) + 1);
    std::optional<double> Bulge = Fit(S0, Reach);
    if (!Bulge) {
      std::tie(Reach, Bulge) = Farthest(S0, Reach, std::nullopt, MaxFitDepth);
    } else {
      while (Reach < Last) {
        const auto Further = Fit(S0, Reach + 1);
        if (!Further) {
          std::tie(Reach, Bulge) = Farthest(Reach, Reach + 1, Bulge, MaxFitDepth / 2);
          break;
        }
        Reach += 1;
        Bulge = Further;
      }
    }
    if (!Bulge || Reach - S0 < Least) {
      Reach = std::min(End, S0 + Least);
      Bulge = Fit(S0, Reach).value_or(0.0);
    }
    const TCurvePoint To = Reach == End ? ACurves.back().P3 : At(Reach);
    if (*Bulge == 0) ASink.LineTo(To);
    else ASink.ArcTo(To, *Bulge);
    S0 = Reach;
  }
  return true;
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

void TCurveFitter::Flush() {
  if (FRun.empty()) return;
  if (!FOver && !FitCurves(FNext, FRun, FTolerance, FRoom)) FOver = true;
  FRun.clear();
}

void TCurveFitter::MoveTo(TPathPoint APoint) {
  Flush();
  FNext.MoveTo(APoint);
  FAt = APoint;
}

void TCurveFitter::LineTo(TPathPoint APoint) {
  Flush();
  FNext.LineTo(APoint);
  FAt = APoint;
}

void TCurveFitter::ArcTo(TPathPoint APoint, double ABulge) {
  Flush();
  FNext.ArcTo(APoint, ABulge);
  FAt = APoint;
}

void TCurveFitter::CurveTo(TPathPoint AControl1, TPathPoint AControl2, TPathPoint APoint) {
  FRun.push_back({FAt, AControl1, AControl2, APoint});
  FAt = APoint;
}

void TCurveFitter::End() {
  Flush();
  FNext.End();
}

}  // namespace ShxFont
