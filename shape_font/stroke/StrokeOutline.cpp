#include "shape_font/stroke/StrokeOutline.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace ShxFont {

namespace {

// Clipper works on integers: coordinates are scaled so that the arc
// tolerance is many integer steps, and a point's magnitude stays far inside
// Clipper's 62-bit range.
constexpr double StepsPerTolerance = 64;
constexpr double MaxScaledCoordinate = 1e15;

double ScaleOf(std::span<const TPolylinePoints> AStrokes, const TStrokeOutlineOptions& AOptions) {
  double Extent = AOptions.Width;
  for (const TPolylinePoints& Stroke : AStrokes)
    for (const TPathPoint& Point : Stroke)
      if (std::isfinite(Point.X) && std::isfinite(Point.Y))
        Extent = std::max({Extent, std::fabs(Point.X), std::fabs(Point.Y)});
  const double Tolerance = std::max(AOptions.ArcTolerance, 1e-9);
  double Scale = StepsPerTolerance / Tolerance;
  if (Extent * Scale > MaxScaledCoordinate) Scale = MaxScaledCoordinate / Extent;
  return Scale;
}

bool Finite(const TPolylinePoints& AStroke) {
  return std::all_of(AStroke.begin(), AStroke.end(),
                     [](const TPathPoint& P) { return std::isfinite(P.X) && std::isfinite(P.Y); });
}

}  // namespace

std::vector<TPolylinePoints> OutlineOfStrokes(std::span<const TPolylinePoints> AStrokes,
                                              const TStrokeOutlineOptions& AOptions) {
  std::vector<TPolylinePoints> Rings;
  if (!(AOptions.Width > 0) || !std::isfinite(AOptions.Width)) return Rings;
  const double Scale = ScaleOf(AStrokes, AOptions);

  ClipperLib::ClipperOffset Offset;
  Offset.ArcTolerance = std::max(AOptions.ArcTolerance, 1e-9) * Scale;
  for (const TPolylinePoints& Stroke : AStrokes) {
    if (Stroke.empty() || !Finite(Stroke)) continue;
    ClipperLib::Path Path;
    Path.reserve(Stroke.size());
    for (const TPathPoint& Point : Stroke) {
      const ClipperLib::IntPoint Scaled(std::llround(Point.X * Scale), std::llround(Point.Y * Scale));
      if (Path.empty() || !(Path.back() == Scaled)) Path.push_back(Scaled);
    }
    // A dot, or a stroke shorter than a step: Clipper makes a disc of a
    // single point with round ends. Flat ends are for open strokes of more
    // than one point; a closed one is offset on both sides, without a seam.
    ClipperLib::EndType Ends = ClipperLib::etOpenRound;
    if (AOptions.Ends == TPenEnds::Flat && Path.size() > 1) {
      Ends = ClipperLib::etOpenButt;
      if (Path.size() > 3 && Path.front() == Path.back()) {
        Path.pop_back();
        Ends = ClipperLib::etClosedLine;
      }
    }
    Offset.AddPath(Path, ClipperLib::jtRound, Ends);
  }
  // Offsetting open paths unions the result (non-zero), so overlapping
  // strokes come back as rings that do not overlap.
  ClipperLib::Paths Solution;
  Offset.Execute(Solution, AOptions.Width / 2 * Scale);

  Rings.reserve(Solution.size());
  for (const ClipperLib::Path& Path : Solution) {
    if (Path.size() < 3) continue;
    TPolylinePoints& Ring = Rings.emplace_back();
    Ring.reserve(Path.size());
    for (const ClipperLib::IntPoint& Point : Path)
      Ring.push_back({static_cast<double>(Point.X) / Scale, static_cast<double>(Point.Y) / Scale});
  }
  return Rings;
}

double RingArea(const TPolylinePoints& ARing) {
  double Twice = 0;
  for (std::size_t I = 0, N = ARing.size(); I < N; ++I) {
    const TPathPoint& A = ARing[I];
    const TPathPoint& B = ARing[(I + 1) % N];
    Twice += A.X * B.Y - B.X * A.Y;
  }
  return Twice / 2;
}

}  // namespace ShxFont
