/*
 * Finds the running program and the user's folders from the process environment and system
 * records, without checking that a folder exists.
 */
#include "platform/runtime/UserPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Platform {

std::string ApplicationExeName() {
  std::error_code Error;
  const auto Path = std::filesystem::read_symlink("/proc/self/exe", Error);
  return Error ? std::string() : Path.string();
}

std::string HomeDirectory() {
  // An empty HOME counts as unset, so the password entry is asked next and "/" is the last resort.
  if (const char* Home = std::getenv("HOME"); Home != nullptr && *Home != '\0') return Home;
  if (const passwd* Entry = ::getpwuid(::getuid()); Entry != nullptr && Entry->pw_dir != nullptr) return Entry->pw_dir;
  return "/";
}

std::string UserConfigDirectory() {
  if (const char* Config = std::getenv("XDG_CONFIG_HOME"); Config != nullptr && Config[0] == '/') return Config;
  return (std::filesystem::path(HomeDirectory()) / ".config").string();
}

}  // namespace Platform
