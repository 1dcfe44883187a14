#pragma once

// The small argument layer every command shares: the options a command
// takes, and what was given after the command's name. "-o OUT", "-oOUT",
// "--output OUT" and "--output=OUT" all give a value; "--" ends the options.

#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace QuillmarkShx {

// The exit status of the program.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;  // a file could not be read, compiled, drawn or written
inline constexpr int ExitUsage = 2;    // the command line is wrong

// An option a command takes.
struct TOptionSpec {
  std::string_view Long;       // "output" for --output
  char Short = 0;              // 'o' for -o, or 0 for none
  std::string_view ValueName;  // "OUT.shp"; empty for an option without a value
  std::string_view Help;       // its line in the command's help
  bool Repeats = false;        // may be given more than once, each value kept (--fonts-dir)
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
  // option given twice that does not repeat raises TUsageError. "--help" is always known.
  TArguments(std::span<const std::string_view> AArgs, std::span<const TOptionSpec> ASpecs);

  bool Help() const { return FHelp; }
  // The value of the option named ALong, or nullptr when it was not given.
  const std::string* Value(std::string_view ALong) const;
  // Every value given to the option named ALong, in order (an option that
  // repeats).
  std::vector<std::string> Values(std::string_view ALong) const;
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

// The option asking for JSON, for scripts, instead of text or SVG.
inline constexpr std::string_view JsonOption = "json";
inline bool WantsJson(const TArguments& AArguments) { return AArguments.Value(JsonOption) != nullptr; }

// The inputs of a command that takes a fixed number of them, one for each of
// ANames ("input file", "text"); a missing one raises TUsageError naming it
// ("no text"), and so does one too many ("unexpected argument 'X'").
std::span<const std::string> ExactInputs(const TArguments& AArguments, std::initializer_list<std::string_view> ANames);

// The whole number given to the option ALong, within AMin to AMax, or
// ADefault when the option is not given. Any other value raises
// TUsageError ("--NAME takes a number from AMin to AMax, not 'VALUE'").
int IntegerValue(const TArguments& AArguments, std::string_view ALong, int AMin, int AMax, int ADefault);

// The bounds of a real option's value.
struct TRealRange {
  double Min = 0;
  double Max = 0;
  bool MinIncluded = true;  // false: the value must lie above Min
};

// The real number given to the option ALong (decimal, as "2.5" or "1e-3"),
// finite and within ARange, or nothing when the option is not given. Any
// other value raises TUsageError ("--NAME takes a number from MIN to MAX,
// not 'VALUE'", or "above MIN up to MAX").
std::optional<double> RealValue(const TArguments& AArguments, std::string_view ALong, TRealRange ARange);

}  // namespace QuillmarkShx
