#pragma once

class QPainter;
class QRect;

namespace ShxFont {
struct TFontBand;
struct TGlyphDrawing;
struct TStrokeDrawing;
}

namespace UfrmMain {

struct TGlyphPlacement;

// Where PaintGlyphPreview places ADrawing in ABox, for marks painted over it.
TGlyphPlacement PreviewPlacement(const QRect& ABox, const ShxFont::TStrokeDrawing& ADrawing,
                                 const ShxFont::TFontBand& ABand);

// Paints a shape's drawing into ABox at its font's scale: the font's band
// fills the box's height, less a small margin and the headroom of
// PlaceGlyph, so every shape of the font is drawn at one scale on one
// baseline. The baseline and
// the font's Above line are marked, and small marks show the origin and the
// end point. A drawing that does not fit at that scale is drawn smaller,
// with a small note saying so; the fault's text, if any, stands in a
// corner. No drawing paints the background alone.
void PaintGlyphPreview(QPainter& APainter, const QRect& ABox, const ShxFont::TGlyphDrawing* ADrawing,
                       const ShxFont::TFontBand& ABand);

}  // namespace UfrmMain
