#include "shape_font/outline/OutlineBounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shape_font/geometry/BulgeArc.h"

namespace ShxFont {

namespace {

// The angle from AFrom to ATo the way ASweep turns, in [0, 2 pi).
double TurnTo(double AFrom, double ATo, double ASweep) {
  constexpr double Turn = 2 * std::numbers::pi;
  const double Angle = std::fmod(ASweep >= 0 ? ATo - AFrom : AFrom - ATo, Turn);
  return Angle < 0 ? Angle + Turn : Angle;
}

// The rightmost point of AArc: its centre plus its radius where the arc
// passes the angle 0, else that of an end (which the vertices give).
bool ArcRightmost(const TBulgeArc& AArc, double& AX) {
  if (TurnTo(AArc.StartAngle, 0, AArc.Sweep) > std::abs(AArc.Sweep)) return false;
  AX = AArc.Centre.X + AArc.Radius;
  return std::isfinite(AX);
}

}  // namespace

bool StrokeRightEdge(const TOutlineStroke& AStroke, double& AEdge) {
  const auto& Vertices = AStroke.Vertices;
  if (Vertices.empty()) return false;
  double Edge = Vertices.front().X;
  for (const TOutlineVertex& Vertex : Vertices) Edge = std::max(Edge, Vertex.X);
  // An arc reaches at most |bulge| times half its chord past its ends (its
  // sagitta, or as far as its circle goes past the chord's middle), the
  // chord at most |dx| + |dy| long: most arcs lie within their stroke's
  // vertices, and only the others are worked out.
  for (std::size_t Index = 1; Index < Vertices.size(); ++Index) {
    const TOutlineVertex& Vertex = Vertices[Index];
    if (Vertex.Bulge == 0) continue;
    const TOutlineVertex& Previous = Vertices[Index - 1];
    const double Reach = std::abs(Vertex.Bulge) * (std::abs(Vertex.X - Previous.X) + std::abs(Vertex.Y - Previous.Y)) / 2;
    if (!(std::max(Vertex.X, Previous.X) + Reach > Edge)) continue;
    const auto Arc = ArcOfBulge({Previous.X, Previous.Y}, {Vertex.X, Vertex.Y}, Vertex.Bulge);
    double Rightmost = 0;
    if (Arc && ArcRightmost(*Arc, Rightmost)) Edge = std::max(Edge, Rightmost);
  }
  AEdge = Edge;
  return true;
}

bool StrokesRightEdge(const TOutlineGlyph& AGlyph, double& AEdge) {
  bool Found = false;
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    double Edge = 0;
    if (!StrokeRightEdge(Stroke, Edge)) continue;
    AEdge = Found ? std::max(AEdge, Edge) : Edge;
    Found = true;
  }
  return Found;
}

TGlyphRightEdges::TGlyphRightEdges(std::span<const TOutlineGlyph> AGlyphs,
                                   std::span<const std::optional<double>> AOwnEdges)
    : FGlyphs(AGlyphs),
      FOwnEdges(AOwnEdges),
      FEdges(AGlyphs.size(), 0),
      FHasEdge(AGlyphs.size(), false),
      FKnown(AGlyphs.size(), false),
      FVisiting(AGlyphs.size(), false) {
  if (std::none_of(AGlyphs.begin(), AGlyphs.end(), [](const TOutlineGlyph& AGlyph) { return !AGlyph.Includes.empty(); }))
    return;
  FIndex.reserve(AGlyphs.size());
  for (std::size_t Index = 0; Index < AGlyphs.size(); ++Index) FIndex.try_emplace(AGlyphs[Index].CodePoint, Index);
}

bool TGlyphRightEdges::Edge(std::size_t AIndex, double& AEdge) { return Edge(AIndex, 0, AEdge); }

bool TGlyphRightEdges::Edge(std::size_t AIndex, int ADepth, double& AEdge) {
  if (FKnown[AIndex]) {
    AEdge = FEdges[AIndex];
    return FHasEdge[AIndex];
  }
  const TOutlineGlyph& Glyph = FGlyphs[AIndex];
  double Edge = 0;
  bool Found = false;
  if (FOwnEdges.empty()) {
    Found = StrokesRightEdge(Glyph, Edge);
  } else if (FOwnEdges[AIndex]) {
    Edge = *FOwnEdges[AIndex];
    Found = true;
  }
  // A glyph met again on its own chain of includes, or one too deep down,
  // gives its own strokes alone, and is not kept as known.
  if (ADepth < MaxDepth && !FVisiting[AIndex]) {
    FVisiting[AIndex] = true;
    for (const char32_t Include : Glyph.Includes) {
      const auto Included = FIndex.find(Include);
      double Inner = 0;
      if (Included == FIndex.end() || !this->Edge(Included->second, ADepth + 1, Inner)) continue;
      Edge = Found ? std::max(Edge, Inner) : Inner;
      Found = true;
    }
    FVisiting[AIndex] = false;
    FKnown[AIndex] = true;
    FHasEdge[AIndex] = Found;
    FEdges[AIndex] = Edge;
  }
  AEdge = Edge;
  return Found;
}

}  // namespace ShxFont
