#pragma once

// The fixture of the command-line tool's tests: the built quillmark-shx run
// in a fresh folder of its own, and the files it reads and writes there.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Process.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

namespace TestSupport {

class TToolTest : public ::testing::Test {
protected:
  TProcessResult Run(const std::vector<std::string>& AArguments) {
    return RunProcess(QUILLMARK_SHX_PROGRAM, AArguments, Dir.Path().string());
  }
  // The same with the file AInput of the folder as standard input.
  TProcessResult RunWithInput(const std::vector<std::string>& AArguments, std::string_view AInput) {
    return RunProcess(QUILLMARK_SHX_PROGRAM, AArguments, Dir.Path().string(), true, Dir.File(AInput));
  }
  std::string Write(std::string_view AName, const TBytes& ABytes) { return Dir.Write(AName, ABytes); }
  std::string Write(std::string_view AName, std::string_view AText) { return Dir.Write(AName, AText); }
  std::string Read(std::string_view AName) const { return ReadText(Dir.File(AName)); }
  std::vector<std::string> Files() const { return FileNamesIn(Dir.Path()); }

  TTempDir Dir;
};

}  // namespace TestSupport
