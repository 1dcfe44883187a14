#pragma once

// The program's standard output and standard error.

#include <string_view>

namespace QuillmarkShx {

inline constexpr std::string_view ProgramName = "quillmark-shx";

// Writes AText whole to standard output; a failed write raises
// Platform::Exception ("Cannot write standard output. Not enough space",
// the reason as Platform::WriteFailureReason words it).
void WriteStandardOutput(std::string_view AText);
// Writes AText to standard error as it is (a compiler's diagnostics).
void WriteStandardError(std::string_view AText);
// "quillmark-shx: MESSAGE" and a line break on standard error, the message
// with control characters and bytes that are not UTF-8 escaped (\n, \xFF).
void PrintError(std::string_view AMessage);

}  // namespace QuillmarkShx
