/*
 * Keeps shape drawings as pixel paths, found by index in a map, with a list ordering them by last
 * use. Get makes a missing drawing and drops the longest unused until it fits the byte bound;
 * ShapeChanged drops what an edit may have altered. Map, list and byte count must change together,
 * since each map entry holds its place in the list.
 */
#include "viewer/GlyphCache.h"

#include <algorithm>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/model/ShapeCodes.h"
#include "shape_font/model/ShapeLookup.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/render/PixelStrokes.h"
#include "viewer/StrokePainting.h"

namespace UfrmMain {

namespace {

// What an entry takes besides its path's elements: the map's node, the
// list's node and the path's own block.
constexpr std::size_t EntryOverhead = 160;

}  // namespace

TGlyphCache::TGlyphCache(const ShxFont::TGlyphDrawer& ADrawer, const TFontBand& ABand, double ABoxSize,
                         std::size_t AByteCapacity)
    : FDrawer(&ADrawer), FBand(ABand), FBoxSize(std::max(1.0, ABoxSize)), FByteCapacity(AByteCapacity) {}

const TCachedGlyph* TGlyphCache::Find(int AIndex) {
  const auto Found = FEntries.find(AIndex);
  if (Found == FEntries.end()) return nullptr;
  // Moves the list node to the front without copying, so the iterator stored in the entry stays
  // valid.
  FUses.splice(FUses.begin(), FUses, Found->second.Use);
  return &Found->second.Glyph;
}

const TCachedGlyph& TGlyphCache::Get(int AIndex) {
  if (const TCachedGlyph* Found = Find(AIndex)) return *Found;
  TCachedGlyph Glyph = Make(AIndex);
  const std::size_t Bytes = BytesOf(Glyph);
  // With a capacity of 1000, 900 held and 300 to add, entries go until at most 700 are held. The
  // loop also ends on an empty map, so a drawing larger than the whole capacity is still kept,
  // alone.
  while (!FEntries.empty() && FBytes + Bytes > FByteCapacity) {
    const auto Oldest = FEntries.find(FUses.back());
    FBytes -= Oldest->second.Bytes;
    FEntries.erase(Oldest);
    FUses.pop_back();
  }
  // The list comes first because the entry stores an iterator to its node; if the map then throws,
  // the node is taken out again so that both hold the same indexes.
  FUses.push_front(AIndex);
  try {
    const auto Added = FEntries.emplace(AIndex, TEntry{std::move(Glyph), Bytes, FUses.begin()}).first;
    FBytes += Bytes;
    return Added->second.Glyph;
  } catch (...) {
    FUses.pop_front();
    throw;
  }
}

std::vector<int> TGlyphCache::ShapeChanged(const ShxFont::TGlyphDrawer& ADrawer, int AIndex) {
  FDrawer = &ADrawer;
  std::vector<int> Dropped;
  // Bounded by the drawings kept.
  for (auto Entry = FEntries.begin(); Entry != FEntries.end();) {
    // Every drawing that calls subshapes goes, not only direct callers of AIndex, as the call may
    // pass through other shapes.
    if (Entry->first != AIndex && !Entry->second.Glyph.CallsSubshapes) {
      ++Entry;
      continue;
    }
    Dropped.push_back(Entry->first);
    FBytes -= Entry->second.Bytes;
    FUses.erase(Entry->second.Use);
    Entry = FEntries.erase(Entry);
  }
  return Dropped;
}

namespace {

bool CallsSubshapes(const ShxFont::TShxFont& AFont, int AIndex) {
  if (AIndex < 0 || AIndex >= AFont.Count()) return false;
  ShxFont::TShapeCursor Cursor(AFont[AIndex].Glyph(), AFont.IsUniFont());
  // One item at least a byte: bounded by the definition.
  while (!Cursor.AtEnd())
    if (Cursor.Next().Code == ShxFont::SubshapeCode) return true;
  return false;
}

}  // namespace

// The shape is drawn in font units, placed in a box at 0, 0 and then reduced to pixels, so the
// path suits a cell anywhere but only this box size.
TCachedGlyph TGlyphCache::Make(int AIndex) const {
  const ShxFont::TGlyphDrawing Drawing = FDrawer->Draw(AIndex);
  const TGlyphPlacement Placement = PlaceGlyph(QRectF(0, 0, FBoxSize, FBoxSize), FBand, ExtentOf(Drawing));
  const ShxFont::TStrokeDrawing Pixels =
      ShxFont::PixelStrokes(Drawing, Placement.Scale, {Placement.Origin.x(), Placement.Origin.y()});
  return {StrokePath(Pixels), Placement.Origin, Placement.Reduced && Drawing.HasBounds, !Drawing.Fault.empty(),
          CallsSubshapes(FDrawer->Lookup().Font(), AIndex)};
}

std::size_t TGlyphCache::BytesOf(const TCachedGlyph& AGlyph) {
  return EntryOverhead + static_cast<std::size_t>(AGlyph.Strokes.elementCount()) * sizeof(QPainterPath::Element);
}

}  // namespace UfrmMain
