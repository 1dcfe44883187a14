// quillmark-shx draw of every shape of kst32b (6,721 shapes) to SVG, run as
// a process the way a script runs it: start, load, draw, write, exit.

#include <benchmark/benchmark.h>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

void BM_DrawEveryKst32bShapeToSvg(benchmark::State& AState) {
  const auto Fonts = TestSupport::SharedFontsDir();
  if (Fonts.empty()) return AState.SkipWithError("the shared fonts folder is absent");
  const std::vector<std::string> Arguments = {"draw", (Fonts / "kst32b.shx").string()};
  std::size_t Bytes = 0;
  for (auto _ : AState) {
    const TestSupport::TProcessResult Result = TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments);
    if (Result.ExitStatus != 0) return AState.SkipWithError(("quillmark-shx failed: " + Result.Errors).c_str());
    Bytes = Result.Output.size();
  }
  AState.counters["svg_bytes"] = static_cast<double>(Bytes);
}
BENCHMARK(BM_DrawEveryKst32bShapeToSvg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
