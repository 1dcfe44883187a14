// TrueType and OpenType fonts into SHX: the whole process of quillmark-shx
// convert on DejaVu Sans (about 5,900 characters), Liberation Serif and a
// URW font of CFF outlines, and in counters the bytes a glyph's shape takes
// against a plain flattening of the same outlines within the same tolerance
// (a pen move and a code 8 displacement for every line, counted from the
// glyphs' paths). Fonts the machine lacks are skipped (Debian's
// fonts-dejavu-core, fonts-liberation and fonts-urw-base35 have them). And
// a made font of one glyph of 1,000 small rings drawn by 30,000
// characters, which is fitted once for all of them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "shape_font/encode/ShxFromOutline.h"
#include "shape_font/model/ShxFont.h"
#include "shape_font/truetype/ShxFromTrueType.h"
#include "shape_font/truetype/TrueTypeReader.h"
#include "tests/support/PlainFlattening.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"
#include "tests/support/TrueTypeBuilder.h"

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
  double PlainBytes = 0;
  for (const ShxFont::TOutlineGlyph& Glyph : Traced.Font.Glyphs)
    PlainBytes += static_cast<double>(TestSupport::TPlainFlattening::GlyphBytesOf(Glyph.Path.get(), ShxFont::DefaultTolerance));
  const double Glyphs = static_cast<double>(Traced.Font.Glyphs.size());
  AState.counters["glyphs"] = Glyphs;
  AState.counters["shapes"] = Shx.Count();
  AState.counters["bytes_per_glyph"] = ShapeBytes / Glyphs;
  AState.counters["plain_bytes_per_glyph"] = PlainBytes / Glyphs;
  AState.counters["ratio"] = ShapeBytes / PlainBytes;
  AState.SetLabel(Font.Label);
}

BENCHMARK(BM_ConvertTrueTypeProcess)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// 30,000 characters of one glyph of 1,000 small rings (eight off-curve
// points each), read and built in the process.
void BM_OneGlyphOfManyCharacters(benchmark::State& AState) {
  TestSupport::TTrueTypeGlyph Rings{0x1000, 1000, {}};
  Rings.LastCodePoint = 0x1000 + 29'999;
  for (int Each = 0; Each < 1000; ++Each) {
    const int Cx = 20 + 30 * (Each % 32), Cy = 20 + 30 * (Each / 32);
    std::vector<TestSupport::TTrueTypePoint> Ring;
    for (int Point = 0; Point < 8; ++Point) {
      const double Angle = Point * 3.14159265358979 / 4;
      Ring.push_back({static_cast<int>(std::lround(Cx + 10 * std::cos(Angle))),
                      static_cast<int>(std::lround(Cy + 10 * std::sin(Angle))), false});
    }
    Rings.Contours.push_back(Ring);
  }
  TestSupport::TTrueTypeFontPlan Plan;
  Plan.Glyphs = {{U'H', 800, {{{100, 0}, {700, 0}, {700, 700}, {100, 700}}}}, Rings};
  const std::vector<std::uint8_t> Bytes = TestSupport::TrueTypeFontBytes(Plan);
  for (auto _ : AState) {
    ShxFont::TFormatDiagnostics Diagnostics("rings.ttf");
    const ShxFont::TTracedFont Traced = ShxFont::ReadTrueTypeFont(Bytes, {}, Diagnostics);
    ShxFont::TShxFont Shx;
    ShxFont::TShxBuildStats Stats;
    ShxFont::BuildShxFont(Traced, {}, Diagnostics, Shx, &Stats);
    AState.counters["characters"] = static_cast<double>(Traced.Font.Glyphs.size());
    AState.counters["fits"] = static_cast<double>(Stats.Fits);
    AState.counters["shapes"] = Shx.Count();
  }
}

BENCHMARK(BM_OneGlyphOfManyCharacters)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
