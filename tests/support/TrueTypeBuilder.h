#pragma once

// Builds small TrueType fonts in memory (glyf outlines of quadratic
// contours, a format 4 cmap, head, hhea, hmtx, maxp, loca, post, name and
// optionally OS/2 with its capital height), so each test shows its own
// outlines and knows them exactly.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct TTrueTypePoint {
  int X = 0;
  int Y = 0;
  bool OnCurve = true;
};

struct TTrueTypeGlyph {
  char32_t CodePoint = 0;  // at most 0xFFFE
  int Advance = 0;
  std::vector<std::vector<TTrueTypePoint>> Contours;
  // The glyph's data as given, in place of that of Contours (for damaged ones).
  std::vector<std::uint8_t> RawData = {};
  // Where above CodePoint, every code point from CodePoint to it maps to
  // this one glyph (through the cmap's glyph array).
  char32_t LastCodePoint = 0;
};

struct TTrueTypeFontPlan {
  std::string Family = "Fixture";
  int UnitsPerEm = 1000;
  int Ascender = 800;
  int Descender = -200;
  std::optional<int> CapHeight = 700;  // no OS/2 table when empty
  std::vector<TTrueTypeGlyph> Glyphs;  // in rising code points; glyph 0 (.notdef) is added
};

std::vector<std::uint8_t> TrueTypeFontBytes(const TTrueTypeFontPlan& APlan);

}  // namespace TestSupport
