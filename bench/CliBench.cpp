// The whole process of quillmark-shx compile on the large real font's SHP
// text: start, read, compile, write the SHX file, exit.

#include <benchmark/benchmark.h>

#include "shape_font/ShxFont.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

void BM_CompileProcess(benchmark::State& AState) {
  const auto Fonts = TestSupport::SharedFontsDir();
  if (Fonts.empty()) return AState.SkipWithError("the shared fonts folder is absent");
  ShxFont::TShxFont Font;
  ShxFont::LoadFromFile(Font, (Fonts / "kst32b.shx").string());
  const TestSupport::TTempDir Dir;
  const std::string Source = Dir.File("kst32b.shp");
  ShxFont::ExportToShpFile(Font, Source);
  const std::vector<std::string> Arguments = {"compile", Source, "-o", Dir.File("kst32b.shx")};
  for (auto _ : AState) {
    if (TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments, "", false).ExitStatus != 0)
      return AState.SkipWithError("quillmark-shx compile failed");
  }
  AState.SetLabel("kst32b.shp");
}

BENCHMARK(BM_CompileProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
