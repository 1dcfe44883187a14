// Feeds arbitrary bytes to the SHP reader as source text. Any text either
// compiles or gives diagnostics, each with its place, and nothing crashes;
// what compiles is written as SHX bytes, which must load back through the
// SHX reader to the same header values and the same shapes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/FontCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const std::string Problem = TestSupport::CheckShpCompile({reinterpret_cast<const char*>(AData), ASize});
  if (!Problem.empty()) {
    std::fprintf(stderr, "%s\n", Problem.c_str());
    __builtin_trap();
  }
  return 0;
}
