#pragma once

// What the commands share in working through their inputs: every input is
// tried whatever happened to the ones before it, each failure is reported
// on its own, and the exit status says whether any failed.

#include <functional>
#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/Files.h"
#include "shape_font/ShxFont.h"

namespace QuillmarkShx {

// The option naming the output of a command that writes one file an input.
inline constexpr std::string_view OutputOption = "output";

// Runs AEach on every input. An input that cannot be read, or for which
// AEach raises Platform::Exception, is reported on standard error; AEach
// returns false when it has reported a failure itself. No input, or an
// output option with more than one, raises TUsageError. Returns ExitSuccess
// when every input went well, else ExitFailure.
int ForEachInput(const TArguments& AArguments, const std::function<bool(const TInputFile&)>& AEach);

// The output for AInput: the output option's value, or the input's path
// with its extension changed to AExtension.
std::string OutputName(const TArguments& AArguments, const TInputFile& AInput, std::string_view AExtension);

// Loads AInput as an SHX file into AFont; a refusal of the reader is raised
// with the input's name before its message.
void LoadShxFont(ShxFont::TShxFont& AFont, const TInputFile& AInput);

}  // namespace QuillmarkShx
