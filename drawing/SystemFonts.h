#pragma once

// The system's TrueType and OpenType fonts, through fontconfig: the font a
// style's TrueType file ("arial.ttf") or family ("Arial", from the style's
// extended data) names. A file of that name among the system's fonts is
// the font itself; else fontconfig's match for the family is the font
// drawn, a stand-in where its family is another (Liberation Sans for
// Arial). A system without a fontconfig configuration, or without fonts,
// finds nothing.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Drawing {

// Whether AName is the name of a TrueType or OpenType file (".ttf",
// ".ttc", ".otf", in any case).
bool IsTrueTypeFileName(std::string_view AName);

struct TSystemFont {
  std::string Path;
  std::string Family;
  // The font is not the one asked for but fontconfig's choice for it.
  bool StandIn = false;
};

class TSystemFonts {
public:
  TSystemFonts();
  ~TSystemFonts();
  TSystemFonts(const TSystemFonts&) = delete;
  TSystemFonts& operator=(const TSystemFonts&) = delete;

  // The font of the file AFileName (a path's folder is not looked at), else
  // of the family AFamily, else of the family the file's name without its
  // extension gives; nothing when fontconfig has no configuration or no
  // match.
  std::optional<TSystemFont> Find(std::string_view AFileName, std::string_view AFamily);

private:
  struct TState;
  std::unique_ptr<TState> FState;
};

}  // namespace Drawing
