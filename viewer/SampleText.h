#pragma once

// The sample text of the glyph table: a text set in the font once (in the
// font's units) and painted as a waterfall, the same line at several heights
// one below the other, each with its height in pixels beside it.

#include <span>

#include "shape_font/draw/GlyphDrawing.h"

class QPainter;
class QRect;

namespace ShxFont {
struct TFontBand;
}

namespace UfrmMain {

// The heights, in pixels, that the font's band is painted at, top to bottom.
std::span<const int> WaterfallHeights();

// Paints the strokes of a laid-out text (in the font's units, y up) into
// ABox at each of the waterfall's heights.
void PaintWaterfall(QPainter& APainter, const QRect& ABox, const ShxFont::TStrokeDrawing& AText, const ShxFont::TFontBand& ABand);

}  // namespace UfrmMain
