#pragma once

// Text entities set in their fonts, into a path sink in the world's
// coordinates (x and y; z is dropped), through the transform of the block
// that holds them:
// - TEXT, ATTRIB and ATTDEF: the height (the entity's, else the style's
//   fixed height), the width factor and the oblique angle (the entity's;
//   absent they are 1 and 0), the rotation, the backward and upside-down
//   flags (the entity's, else the style's), the alignments left, center,
//   right, aligned, middle and fit on the baseline, bottom, middle or top,
//   with the second alignment point, and %%u / %%o as strokes under and
//   over the text.
// - MTEXT: the attachment point, the direction or rotation, the reference
//   width with words wrapped, the line spacing factor and the inline codes
//   drawing/TextContent.h reads.
// The vertical alignment is the font's, for both: top puts its Above at
// the point, bottom its -Below, middle the height halfway between them
// (TEXT's horizontal "middle" too); a font without those heights (a shape
// file) gives its drawn extent. A character the font lacks is drawn as its
// "?". A text with no font at all is drawn as its box.

#include <cstddef>
#include <string>
#include <vector>

#include "drawing/Drawing.h"
#include "drawing/Typefaces.h"
#include "shape_font/geometry/PathSink.h"

namespace Drawing {

// Heights in drawing units where neither the text nor its style gives one.
inline constexpr double DefaultTextHeight = 2.5;
// MTEXT's distance from baseline to baseline, in text heights, at a line
// spacing factor of 1.
inline constexpr double LinePitch = 5.0 / 3;

struct TTextPlacement {
  // The style's font, as the provider chose it.
  TFontChoice Font;
  // Some characters had no font (not the style's, not one a font change
  // named): their box is drawn.
  bool Boxed = false;
  // The characters the fonts lack, each once, as UTF-8.
  std::vector<std::string> Missing;
  // Faults of the shapes drawn and of a text stopped at its bound of work.
  std::vector<std::string> Faults;
};

// ATextEntity is a TEXT, an ATTRIB or ATTDEF (its TText), or an MTEXT;
// other entities draw nothing. ABlockToWorld takes the coordinates of the
// block that holds the entity into the world's.
TTextPlacement PlaceText(const TDrawing& ADrawing, const TEntity& ATextEntity, const TText& AText,
                         const TTransform& ABlockToWorld, TTypefaces& ATypefaces, ShxFont::TPathSink& ASink);
TTextPlacement PlaceMText(const TDrawing& ADrawing, const TEntity& AEntity, const TMText& AText,
                          const TTransform& ABlockToWorld, TTypefaces& ATypefaces, ShxFont::TPathSink& ASink);

}  // namespace Drawing
