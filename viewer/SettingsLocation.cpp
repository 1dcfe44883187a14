/*
 * Chooses the settings path by comparing the executable's folder with the installed one: a match
 * leads to the user's configuration folder, anything else to a file beside the executable. The
 * running program's own path and the installed folder fixed at build time supply the default.
 */
#include "viewer/SettingsLocation.h"

#include <filesystem>

#include "platform/runtime/PathUtils.h"
#include "platform/runtime/UserPaths.h"

namespace UfrmMain {

namespace {

constexpr const char* ConfigFolderName = "Quillmark";

bool SameFolder(const std::string& A, const std::string& B) {
  // Follows symbolic links but needs existing folders; otherwise the normalised spellings decide.
  std::error_code Error;
  if (std::filesystem::equivalent(A, B, Error)) return true;
  return std::filesystem::path(A).lexically_normal() == std::filesystem::path(B).lexically_normal();
}

}  // namespace

std::string SettingsFileNameFor(const std::string& AExeName, const std::string& AInstalledBinDir) {
  const std::string Beside = Platform::ChangeFileExt(AExeName, ".ini");
  if (AInstalledBinDir.empty() || !SameFolder(Platform::ExtractFilePath(AExeName), Platform::IncludeTrailingPathDelimiter(AInstalledBinDir)))
    return Beside;
  return (std::filesystem::path(Platform::UserConfigDirectory()) / ConfigFolderName / Platform::ExtractFileName(Beside))
      .string();
}

std::string DefaultSettingsFileName() {
  return SettingsFileNameFor(Platform::ApplicationExeName(), QUILLMARK_INSTALLED_BINDIR);
}

}  // namespace UfrmMain
