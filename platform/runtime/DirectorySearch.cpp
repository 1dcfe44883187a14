/*
 * Reads one folder's entries with readdir and returns bare names, either those that fit a wildcard
 * mask or those that are folders. Nothing is sorted or searched recursively, and a folder that
 * cannot be opened gives an empty list.
 */
#include "platform/runtime/DirectorySearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

#include "platform/runtime/AsciiText.h"
#include "platform/runtime/PathUtils.h"

namespace Platform {

namespace {

// unique_ptr skips its deleter for null, so a failed opendir is never closed.
struct TDirCloser {
  void operator()(DIR* ADir) const { ::closedir(ADir); }
};

}  // namespace

// Matching is by byte, so "?" takes one byte of a UTF-8 character. Only the latest "*" is
// remembered, since lengthening an earlier one could not help.
bool MatchesMask(std::string_view AName, std::string_view AMask) {
  std::size_t Name = 0, Mask = 0;
  std::size_t StarMask = std::string_view::npos, StarName = 0;
  while (Name < AName.size()) {
    // A "*" of the mask is always a wildcard, also where the name holds a "*".
    if (Mask < AMask.size() && AMask[Mask] == '*') {
      // The star first matches nothing; its place is kept for a retry.
      StarMask = Mask++;
      StarName = Name;
    } else if (Mask < AMask.size() && (AMask[Mask] == '?' || AsciiLower(AMask[Mask]) == AsciiLower(AName[Name]))) {
      ++Name;
      ++Mask;
    } else if (StarMask != std::string_view::npos) {
      // On a mismatch the star takes one more byte and matching resumes after it. With "*b.shx"
      // and "aab.shx" it grows twice, to "aa", before "b.shx" fits.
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
  // A pattern without a folder part searches the current folder.
  const std::string Folder = Path.empty() ? std::string(".") : Path;
  const std::string Mask = ExtractFileName(APattern);
  const std::unique_ptr<DIR, TDirCloser> Dir(::opendir(Folder.c_str()));
  if (!Dir) return Names;
  while (const dirent* Entry = ::readdir(Dir.get())) {
    const std::string_view Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    // The entry's type is not checked, so a folder with a matching name is listed too.
    if (MatchesMask(Name, Mask)) Names.emplace_back(Name);
  }
  return Names;
}

std::vector<std::string> FindSubfolders(const std::string& AFolder) {
  std::vector<std::string> Names;
  const std::unique_ptr<DIR, TDirCloser> Dir(::opendir(AFolder.c_str()));
  if (!Dir) return Names;
  const std::string Folder = IncludeTrailingPathDelimiter(AFolder);
  while (const dirent* Entry = ::readdir(Dir.get())) {
    const std::string_view Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    bool IsFolder = Entry->d_type == DT_DIR;
    // Some file systems report no type, and a link's type says nothing of its target. stat follows
    // the link, so a link to a folder counts, while a broken one fails and is left out.
    if (Entry->d_type == DT_LNK || Entry->d_type == DT_UNKNOWN) {
      struct stat Info {};
      IsFolder = ::stat((Folder + Entry->d_name).c_str(), &Info) == 0 && S_ISDIR(Info.st_mode);
    }
    if (IsFolder) Names.emplace_back(Name);
  }
  return Names;
}

}  // namespace Platform
