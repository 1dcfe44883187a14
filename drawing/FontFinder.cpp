#include "drawing/FontFinder.h"

#include <exception>

#include "platform/runtime/Utf8Text.h"
#include "shape_font/format/FontReading.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/truetype/TrueTypeFormat.h"

namespace Drawing {

namespace {

TFontEnvironment EnvironmentOf(const TFontSearchOptions& AOptions) {
  return AOptions.Environment ? *AOptions.Environment : TFontEnvironment::OfProcess();
}

}  // namespace

std::unique_ptr<TFontProvider> MakeFontFinder(const TFontSearchOptions& AOptions) {
  return std::make_unique<TFontFinder>(AOptions);
}

TFontFinder::TFontFinder(const TFontSearchOptions& AOptions)
    : FSearch(FontFolders(AOptions.FontsDirs, AOptions.DrawingFile, EnvironmentOf(AOptions))),
      FStandIns(LoadStandIns(EnvironmentOf(AOptions), FMessages)) {
  // TrueType files, of a style or found through fontconfig, are read through the list of formats.
  ShxFont::RegisterTrueTypeFormat();
}

std::shared_ptr<const ShxFont::TShxFont> TFontFinder::Load(const std::string& APath) {
  const auto Known = FFonts.find(APath);
  if (Known != FFonts.end()) return Known->second;
  std::shared_ptr<const ShxFont::TShxFont> Loaded;
  try {
    auto Font = std::make_shared<ShxFont::TShxFont>();
    ShxFont::TDiagnostics Diagnostics(APath);
    ShxFont::ReadFontFile(*Font, APath, Diagnostics);
    Loaded = std::move(Font);
  } catch (const std::exception& Error) {
    // The name made printable, so that no file name can split the line.
    FMessages.push_back(Platform::PrintableText(APath) + ": warning: the font cannot be read: " + Error.what());
  }
  FFonts.emplace(APath, Loaded);
  return Loaded;
}

void TFontFinder::TakeStandIn(TFontLookup& ALookup, std::string_view AName) {
  const std::optional<std::string> StandIn = FStandIns.Of(AName);
  if (!StandIn) return;
  ALookup.StandIn = *StandIn;
  std::optional<std::string> Path = FSearch.Find(*StandIn);
  if (!Path && IsTrueTypeFileName(*StandIn))
    if (const std::optional<TSystemFont> System = FSystemFonts.Find(*StandIn, {})) Path = System->Path;
  if (!Path) return;
  ALookup.StandInFound = *Path;
  ALookup.Font = Load(*Path);
}

TFontLookup TFontFinder::Search(std::string_view AName, std::string_view AFamily) {
  TFontLookup Lookup;
  if (const std::optional<std::string> Path = FSearch.Find(AName); Path && !AName.empty()) {
    Lookup.Found = *Path;
    Lookup.Font = Load(*Path);
    // The file is here but does not read: the stand-in is drawn.
    if (Lookup.Font == nullptr) TakeStandIn(Lookup, AName);
    return Lookup;
  }
  // A TrueType font, or a family, is the system's: fontconfig's own match
  // is its stand-in. An SHX font's stand-in is the table's.
  const bool System = IsTrueTypeFileName(AName) || !AFamily.empty();
  if (System) {
    if (const std::optional<TSystemFont> Font = FSystemFonts.Find(AName, AFamily)) {
      if (Font->StandIn) {
        Lookup.StandIn = Font->Family;
        Lookup.StandInFound = Font->Path;
      } else {
        Lookup.Found = Font->Path;
      }
      Lookup.Font = Load(Font->Path);
      if (Lookup.Font != nullptr) return Lookup;
      Lookup = {};
    }
  }
  TakeStandIn(Lookup, AName.empty() ? AFamily : AName);
  return Lookup;
}

TFontLookup TFontFinder::LookUp(std::string_view AName, std::string_view AFamily) {
  std::pair<std::string, std::string> Key{FontKey(AName), std::string(AFamily)};
  const auto Known = FLookups.find(Key);
  if (Known != FLookups.end()) return Known->second;
  TFontLookup Lookup = Search(AName, AFamily);
  FLookups.emplace(std::move(Key), Lookup);
  return Lookup;
}

TFontLookup TFontFinder::LookUpStyle(const TTextStyle& AStyle) {
  // The family of the extended data names the font where the style names a
  // TrueType file, or none: an SHX font file is the font itself.
  const bool TakesFamily = AStyle.FontFile.empty() || IsTrueTypeFileName(AStyle.FontFile);
  return LookUp(AStyle.FontFile, TakesFamily ? std::string_view(AStyle.TrueTypeFamily.Value) : std::string_view());
}

TFontChoice TFontFinder::ChoiceOf(const TFontLookup& ALookup) {
  TFontChoice Choice;
  Choice.Font = ALookup.Font;
  if (Choice.Font != nullptr) {
    Choice.Path = ALookup.Drawn();
    Choice.StandIn = ALookup.IsStandIn();
  }
  return Choice;
}

TFontChoice TFontFinder::FontOfStyle(const TTextStyle& AStyle) { return ChoiceOf(LookUpStyle(AStyle)); }

TFontChoice TFontFinder::FontNamed(std::string_view AName) {
  // \F names a file ("romans.shx", "romans"), \f a family ("Arial"): a
  // name that is no file here and that the table does not list is taken
  // as a family.
  if (FSearch.Find(AName) || IsTrueTypeFileName(AName) || FStandIns.Lists(AName)) return ChoiceOf(LookUp(AName));
  return ChoiceOf(LookUp({}, AName));
}

std::vector<std::shared_ptr<const ShxFont::TShxFont>> TFontFinder::ShapeFiles(const TDrawing& ADrawing) {
  std::vector<std::shared_ptr<const ShxFont::TShxFont>> Files;
  for (const TTextStyle& Style : ADrawing.Styles) {
    if (!Style.IsShapeFile()) continue;
    const std::optional<std::string> Path = FSearch.Find(Style.FontFile);
    if (!Path) continue;
    std::shared_ptr<const ShxFont::TShxFont> Font = Load(*Path);
    if (Font != nullptr && std::ranges::find(Files, Font) == Files.end()) Files.push_back(std::move(Font));
  }
  return Files;
}

}  // namespace Drawing
