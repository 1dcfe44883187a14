#pragma once

// One scale for every shape of a font: the band of heights that a box shows
// for each of the font's shapes, and where a drawing goes in a box at that
// scale. The preview of the main window and the cells of the glyph table
// place drawings alike, so a "." stays small beside an "A".

#include <QPointF>
#include <QRectF>

#include "shape_font/render/DrawingFrame.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/draw/GlyphDrawing.h"

namespace UfrmMain {

// The band and the extent are the library's, shared with the exports and
// the command-line tool.
using ShxFont::ExtentOf;
using ShxFont::FontBandOf;
using ShxFont::TFontBand;
using ShxFont::TGlyphExtent;

// Where a drawing goes in a box: the point (x, y) of the shape is painted
// at Origin + (x, -y) * Scale.
struct TGlyphPlacement {
  double Scale = 1;
  QPointF Origin;
  // Drawn smaller than the font's scale, because it does not fit at that scale.
  bool Reduced = false;
  // The share of the font's scale it is drawn at (1 when not reduced).
  double Share = 1;

  QPointF Map(ShxFont::TGlyphPoint APoint) const { return {Origin.x() + APoint.X * Scale, Origin.y() - APoint.Y * Scale}; }
};

// Places a drawing of that extent in ABox at the font's scale: the band
// fills the box's height but for a headroom of an eighth of it above and
// below, so the baseline is at the same place for every shape and a shape
// may reach a little past the band (a descender in a font whose Below is 0,
// an accent above a capital) and still be drawn at that scale. The extent is
// centred across. One that leaves the box at that scale is drawn smaller:
// the band and the extent together fitted to the whole box, and centred.
TGlyphPlacement PlaceGlyph(const QRectF& ABox, const TFontBand& ABand, const TGlyphExtent& AExtent);

}  // namespace UfrmMain
