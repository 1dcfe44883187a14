#pragma once

// How far right a glyph of single-line strokes draws, arcs included: an
// arc may bulge past both of its ends, and LFF measures a glyph's advance
// from that edge (the reader sets it, the writer gives LetterSpacing back
// from it).

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "shape_font/outline/OutlineFont.h"

namespace ShxFont {

// The larger of AEdge and the rightmost point of AStroke, its arcs' too
// (an arc that cannot reach past AEdge is not worked out).
double StrokeRightEdge(const TOutlineStroke& AStroke, double AEdge = -std::numeric_limits<double>::infinity());

// The rightmost point of AGlyph's own strokes (its includes' not looked
// at), each arc's rightmost point too, in AEdge; false when the glyph has
// no vertex.
bool StrokesRightEdge(const TOutlineGlyph& AGlyph, double& AEdge);

// The right edges of the glyphs of a font, those of the glyphs each one
// includes (by code point, the first glyph of a code point) taken in too,
// each glyph's found once. A cycle of includes, or a chain deeper than
// MaxDepth, is followed no further.
class TGlyphRightEdges {
public:
  static constexpr int MaxDepth = 16;

  // AGlyphs stays as it is while this one is used. AOwnEdges, where given,
  // holds each glyph's StrokesRightEdge (nothing for none), found as its
  // strokes were read.
  explicit TGlyphRightEdges(std::span<const TOutlineGlyph> AGlyphs,
                            std::span<const std::optional<double>> AOwnEdges = {});

  // The right edge of the glyph at AIndex in AEdge; false for a glyph that
  // draws nothing, itself or through its includes.
  bool Edge(std::size_t AIndex, double& AEdge);

private:
  bool Edge(std::size_t AIndex, int ADepth, double& AEdge);
  // The index of the first glyph of ACodePoint.
  std::optional<std::size_t> Find(char32_t ACodePoint) const;

  std::span<const TOutlineGlyph> FGlyphs;
  std::span<const std::optional<double>> FOwnEdges;
  bool FInOrder = false;                              // the glyphs' code points ascend
  std::unordered_map<char32_t, std::size_t> FIndex;  // otherwise, made only when a glyph includes another
  std::vector<double> FEdges;
  std::vector<bool> FHasEdge;
  std::vector<bool> FKnown;
  std::vector<bool> FVisiting;
};

}  // namespace ShxFont
