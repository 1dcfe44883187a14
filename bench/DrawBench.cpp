// quillmark-shx draw of every shape of kst32b (6,721 shapes) to SVG, run as
// a process the way a script runs it: start, load, draw, write, exit; and
// the thumbnail of the exploding unifont of the tests, as a file manager
// runs it, unasked.

#include <benchmark/benchmark.h>

#include "shape_font/ShxFont.h"
#include "shape_font/shx/ShxWriter.h"
#include "tests/support/ExplodingFont.h"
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

void BM_ThumbnailOfExplodingFont(benchmark::State& AState) {
  const TestSupport::TTempDir Dir;
  ShxFont::TShxFont Font;
  TestSupport::LoadExplodingFont(Font);
  Dir.Write("exploding.shx", ShxFont::ShxBytes(Font));
  const std::vector<std::string> Arguments = {"thumbnail", "-s", std::to_string(AState.range(0)),
                                              Dir.File("exploding.shx"), Dir.File("exploding.png")};
  for (auto _ : AState) {
    const TestSupport::TProcessResult Result = TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments);
    if (Result.ExitStatus != 0) return AState.SkipWithError(("quillmark-shx failed: " + Result.Errors).c_str());
  }
}
BENCHMARK(BM_ThumbnailOfExplodingFont)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
