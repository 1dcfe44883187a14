#pragma once

// The drawings of a font's shapes as painter paths, made when a shape is
// first painted and kept for the shapes painted most recently, so that
// scrolling back and forth draws no shape twice while memory stays bounded
// however many shapes the font has.

#include <QPainterPath>

#include <cstddef>
#include <list>
#include <unordered_map>

#include "viewer/GlyphScale.h"

namespace ShxFont {
class TGlyphDrawer;
}

namespace UfrmMain {

// A shape's drawing, ready to paint: its strokes in shape units (y up).
struct TCachedGlyph {
  QPainterPath Strokes;
  TGlyphExtent Extent;
  bool Faulty = false;
};

class TGlyphCache {
public:
  static constexpr std::size_t DefaultCapacity = 4096;

  // ADrawer must outlive the cache.
  explicit TGlyphCache(const ShxFont::TGlyphDrawer& ADrawer, std::size_t ACapacity = DefaultCapacity);

  // The drawing of the shape at AIndex of the font, made now if it is not
  // kept. The reference holds until the next call.
  const TCachedGlyph& Get(int AIndex);

  std::size_t Size() const { return FEntries.size(); }
  std::size_t Capacity() const { return FCapacity; }

private:
  struct TEntry {
    TCachedGlyph Glyph;
    std::list<int>::iterator Use;
  };

  const ShxFont::TGlyphDrawer& FDrawer;
  std::size_t FCapacity;
  std::unordered_map<int, TEntry> FEntries;
  std::list<int> FUses;  // indexes, the most recently used first
};

}  // namespace UfrmMain
