#include "cli/Arguments.h"

#include <algorithm>

namespace QuillmarkShx {

namespace {

const TOptionSpec* FindLong(std::span<const TOptionSpec> ASpecs, std::string_view AName) {
  const auto Found = std::ranges::find(ASpecs, AName, &TOptionSpec::Long);
  return Found == ASpecs.end() ? nullptr : &*Found;
}

const TOptionSpec* FindShort(std::span<const TOptionSpec> ASpecs, char AName) {
  const auto Found = std::ranges::find(ASpecs, AName, &TOptionSpec::Short);
  return Found == ASpecs.end() || AName == 0 ? nullptr : &*Found;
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
    const TOptionSpec* Spec = nullptr;
    std::string_view Attached;  // a value given in the same argument
    bool HasAttached = false;
    if (Arg.starts_with("--")) {
      const std::string_view Name = Arg.substr(2, Arg.find('=') - 2);
      Spec = FindLong(ASpecs, Name);
      if (Arg.find('=') != std::string_view::npos) {
        Attached = Arg.substr(Arg.find('=') + 1);
        HasAttached = true;
      }
    } else {
      Spec = FindShort(ASpecs, Arg[1]);
      if (Arg.size() > 2) {
        Attached = Arg.substr(2);
        HasAttached = true;
      }
    }
    if (Spec == nullptr || (Spec->ValueName.empty() && HasAttached))
      throw TUsageError("unknown option '" + std::string(Arg) + "'");
    if (Value(Spec->Long) != nullptr) throw TUsageError("option --" + std::string(Spec->Long) + " is given twice");
    std::string Given;
    if (!Spec->ValueName.empty()) {
      if (HasAttached) {
        Given = Attached;
      } else if (Index + 1 < AArgs.size()) {
        Given = AArgs[++Index];
      } else {
        throw TUsageError("option '" + std::string(Arg) + "' needs a value");
      }
    }
    FGiven.push_back({Spec->Long, std::move(Given)});
  }
}

const std::string* TArguments::Value(std::string_view ALong) const {
  const auto Found = std::ranges::find(FGiven, ALong, &TGiven::Long);
  return Found == FGiven.end() ? nullptr : &Found->Value;
}

}  // namespace QuillmarkShx
