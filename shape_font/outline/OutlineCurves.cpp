#include "shape_font/outline/OutlineCurves.h"

#include "shape_font/geometry/CurveFitting.h"
#include "shape_font/geometry/StrokeCollector.h"

namespace ShxFont {

bool FitGlyphCurves(TOutlineFont& AFont, TOutlineGlyph& AGlyph, double ATolerance, std::size_t AMaxVertices) {
  if (!AGlyph.Path) return true;
  AGlyph.Strokes.clear();
  TStrokeCollector Collector(AFont, AGlyph.Strokes);
  TCurveFitter Fitter(Collector, ATolerance, AMaxVertices);
  AGlyph.Path->Replay(Fitter);
  Fitter.End();
  return !Fitter.Over() && Collector.VertexCount() <= AMaxVertices;
}

void FitOutlineCurves(TOutlineFont& AFont, double ATolerance) {
  for (TOutlineGlyph& Glyph : AFont.Glyphs) FitGlyphCurves(AFont, Glyph, ATolerance);
}

}  // namespace ShxFont
