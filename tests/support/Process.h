#pragma once

// Runs a program to its end, its standard output and standard error caught
// whole, for the tests and benchmarks of the command-line tool.

#include <string>
#include <vector>

namespace TestSupport {

struct TProcessResult {
  int ExitStatus = -1;  // -1 when the program did not exit normally
  std::string Output;
  std::string Errors;
};

// Runs AProgram with AArguments in the folder AFolder (the current one when
// empty) and waits for it. Without ACapture its outputs are thrown away.
// Its standard input is the file AInput (/dev/null when empty).
TProcessResult RunProcess(const std::string& AProgram, const std::vector<std::string>& AArguments,
                          const std::string& AFolder = "", bool ACapture = true, const std::string& AInput = "");

}  // namespace TestSupport
