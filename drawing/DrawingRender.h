#pragma once

// A drawing drawn: the entities of its model space (or of the paper space a
// layout names), through the blocks their INSERTs and DIMENSIONs place,
// each as strokes in the drawing's units, y up, all at one scale: lines,
// circles and arcs (flattened finely), polylines with their bulges (widths
// as centre lines), text set in its style's font (drawing/TextPlacement.h)
// and shapes in the shape files the font provider gives. Each keeps its
// handle and its colour number: its own, else its layer's (ByLayer), else
// its block reference's (ByBlock). Entities on layers that are off or
// frozen are not drawn (those of layer 0 inside a block take the layer of
// the INSERT that places it).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Drawing.h"
#include "drawing/FontProvider.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/format/Diagnostics.h"

namespace Drawing {

struct TRenderOptions {
  // The layout whose paper space is drawn; empty (or "Model") for the
  // model space.
  std::string Layout;
};

// Colour numbers an entity is drawn in, 1 to 255; 7 is black on white.
inline constexpr std::int16_t DefaultColour = 7;

struct TRenderedEntity {
  std::string Handle;
  std::string_view Type;
  std::int16_t Colour = DefaultColour;
  // Its strokes in the drawing's units and the box around them.
  ShxFont::TStrokeDrawing Drawing;
  // Of a text (TEXT, MTEXT, ATTRIB, ATTDEF): its style, the file of the
  // font drawn (empty where none is here and it is drawn as its box), and
  // whether that font stands in for the one the style names.
  bool IsText = false;
  std::string Style;
  std::string Font;
  bool StandIn = false;
  bool Boxed = false;
};

struct TRenderedDrawing {
  std::vector<TRenderedEntity> Entities;
  // The box around every stroke; none drawn: HasBounds false.
  bool HasBounds = false;
  ShxFont::TGlyphPoint Min;
  ShxFont::TGlyphPoint Max;
  // The entities of the space drawn, by type name (not those inside blocks).
  std::map<std::string, std::size_t, std::less<>> Counts;
  // The drawing's entities of kinds not read.
  std::map<std::string, std::size_t, std::less<>> PassedOver;
};

// The segments a full circle is drawn with at least, and at most; between
// them, as many as keep every segment within ArcTolerance of its arc.
inline constexpr int MinCircleSegments = 72;
inline constexpr int MaxCircleSegments = 4096;
inline constexpr double ArcTolerance = 0.005;

// Draws ADrawing. A block that inserts itself, blocks nested too deep and a
// layout the drawing lacks are errors: nothing is drawn. A text whose
// style has no font here (nor a stand-in) is drawn as its box, with a
// warning for each such style.
std::optional<TRenderedDrawing> RenderDrawing(const TDrawing& ADrawing, TFontProvider& AProvider,
                                              const TRenderOptions& AOptions, ShxFont::TDiagnostics& ADiagnostics);

// The colour of a colour number as "#rrggbb" (AutoCAD's index colours; 7,
// white on a black screen, is black here).
std::string ColourText(std::int16_t AColour);

}  // namespace Drawing
