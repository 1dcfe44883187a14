/*
 * Builds the ordered list of font folders and finds a font's file in them. The first Find lists
 * the folders into a map that later calls share, so files added afterwards are not seen. File
 * names and the names asked for both pass through FontKey, which is what makes them meet. The
 * order of the folders decides which of two files with the same key is used.
 */
#include "drawing/FontSearch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/UserPaths.h"

namespace Drawing {

namespace {

// An unset variable and an empty one give the same result, so callers test for empty alone.
std::string Variable(const char* AName) {
  const char* Value = std::getenv(AName);
  return Value != nullptr ? std::string(Value) : std::string();
}

constexpr std::string_view ShxExtension = ".shx";

}  // namespace

TFontEnvironment TFontEnvironment::OfProcess() {
  TFontEnvironment Environment;
  Environment.Home = Platform::HomeDirectory();
  Environment.DataHome = Variable("XDG_DATA_HOME");
  Environment.ConfigHome = Variable("XDG_CONFIG_HOME");
  Environment.QuillmarkFonts = Variable("QUILLMARK_FONTS");
  return Environment;
}

std::vector<std::string> FontFolders(const std::vector<std::string>& AFontsDirs, const std::string& ADrawingFile,
                                     const TFontEnvironment& AEnvironment) {
  std::vector<std::string> Folders;
  // The same folder written as "fonts" and "fonts/" is one folder.
  const auto Add = [&](std::string AFolder) {
    // Drops the empty parts that "a::b" or an unset variable yields. The size check below keeps
    // the root folder "/" from being trimmed to nothing.
    if (AFolder.empty()) return;
    while (AFolder.size() > 1 && AFolder.back() == '/') AFolder.pop_back();
    if (std::ranges::find(Folders, AFolder) == Folders.end()) Folders.push_back(std::move(AFolder));
  };
  for (const std::string& Folder : AFontsDirs) Add(Folder);
  // For "a:b" the parts start at 0 and 2, then Start is 4, past the size of 3, and the loop ends.
  for (std::size_t Start = 0; Start <= AEnvironment.QuillmarkFonts.size();) {
    std::size_t End = AEnvironment.QuillmarkFonts.find(':', Start);
    if (End == std::string::npos) End = AEnvironment.QuillmarkFonts.size();
    Add(AEnvironment.QuillmarkFonts.substr(Start, End - Start));
    Start = End + 1;
  }
  if (!ADrawingFile.empty()) {
    const std::filesystem::path Parent = std::filesystem::path(ADrawingFile).parent_path();
    // A bare file name has no parent path; its folder is the current one.
    Add(Parent.empty() ? std::string(".") : Parent.string());
  }
  const std::filesystem::path DataHome = !AEnvironment.DataHome.empty() && AEnvironment.DataHome.front() == '/'
                                             ? std::filesystem::path(AEnvironment.DataHome)
                                             : std::filesystem::path(AEnvironment.Home) / ".local" / "share";
  Add((DataHome / "quillmark" / "fonts").string());
  Add((std::filesystem::path(AEnvironment.PackageDataDir) / "fonts").string());
  return Folders;
}

std::string FontKey(std::string_view AName) {
  const std::size_t Separator = AName.find_last_of("/\\");
  if (Separator != std::string_view::npos) AName.remove_prefix(Separator + 1);
  std::string Key = Platform::AsciiLowered(AName);
  // A file named just ".shx" keeps its name, since an empty key would match an empty font name.
  if (Key.size() > ShxExtension.size() && Key.ends_with(ShxExtension)) Key.resize(Key.size() - ShxExtension.size());
  return Key;
}

TFontSearch::TFontSearch(std::vector<std::string> AFolders) : FFolders(std::move(AFolders)) {}

std::optional<std::string> TFontSearch::Find(std::string_view AName) {
  if (!FListed) ListFolders();
  const auto Found = FFiles.find(FontKey(AName));
  if (Found == FFiles.end()) return std::nullopt;
  return Found->second;
}

void TFontSearch::ListFolders() {
  // Set before the listing, so a folder that fails is not tried again on the next Find.
  FListed = true;
  for (const std::string& Folder : FFolders) {
    std::error_code Error;
    std::filesystem::directory_iterator Entries(Folder, Error);
    // A folder that is missing or cannot be opened is skipped, and the search goes on with the
    // next.
    if (Error) continue;
    for (; Entries != std::filesystem::directory_iterator(); Entries.increment(Error)) {
      if (Error) break;
      // A link counts as the file it names; a folder or a broken link is no font.
      std::error_code KindError;
      if (!Entries->is_regular_file(KindError)) continue;
      const std::string Name = Entries->path().filename().string();
      // Leaves an entry already there alone: "romans.shx" of an earlier folder wins over
      // "ROMANS.SHX" of a later one.
      FFiles.try_emplace(FontKey(Name), (std::filesystem::path(Folder) / Name).string());
    }
  }
}

}  // namespace Drawing
