#pragma once

// The report of a drawing's fonts: for each text style the font and big
// font it names, where each was found or that it is missing, the stand-in
// drawn instead, how many texts use it and the characters they use that
// the font drawn lacks; then the shape files its SHAPE entities need.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "drawing/Drawing.h"
#include "drawing/FontFinder.h"

namespace Drawing {

struct TStyleFonts {
  std::string Name;
  // As the drawing names them.
  std::string Font;
  std::string BigFont;
  // Where the font was found, or its stand-in.
  TFontLookup Lookup;
  // The big font's path; nothing when it is missing (or none is named).
  // Big fonts are not read.
  std::optional<std::string> BigFontFound;
  // TEXT, MTEXT, ATTRIB and ATTDEF entities of the style, in the model and
  // paper space and in the blocks (each block's once, however often it is
  // inserted).
  std::size_t Texts = 0;
  // The characters those texts use that the font drawn lacks (every one
  // where no font is drawn), in the order of their code points. A big font
  // is not read: a character only it would draw is missing.
  std::vector<char32_t> MissingCharacters;
  // The drawing has no style of this name: its texts name it all the same.
  bool Defined = true;
};

struct TShapeFileFonts {
  std::string Name;
  std::optional<std::string> Found;
};

struct TDrawingFonts {
  // The drawing's text styles in its order, then the styles texts name
  // that the drawing lacks, in the order of their names.
  std::vector<TStyleFonts> Styles;
  // The shape-file styles, where the drawing has SHAPE entities.
  std::vector<TShapeFileFonts> ShapeFiles;
  // The SHAPE entities.
  std::size_t Shapes = 0;
};

TDrawingFonts DrawingFonts(const TDrawing& ADrawing, TFontFinder& AFinder);

// The entities the report looks at (texts, SHAPEs, INSERTs with their
// attributes), for a reading that keeps no others (ReadDxf's filter).
bool NeededForFonts(const TEntity& AEntity);

}  // namespace Drawing
