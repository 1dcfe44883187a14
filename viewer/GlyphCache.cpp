#include "viewer/GlyphCache.h"

#include <algorithm>

#include "shape_font/GlyphDrawing.h"

namespace UfrmMain {

QPainterPath StrokePath(const ShxFont::TStrokeDrawing& ADrawing) {
  QPainterPath Path;
  for (const ShxFont::TGlyphStroke& Stroke : ADrawing.Strokes) {
    const ShxFont::TGlyphPoint* Points = ADrawing.Points.data() + Stroke.First;
    Path.moveTo(Points[0].X, Points[0].Y);
    for (std::size_t Index = 1; Index < Stroke.Count; ++Index) Path.lineTo(Points[Index].X, Points[Index].Y);
  }
  return Path;
}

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
