#pragma once

// The places a test's finder of fonts looks in, all in a folder of the
// test's own, so that the user's real fonts and tables never count: the
// environment's home, XDG folders and package folder point into it.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/FontFinder.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

namespace FontFixtures {

// A shape font named ANAME holding a shape (one short line) for each of
// ACharacters, which are ASCII; with Above 8 and Below 2.
inline TestSupport::TBytes ShapeFontBytes(std::string_view ACharacters, std::string_view AName = "FONT") {
  std::vector<TestSupport::TShxRecord> Records = {{0, std::string(AName), {8, 2, 0, 0}}};
  for (const char Ch : ACharacters) Records.push_back({static_cast<std::uint16_t>(Ch), "", {0x14, 0}});
  return TestSupport::BuildShpFont(Records);
}

class TFontPlaces {
public:
  TFontPlaces() {
    for (const char* Folder : {"home", "package/fonts", "drawings"}) std::filesystem::create_directories(Dir.Path() / Folder);
    Environment.Home = Dir.File("home");
    Environment.PackageDataDir = Dir.File("package");
  }

  // Writes a font of those characters as AFolder/AName (folders made as needed).
  std::string AddFont(std::string_view AFolder, std::string_view AName, std::string_view ACharacters = "ABC") {
    std::filesystem::create_directories(Dir.Path() / AFolder);
    return Dir.Write(std::string(AFolder) + "/" + std::string(AName), ShapeFontBytes(ACharacters));
  }
  std::string Folder(std::string_view AName) const { return (Dir.Path() / AName).string(); }

  Drawing::TFontSearchOptions Options(std::vector<std::string> AFontsDirs = {}, std::string ADrawingFile = {}) const {
    Drawing::TFontSearchOptions Result;
    Result.FontsDirs = std::move(AFontsDirs);
    Result.DrawingFile = std::move(ADrawingFile);
    Result.Environment = Environment;
    return Result;
  }

  TestSupport::TTempDir Dir;
  Drawing::TFontEnvironment Environment;
};

}  // namespace FontFixtures
