#include "cli/DrawingOutput.h"

#include "cli/Console.h"

namespace QuillmarkShx {

bool WantsJson(const TArguments& AArguments) { return AArguments.Value(JsonOption) != nullptr; }

void WriteDrawingOutput(const TArguments& AArguments, std::string_view AContents, const TInputFile& AInput) {
  const std::string* Given = AArguments.Value(OutputOption);
  WriteOutput({Given != nullptr ? *Given : std::string(StandardOutputName), true}, AContents, AInput);
}

void PrintNote(const TInputFile& AInput, std::string_view ANote) {
  PrintError(AInput.Name() + ": " + std::string(ANote));
}

}  // namespace QuillmarkShx
