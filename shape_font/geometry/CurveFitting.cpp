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
static_assert(Samples % 4 == 0, "the coarse samples take every fourth");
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

// The samples of ACurve strictly between AT0 and AT1.
std::array<TCurvePoint, Samples> SamplesOf(const TCubic& ACurve, double AT0, double AT1) {
  std::array<TCurvePoint, Samples> Points{};
  for (int Each = 0; Each < Samples; ++Each) Points[Each] = ACurve.At(AT0 + (AT1 - AT0) * (Each + 1) / (Samples + 1));
  return Points;
}

// Whether the ACount points APoint(0), APoint(1), ... lie within
// ATolerance of the segment from AFrom to ATo; stops at the first that
// does not. Squares are compared, so no square root is taken for a point.
template <typename TPoints>
bool LineFits(TPoints&& APoint, std::size_t ACount, TCurvePoint AFrom, TCurvePoint ATo, double ATolerance) {
  const double Tolerance2 = ATolerance * ATolerance;
  const double Dx = ATo.X - AFrom.X;
  const double Dy = ATo.Y - AFrom.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  const double Inverse = Length2 > 0 ? 1 / Length2 : 0;
  for (std::size_t Each = 0; Each < ACount; ++Each) {
    const TCurvePoint Point = APoint(Each);
    const double T = std::clamp(((Point.X - AFrom.X) * Dx + (Point.Y - AFrom.Y) * Dy) * Inverse, 0.0, 1.0);
    const double Ex = Point.X - (AFrom.X + T * Dx);
    const double Ey = Point.Y - (AFrom.Y + T * Dy);
    if (Ex * Ex + Ey * Ey > Tolerance2) return false;
  }
  return true;
}

