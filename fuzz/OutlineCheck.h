#pragma once

// What every fuzz target of a single-line format checks of a font read
// without errors: it builds into an SHX unifont (or gives diagnostics), and
// the bytes written load back through the SHX reader to as many shapes,
// each of which draws with no fault and only finite points.

#include <cmath>
#include <span>

#include "platform/runtime/Exception.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/ShxFont.h"

namespace FuzzCheck {

inline void CheckOutlineFont(const ShxFont::TOutlineFont& AFont) {
  ShxFont::TShxFont Built;
  ShxFont::TFormatDiagnostics Diagnostics("fuzz");
  if (!ShxFont::BuildShxFont(AFont, {}, Diagnostics, Built)) {
    if (Diagnostics.Ok()) __builtin_trap();  // a failure must say why
    return;
  }
  if (Built.Count() == 0) return;
  const std::vector<std::uint8_t> Bytes = ShxFont::ShxBytes(Built);
  ShxFont::TShxFont Loaded;
  ShxFont::ReadShxBytes(Loaded, Bytes, "fuzz.shx");
  if (Loaded.Count() != Built.Count()) __builtin_trap();
  const ShxFont::TGlyphDrawer Drawer(Loaded);
  for (int Index = 0; Index < Loaded.Count(); ++Index) {
    const ShxFont::TGlyphDrawing Drawing = Drawer.Draw(Index);
    if (!Drawing.Fault.empty()) __builtin_trap();
    for (const auto& Point : Drawing.Points)
      if (!std::isfinite(Point.X) || !std::isfinite(Point.Y)) __builtin_trap();
  }
}

}  // namespace FuzzCheck
