/*
 * Checks the matching of file names against masks, and the listing of files and subfolders built
 * around such names. The mask tests work on plain strings, while the listing tests fill a
 * temporary folder with files, folders and links and compare the names found. Both listings return
 * bare names without the folder, and a missing folder gives an empty list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/DirectorySearch.h"
#include "tests/support/TempDir.h"

namespace {

TEST(DirectorySearch, MasksMatchWithoutLetterCase) {
  using Platform::MatchesMask;
  EXPECT_TRUE(MatchesMask("txt.shx", "*.shx"));
  EXPECT_TRUE(MatchesMask("TXT.SHX", "*.shx"));
  // The star may also stand for no characters at all.
  EXPECT_TRUE(MatchesMask(".shx", "*.shx"));
  EXPECT_TRUE(MatchesMask("a.b.shx", "*.shx"));
  EXPECT_TRUE(MatchesMask("fonts1.shx", "fonts?.shx"));
  // The mask has to cover the whole name, so anything after .shx rules it out.
  EXPECT_FALSE(MatchesMask("a.shx.bak", "*.shx"));
  EXPECT_FALSE(MatchesMask("a.shp", "*.shx"));
  EXPECT_FALSE(MatchesMask("fonts12.shx", "fonts?.shx"));
}

// Names may hold the mask's own wildcard characters; in a name they are
// plain characters.
TEST(DirectorySearch, WildcardCharactersInNamesArePlainCharacters) {
  struct TCase {
    std::string_view Name;
    std::string_view Mask;
    bool Matches;
  };
  // A star in the mask stays a wildcard even where the name has a star in the same place: pairing
  // the two as equal characters would leave the x of *x.shx unmatched.
  const TCase Cases[] = {
      {"*x.shx", "*.shx", true},  {"*.shx", "*.shx", true},     {"a*b.shx", "*.shx", true},
      {"**.shx", "*.shx", true},  {"?.shx", "*.shx", true},     {"a?.shx", "a?.shx", true},
      {"*x.shx", "*x.shx", true}, {"*.shp", "*.shx", false},    {"*x.shx", "?.shx", false},
      {"*.shx", "?.shx", true},   {"ab*.shx", "a*b.shx", false},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Platform::MatchesMask(Case.Name, Case.Mask), Case.Matches) << Case.Name << " / " << Case.Mask;
}

TEST(DirectorySearch, FindsEveryKindOfMatchingEntry) {
  const TestSupport::TTempDir Dir;
  for (const char* Name : {"a.shx", "B.SHX", ".hidden.shx", "c.shp", "d.Shx"}) Dir.Write(Name, std::string_view("x"));
  // A folder whose name fits the mask is listed along with the files.
  std::filesystem::create_directory(Dir.File("folder.shx"));
  std::vector<std::string> Found = Platform::FindFiles(Dir.File("") + "*.shx");
  // Directory entries come in no fixed order, so they are sorted by byte value before comparing:
  // the dot first, then capitals, then small letters.
  std::sort(Found.begin(), Found.end());
  EXPECT_EQ(Found, (std::vector<std::string>{".hidden.shx", "B.SHX", "a.shx", "d.Shx", "folder.shx"}));
  // The folder part may end in a name prefix, as a plain pattern does.
  EXPECT_EQ(Platform::FindFiles(Dir.File("") + "B*.shx"), (std::vector<std::string>{"B.SHX"}));
  EXPECT_TRUE(Platform::FindFiles(Dir.File("missing") + "/*.shx").empty());
}

TEST(DirectorySearch, FindsFoldersAndLinksToFolders) {
  const TestSupport::TTempDir Dir;
  // The last name is not valid UTF-8 and has to come back with its bytes unchanged.
  for (const char* Name : {"a", ".hidden", "caf\xE9"}) std::filesystem::create_directory(Dir.File(Name));
  Dir.Write("file.shx", std::string_view("x"));
  std::filesystem::create_directory_symlink(Dir.File("a"), Dir.File("link"));
  std::filesystem::create_symlink(Dir.File("file.shx"), Dir.File("file-link"));
  // A link counts by what it leads to, so this one with no target and the one to a file are both
  // left out.
  std::filesystem::create_symlink(Dir.File("missing"), Dir.File("dangling"));
  std::vector<std::string> Found = Platform::FindSubfolders(Dir.Path().string());
  std::sort(Found.begin(), Found.end());
  EXPECT_EQ(Found, (std::vector<std::string>{".hidden", "a", "caf\xE9", "link"}));
  EXPECT_EQ(Platform::FindSubfolders(Dir.File("")).size(), 4u);  // also with a trailing "/"
  EXPECT_TRUE(Platform::FindSubfolders(Dir.File("missing")).empty());
}

}  // namespace
