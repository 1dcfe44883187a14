#pragma once

// The small argument layer every command shares: the options a command
// takes, and what was given after the command's name. "-o OUT", "-oOUT",
// "--output OUT" and "--output=OUT" all give a value; "--" ends the options.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmarkShx {

// The exit status of the program.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // a file could not be read, compiled or written
inline constexpr int ExitUsage = 2;    // the command line is wrong

// An option a command takes.
struct TOptionSpec {
  std::string_view Long;       // "output" for --output
  char Short = 0;              // 'o' for -o, or 0 for none
  std::string_view ValueName;  // "OUT.shp"; empty for an option without a value
  std::string_view Help;       // its line in the command's help
};

// A command line that cannot be run; its message says why.
class TUsageError : public std::runtime_error {
public:
  explicit TUsageError(const std::string& AMessage) : std::runtime_error(AMessage) {}
};

// What was given after the command's name: options with their values, and
// the inputs in order.
class TArguments {
public:
  // Reads AArgs against ASpecs; an unknown option, a missing value or an
  // option given twice raises TUsageError. "--help" is always known.
  TArguments(std::span<const std::string_view> AArgs, std::span<const TOptionSpec> ASpecs);

  bool Help() const { return FHelp; }
  // The value of the option named ALong, or nullptr when it was not given.
  const std::string* Value(std::string_view ALong) const;
  const std::vector<std::string>& Inputs() const { return FInputs; }

private:
  struct TGiven {
    std::string_view Long;
    std::string Value;
  };

  bool FHelp = false;
  std::vector<TGiven> FGiven;
  std::vector<std::string> FInputs;
};

}  // namespace QuillmarkShx
