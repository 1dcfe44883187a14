#pragma once

class QPainter;
class QRect;

namespace ShxFont {
struct TGlyphDrawing;
}

namespace UfrmMain {

// Paints a shape's drawing into ABox: scaled to fit with a small margin and
// one scale for both axes, on a plain background, with a faint baseline
// through y = 0, small marks at the origin and at the end point, and the
// fault's text, if any, in a corner. No drawing paints the background alone.
void PaintGlyphPreview(QPainter& APainter, const QRect& ABox, const ShxFont::TGlyphDrawing* ADrawing);

}  // namespace UfrmMain
