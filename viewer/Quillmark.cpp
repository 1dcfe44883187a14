// The program's main block: the command line, the application object, the
// main window, the event loop, and the window's destruction before the font's.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <span>
#include <string>

#include "platform/toolkit/Application.h"
#include "shape_font/ShxFont.h"
#include "viewer/ProgramArguments.h"
#include "viewer/SettingsLocation.h"
#include "viewer/UfrmMain.h"

namespace {

constexpr int UsageErrorExitCode = 2;

std::string WorkingDirectory() {
  std::string Buffer(4096, '\0');
  while (::getcwd(Buffer.data(), Buffer.size()) == nullptr) {
    if (errno != ERANGE) return "/";
    Buffer.resize(Buffer.size() * 2);
  }
  return Buffer.c_str();
}

// The answer to a request the arguments make without a window: --help or
// --version on standard output, or the usage on standard error.
int Answer(const UfrmMain::TProgramArguments& AArguments) {
  using TAction = UfrmMain::TProgramArguments::TAction;
  if (AArguments.Action == TAction::UsageError) {
    std::fprintf(stderr, "Quillmark: %s\n%s", AArguments.Error.c_str(), UfrmMain::UsageText().c_str());
    return UsageErrorExitCode;
  }
  std::fputs((AArguments.Action == TAction::Help ? UfrmMain::UsageText() : UfrmMain::VersionText()).c_str(), stdout);
  return 0;
}

std::span<const char* const> ArgumentsOf(int argc, char* argv[]) {
  return {const_cast<const char* const*>(argv) + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)};
}

}  // namespace

int main(int argc, char* argv[]) {
  // Help, the version and usage errors need no display: answered before the toolkit starts.
  const UfrmMain::TProgramArguments Arguments = UfrmMain::ParseProgramArguments(ArgumentsOf(argc, argv), WorkingDirectory());
  if (Arguments.Action != UfrmMain::TProgramArguments::TAction::Run) return Answer(Arguments);

  ShxFont::TShxFont CurrentFont;                   // the program's one font: made before the window, destroyed after it
  Platform::TApplication Application(argc, argv);  // takes the toolkit's own options out
  Application.SetTitle(QStringLiteral("Quillmark"));

  UfrmMain::TfrmMain frmMain(CurrentFont, UfrmMain::DefaultSettingsFileName());
  frmMain.SetStartPath(Arguments.Path);
  // An error during creation is shown before the window is.
  Application.HandleEvent([&] { frmMain.FormCreate(); });
  frmMain.show();  // centred on its screen as it first shows
  const int ExitCode = Application.exec();
  // An error during destruction is shown while the program ends.
  Application.HandleEvent([&] { frmMain.FormDestroy(); });
  return ExitCode;
}
