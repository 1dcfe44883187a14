/*
 * Chooses between a fonts path fixed at build time and the home directory.
 */
#include "viewer/StartFolder.h"

#include <filesystem>
#include <system_error>

#include "platform/runtime/PathUtils.h"
#include "platform/runtime/UserPaths.h"

namespace UfrmMain {

std::string StartFontsFolder(const std::string& AInstalledFontsDir) {
  std::error_code Error;
  // With an error code, a failed lookup gives false instead of throwing, so it falls back too.
  if (!AInstalledFontsDir.empty() && std::filesystem::is_directory(AInstalledFontsDir, Error))
    return Platform::IncludeTrailingPathDelimiter(AInstalledFontsDir);
  return Platform::IncludeTrailingPathDelimiter(Platform::HomeDirectory());
}

std::string InstalledFontsDir() { return QUILLMARK_INSTALLED_FONTSDIR; }

}  // namespace UfrmMain
