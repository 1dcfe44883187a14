#pragma once

#include <string>

namespace Platform {

// The full path of the running program's executable.
std::string ApplicationExeName();

// The user's home folder ($HOME, else the password database's entry).
std::string HomeDirectory();

}  // namespace Platform
