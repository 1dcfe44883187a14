#pragma once

// The finder of a drawing's fonts: the folders it searches, in order, and
// the table of stand-ins it takes a font from when the one named is
// missing. It answers the drawer's questions (TFontProvider).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/FontProvider.h"
#include "drawing/FontSearch.h"
#include "drawing/StandIns.h"
#include "drawing/SystemFonts.h"

namespace Drawing {

struct TFontSearchOptions {
  // The folders given on the command line, searched first, in order.
  std::vector<std::string> FontsDirs;
  // The drawing's file: its folder is searched after the folders of
  // $QUILLMARK_FONTS.
  std::string DrawingFile;
  // The home folder, the XDG folders, $QUILLMARK_FONTS and the package's
  // folder; the running process's when absent.
  std::optional<TFontEnvironment> Environment;
};

std::unique_ptr<TFontProvider> MakeFontFinder(const TFontSearchOptions& AOptions);

// What the finder found for one font a drawing names.
struct TFontLookup {
  // The path of the font named; empty when it is missing.
  std::string Found;
  // Where the font named is missing (or cannot be read): the name of the
  // one drawn instead (an SHX font of the table, a system font's family),
  // and its path, empty where it is missing too.
  std::string StandIn;
  std::string StandInFound;
  // The font drawn: the one named, else the stand-in; null for neither.
  std::shared_ptr<const ShxFont::TShxFont> Font;

  bool IsStandIn() const { return !StandIn.empty(); }
  // The path of the font drawn.
  const std::string& Drawn() const { return StandIn.empty() ? Found : StandInFound; }
};

// The finder itself: the folders searched, the table of stand-ins and the
// system's fonts, each font read once (through the list of formats, so a
// TrueType file too) and kept. A font file that does not read is a
// message, and the stand-in is drawn instead. One finder serves one thread
// at a time; the fonts it gives may be shared.
class TFontFinder : public TFontProvider {
public:
  explicit TFontFinder(const TFontSearchOptions& AOptions);

  // The font of a style: its font file, or its TrueType family.
  TFontLookup LookUpStyle(const TTextStyle& AStyle);
  // The font of a file name (an SHX font by its name with or without
  // ".shx", a TrueType file), or of a family when AFamily is given or the
  // name is no file's that is here.
  TFontLookup LookUp(std::string_view AName, std::string_view AFamily = {});
  // The path of the file AName in the folders searched (a big font, a
  // shape file), read or not; nothing when it is missing.
  std::optional<std::string> FindFile(std::string_view AName) { return FSearch.Find(AName); }
  // The font of the file APath, read once; null, with a message, when it
  // does not read.
  std::shared_ptr<const ShxFont::TShxFont> Load(const std::string& APath);

  const std::vector<std::string>& Folders() const { return FSearch.Folders(); }
  // Warnings of the tables of stand-ins and the fonts that did not read,
  // each a line "FILE: ...", in the order they came.
  const std::vector<std::string>& Messages() const { return FMessages; }

  TFontChoice FontOfStyle(const TTextStyle& AStyle) override;
  TFontChoice FontNamed(std::string_view AName) override;
  std::vector<std::shared_ptr<const ShxFont::TShxFont>> ShapeFiles(const TDrawing& ADrawing) override;

private:
  TFontLookup Search(std::string_view AName, std::string_view AFamily);
  void TakeStandIn(TFontLookup& ALookup, std::string_view AName);
  static TFontChoice ChoiceOf(const TFontLookup& ALookup);

  std::vector<std::string> FMessages;
  TFontSearch FSearch;
  TStandIns FStandIns;
  TSystemFonts FSystemFonts;
  // Each file's font by its path, null for a file that did not read.
  std::map<std::string, std::shared_ptr<const ShxFont::TShxFont>, std::less<>> FFonts;
  // Each name's lookup, by its FontKey and the family.
  std::map<std::pair<std::string, std::string>, TFontLookup> FLookups;
};

}  // namespace Drawing
