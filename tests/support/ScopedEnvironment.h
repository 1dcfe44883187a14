#pragma once

// Sets an environment variable for one test and puts the old value back.

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

class TScopedEnvironment {
public:
  // A null AValue unsets the variable.
  TScopedEnvironment(const char* AName, const char* AValue) : FName(AName) {
    if (const char* Old = std::getenv(AName)) FOld = Old;
    if (AValue != nullptr)
      setenv(AName, AValue, 1);
    else
      unsetenv(AName);
  }
  ~TScopedEnvironment() {
    if (FOld)
      setenv(FName.c_str(), FOld->c_str(), 1);
    else
      unsetenv(FName.c_str());
  }
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

private:
  std::string FName;
  std::optional<std::string> FOld;
};

}  // namespace TestSupport
