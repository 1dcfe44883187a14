#pragma once

// The table of stand-ins: the font drawn instead of a missing SHX font, by
// the missing font's name. Its text is lines of "name = stand-in", "#"
// starting a comment, and "* = NAME" naming the stand-in of every name not
// listed. The package's table (/usr/share/quillmark/stand-ins.conf, built
// into the program too, so that its defaults hold where the package's file
// is absent) is read first, then the user's
// (~/.config/quillmark/stand-ins.conf): a later line for a name replaces
// an earlier one, so the user's lines win.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/FontSearch.h"
#include "shape_font/format/Diagnostics.h"

namespace Drawing {

// The name that stands for every name a table does not list.
inline constexpr std::string_view AnyFontName = "*";

// The package's table as the package installs it (packaging/stand-ins.conf).
std::string_view PackageStandInsText();

class TStandIns {
public:
  // Reads the lines of ATable into the table, each over any earlier line
  // for its name. A line that is not "name = stand-in" is a warning at
  // its line in ADiagnostics, and passed over.
  void Read(std::string_view ATable, ShxFont::TDiagnostics& ADiagnostics);

  // The stand-in the table lists for AName (compared as FontKey does, so
  // "ROMANS.SHX" finds "romans"); else the one for "*"; else nothing.
  std::optional<std::string> Of(std::string_view AName) const;
  // Whether the table lists AName itself (not through "*").
  bool Lists(std::string_view AName) const;

private:
  std::unordered_map<std::string, std::string> FByName;
  std::optional<std::string> FAny;
};

// The package's table (the file in AEnvironment's PackageDataDir, else the
// one built in) and then the user's file, where there is one. Warnings of
// bad lines, and a file that cannot be read, are added to AMessages as
// lines "FILE:LINE:1: warning: MESSAGE".
TStandIns LoadStandIns(const TFontEnvironment& AEnvironment, std::vector<std::string>& AMessages);

// The files LoadStandIns reads: the package's and the user's.
std::string PackageStandInsFile(const TFontEnvironment& AEnvironment);
std::string UserStandInsFile(const TFontEnvironment& AEnvironment);

}  // namespace Drawing
