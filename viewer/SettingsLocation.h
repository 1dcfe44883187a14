#pragma once

#include <string>

namespace UfrmMain {

// Where the settings of a program whose executable is AExeName live. A
// program run from its build tree or a copied folder keeps them beside the
// executable, named like it with the extension ".ini". A program installed
// in AInstalledBinDir (such as /usr/bin), where users cannot write, keeps
// them in the user's configuration folder instead: Quillmark/Quillmark.ini
// under $XDG_CONFIG_HOME or ~/.config.
std::string SettingsFileNameFor(const std::string& AExeName, const std::string& AInstalledBinDir);

// The settings file of the running program.
std::string DefaultSettingsFileName();

}  // namespace UfrmMain
