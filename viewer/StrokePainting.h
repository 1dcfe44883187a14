#pragma once

// How the viewer paints the lines of the pen: dark strokes with round ends
// and joins on white paper, from drawings in shape units (y up). A stroke
// that never leaves its point is a dot, painted as a point of the pen.

#include <QColor>
#include <QPainterPath>
#include <QPen>

class QPainter;

#include "shape_font/draw/GlyphDrawing.h"

namespace UfrmMain {

inline const QColor PaperColour = Qt::white;
inline const QColor StrokeColour(20, 20, 20);

// The strokes of ADrawing as a path in its own units.
QPainterPath StrokePath(const ShxFont::TStrokeDrawing& ADrawing);

// Paints each stroke of ADrawing as a polyline in the painter's units with its pen.
void PaintPolylines(QPainter& APainter, const ShxFont::TStrokeDrawing& ADrawing);

// A pen of AWidth pixels whatever the painter's scale (cosmetic), or of
// AWidth of the painter's units when not cosmetic.
QPen StrokePen(double AWidth, bool ACosmetic = true, const QColor& AColour = StrokeColour);

}  // namespace UfrmMain
