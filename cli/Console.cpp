#include "cli/Console.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/runtime/Exception.h"

namespace QuillmarkShx {

namespace {

bool WriteAll(int AHandle, std::string_view AText) {
  while (!AText.empty()) {
    const ssize_t Written = ::write(AHandle, AText.data(), AText.size());
    if (Written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    AText.remove_prefix(static_cast<std::size_t>(Written));
  }
  return true;
}

}  // namespace

void WriteStandardOutput(std::string_view AText) {
  if (!WriteAll(STDOUT_FILENO, AText)) throw Platform::Exception("Stream write error");
}

void WriteStandardError(std::string_view AText) { static_cast<void>(WriteAll(STDERR_FILENO, AText)); }

void PrintError(std::string_view AMessage) {
  WriteStandardError(std::string(ProgramName) + ": " + std::string(AMessage) + "\n");
}

}  // namespace QuillmarkShx
