/*
 * Sorts what follows a command's name into inputs and options, then hands out option values as
 * text, int or double. The constructor parses in one pass from left to right against the command's
 * option table, and the lookups afterwards search what it stored. An option is stored under its
 * long name however it was typed, so "-o A --output B" counts as given twice.
 */
#include "cli/Arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace QuillmarkShx {

namespace {

const TOptionSpec* FindLong(std::span<const TOptionSpec> ASpecs, std::string_view AName) {
  const auto Found = std::ranges::find(ASpecs, AName, &TOptionSpec::Long);
  return Found == ASpecs.end() ? nullptr : &*Found;
}

const TOptionSpec* FindShort(std::span<const TOptionSpec> ASpecs, char AName) {
  const auto Found = std::ranges::find(ASpecs, AName, &TOptionSpec::Short);
  // An option without a short form holds 0, so a zero character would otherwise match the first of
  // those.
  return Found == ASpecs.end() || AName == 0 ? nullptr : &*Found;
}

// AValue read whole by from_chars, or nothing.
template <typename TNumber>
std::optional<TNumber> ParseWhole(const std::string& AValue) {
  TNumber Number{};
  const char* End = AValue.data() + AValue.size();
  const auto [Stop, Error] = std::from_chars(AValue.data(), End, Number);
  // from_chars stops at the first character it cannot use, so "12x" fails on Stop; a number too
  // large for TNumber fails on Error.
  if (AValue.empty() || Error != std::errc() || Stop != End) return std::nullopt;
  return Number;
}

// A bound as people write it: "1000000", "0.5", "-85".
std::string NumberText(double AValue) {
  char Text[64];
  // Without the fixed format the shorter form wins, and 1000000 would read "1e+06".
  return std::string(Text, std::to_chars(Text, Text + sizeof Text, AValue, std::chars_format::fixed).ptr);
}

[[noreturn]] void BadValue(std::string_view ALong, const std::string& ATakes, const std::string& AValue) {
  throw TUsageError("--" + std::string(ALong) + " takes " + ATakes + ", not '" + AValue + "'");
}

}  // namespace

TArguments::TArguments(std::span<const std::string_view> AArgs, std::span<const TOptionSpec> ASpecs) {
  bool OptionsEnded = false;
  for (std::size_t Index = 0; Index < AArgs.size(); ++Index) {
    const std::string_view Arg = AArgs[Index];
    if (OptionsEnded || Arg == "-" || !Arg.starts_with('-')) {
      FInputs.emplace_back(Arg);
      continue;
    }
    if (Arg == "--") {
      OptionsEnded = true;
      continue;
    }
    if (Arg == "--help") {
      FHelp = true;
      continue;
    }
    const TOptionSpec* Known = nullptr;
    std::string_view Attached;  // a value given in the same argument
    bool HasAttached = false;
    if (Arg.starts_with("--")) {
      // In "--output=OUT" the sign is at 8, so 6 characters are taken; without a sign, substr cuts
      // the huge count down to the rest.
      const std::string_view Name = Arg.substr(2, Arg.find('=') - 2);
      Known = FindLong(ASpecs, Name);
      if (Arg.find('=') != std::string_view::npos) {
        Attached = Arg.substr(Arg.find('=') + 1);
        HasAttached = true;
      }
    } else {
      // Arg[1] exists here, since "-" and an empty argument have already gone to the inputs.
      Known = FindShort(ASpecs, Arg[1]);
      if (Arg.size() > 2) {
        Attached = Arg.substr(2);
        HasAttached = true;
      }
    }
    if (Known == nullptr || (Known->ValueName.empty() && HasAttached))
      throw TUsageError("unknown option '" + std::string(Arg) + "'");
    if (!Known->Repeats && Value(Known->Long) != nullptr) throw TUsageError("option --" + std::string(Known->Long) + " is given twice");
    std::string Given;
    if (!Known->ValueName.empty()) {
      if (HasAttached) {
        Given = Attached;
      } else if (Index + 1 < AArgs.size()) {
        // The next argument is taken whatever it looks like, so "-85" can be a value; advancing
        // Index keeps it from being parsed again.
        Given = AArgs[++Index];
      } else {
        throw TUsageError("option '" + std::string(Arg) + "' needs a value");
      }
    }
    // Long stays a view of the table's text, which must outlive this object.
    FGiven.push_back({Known->Long, std::move(Given)});
  }
}

const std::string* TArguments::Value(std::string_view ALong) const {
  const auto Found = std::ranges::find(FGiven, ALong, &TGiven::Long);
  // An option without a value yields a pointer to an empty string, so presence is tested against
  // nullptr.
  return Found == FGiven.end() ? nullptr : &Found->Value;
}

std::vector<std::string> TArguments::Values(std::string_view ALong) const {
  std::vector<std::string> Found;
  for (const TGiven& Given : FGiven)
    if (Given.Long == ALong) Found.push_back(Given.Value);
  return Found;
}

std::span<const std::string> ExactInputs(const TArguments& AArguments, std::initializer_list<std::string_view> ANames) {
  const std::vector<std::string>& Inputs = AArguments.Inputs();
  // The input count is the index of the first missing name: one input for {"input file", "text"}
  // gives "no text".
  if (Inputs.size() < ANames.size()) throw TUsageError("no " + std::string(ANames.begin()[Inputs.size()]));
  if (Inputs.size() > ANames.size()) throw TUsageError("unexpected argument '" + Inputs[ANames.size()] + "'");
  return Inputs;
}

int IntegerValue(const TArguments& AArguments, std::string_view ALong, int AMin, int AMax, int ADefault) {
  const std::string* Given = AArguments.Value(ALong);
  // The default is returned without a range check.
  if (Given == nullptr) return ADefault;
  const std::optional<int> Value = ParseWhole<int>(*Given);
  if (!Value || *Value < AMin || *Value > AMax)
    BadValue(ALong, "a number from " + std::to_string(AMin) + " to " + std::to_string(AMax), *Given);
  return *Value;
}

std::optional<double> RealValue(const TArguments& AArguments, std::string_view ALong, TRealRange ARange) {
  const std::string* Given = AArguments.Value(ALong);
  if (Given == nullptr) return std::nullopt;
  const std::optional<double> Value = ParseWhole<double>(*Given);
  const bool AboveMin = Value && (ARange.MinIncluded ? *Value >= ARange.Min : *Value > ARange.Min);
  // AboveMin is false when nothing was parsed, which guards the dereferences after it; from_chars
  // also reads "inf", hence isfinite.
  if (!AboveMin || !std::isfinite(*Value) || *Value > ARange.Max)
    BadValue(ALong,
             (ARange.MinIncluded ? "a number from " : "a number above ") + NumberText(ARange.Min) +
                 (ARange.MinIncluded ? " to " : " up to ") + NumberText(ARange.Max),
             *Given);
  return *Value;
}

}  // namespace QuillmarkShx
