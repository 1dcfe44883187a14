#include "platform/runtime/DirectorySearch.h"

#include <dirent.h>

#include <memory>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/PathUtils.h"

namespace Platform {

namespace {

struct TDirCloser {
  void operator()(DIR* ADir) const { ::closedir(ADir); }
};

}  // namespace

bool MatchesMask(std::string_view AName, std::string_view AMask) {
  std::size_t Name = 0, Mask = 0;
  std::size_t StarMask = std::string_view::npos, StarName = 0;
  while (Name < AName.size()) {
    // A "*" of the mask is always a wildcard, also where the name holds a "*".
    if (Mask < AMask.size() && AMask[Mask] == '*') {
      StarMask = Mask++;
      StarName = Name;
    } else if (Mask < AMask.size() && (AMask[Mask] == '?' || AsciiLower(AMask[Mask]) == AsciiLower(AName[Name]))) {
      ++Name;
      ++Mask;
    } else if (StarMask != std::string_view::npos) {
      Mask = StarMask + 1;
      Name = ++StarName;
    } else {
      return false;
    }
  }
  while (Mask < AMask.size() && AMask[Mask] == '*') ++Mask;
  return Mask == AMask.size();
}

std::vector<std::string> FindFiles(std::string_view APattern) {
  std::vector<std::string> Names;
  const std::string Path = ExtractFilePath(APattern);
  const std::string Folder = Path.empty() ? std::string(".") : Path;
  const std::string Mask = ExtractFileName(APattern);
  const std::unique_ptr<DIR, TDirCloser> Dir(::opendir(Folder.c_str()));
  if (!Dir) return Names;
  while (const dirent* Entry = ::readdir(Dir.get())) {
    const std::string_view Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    if (MatchesMask(Name, Mask)) Names.emplace_back(Name);
  }
  return Names;
}

}  // namespace Platform
