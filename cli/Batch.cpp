#include "cli/Batch.h"

#include <algorithm>

#include <filesystem>
#include <set>

#include "cli/Console.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"

namespace QuillmarkShx {

namespace {

// The default outputs handed out in this run, as absolute paths with their
// links resolved, so that two inputs of one stem (font.jhf and font.lff, or
// one file reached through two folders) do not both write font.shx, the
// second over the first.
std::set<std::string>& DefaultOutputsGiven() {
  static std::set<std::string> Given;
  return Given;
}

}  // namespace

int ForEachInput(const TArguments& AArguments, TInputKind AKind, const std::function<bool(const TInputFile&)>& AEach) {
  const auto& Inputs = AArguments.Inputs();
  if (Inputs.empty()) throw TUsageError("no input file");
  if (AArguments.Value(OutputOption) != nullptr && Inputs.size() > 1)
    throw TUsageError("--" + std::string(OutputOption) + " takes a single input");
  // Standard input can be read once: a second "-" would read nothing.
  if (std::count(Inputs.begin(), Inputs.end(), StandardStreamName) > 1)
    throw TUsageError("standard input (\"-\") can be given once only");
  int Status = ExitSuccess;
  for (const std::string& Name : Inputs) {
    try {
      const TInputFile Input(Name, AKind);
      if (!AEach(Input)) Status = ExitFailure;
    } catch (const Platform::Exception& Error) {
      PrintError(Error.what());
      Status = ExitFailure;
    }
  }
  return Status;
}

TOutputFile OutputFor(const TArguments& AArguments, const TInputFile& AInput, std::string_view AExtension,
                      TDefaultOutput ARule) {
  if (const std::string* Given = AArguments.Value(OutputOption)) return {*Given, true};
  if (AInput.IsStandardInput()) return {std::string(StandardOutputName), true};
  const bool MayReplace = ARule == TDefaultOutput::IsProduct || AArguments.Value(ForceOption) != nullptr;
  std::string Path = Platform::ChangeFileExt(AInput.Name(), AExtension);
  std::error_code Error;
  // A file that will be refused is no one's output: the next input of its
  // stem is refused the same way, as existing.
  if (!MayReplace && std::filesystem::exists(Path, Error)) return {std::move(Path), false};
  std::filesystem::path Resolved = std::filesystem::absolute(Path, Error);
  if (!Error) Resolved = std::filesystem::weakly_canonical(Resolved, Error);
  if (!DefaultOutputsGiven().insert(Error ? Path : Resolved.string()).second)
    throw Platform::Exception(Path +
                              ": not written: an input before it in this run has written it already");
  return {std::move(Path), MayReplace};
}

void LoadShxFont(ShxFont::TShxFont& AFont, const TInputFile& AInput) {
  try {
    ShxFont::ReadShxBytes(AFont, AInput.Store(), AInput.Name());
  } catch (const Platform::Exception& Error) {
    throw Platform::Exception(AInput.Name() + ": " + Error.what());
  }
}

bool CompileShpInput(ShxFont::TShxFont& AFont, const TInputFile& AInput, bool AWarningsAreErrors) {
  ShxFont::TDiagnostics Diagnostics = ShxFont::ReadShpText(AFont, AInput.Text(), AInput.Name());
  if (AWarningsAreErrors) Diagnostics.MakeWarningsErrors();
  if (!Diagnostics.Messages().empty()) WriteStandardError(Diagnostics.Text());
  return Diagnostics.Ok();
}

}  // namespace QuillmarkShx
