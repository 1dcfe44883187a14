#include "shape_font/outline/OutlineBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

double StrokeRightEdge(const TOutlineStroke& AStroke, double AEdge) {
  const auto& Vertices = AStroke.Vertices;
  double Edge = AEdge;
  for (const TOutlineVertex& Vertex : Vertices) Edge = std::max(Edge, Vertex.X);
  // Only the arcs that may reach past the edge so far are worked out. One
  // of up to a half circle (|bulge| <= 1) reaches past its ends only where
  // it leaves the end further right going right, or comes to it from the
  // right: its direction there is the chord's turned by half its included
  // angle, whose cosine and sine are (1 - b^2) / (1 + b^2) and 2b / (1 + b^2)
  // for the bulge b. It lies within its chord and its sagitta (|b| times
  // half the chord) beside it, so reaches at most |b| |dy| / 2 further. A
  // larger arc reaches at most as far as its circle goes past the chord's
  // middle, |b| times half the chord (at most |dx| + |dy| long).
  for (std::size_t Index = 1; Index < Vertices.size(); ++Index) {
    const TOutlineVertex& Vertex = Vertices[Index];
    if (Vertex.Bulge == 0) continue;
    const TOutlineVertex& Previous = Vertices[Index - 1];
    const double Bulge = Vertex.Bulge;
    const double Dx = Vertex.X - Previous.X;
    const double Dy = Vertex.Y - Previous.Y;
    const double Right = std::max(Vertex.X, Previous.X);
    if (std::abs(Bulge) <= 1) {
      const double Along = Dx * (1 - Bulge * Bulge);
      const double Across = 2 * Bulge * Dy;
      const bool PastEnds = Previous.X >= Vertex.X ? Along + Across > 0 : Along - Across < 0;
      if (!PastEnds || !(Right + std::abs(Bulge) * std::abs(Dy) / 2 > Edge)) continue;
    } else if (!(Right + std::abs(Bulge) * (std::abs(Dx) + std::abs(Dy)) / 2 > Edge)) {
      continue;
    }
    const auto Arc = ArcOfBulge({Previous.X, Previous.Y}, {Vertex.X, Vertex.Y}, Bulge);
    double Rightmost = 0;
    if (Arc && ArcRightmost(*Arc, Rightmost)) Edge = std::max(Edge, Rightmost);
  }
  return Edge;
}

bool StrokesRightEdge(const TOutlineGlyph& AGlyph, double& AEdge) {
  bool Found = false;
  double Edge = -std::numeric_limits<double>::infinity();
  for (const TOutlineStroke& Stroke : AGlyph.Strokes) {
    if (Stroke.Vertices.empty()) continue;
    Edge = StrokeRightEdge(Stroke, Edge);
    Found = true;
  }
  if (Found) AEdge = Edge;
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
  if (std::all_of(AGlyphs.begin(), AGlyphs.end(), [](const TOutlineGlyph& AGlyph) { return AGlyph.Includes.empty(); }))
    return;
  // Glyphs in the order of their code points, as fonts mostly are, are
  // found by halving; others through a map.
  FInOrder = std::adjacent_find(AGlyphs.begin(), AGlyphs.end(), [](const TOutlineGlyph& A, const TOutlineGlyph& B) {
               return A.CodePoint >= B.CodePoint;
             }) == AGlyphs.end();
  if (FInOrder) return;
  FIndex.reserve(AGlyphs.size());
  for (std::size_t Index = 0; Index < AGlyphs.size(); ++Index) FIndex.try_emplace(AGlyphs[Index].CodePoint, Index);
}

std::optional<std::size_t> TGlyphRightEdges::Find(char32_t ACodePoint) const {
  if (FInOrder) {
    const auto Found = std::lower_bound(FGlyphs.begin(), FGlyphs.end(), ACodePoint,
                                        [](const TOutlineGlyph& AGlyph, char32_t A) { return AGlyph.CodePoint < A; });
    if (Found == FGlyphs.end() || Found->CodePoint != ACodePoint) return std::nullopt;
    return static_cast<std::size_t>(Found - FGlyphs.begin());
  }
  const auto Found = FIndex.find(ACodePoint);
  if (Found == FIndex.end()) return std::nullopt;
  return Found->second;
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
      const auto Included = Find(Include);
      double Inner = 0;
      if (!Included || !this->Edge(*Included, ADepth + 1, Inner)) continue;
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
