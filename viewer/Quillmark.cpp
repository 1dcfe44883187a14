// The program's main block: the application object, the main window, the
// event loop, and the window's destruction before the font's.

#include "platform/toolkit/Application.h"
#include "shape_font/ShxFont.h"
#include "viewer/SettingsLocation.h"
#include "viewer/UfrmMain.h"

int main(int argc, char* argv[]) {
  ShxFont::TShxFont& CurrentFont = ShxFont::CurrentFont();  // made before the window, destroyed after it
  Platform::TApplication Application(argc, argv);
  Application.SetTitle(QStringLiteral("Quillmark"));

  UfrmMain::TfrmMain frmMain(CurrentFont, UfrmMain::DefaultSettingsFileName());
  // An error during creation is shown before the window is.
  Application.HandleEvent([&] { frmMain.FormCreate(); });
  frmMain.show();  // centred on its screen as it first shows
  const int ExitCode = Application.exec();
  // An error during destruction is shown while the program ends.
  Application.HandleEvent([&] { frmMain.FormDestroy(); });
  return ExitCode;
}
