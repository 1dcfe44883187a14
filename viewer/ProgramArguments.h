#pragma once

// The program's command line: "Quillmark [FILE.shx | FOLDER]", "--help",
// "--version". Paths are bytes as the system passes them.

#include <span>
#include <string>
#include <string_view>

namespace UfrmMain {

struct TProgramArguments {
  enum class TAction { Run, Help, Version, UsageError };
  TAction Action = TAction::Run;
  // The font file or fonts folder to open, as an absolute path; empty for none.
  std::string Path;
  // What was wrong, for a usage error.
  std::string Error;
};

// Reads the arguments after the program's name; relative paths are taken
// from AWorkingDirectory. "--" ends the options. The window toolkit's own
// options ("-platform offscreen") are let through for the toolkit to take.
TProgramArguments ParseProgramArguments(std::span<const char* const> AArguments, std::string_view AWorkingDirectory);

std::string UsageText();
std::string VersionText();

}  // namespace UfrmMain
