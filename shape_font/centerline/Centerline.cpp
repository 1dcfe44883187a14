#include "shape_font/centerline/Centerline.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "shape_font/centerline/AxisCleaning.h"
#include "shape_font/centerline/Thinning.h"

namespace ShxFont {

namespace {

// The outline is flattened within this share of the tolerance, and the
// strokes' points are thinned within this share of it.
constexpr double FlatnessShare = 1.0 / 4;
constexpr double ThinningShare = 1.0 / 4;
// A stroke turning more than this at a point has a corner there.
constexpr double CornerTurn = 40 * std::numbers::pi / 180;
// A cubic's handle of length h at an angle a to its chord strays from the
// chord by at most this times h sin a.
constexpr double HandleStray = 4.0 / 9;

double Distance(TPathPoint AA, TPathPoint AB) { return std::hypot(AA.X - AB.X, AA.Y - AB.Y); }

TPathPoint Unit(TPathPoint AFrom, TPathPoint ATo) {
  const double Length = Distance(AFrom, ATo);
  if (!(Length > 0)) return {0, 0};
  return {(ATo.X - AFrom.X) / Length, (ATo.Y - AFrom.Y) / Length};
}

double Turn(TPathPoint AIn, TPathPoint AOut) {
  return std::abs(std::atan2(AIn.X * AOut.Y - AIn.Y * AOut.X, AIn.X * AOut.X + AIn.Y * AOut.Y));
}

// Cubic curves through the points, each leaving a point along the line
// through its neighbours where the stroke bends gently, along its own
// chord where it turns sharply or ends; a handle is shortened so that its
// curve strays from the chord by ABudget at most.
void GiveCurves(const std::vector<TPathPoint>& APoints, bool AClosed, double ABudget, TPathSink& ASink) {
  const std::size_t Count = APoints.size();
  // The direction of the curve through point AIndex, coming in and going on.
  const auto Tangents = [&](std::size_t AIndex) {
    const bool HasBefore = AClosed || AIndex > 0;
    const bool HasAfter = AClosed || AIndex + 1 < Count;
    // A closed stroke's last point is its first.
    const std::size_t Before = AIndex > 0 ? AIndex - 1 : Count - 2;
    const std::size_t After = AIndex + 1 < Count ? AIndex + 1 : 1;
    const TPathPoint In = HasBefore ? Unit(APoints[Before], APoints[AIndex]) : TPathPoint{};
    const TPathPoint Out = HasAfter ? Unit(APoints[AIndex], APoints[After]) : TPathPoint{};
    if (!HasBefore) return std::pair{Out, Out};
    if (!HasAfter) return std::pair{In, In};
    if (Turn(In, Out) > CornerTurn) return std::pair{In, Out};
    const TPathPoint Through = Unit(APoints[Before], APoints[After]);
    return std::pair{Through, Through};
  };
  ASink.MoveTo(APoints.front());
  for (std::size_t Each = 0; Each + 1 < Count; ++Each) {
    const TPathPoint From = APoints[Each], To = APoints[Each + 1];
    const TPathPoint Chord = Unit(From, To);
    const double Length = Distance(From, To);
    const auto Handle = [&](TPathPoint ATangent) {
      const double Sine = std::abs(ATangent.X * Chord.Y - ATangent.Y * Chord.X);
      return Sine > 0 ? std::min(Length / 3, ABudget / (HandleStray * Sine)) : Length / 3;
    };
    const TPathPoint Leave = Tangents(Each).second;
    const TPathPoint Arrive = Tangents(Each + 1).first;
    const double H1 = Handle(Leave), H2 = Handle(Arrive);
    ASink.CurveTo({From.X + Leave.X * H1, From.Y + Leave.Y * H1}, {To.X - Arrive.X * H2, To.Y - Arrive.Y * H2}, To);
  }
  ASink.End();
}

}  // namespace

bool CenterlineStrokes(const TPathRecording& AOutline, const TCenterlineOptions& AOptions,
                       std::vector<TAxisStroke>& AStrokes, std::string& AProblem) {
  AStrokes.clear();
  if (!(AOptions.Tolerance > 0) || !std::isfinite(AOptions.Tolerance)) {
    AProblem = "the tolerance must be a positive number";
    return false;
  }
  TAxisGraph Graph;
  if (!MedialAxisOf(AOutline, {AOptions.Tolerance * FlatnessShare, AOptions.MaxPoints}, Graph, AProblem)) return false;
  CleanAxis(Graph);
  AStrokes = JoinStrokes(Graph);
  return true;
}

void GiveStrokes(const std::vector<TAxisStroke>& AStrokes, double ATolerance, TPathSink& ASink) {
  for (const TAxisStroke& Stroke : AStrokes) {
    if (Stroke.Points.empty()) continue;
    std::vector<TPathPoint> Axis;
    for (const TAxisPoint& Point : Stroke.Points) Axis.push_back(Point.Point());
    const std::vector<TPathPoint> Points = Thinned(Axis, ATolerance * ThinningShare);
    if (Points.size() == 1) {
      ASink.MoveTo(Points.front());
      ASink.End();
      continue;
    }
    GiveCurves(Points, Stroke.Closed && Points.size() > 2 && Points.front() == Points.back(), ATolerance * ThinningShare,
               ASink);
  }
}

bool TraceCenterline(const TPathRecording& AOutline, const TCenterlineOptions& AOptions, TPathSink& ASink,
                     std::string& AProblem) {
  std::vector<TAxisStroke> Strokes;
  if (!CenterlineStrokes(AOutline, AOptions, Strokes, AProblem)) return false;
  GiveStrokes(Strokes, AOptions.Tolerance, ASink);
  return true;
}

}  // namespace ShxFont
