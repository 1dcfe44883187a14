#pragma once

// What the commands share in working through their inputs: every input is
// tried whatever happened to the ones before it, each failure is reported
// on its own, and the exit status says whether any failed. And the rule of
// every command that writes a file an input: the output option names the
// file and replaces it; by default the output is the input's path with
// another extension and never replaces a file already there, unless
// --force is given or the file is the command's own product.

#include <functional>
#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/Files.h"
#include "shape_font/ShxFont.h"

namespace QuillmarkShx {

// The option naming the output of a command that writes one file an input.
inline constexpr std::string_view OutputOption = "output";
// The option that lets a default output replace an existing file.
inline constexpr std::string_view ForceOption = "force";
inline constexpr TOptionSpec ForceSpec = {ForceOption, 0, "", "replace a file already at the default output"};

// Runs AEach on every input, each opened as an input of AKind ("-" is
// standard input). An input that cannot be read, or for which AEach raises
// Platform::Exception, is reported on standard error; AEach returns false
// when it has reported a failure itself. No input, or an output option
// with more than one, raises TUsageError. Returns ExitSuccess when every
// input went well, else ExitFailure.
int ForEachInput(const TArguments& AArguments, TInputKind AKind, const std::function<bool(const TInputFile&)>& AEach);

// Whether a default output may replace a file already there.
enum class TDefaultOutput {
  KeepsExisting,  // only with --force (a decompiled text may be hand-written source)
  IsProduct,      // always: the file is what the command makes of its input, as a compiler's object file
};

// The output for AInput: the output option's value, which may replace a
// file; else standard output when the input is standard input (its name
// gives no path); else the input's path with its extension changed to
// AExtension, which replaces a file as ARule and --force say.
TOutputFile OutputFor(const TArguments& AArguments, const TInputFile& AInput, std::string_view AExtension,
                      TDefaultOutput ARule = TDefaultOutput::KeepsExisting);

// Loads AInput as an SHX file into AFont, its shapes sharing the input's
// bytes; a refusal of the reader is raised with the input's name before
// its message.
void LoadShxFont(ShxFont::TShxFont& AFont, const TInputFile& AInput);

// Compiles AInput as SHP text into AFont, its errors and warnings written
// to standard error as FILE:LINE:COLUMN lines (warnings made errors when
// AWarningsAreErrors). False when it has errors.
bool CompileShpInput(ShxFont::TShxFont& AFont, const TInputFile& AInput, bool AWarningsAreErrors);

}  // namespace QuillmarkShx
