/*
 * Finds an installed font through fontconfig, by file name first and by family match after that.
 * The configuration and the file list are built on the first lookup that needs them and kept in
 * TState for later ones. Strings are copied out of fontconfig's objects into TSystemFont, so a
 * result outlives the pattern or set it came from.
 */
#include "drawing/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <unordered_map>

#include "drawing/FontSearch.h"
#include "platform/runtime/AsciiText.h"

namespace Drawing {

namespace {

// unique_ptr does not call its deleter on null, so a failed fontconfig call needs no check here.
struct TConfigDeleter {
  void operator()(FcConfig* AConfig) const { FcConfigDestroy(AConfig); }
};
struct TPatternDeleter {
  void operator()(FcPattern* APattern) const { FcPatternDestroy(APattern); }
};
struct TFontSetDeleter {
  void operator()(FcFontSet* ASet) const { FcFontSetDestroy(ASet); }
};
struct TObjectSetDeleter {
  void operator()(FcObjectSet* ASet) const { FcObjectSetDestroy(ASet); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

// Takes the first value of the property; the text belongs to the pattern, hence the copy. A
// missing property gives an empty string.
std::string StringOf(const FcPattern* APattern, const char* AObject) {
  FcChar8* Value = nullptr;
  if (FcPatternGetString(APattern, AObject, 0, &Value) != FcResultMatch || Value == nullptr) return {};
  return reinterpret_cast<const char*>(Value);
}

}  // namespace

bool IsTrueTypeFileName(std::string_view AName) {
  const std::string Name = Platform::AsciiLowered(AName);
  return Name.ends_with(".ttf") || Name.ends_with(".ttc") || Name.ends_with(".otf");
}

struct TSystemFonts::TState {
  // Kept apart from Config, so that a load that gave null is not repeated at each lookup.
  bool Tried = false;
  std::unique_ptr<FcConfig, TConfigDeleter> Config;
  bool Listed = false;
  // The system's font files by their name in lower case, the first kept.
  std::unordered_map<std::string, TSystemFont> ByFileName;

  FcConfig* Loaded() {
    if (!Tried) {
      Tried = true;
      // A configuration of its own, so that nothing else in the process
      // shares (or changes) it; null where the system has none.
      Config.reset(FcInitLoadConfigAndFonts());
    }
    return Config.get();
  }

  // Listed is set before the work, so a failure leaves an empty map and is not tried again.
  void ListFiles() {
    Listed = true;
    FcConfig* const Configuration = Loaded();
    if (Configuration == nullptr) return;
    // A pattern without properties matches every font.
    const TPattern Any(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, TObjectSetDeleter> Objects(FcObjectSetBuild(FC_FILE, FC_FAMILY, nullptr));
    if (!Any || !Objects) return;
    const std::unique_ptr<FcFontSet, TFontSetDeleter> Fonts(FcFontList(Configuration, Any.get(), Objects.get()));
    if (!Fonts) return;
    for (int Each = 0; Each < Fonts->nfont; ++Each) {
      const std::string Path = StringOf(Fonts->fonts[Each], FC_FILE);
      if (Path.empty()) continue;
      const std::size_t Separator = Path.find_last_of('/');
      // "/fonts/Arial.TTF" is kept under "arial.ttf"; further faces of one collection file share
      // its key and are dropped.
      ByFileName.try_emplace(Platform::AsciiLowered(Separator == std::string::npos ? Path : Path.substr(Separator + 1)),
                             TSystemFont{Path, StringOf(Fonts->fonts[Each], FC_FAMILY), false});
    }
  }

  std::optional<TSystemFont> Match(const std::string& AFamily) {
    FcConfig* const Configuration = Loaded();
    if (Configuration == nullptr || AFamily.empty()) return std::nullopt;
    const TPattern Pattern(FcPatternCreate());
    if (!Pattern) return std::nullopt;
    FcPatternAddString(Pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(AFamily.c_str()));
    // FcFontMatch expects both substitutions done first, the configuration's rules before the
    // defaults.
    FcConfigSubstitute(Configuration, Pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(Pattern.get());
    FcResult Result = FcResultNoMatch;
    const TPattern Font(FcFontMatch(Configuration, Pattern.get(), &Result));
    if (!Font || Result != FcResultMatch) return std::nullopt;
    TSystemFont Found{StringOf(Font.get(), FC_FILE), StringOf(Font.get(), FC_FAMILY), false};
    if (Found.Path.empty()) return std::nullopt;
    Found.StandIn = !Platform::SameTextAscii(Found.Family, AFamily);
    return Found;
  }
};

// Constructor and destructor stand here because unique_ptr needs TState complete to delete it.
TSystemFonts::TSystemFonts() : FState(std::make_unique<TState>()) {}
TSystemFonts::~TSystemFonts() = default;

std::optional<TSystemFont> TSystemFonts::Find(std::string_view AFileName, std::string_view AFamily) {
  const std::string FileName = FontKey(AFileName);
  if (!FileName.empty()) {
    if (!FState->Listed) FState->ListFiles();
    const auto Found = FState->ByFileName.find(FileName);
    if (Found != FState->ByFileName.end()) return Found->second;
  }
  // Without a family, "arial.ttf" is matched as "arial"; an empty name ends as nothing in Match.
  if (!AFamily.empty()) return FState->Match(std::string(AFamily));
  const std::size_t Dot = FileName.find_last_of('.');
  return FState->Match(Dot == std::string::npos ? FileName : FileName.substr(0, Dot));
}

}  // namespace Drawing
