#include "cli/DrawingOutput.h"

#include "cli/Console.h"

namespace QuillmarkShx {

namespace {

std::string OutputName(const TArguments& AArguments) {
  const std::string* Given = AArguments.Value(OutputOption);
  return Given != nullptr ? *Given : std::string(StandardOutputName);
}

}  // namespace

// The output is named by the user (or is standard output), so a file there is replaced.
void WriteDrawingOutput(const TArguments& AArguments, std::string_view AContents, const TInputFile& AInput) {
  WriteOutput({OutputName(AArguments), true}, AContents, AInput);
}

void WriteDrawingOutput(const TArguments& AArguments, const Platform::TContentWriter& AWriteContents,
                        const TInputFile& AInput) {
  WriteOutput({OutputName(AArguments), true}, AWriteContents, AInput);
}

void PrintNote(const TInputFile& AInput, std::string_view ANote) {
  PrintError(AInput.Name() + ": " + std::string(ANote));
}

}  // namespace QuillmarkShx
