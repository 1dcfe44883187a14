/*
 * Decides from the command line whether to run, print help or the version, or report a usage
 * error. ParseProgramArguments makes one pass from left to right, asking ToolkitOption about each
 * dashed argument it does not know itself, and the first answer other than running ends the pass.
 * So "a.shx --help" asks for help, while an unknown option before --help is an error.
 */
#include "viewer/ProgramArguments.h"

#include <filesystem>

namespace UfrmMain {

namespace {

constexpr std::string_view HelpOption = "--help";
constexpr std::string_view VersionOption = "--version";
constexpr std::string_view EndOfOptions = "--";

// The window toolkit's own options, which it takes out of the command line
// itself ("-platform offscreen", "-style fusion", ...), with one dash or two,
// and whether each takes a value.
struct TToolkitOption {
  std::string_view Name;
  bool TakesValue;
};
constexpr TToolkitOption ToolkitOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true}, {"reverse", false},
    {"session", true}, {"display", true}, {"geometry", true}, {"style", true}, {"stylesheet", true},
    {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"sync", false}, {"name", true},
    {"title", true}, {"visual", true}, {"qmljsdebugger", true}, {"testability", false},
};

// The argument must start with a dash, which the caller has checked. One or two dashes and
// anything from '=' on are cut off before the lookup, so "--style=fusion" is found as "style".
// Null means the toolkit has no such option.
const TToolkitOption* ToolkitOption(std::string_view AArgument) {
  std::string_view Name = AArgument.substr(AArgument.starts_with("--") ? 2 : 1);
  Name = Name.substr(0, Name.find('='));
  for (const TToolkitOption& Option : ToolkitOptions)
    if (Option.Name == Name) return &Option;
  return nullptr;
}

}  // namespace

TProgramArguments ParseProgramArguments(std::span<const char* const> AArguments, std::string_view AWorkingDirectory) {
  TProgramArguments Result;
  // Turns false at "--"; after that even "--help" or "-x.shx" is taken as a path.
  bool Options = true;
  for (std::size_t Index = 0; Index < AArguments.size(); ++Index) {
    const std::string_view Text = AArguments[Index];
    if (Options && Text == EndOfOptions) {
      Options = false;
      continue;
    }
    if (Options && Text == HelpOption) return {TProgramArguments::TAction::Help, {}, {}};
    if (Options && Text == VersionOption) return {TProgramArguments::TAction::Version, {}, {}};
    // A lone "-" is too short to be an option and is handled as a path.
    if (Options && Text.size() > 1 && Text.front() == '-') {
      if (const TToolkitOption* Option = ToolkitOption(Text)) {
        // In "-platform offscreen" the value is an argument of its own and must be skipped, or it
        // would be taken for the path; "-platform=offscreen" carries it along. If the value is
        // missing at the end, Index merely passes the size and the loop stops.
        if (Option->TakesValue && Text.find('=') == std::string_view::npos) ++Index;
        continue;
      }
      return {TProgramArguments::TAction::UsageError, {}, "unknown option " + std::string(Text)};
    }
    if (!Result.Path.empty()) return {TProgramArguments::TAction::UsageError, {}, "more than one file or folder given"};
    if (Text.empty()) return {TProgramArguments::TAction::UsageError, {}, "an empty file name"};
    const std::filesystem::path Path(Text);
    // Normalising works on the text alone: "../a.shx" from "/w/fonts" becomes "/w/a.shx" without
    // asking the file system, so symbolic links are not resolved and the file need not exist.
    Result.Path = (Path.is_absolute() ? Path : std::filesystem::path(AWorkingDirectory) / Path).lexically_normal().string();
  }
  return Result;
}

std::string UsageText() {
  return "Usage: Quillmark [FILE.shx | FOLDER]\n"
         "Shows the compiled shape fonts (SHX) of a folder: their header values,\n"
         "their shapes as SHP text and as drawings, and exports them as SHP.\n"
         "\n"
         "  FILE.shx   open this font; its folder becomes the fonts folder\n"
         "  FOLDER     open this fonts folder\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n";
}

// QUILLMARK_VERSION must be a string literal, since it is joined to its neighbours at compile
// time.
std::string VersionText() { return "Quillmark " QUILLMARK_VERSION "\n"; }

}  // namespace UfrmMain
