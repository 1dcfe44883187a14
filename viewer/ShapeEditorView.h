#pragma once

// The shape editor's drawing: the shape at its font's scale as the preview
// paints it (baseline, Above line, start and end marks), with the moves of
// the raised pen dashed, the item under the text cursor picked out, and,
// while stepping, only the first items drawn with the pen's place and state
// marked. A drawing of text that no longer reads is greyed.

#include <optional>

#include "shape_font/draw/FontBand.h"
#include "shape_font/draw/GlyphDrawing.h"

class QPainter;
class QRect;

namespace UfrmMain {

struct TEditorPicture {
  ShxFont::TGlyphDrawing Whole;  // the whole shape: the scale and place of everything
  bool Stale = false;            // the text does not read; this is the last good drawing
  // The item under the cursor: the drawing up to it and up to and with it.
  std::optional<ShxFont::TStrokeDrawing> BeforeItem;
  std::optional<ShxFont::TStrokeDrawing> WithItem;
  // Stepping: the drawing of the first items, and whether the pen is down after them.
  std::optional<ShxFont::TStrokeDrawing> Steps;
  bool PenDown = true;
};

void PaintShapeEditorView(QPainter& APainter, const QRect& ABox, const TEditorPicture& APicture,
                          const ShxFont::TFontBand& ABand);

}  // namespace UfrmMain
