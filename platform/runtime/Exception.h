#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// The one general error of the program: what() is exactly the message the
// user is shown. Details, where there are any, are shown beneath it: the
// file concerned and the plain reason, say.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& AMessage, std::string ADetails = {})
      : std::runtime_error(AMessage), FDetails(std::move(ADetails)) {}

  const std::string& Details() const { return FDetails; }

private:
  std::string FDetails;
};

}  // namespace Platform
