#pragma once

// The finder of a drawing's fonts: the folders it searches, in order, and
// the table of stand-ins it takes a font from when the one named is
// missing. It answers the drawer's questions (TFontProvider).

#include <memory>
#include <string>
#include <vector>

#include "drawing/FontProvider.h"

namespace Drawing {

struct TFontSearchOptions {
  // The folders given on the command line, searched first, in order.
  std::vector<std::string> FontsDirs;
  // The drawing's file: its folder is searched after the folders of
  // $QUILLMARK_FONTS.
  std::string DrawingFile;
};

std::unique_ptr<TFontProvider> MakeFontFinder(const TFontSearchOptions& AOptions);

}  // namespace Drawing
