#pragma once

// The drawings of a font's shapes as they are painted in the glyph table's
// cells: each brought down to the pixels of a cell (so a drawing of any
// size is as small as its picture), made when a shape is first shown and
// kept for the shapes shown most recently, up to a bound on the bytes the
// cache holds, so that scrolling back and forth draws no shape twice while
// memory stays bounded whatever the font.

#include <QPainterPath>
#include <QPointF>

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "viewer/GlyphScale.h"

namespace ShxFont {
class TGlyphDrawer;
}

namespace UfrmMain {

// A shape's drawing, ready to paint in a cell's box.
struct TCachedGlyph {
  // The strokes in pixels, from the top left corner of the box.
  QPainterPath Strokes;
  // The shape's origin in the box; its y is the baseline.
  QPointF Origin;
  // Drawn smaller than the font's scale to fit.
  bool Reduced = false;
  bool Faulty = false;
  // The shape calls subshapes, whose changes change its drawing too.
  bool CallsSubshapes = false;
};

class TGlyphCache {
public:
  static constexpr std::size_t DefaultByteCapacity = std::size_t{32} << 20;

  // Drawings of ADrawer's shapes (ADrawer must outlive the cache) for boxes
  // of ABoxSize pixels square at the scale of ABand.
  TGlyphCache(const ShxFont::TGlyphDrawer& ADrawer, const TFontBand& ABand, double ABoxSize,
              std::size_t AByteCapacity = DefaultByteCapacity);

  // The kept drawing of the shape at AIndex, or nullptr when it is not made
  // yet. The pointer holds until the next Get.
  const TCachedGlyph* Find(int AIndex);
  // The drawing of the shape at AIndex, made now if it is not kept. The
  // reference holds until the next Get.
  const TCachedGlyph& Get(int AIndex);

  // An edit of the font left ADrawer (of the same font, at the same scale)
  // in the place of the old one, which goes: the drawing of the shape at
  // AIndex is dropped, and those of shapes that call subshapes, which may
  // reach it; the others stay as they were. The indexes dropped, in no order.
  std::vector<int> ShapeChanged(const ShxFont::TGlyphDrawer& ADrawer, int AIndex);

  // Whether the drawing of the shape at AIndex is kept.
  bool Has(int AIndex) const { return FEntries.contains(AIndex); }
  std::size_t Size() const { return FEntries.size(); }
  // What the kept drawings take, about, in bytes; at most ByteCapacity()
  // but for one drawing larger than that alone.
  std::size_t Bytes() const { return FBytes; }
  std::size_t ByteCapacity() const { return FByteCapacity; }

private:
  struct TEntry {
    TCachedGlyph Glyph;
    std::size_t Bytes = 0;
    std::list<int>::iterator Use;
  };

  TCachedGlyph Make(int AIndex) const;
  static std::size_t BytesOf(const TCachedGlyph& AGlyph);

  const ShxFont::TGlyphDrawer* FDrawer;
  TFontBand FBand;
  double FBoxSize;
  std::size_t FByteCapacity;
  std::size_t FBytes = 0;
  std::unordered_map<int, TEntry> FEntries;
  std::list<int> FUses;  // indexes, the most recently used first
};

}  // namespace UfrmMain
