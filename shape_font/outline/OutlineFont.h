#pragma once

// A font of single-line glyphs as the text formats hold it (LFF, Hershey
// JHF, SVG fonts): each glyph a set of open strokes of lines and circular
// arcs in the format's own units, y up, the baseline at 0, with its advance
// and the glyphs it draws at its origin too. The readers of those formats
// give one; the shape encoder makes SHX shapes of it and the writers make
// it of the drawings of an SHX font.

#include <cstdint>
#include <string>
#include <vector>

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

// One unbroken line of the pen, of one vertex or more.
struct TOutlineStroke {
  std::vector<TOutlineVertex> Vertices;
};

struct TOutlineGlyph {
  char32_t CodePoint = 0;
  std::vector<TOutlineStroke> Strokes;
  // Glyphs drawn at this glyph's origin too, by code point (LFF's "C" lines).
  std::vector<char32_t> Includes;
  double Advance = 0;
  // Where the glyph starts in its file, for messages.
  int Line = 0;
};

struct TOutlineFont {
  std::string Name;
  std::vector<TOutlineGlyph> Glyphs;
};

}  // namespace ShxFont
