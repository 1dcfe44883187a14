#pragma once

// What the "Drawing Fonts" window shows of a drawing, made without Qt and
// off the window's thread: a row a text style (the fonts `quillmark-shx
// fonts` reports: the font named, where it was found, what stands in) and
// the drawing's lines as `render` draws them.

#include <cstdint>
#include <string>
#include <vector>

#include "shape_font/geometry/PathSink.h"

namespace UfrmMain {

struct TDrawingFontsRow {
  // Found: the font named is here; StandIn: another is drawn instead;
  // Missing: neither is here.
  enum class TStatus : std::uint8_t { Found, StandIn, Missing };

  std::string Style;
  std::string Font;
  std::string BigFont;
  TStatus Status = TStatus::Missing;
  // The file of the font drawn (the one named, or the stand-in); empty
  // when none is drawn. A double click loads it.
  std::string Drawn;
  // What the last columns say: the stand-in's name, the big font's state,
  // the number of texts, the characters the font drawn lacks.
  std::string StandIn;
  std::string BigFontState;
  std::size_t Texts = 0;
  std::string MissingCharacters;
};

// The word the table shows for a status: "found", "stand-in", "missing".
const char* StatusText(TDrawingFontsRow::TStatus AStatus);

struct TDrawingLines {
  struct TEntity {
    // 0xRRGGBB.
    std::uint32_t Colour = 0xFFFFFF;
    // Polylines; one of one point is a dot.
    std::vector<std::vector<ShxFont::TPathPoint>> Lines;
  };
  std::vector<TEntity> Entities;
  bool HasBounds = false;
  ShxFont::TPathPoint Min;
  ShxFont::TPathPoint Max;
};

struct TDrawingFontsReport {
  // The drawing read: false with Messages saying why.
  bool Read = false;
  std::vector<TDrawingFontsRow> Rows;
  TDrawingLines Lines;
  // Errors and warnings, each a line naming the file.
  std::string Messages;
};

// Reads the drawing AFileName, finds its fonts as `quillmark-shx fonts`
// does (the environment's folders and the drawing's own) and draws it.
TDrawingFontsReport ReportDrawingFonts(const std::string& AFileName);

}  // namespace UfrmMain