// The bulge of the arc from AFrom through AMiddle to ATo, if that arc is
// at most a half circle and every point APoint(0 .. ACount - 1) lies on it
// within ATolerance (less the bulge byte's rounding). The points are
// checked by signs and squares alone: one lies on the arc's side of the
// centre when it is between the rays to the arc's ends, and on the arc
// when its distance to the centre squared is between those of the radius
// less and more the budget.
template <typename TPoints>
std::optional<double> ArcFits(TPoints&& APoint, std::size_t ACount, TCurvePoint AFrom, TCurvePoint AMiddle,
                              TCurvePoint ATo, double ATolerance) {
  const double Ax = AMiddle.X - AFrom.X, Ay = AMiddle.Y - AFrom.Y;
  const double Bx = ATo.X - AFrom.X, By = ATo.Y - AFrom.Y;
  const double B2 = Bx * Bx + By * By;
  const double Cross = Ax * By - Ay * Bx;
  if (!(B2 > 0) || std::abs(Cross) <= Collinear * B2) return std::nullopt;
  const double Chord = std::sqrt(B2);
  const double Budget = ATolerance - Chord * BulgeRounding;
  if (Budget <= 0) return std::nullopt;
  // The circle through the three points, its centre relative to AFrom.
  const double A2 = Ax * Ax + Ay * Ay;
  const double D = 2 * Cross;
  const double Cx = (By * A2 - Ay * B2) / D;
  const double Cy = (Ax * B2 - Bx * A2) / D;
  const double Radius = std::sqrt(Cx * Cx + Cy * Cy);
  // More than a half circle where the centre lies on the middle's side of
  // the chord.
  const double CentreSide = Bx * Cy - By * Cx;
  if (CentreSide * Cross < 0) return std::nullopt;
  // Counter-clockwise when the middle lies right of the chord.
  const bool Ccw = Cross > 0;
  const double Low = std::max(0.0, Radius - Budget);
  const double Low2 = Low * Low;
  const double High2 = (Radius + Budget) * (Radius + Budget);
  // The rays from the centre to the ends.
  const double Sx = -Cx, Sy = -Cy;
  const double Ex = Bx - Cx, Ey = By - Cy;
  for (std::size_t Each = 0; Each < ACount; ++Each) {
    const TCurvePoint Point = APoint(Each);
    const double Px = Point.X - AFrom.X - Cx, Py = Point.Y - AFrom.Y - Cy;
    const double Distance2 = Px * Px + Py * Py;
    if (Distance2 < Low2 || Distance2 > High2) return std::nullopt;
    const double FromStart = Sx * Py - Sy * Px;
    const double ToEnd = Px * Ey - Py * Ex;
    if (Ccw ? (FromStart < 0 || ToEnd < 0) : (FromStart > 0 || ToEnd > 0)) return std::nullopt;
  }
  // A quarter of the included angle's tangent: the sagitta over half the
  // chord, the sagitta (half chord)^2 / (radius + the centre's distance to
  // the chord), which keeps its precision on flat arcs.
  const double Half = Chord / 2;
  const double Bulge = Half / (Radius + std::abs(CentreSide) / Chord);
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
  // The points a check of one piece looks at: no piece spans more than
  // MaxPieceCurves curves, so they have room on the stack.
  std::array<TCurvePoint, Samples * MaxPieceCurves + MaxPieceCurves> Points;
  std::size_t Known = 0;
  // Whether one piece draws the run from AS0 to AS1, and its bulge.
  const auto Fit = [&](double AS0, double AS1) -> std::optional<double> {
    const TCurvePoint From = At(AS0);
    const TCurvePoint To = AS1 == End ? ACurves.back().P3 : At(AS1);
    // The joins of the curves the piece crosses, where a corner may be,
    // then samples on every one of them: every fourth first, so that a
    // piece that does not fit is told by few of them. Each is worked out
    // once, when a check first asks for it.
    Known = 0;
    for (double Join = std::floor(AS0) + 1; Join < AS1; ++Join) Points[Known++] = At(Join);
    const std::size_t Joins = Known;
    const std::size_t Count = Samples * std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(AS1 - AS0)));
    const double Step = (AS1 - AS0) / static_cast<double>(Count + 1);
    const std::size_t Coarse = Count / 4;  // samples 2, 6, 10, ... (Count is a multiple of 4)
    const auto Point = [&](std::size_t AEach) {
      while (Known <= AEach) {
        const std::size_t Sample = Known - Joins;
        const std::size_t Rest = Sample - Coarse;  // the others in order: 1, 3, 4, 5, 7, 8, ...
        const std::size_t Index = Sample < Coarse ? 4 * Sample + 2 : 4 * (Rest / 3) + (Rest % 3 == 0 ? 1 : Rest % 3 + 2);
        Points[Known++] = At(AS0 + Step * static_cast<double>(Index));
      }
      return Points[AEach];
    };
    const std::size_t Total = Joins + Count;
    if (LineFits(Point, Total, From, To, ATolerance)) return 0.0;
    return ArcFits(Point, Total, From, At((AS0 + AS1) / 2), To, ATolerance);
  };
  double S0 = 0;
  // Each piece goes at least a 2^MaxFitDepth-th of a curve, so a run of
  // n curves takes at most n * 2^MaxFitDepth pieces.
  const double Least = 1.0 / (1 << MaxFitDepth);
  // The farthest end within (ALow, AHigh) that fits, where ALow fits (with
  // ALowBulge) and AHigh does not, by halving the interval ASteps times.
  const double Settled2 = ATolerance * ATolerance;
  const auto Farthest = [&](double ALow, double AHigh, std::optional<double> ALowBulge, int ASteps) {
    for (int Step = 0; Step < ASteps; ++Step) {
      // Once the ends are closer than the tolerance, a longer reach gains
      // the next piece next to nothing.
      const TCurvePoint Low = At(ALow), High = At(AHigh);
      if ((High.X - Low.X) * (High.X - Low.X) + (High.Y - Low.Y) * (High.Y - Low.Y) < Settled2) break;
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
    const std::array<TCurvePoint, Samples> Points = SamplesOf(Curve, Span.T0, Span.T1);
    if (Span.Depth >= MaxFitDepth ||
        LineFits([&](std::size_t AEach) { return Points[AEach]; }, Points.size(), Curve.At(Span.T0), Curve.At(Span.T1),
                 ATolerance)) {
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
