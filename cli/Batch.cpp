#include "cli/Batch.h"

#include "cli/Console.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/PathUtils.h"

namespace QuillmarkShx {

int ForEachInput(const TArguments& AArguments, TInputKind AKind, const std::function<bool(const TInputFile&)>& AEach) {
  const auto& Inputs = AArguments.Inputs();
  if (Inputs.empty()) throw TUsageError("no input file");
  if (AArguments.Value(OutputOption) != nullptr && Inputs.size() > 1)
    throw TUsageError("--" + std::string(OutputOption) + " takes a single input");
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
  return {Platform::ChangeFileExt(AInput.Name(), AExtension), MayReplace};
}

void LoadShxFont(ShxFont::TShxFont& AFont, const TInputFile& AInput) {
  try {
    ShxFont::ReadShxBytes(AFont, AInput.Store(), AInput.Name());
  } catch (const Platform::Exception& Error) {
    throw Platform::Exception(AInput.Name() + ": " + Error.what());
  }
}

}  // namespace QuillmarkShx
