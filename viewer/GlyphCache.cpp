#include "viewer/GlyphCache.h"

#include <algorithm>

#include "shape_font/draw/GlyphDrawing.h"
#include "viewer/StrokePainting.h"

namespace UfrmMain {

TGlyphCache::TGlyphCache(const ShxFont::TGlyphDrawer& ADrawer, std::size_t ACapacity)
    : FDrawer(ADrawer), FCapacity(std::max<std::size_t>(1, ACapacity)) {}

const TCachedGlyph& TGlyphCache::Get(int AIndex) {
  if (const auto Found = FEntries.find(AIndex); Found != FEntries.end()) {
    FUses.splice(FUses.begin(), FUses, Found->second.Use);
    return Found->second.Glyph;
  }
  if (FEntries.size() >= FCapacity) {
    FEntries.erase(FUses.back());
    FUses.pop_back();
  }
  const ShxFont::TGlyphDrawing Drawing = FDrawer.Draw(AIndex);
  TCachedGlyph Glyph{StrokePath(Drawing), ExtentOf(Drawing), !Drawing.Fault.empty()};
  FUses.push_front(AIndex);
  try {
    return FEntries.emplace(AIndex, TEntry{std::move(Glyph), FUses.begin()}).first->second.Glyph;
  } catch (...) {
    FUses.pop_front();
    throw;
  }
}

}  // namespace UfrmMain
