#pragma once

#include <string>

namespace UfrmMain {

// The fonts folder a first start (no settings yet) opens: the free fonts
// installed with the program in AInstalledFontsDir when that folder exists,
// so that a new user sees fonts at once, else the user's home folder. With
// its trailing separator.
std::string StartFontsFolder(const std::string& AInstalledFontsDir);

// Where the package installs its fonts (/usr/share/quillmark/fonts/ for a
// program installed in /usr).
std::string InstalledFontsDir();

}  // namespace UfrmMain
