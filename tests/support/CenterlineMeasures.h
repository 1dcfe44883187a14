#pragma once

// Measures of traced centerlines for the tests and the quality benchmark:
// the strokes a centerline becomes once the curve fitter has made lines
// and bulge arcs of it, as the points they pass through; how far the
// points along one set of polylines lie from another; their lengths.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "shape_font/centerline/Centerline.h"
#include "shape_font/geometry/BulgeArc.h"
#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/StrokeCollector.h"

namespace TestSupport {

using TPolyline = std::vector<ShxFont::TPathPoint>;

// AStrokes given through the curve fitter at ATolerance, each arc as 16
// chords.
inline std::vector<TPolyline> FittedPolylines(const std::vector<ShxFont::TAxisStroke>& AStrokes, double ATolerance) {
  ShxFont::TOutlineFont Font;
  std::vector<ShxFont::TOutlineStroke> Fitted;
  ShxFont::TStrokeCollector Collector(Font, Fitted);
  ShxFont::TCurveFitter Fitter(Collector, ATolerance);
  ShxFont::GiveStrokes(AStrokes, ATolerance, Fitter);
  std::vector<TPolyline> Result;
  for (const ShxFont::TOutlineStroke& Stroke : Fitted) {
    TPolyline Points;
    for (const ShxFont::TOutlineVertex& Vertex : Stroke.Vertices) {
      const ShxFont::TPathPoint To{Vertex.X, Vertex.Y};
      if (!Points.empty())
        if (const std::optional<ShxFont::TBulgeArc> Arc = ShxFont::ArcOfBulge(Points.back(), To, Vertex.Bulge))
          for (int Each = 1; Each < 16; ++Each) Points.push_back(Arc->At(Each / 16.0));
      Points.push_back(To);
    }
    Result.push_back(std::move(Points));
  }
  return Result;
}

inline double DistanceToSegment(ShxFont::TPathPoint APoint, ShxFont::TPathPoint AA, ShxFont::TPathPoint AB) {
  const double Dx = AB.X - AA.X, Dy = AB.Y - AA.Y;
  const double Length2 = Dx * Dx + Dy * Dy;
  const double T = Length2 > 0 ? std::clamp(((APoint.X - AA.X) * Dx + (APoint.Y - AA.Y) * Dy) / Length2, 0.0, 1.0) : 0.0;
  return std::hypot(APoint.X - (AA.X + T * Dx), APoint.Y - (AA.Y + T * Dy));
}

inline double DistanceToLines(ShxFont::TPathPoint APoint, const std::vector<TPolyline>& ALines) {
  double Nearest = INFINITY;
  for (const TPolyline& Line : ALines) {
    if (Line.size() == 1) Nearest = std::min(Nearest, std::hypot(APoint.X - Line[0].X, APoint.Y - Line[0].Y));
    for (std::size_t Each = 1; Each < Line.size(); ++Each)
      Nearest = std::min(Nearest, DistanceToSegment(APoint, Line[Each - 1], Line[Each]));
  }
  return Nearest;
}

// The farthest any point along AFrom (its points and seven between each
// two) lies from ATo; infinite where ATo is empty and AFrom is not.
inline double Farthest(const std::vector<TPolyline>& AFrom, const std::vector<TPolyline>& ATo) {
  double Far = 0;
  for (const TPolyline& Line : AFrom)
    for (std::size_t Each = 0; Each < Line.size(); ++Each) {
      Far = std::max(Far, DistanceToLines(Line[Each], ATo));
      if (Each == 0) continue;
      for (int Step = 1; Step < 8; ++Step) {
        const double T = Step / 8.0;
        Far = std::max(Far, DistanceToLines({Line[Each - 1].X + T * (Line[Each].X - Line[Each - 1].X),
                                             Line[Each - 1].Y + T * (Line[Each].Y - Line[Each - 1].Y)},
                                            ATo));
      }
    }
  return Far;
}

inline double LengthOf(const std::vector<TPolyline>& ALines) {
  double Length = 0;
  for (const TPolyline& Line : ALines)
    for (std::size_t Each = 1; Each < Line.size(); ++Each)
      Length += std::hypot(Line[Each].X - Line[Each - 1].X, Line[Each].Y - Line[Each - 1].Y);
  return Length;
}

}  // namespace TestSupport
