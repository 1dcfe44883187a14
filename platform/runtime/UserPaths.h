#pragma once

#include <string>

namespace Platform {

// The full path of the running program's executable.
std::string ApplicationExeName();

// The user's home folder ($HOME, else the password database's entry).
std::string HomeDirectory();

// The user's folder for configuration files: $XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config.
std::string UserConfigDirectory();

}  // namespace Platform
