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

// A shape font (or a unifont) holding a shape (one short line) for each of
// ANumbers; with Above 8 and Below 2.
inline TestSupport::TBytes FontBytes(const std::vector<std::uint16_t>& ANumbers, bool AUniFont = false) {
  std::vector<TestSupport::TShxRecord> Records = {{0, "FONT", {8, 2, 0, 0, 0}}};
  for (const std::uint16_t Number : ANumbers) Records.push_back({Number, "", {0x14, 0}});
  return AUniFont ? TestSupport::BuildUniFont(Records) : TestSupport::BuildShpFont(Records);
}

// A shape font of the ASCII characters ACharacters.
inline TestSupport::TBytes ShapeFontBytes(std::string_view ACharacters) {
  return FontBytes(std::vector<std::uint16_t>(ACharacters.begin(), ACharacters.end()));
}

class TFontPlaces {
public:
  TFontPlaces() {
    for (const char* Folder : {"home", "package/fonts", "drawings", "fonts"}) std::filesystem::create_directories(Dir.Path() / Folder);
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
