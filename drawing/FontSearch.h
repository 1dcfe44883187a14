#pragma once

// Where a drawing's fonts are looked for, and the looking: the folders in
// order (each --fonts-dir, the folders of $QUILLMARK_FONTS, the drawing's
// own folder, the user's fonts folder, the package's), each listed once,
// and a font named as drawings name it ("ROMANS.SHX", "romans",
// "C:\Fonts\romans.shx") found by its file's name without letter case,
// with or without ".shx".

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Drawing {

// The part of the process's environment the finder of fonts reads, so that
// tests can give their own.
struct TFontEnvironment {
  std::string Home;
  // $XDG_DATA_HOME and $XDG_CONFIG_HOME; empty (or not absolute) for the
  // defaults under Home.
  std::string DataHome;
  std::string ConfigHome;
  // $QUILLMARK_FONTS: folders separated by ':'.
  std::string QuillmarkFonts;
  // Where the package keeps its fonts and its table of stand-ins.
  std::string PackageDataDir = "/usr/share/quillmark";

  // The values of the running process.
  static TFontEnvironment OfProcess();
};

// The folders searched, in order, each once (the first place of a folder
// named twice counts): AFontsDirs, the folders of $QUILLMARK_FONTS, the
// folder of ADrawingFile (none when it is empty), DataHome/quillmark/fonts
// (~/.local/share/quillmark/fonts), PackageDataDir/fonts.
std::vector<std::string> FontFolders(const std::vector<std::string>& AFontsDirs, const std::string& ADrawingFile,
                                     const TFontEnvironment& AEnvironment);

// The name a font is known by: the file name of a path of either kind of
// separator, in lower case, without ".shx" ("C:\Fonts\ROMANS.SHX" is
// "romans"; "arial.ttf" stays "arial.ttf").
std::string FontKey(std::string_view AName);

class TFontSearch {
public:
  explicit TFontSearch(std::vector<std::string> AFolders);

  const std::vector<std::string>& Folders() const { return FFolders; }
  // The path of the first file in the folders, in their order, whose
  // FontKey is AName's; nothing when none has it. A folder is listed the
  // first time a name is looked for, and never again.
  std::optional<std::string> Find(std::string_view AName);

private:
  void ListFolders();

  std::vector<std::string> FFolders;
  bool FListed = false;
  // FontKey of each file to its path, the first folder's file kept.
  std::unordered_map<std::string, std::string> FFiles;
};

}  // namespace Drawing
