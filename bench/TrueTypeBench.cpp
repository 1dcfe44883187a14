// TrueType and OpenType fonts into SHX: the whole process of quillmark-shx
// convert on DejaVu Sans (about 5,900 characters), Liberation Serif and a
// URW font of CFF outlines, and in counters the bytes a glyph's shape takes
// against a plain flattening of the same outlines within the same tolerance
// (a pen move and a code 8 displacement for every line). Fonts the machine
// lacks are skipped (Debian's fonts-dejavu-core, fonts-liberation and
// fonts-urw-base35 have them).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/truetype/ShxFromTrueType.h"
#include "shape_font/truetype/TrueTypeReader.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

struct TBenchFont {
  const char* Label;
  const char* Path;
};

constexpr TBenchFont Fonts[] = {
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"Liberation Serif", "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"},
    {"Nimbus Roman (CFF)", "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf"},
};

std::vector<std::uint8_t> FileBytes(const char* APath) {
  std::ifstream File(APath, std::ios::binary);
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

void BM_ConvertTrueTypeProcess(benchmark::State& AState) {
  const TBenchFont& Font = Fonts[AState.range(0)];
  if (!std::filesystem::exists(Font.Path)) return AState.SkipWithError("font not installed");
  const TestSupport::TTempDir Dir;
  const std::vector<std::string> Arguments = {"convert", Font.Path, "-o", Dir.File("out.shx")};
  for (auto _ : AState) {
    if (TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments, "", false).ExitStatus != 0)
      return AState.SkipWithError("quillmark-shx convert failed");
  }
  // The bytes of each shape against the plain flattening, measured once.
  const std::vector<std::uint8_t> Bytes = FileBytes(Font.Path);
  ShxFont::TFormatDiagnostics Diagnostics(Font.Path);
  // The characters a unifont holds, so that both counts are of the same glyphs.
  ShxFont::TTrueTypeOptions Options;
  Options.Chars = {{1, 0xFFFF}};
  const ShxFont::TTracedFont Traced = ShxFont::ReadTrueTypeFont(Bytes, Options, Diagnostics);
  ShxFont::TShxFont Shx;
  ShxFont::BuildShxFont(Traced, {}, Diagnostics, Shx);
  double ShapeBytes = 0;
  for (int Index = 0; Index < Shx.Count(); ++Index) ShapeBytes += Shx[Index].GetGlyphLength();
  const double Glyphs = static_cast<double>(Traced.Font.Glyphs.size());
  AState.counters["glyphs"] = Glyphs;
  AState.counters["shapes"] = Shx.Count();
  AState.counters["bytes_per_glyph"] = ShapeBytes / Glyphs;
  AState.counters["plain_bytes_per_glyph"] = static_cast<double>(Traced.PlainFlatteningBytes) / Glyphs;
  AState.counters["ratio"] = ShapeBytes / static_cast<double>(Traced.PlainFlatteningBytes);
  AState.SetLabel(Font.Label);
}

BENCHMARK(BM_ConvertTrueTypeProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
