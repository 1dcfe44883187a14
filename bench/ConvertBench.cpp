// The whole process of quillmark-shx convert on a large LFF font: 6,700
// glyphs in 2.8 MB of text (lines, bulge arcs and includes, numbers of
// every form), made here, converted to an SHX unifont: start, read, encode,
// write, exit. "convert_bench --write-lff FILE" writes the font alone, for
// timing other readers on the same text.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int GlyphCount = 6700;
constexpr char32_t FirstCodePoint = 0x4E00;

std::string Number(std::mt19937& ARandom, double AMax) {
  const double Value = std::uniform_real_distribution<double>(0, AMax)(ARandom);
  char Buffer[32];
  switch (ARandom() % 4) {
    case 0: std::snprintf(Buffer, sizeof Buffer, "%d", static_cast<int>(Value)); break;
    case 1: std::snprintf(Buffer, sizeof Buffer, "%.1f", Value); break;
    case 2: std::snprintf(Buffer, sizeof Buffer, "%.4f", Value); break;
    default: std::snprintf(Buffer, sizeof Buffer, "%d.", static_cast<int>(Value)); break;
  }
  return Buffer;
}

// A font like a large CJK LFF font: each glyph sixteen polylines, some
// arcs, every twentieth one with an include.
std::string LargeLffFont() {
  std::mt19937 Random(2026);
  std::string Text =
      "# Format:            LibreCAD Font 1\n# Creator:           Quillmark benchmark\n# Name:              Large\n"
      "# Encoding:          UTF-8\n# LetterSpacing:     3\n# WordSpacing:       6.75\n# LineSpacingFactor: 1\n";
  Text.reserve(3'000'000);
  for (int Index = 0; Index < GlyphCount; ++Index) {
    char Header[32];
    std::snprintf(Header, sizeof Header, "\n[%04X]\n", static_cast<unsigned>(FirstCodePoint + Index));
    Text += Header;
    if (Index % 20 == 19) {
      std::snprintf(Header, sizeof Header, "C%04X\n", static_cast<unsigned>(FirstCodePoint + Index - 1));
      Text += Header;
    }
    for (int Line = 0; Line < 16; ++Line) {
      const int Vertices = 2 + static_cast<int>(Random() % 3);
      for (int Vertex = 0; Vertex < Vertices; ++Vertex) {
        if (Vertex > 0) Text += ';';
        Text += Number(Random, 9) + "," + Number(Random, 9);
        if (Vertex > 0 && Random() % 8 == 0) Text += ",A" + std::string(Random() % 2 ? "-" : "") + "0." + std::to_string(Random() % 1000);
      }
      Text += '\n';
    }
  }
  return Text;
}

void BM_ConvertLffToShxProcess(benchmark::State& AState) {
  const TestSupport::TTempDir Dir;
  const std::string Text = LargeLffFont();
  const std::string Source = Dir.Write("large.lff", Text);
  const std::vector<std::string> Arguments = {"convert", Source, "-o", Dir.File("large.shx")};
  for (auto _ : AState) {
    if (TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments, "", false).ExitStatus != 0)
      return AState.SkipWithError("quillmark-shx convert failed");
  }
  AState.SetLabel("large.lff: " + std::to_string(GlyphCount) + " glyphs, " + std::to_string(Text.size()) + " bytes");
}

BENCHMARK(BM_ConvertLffToShxProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--write-lff") == 0) {
    std::ofstream(argv[2], std::ios::binary) << LargeLffFont();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
