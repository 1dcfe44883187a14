#include "cli/Console.h"

#include <unistd.h>

#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileHandle.h"

namespace QuillmarkShx {

void WriteStandardOutput(std::string_view AText) {
  if (!Platform::WriteAll(STDOUT_FILENO, AText)) throw Platform::Exception("Stream write error");
}

void WriteStandardError(std::string_view AText) { static_cast<void>(Platform::WriteAll(STDERR_FILENO, AText)); }

void PrintError(std::string_view AMessage) {
  WriteStandardError(std::string(ProgramName) + ": " + std::string(AMessage) + "\n");
}

}  // namespace QuillmarkShx
