#pragma once

// A fresh folder for one test, removed with everything in it afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class TTempDir {
public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // Path of a file in the folder (with a trailing "/" for an empty name).
  std::string File(std::string_view AName) const;
  std::string Write(std::string_view AName, const std::vector<std::uint8_t>& ABytes) const;
  std::string Write(std::string_view AName, std::string_view AText) const;

private:
  std::filesystem::path FPath;
};

std::string ReadText(const std::string& AFileName);
std::vector<std::string> FileNamesIn(const std::filesystem::path& AFolder);

// The real fonts beside the project, or an empty path when they are absent.
std::filesystem::path SharedFontsDir();

}  // namespace TestSupport
