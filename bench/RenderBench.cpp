// The whole process of quillmark-shx render on a drawing of 5,000 texts
// into SVG: start, read the DXF, find the fonts (the style's font is
// missing and stood in for by rowmans of the free font set), set every
// text, write the SVG, exit. The goal is under 0.3 s.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int TextCount = 5000;

// A drawing of ATexts texts in a grid, of varied lengths and rotations, with
// the control codes drawings use.
std::string TextsDrawing(int ATexts) {
  std::string Text =
      "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n"
      "  0\nSTYLE\n  2\nNOTES\n 70\n0\n 40\n0\n  3\nromans.shx\n  0\nENDTAB\n  0\nENDSEC\n"
      "  0\nSECTION\n  2\nENTITIES\n";
  for (int Index = 0; Index < ATexts; ++Index) {
    const std::string Number = std::to_string(Index);
    Text += "  0\nTEXT\n  5\n" + std::to_string(0x100 + Index) + "\n  8\n0\n  7\nNOTES\n";
    Text += " 10\n" + std::to_string((Index % 50) * 40) + "\n 20\n" + std::to_string((Index / 50) * 8) + "\n";
    Text += " 40\n2.5\n 50\n" + std::to_string((Index % 7) * 15) + "\n";
    Text += "  1\nRoom " + Number + " %%c" + std::to_string(Index % 90) + " Level " + Number.substr(0, 1) + "\n";
  }
  return Text + "  0\nENDSEC\n  0\nEOF\n";
}

void BM_RenderTextsToSvg(benchmark::State& AState) {
  const std::filesystem::path FontSet = QUILLMARK_FONT_SET_DIR;
  if (!std::filesystem::exists(FontSet / "rowmans.shx"))
    return AState.SkipWithError("the free font set (rowmans.shx) is not built");
  const TestSupport::TTempDir Dir;
  const std::string Drawing = Dir.Write("texts.dxf", TextsDrawing(TextCount));
  const std::vector<std::string> Arguments = {"render", Drawing, "-o", Dir.File("texts.svg"),
                                              "--fonts-dir", FontSet.string()};
  for (auto _ : AState) {
    if (TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments, "", false).ExitStatus != 0)
      return AState.SkipWithError("quillmark-shx render failed");
  }
  AState.SetLabel(std::to_string(TextCount) + " texts");
}

BENCHMARK(BM_RenderTextsToSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
