/*
 * Gives a test its own folder under the system's temporary one, and reads, writes and lists files
 * for it. The folder exists from construction to destruction, so paths handed out by File and
 * Write are of use only during that time.
 */
#include "tests/support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace TestSupport {

TTempDir::TTempDir() {
  std::random_device Random;
  const auto Base = std::filesystem::temp_directory_path();
  for (;;) {
    FPath = Base / ("quillmark-test-" + std::to_string(Random()));
    // False means that the folder exists already, so another number is drawn; other failures throw
    // and end the loop.
    if (std::filesystem::create_directory(FPath)) break;
  }
}

TTempDir::~TTempDir() {
  std::error_code Ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(FPath, Ignored);
}

std::string TTempDir::File(std::string_view AName) const {
  return AName.empty() ? FPath.string() + "/" : (FPath / AName).string();
}

std::string TTempDir::Write(std::string_view AName, const std::vector<std::uint8_t>& ABytes) const {
  return Write(AName, std::string_view(reinterpret_cast<const char*>(ABytes.data()), ABytes.size()));
}

std::string TTempDir::Write(std::string_view AName, std::string_view AText) const {
  const std::string Name = File(AName);
  // The unnamed stream closes at the end of this statement, so the file is complete before its
  // name is returned.
  std::ofstream(Name, std::ios::binary).write(AText.data(), static_cast<std::streamsize>(AText.size()));
  return Name;
}

std::string ReadText(const std::string& AFileName) {
  std::ifstream In(AFileName, std::ios::binary);
  std::ostringstream Text;
  Text << In.rdbuf();
  return Text.str();
}

std::vector<std::string> FileNamesIn(const std::filesystem::path& AFolder) {
  std::vector<std::string> Names;
  for (const auto& Entry : std::filesystem::directory_iterator(AFolder)) Names.push_back(Entry.path().filename().string());
  // Directory iteration has no set order; sorting makes the list comparable.
  std::sort(Names.begin(), Names.end());
  return Names;
}

std::filesystem::path SharedFontsDir() {
  const std::filesystem::path Dir(QUILLMARK_SHARED_FONTS_DIR);
  std::error_code Error;
  return std::filesystem::is_directory(Dir, Error) ? Dir : std::filesystem::path();
}

}  // namespace TestSupport
