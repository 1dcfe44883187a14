// Load, text of every shape, whole export, the compile of the exported text
// back into a font and into SHX bytes, and the round trip check, on the
// large real font and on a generated unifont with the largest record count
// a unifont can hold.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/ShxFont.h"
#include "shape_font/draw/TextLayout.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"

using namespace ShxFont;

namespace {

// A unifont of 65,535 records (the information record and 65,534 shapes)
// with definitions that mix every kind of item.
std::vector<std::uint8_t> GeneratedUnifont() {
  std::vector<TestSupport::TShxRecord> Records;
  Records.reserve(65535);
  Records.push_back({0, "generated", {32, 0, 2, 0, 0}});
  for (unsigned Number = 1; Number < 65535; ++Number) {
    const auto Low = static_cast<std::uint8_t>(Number);
    Records.push_back({static_cast<std::uint16_t>(Number), Number % 7 == 0 ? "name" : "",
                       {2, 8, static_cast<std::uint8_t>(-Low % 9), 5, 1, 0x44, 0x4C, Low, 0x12,
                        9, 1, 2, 3, 0xFC, 0, 0, 13, 2, 0, 127, 0, 2, 0x81, 0, 0,
                        10, 3, 0xA2, 12, 3, 3, 70, 2, 8, 12, 0, 0}});
  }
  return TestSupport::BuildUniFont(Records);
}

struct TBenchFont {
  std::string Path;
  bool Ok = false;
};

const TBenchFont& Kst32b() {
  static const TBenchFont Font = [] {
    const auto Dir = TestSupport::SharedFontsDir();
    TBenchFont Result;
    if (!Dir.empty()) Result = {(Dir / "kst32b.shx").string(), true};
    return Result;
  }();
  return Font;
}

const TBenchFont& Generated() {
  static const TestSupport::TTempDir Dir;
  static const TBenchFont Font{Dir.Write("generated.shx", GeneratedUnifont()), true};
  return Font;
}

const TBenchFont& Pick(const benchmark::State& AState) { return AState.range(0) == 0 ? Kst32b() : Generated(); }

void SetLabel(benchmark::State& AState) { AState.SetLabel(AState.range(0) == 0 ? "kst32b.shx" : "generated 65535"); }

// Loads the benchmark's font; false, with the benchmark skipped, when it is absent.
bool LoadBenchFont(benchmark::State& AState, TShxFont& AFont) {
  const TBenchFont& Source = Pick(AState);
  if (!Source.Ok) {
    AState.SkipWithError("the shared fonts folder is absent");
    return false;
  }
  return ShxFont::LoadFromFile(AFont, Source.Path);
}

void BM_Load(benchmark::State& AState) {
  const TBenchFont& Source = Pick(AState);
  if (!Source.Ok) return AState.SkipWithError("the shared fonts folder is absent");
  TShxFont Font;
  for (auto _ : AState) benchmark::DoNotOptimize(ShxFont::LoadFromFile(Font, Source.Path));
  AState.counters["shapes"] = Font.Count();
  SetLabel(AState);
}

// The first load of a program: into a new font, which has no shapes to reuse.
void BM_LoadIntoNewFont(benchmark::State& AState) {
  const TBenchFont& Source = Pick(AState);
  if (!Source.Ok) return AState.SkipWithError("the shared fonts folder is absent");
  for (auto _ : AState) {
    TShxFont Font;
    benchmark::DoNotOptimize(ShxFont::LoadFromFile(Font, Source.Path));
  }
  SetLabel(AState);
}

void BM_GlyphDefinitions(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  std::size_t Bytes = 0;
  for (auto _ : AState) {
    Bytes = 0;
    for (int Index = 0; Index < Font.Count(); ++Index) Bytes += ShxFont::GetGlyphDefinition(Font[Index], Font.MaxStrLen()).size();
    benchmark::DoNotOptimize(Bytes);
  }
  AState.counters["text_bytes"] = static_cast<double>(Bytes);
  SetLabel(AState);
}

// The export over the file it wrote before: a file that replaces another is
// flushed to the disk (fsync) before its rename.
void BM_Export(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  const TestSupport::TTempDir Dir;
  const std::string Out = Dir.File("out.shp");
  for (auto _ : AState) ShxFont::ExportToShpFile(Font, Out);
  AState.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(Out));
  SetLabel(AState);
}

// The drawing (geometry only) of every shape, as the preview makes it.
void BM_DrawEveryShape(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  std::size_t Points = 0;
  for (auto _ : AState) {
    const TGlyphDrawer Drawer(Font);
    Points = 0;
    for (int Index = 0; Index < Font.Count(); ++Index) Points += Drawer.Draw(Index).Points.size();
    benchmark::DoNotOptimize(Points);
  }
  AState.counters["points"] = static_cast<double>(Points);
  SetLabel(AState);
}

