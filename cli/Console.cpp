#include "cli/Console.h"

#include <unistd.h>

#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileHandle.h"
#include "platform/runtime/TextFileWriter.h"
#include "platform/runtime/Utf8Text.h"

namespace QuillmarkShx {

void WriteStandardOutput(std::string_view AText) {
  if (!Platform::WriteAll(STDOUT_FILENO, AText))
    throw Platform::Exception("Cannot write standard output. " + Platform::WriteFailureReason(errno));
}

void WriteStandardError(std::string_view AText) { static_cast<void>(Platform::WriteAll(STDERR_FILENO, AText)); }

void PrintError(std::string_view AMessage) {
  // Messages name files, whose names are bytes: a line break or an escape
  // sequence in one must not reach the terminal as it is.
  WriteStandardError(std::string(ProgramName) + ": " + Platform::PrintableText(AMessage) + "\n");
}

}  // namespace QuillmarkShx
