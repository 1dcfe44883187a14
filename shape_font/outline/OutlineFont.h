#pragma once

// A font of single-line glyphs as the text formats hold it (LFF, Hershey
// JHF, SVG fonts): each glyph a set of open strokes of lines and circular
// arcs in the format's own units, y up, the baseline at 0, with its advance
// and the glyphs it draws at its origin too. The readers of those formats
// give one; the shape encoder makes SHX shapes of it and the writers make
// it of the drawings of an SHX font.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shape_font/geometry/PathRecording.h"

namespace ShxFont {

// One vertex of a stroke. Bulge is that of the arc from the previous vertex
// to this one: the tangent of a quarter of its included angle, positive
// counter-clockwise, 0 for a straight line (and ignored on a stroke's first
// vertex).
struct TOutlineVertex {
  double X = 0;
  double Y = 0;
  double Bulge = 0;
};

// One unbroken line of the pen, of one vertex or more. Its vertices may
// live in the arena of the font that holds it (see TOutlineFont).
struct TOutlineStroke {
  std::pmr::vector<TOutlineVertex> Vertices;
};

struct TOutlineGlyph {
  char32_t CodePoint = 0;
  std::vector<TOutlineStroke> Strokes;
  // Glyphs drawn at this glyph's origin too, by code point (LFF's "C" lines).
  std::vector<char32_t> Includes;
  double Advance = 0;
  // Where the glyph starts in its file, for messages.
  int Line = 0;
  // The glyph's path with its curves as its reader gave them, for a format
  // with curves (TrueType, SVG fonts): FitOutlineCurves (and the build
  // step, at the tolerance it needs) makes Strokes of it. Glyphs that share
  // an outline share it. Empty for the formats of lines and arcs alone.
  std::shared_ptr<const TPathRecording> Path;
};

// The largest value AOf gives for a vertex of AGlyph's own strokes (its
// includes' not looked at) in AMax; false when the glyph has no vertex.
template <typename TOf>
bool MaxOverVertices(const TOutlineGlyph& AGlyph, TOf AOf, double& AMax) {
  bool Found = false;
  for (const TOutlineStroke& Stroke : AGlyph.Strokes)
    for (const TOutlineVertex& Vertex : Stroke.Vertices) {
      const double Value = AOf(Vertex);
      AMax = Found ? std::max(AMax, Value) : Value;
      Found = true;
    }
  return Found;
}

struct TOutlineFont {
  TOutlineFont() = default;
  TOutlineFont(TOutlineFont&&) noexcept = default;
  TOutlineFont(const TOutlineFont&) = default;
  // The glyphs go first, while the arena their old strokes lie in is
  // still there; then the arena of the new ones comes.
  TOutlineFont& operator=(TOutlineFont&& AOther) noexcept {
    Glyphs = std::move(AOther.Glyphs);
    Name = std::move(AOther.Name);
    Properties = std::move(AOther.Properties);
    StatedCapitalHeight = AOther.StatedCapitalHeight;
    StatedDescent = AOther.StatedDescent;
    Symbols = AOther.Symbols;
    Arena = std::move(AOther.Arena);
    OtherArenas = std::move(AOther.OtherArenas);
    return *this;
  }
  // A copy's strokes would keep the arena they were assigned in.
  TOutlineFont& operator=(const TOutlineFont&) = delete;

  // Where a reader puts the vertices of the strokes it reads: a font of
  // thousands of glyphs has a hundred thousand strokes, each of a few
  // vertices, which one arena gives room to and lets go of at once.
  // Declared before the glyphs, whose strokes point into it, so that it
  // goes after them.
  std::shared_ptr<std::pmr::monotonic_buffer_resource> Arena;
  // Those of glyphs taken over from other fonts.
  std::vector<std::shared_ptr<std::pmr::monotonic_buffer_resource>> OtherArenas;
  std::string Name;
  std::vector<TOutlineGlyph> Glyphs;
  // Header lines of the source that no field above holds (an LFF font's
  // Author, License, Creator, Version), in the source's order, so that a
  // writer of the same format gives them back and no licence is lost.
  std::vector<std::pair<std::string, std::string>> Properties;
  // The capitals' height and the depth below the baseline the source
  // states, in its units (an SVG font's cap-height and descent), where it
  // states them: the build takes the one for the capitals, a writer gives
  // both back.
  std::optional<double> StatedCapitalHeight;
  // The glyphs are a shape file's symbols, numbered, not characters: a
  // writer of a format that maps characters keeps them unmapped.
  bool Symbols = false;
  std::optional<double> StatedDescent;

  // A stroke whose vertices live in the arena (made on first use).
  TOutlineStroke NewStroke() {
    if (!Arena) Arena = std::make_shared<std::pmr::monotonic_buffer_resource>();
    return TOutlineStroke{std::pmr::vector<TOutlineVertex>(Arena.get())};
  }
};

}  // namespace ShxFont