// The same export into a file that does not exist yet, which is not flushed:
// beside BM_Export, the cost of the fsync. (Replacing a file by rename also
// makes ext4 start writing the new file out, its rename heuristic.)
void BM_ExportNewFile(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  const TestSupport::TTempDir Dir;
  const std::string Out = Dir.File("out.shp");
  for (auto _ : AState) {
    ShxFont::ExportToShpFile(Font, Out);
    AState.PauseTiming();
    std::filesystem::remove(Out);
    AState.ResumeTiming();
  }
  SetLabel(AState);
}

// Laying out and drawing 1,000 characters of text: Latin, kana and kanji
// in kst32b, a repeated mix of every shape in the generated font.
void BM_LayOutText(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  std::string Text;
  const char* Sample = AState.range(0) == 0 ? "Quillmark \xE3\x81\x8B\xE3\x81\xAA \xE6\xBC\xA2\xE5\xAD\x97 0123456789 %%d%%p\n"
                                            : "\x01\x02\x03\x04\x05\x06\x07\x08 ABCDEFGHIJ abcdefghij\n";
  const auto Characters = [](std::string_view AText) {
    return std::count_if(AText.begin(), AText.end(), [](char ACh) { return (static_cast<unsigned char>(ACh) & 0xC0) != 0x80; });
  };
  while (Characters(Text) < 1000) Text += Sample;
  std::size_t Points = 0;
  for (auto _ : AState) {
    const TGlyphDrawer Drawer(Font);
    Points = LayOutText(Drawer, Text, {}).Points.size();
    benchmark::DoNotOptimize(Points);
  }
  AState.counters["points"] = static_cast<double>(Points);
  SetLabel(AState);
}

// The floor under the export: the same number of bytes written to a new
// file beside the old one and renamed over it, with no text to make;
// flushed to the disk before the rename (AFsync 1) as an export that
// replaces a file is.
template <bool AFsync>
void BareWriteAndRename(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  const TestSupport::TTempDir Dir;
  const std::string Out = Dir.File("out.shp");
  ShxFont::ExportToShpFile(Font, Out);
  const std::string Bytes = TestSupport::ReadText(Out);
  const std::string Temporary = Out + ".tmp";
  for (auto _ : AState) {
    const int Handle = ::open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (Handle < 0 || ::write(Handle, Bytes.data(), Bytes.size()) != static_cast<ssize_t>(Bytes.size()) ||
        (AFsync && ::fsync(Handle) != 0) || ::close(Handle) != 0 || ::rename(Temporary.c_str(), Out.c_str()) != 0)
      return AState.SkipWithError("the bare write failed");
  }
  AState.counters["file_bytes"] = static_cast<double>(Bytes.size());
  SetLabel(AState);
}

void BM_BareWriteAndRename(benchmark::State& AState) { BareWriteAndRename<false>(AState); }
void BM_BareWriteFsyncAndRename(benchmark::State& AState) { BareWriteAndRename<true>(AState); }

// The SHP text of the font (its export) compiled into a font, as the
// command-line tool compiles a decompiled font.
void BM_CompileShpText(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  const std::string Text = ShxFont::ShpText(Font);
  TShxFont Compiled;
  for (auto _ : AState) {
    const TDiagnostics Diagnostics = ShxFont::ReadShpText(Compiled, Text, "bench.shp");
    if (!Diagnostics.Ok()) return AState.SkipWithError("the text does not compile");
  }
  AState.counters["text_bytes"] = static_cast<double>(Text.size());
  SetLabel(AState);
}

// The compiled font written as SHX bytes.
void BM_ExportShxBytes(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  std::size_t Size = 0;
  for (auto _ : AState) Size = ShxFont::ShxBytes(Font).size();
  AState.counters["file_bytes"] = static_cast<double>(Size);
  SetLabel(AState);
}

// The round trip check decompile makes of every font: the checks of the
// shapes and the comparison of the file with what compile writes.
void BM_RoundTripProblems(benchmark::State& AState) {
  TShxFont Font;
  if (!LoadBenchFont(AState, Font)) return;
  const std::string File = TestSupport::ReadText(Pick(AState).Path);
  const std::span<const std::uint8_t> Bytes(reinterpret_cast<const std::uint8_t*>(File.data()), File.size());
  std::size_t Problems = 0;
  for (auto _ : AState) {
    Problems = ShxFont::RoundTripProblems(Font, Bytes).size();
    benchmark::DoNotOptimize(Problems);
  }
  AState.counters["problems"] = static_cast<double>(Problems);
  SetLabel(AState);
}

BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoundTripProblems)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompileShpText)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportShxBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadIntoNewFont)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphDefinitions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Export)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawEveryShape)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportNewFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteAndRename)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteFsyncAndRename)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
