#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// The one general error of the program: what() is exactly the message the
// user is shown.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& AMessage) : std::runtime_error(AMessage) {}
};

}  // namespace Platform
