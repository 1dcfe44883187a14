#pragma once

// The fonts a drawing's text is set in, as the step that draws it asks for
// them: for a text style, the font its file names when it is here, else the
// font that stands in for it; for an MTEXT font change, the font it names;
// for SHAPE entities, the shape files the drawing's shape styles name. The
// finder of fonts (the folders searched, the table of stand-ins, the
// system's TrueType fonts) answers; the drawer knows none of it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Drawing.h"
#include "shape_font/model/ShxFont.h"

namespace Drawing {

struct TFontChoice {
  // The font to draw with: the one named, or its stand-in; null where
  // neither is here.
  std::shared_ptr<const ShxFont::TShxFont> Font;
  // The file it was read from; empty with no font.
  std::string Path;
  // The font named is missing and Font stands in for it.
  bool StandIn = false;
};

class TFontProvider {
public:
  virtual ~TFontProvider() = default;

  // The font the text style draws with.
  virtual TFontChoice FontOfStyle(const TTextStyle& AStyle) = 0;
  // The font an MTEXT font change names: a file ("romans.shx", "romans")
  // for \F, a family ("Arial") for \f.
  virtual TFontChoice FontNamed(std::string_view AName) = 0;
  // The shape files the drawing's shape-file styles name that are here,
  // for SHAPE entities, which name a shape and not its file.
  virtual std::vector<std::shared_ptr<const ShxFont::TShxFont>> ShapeFiles(const TDrawing& ADrawing) = 0;
};

}  // namespace Drawing
