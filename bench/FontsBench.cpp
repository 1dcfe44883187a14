// quillmark-shx fonts on a 100 MB ASCII DXF, run as a process the way a
// script runs it: start, read the drawing, find its fonts, count its texts
// and the characters their fonts lack, write the report, exit. The drawing
// is built in a temporary folder: a header, four text styles (a font here,
// one stood in for, a TrueType font, one missing with its stand-in), and a
// million entities, a quarter TEXT with control codes, a quarter MTEXT with
// formatting codes and a font change, half LINE. The same, without the
// process, splits the time between reading the drawing and the report.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "drawing/DrawingFonts.h"
#include "drawing/DxfReader.h"
#include "tests/drawing/FontFixtures.h"
#include "tests/support/Process.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::size_t DrawingSize = 100'000'000;

// The drawing and the fonts folder beside it, made once for all runs.
class TLargeDrawing {
public:
  TLargeDrawing() {
    Dir.Write("txt.shx", FontFixtures::ShapeFontBytes("0123456789 %Nabcdefghijklmnopqrstuvwxyz"));
    Dir.Write("rowmans.shx", FontFixtures::ShapeFontBytes("0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    std::ofstream Out(Dir.File("large.dxf"), std::ios::binary);
    std::string Text =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1021\n  0\nENDSEC\n"
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nSTYLE\n"
        "  0\nSTYLE\n  2\nSTANDARD\n 70\n0\n  3\ntxt\n  4\n\n"
        "  0\nSTYLE\n  2\nNotes\n 70\n0\n  3\nROMANS.SHX\n  4\n\n"
        "  0\nSTYLE\n  2\nTitles\n 70\n0\n  3\nromand.shx\n  4\nbigfont.shx\n"
        "  0\nSTYLE\n  2\nArial\n 70\n0\n  3\narial.ttf\n  4\n\n"
        "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    std::size_t Size = 0;
    for (std::size_t Each = 0; Size < DrawingSize; ++Each) {
      const std::string Handle = std::to_string(Each);
      const std::string Place = " 10\n" + std::to_string(Each % 1000) + ".5\n 20\n" + std::to_string(Each / 1000) +
                                ".25\n 30\n0.0\n";
      switch (Each % 4) {
        case 0:
          Text += "  0\nTEXT\n  5\n" + Handle + "\n  8\n0\n" + Place + " 40\n2.5\n  1\nNote " + Handle +
                  " %%d 25 mm %%c\n  7\nNotes\n";
          break;
        case 1:
          Text += "  0\nMTEXT\n  5\n" + Handle + "\n  8\n0\n" + Place + " 40\n2.5\n 41\n50.0\n 71\n1\n  1\n"
                  "{\\fArial;Title} \\Psecond line " + Handle + " \\U+00D8 1\\S1/2;\n  7\nTitles\n";
          break;
        default:
          Text += "  0\nLINE\n  5\n" + Handle + "\n  8\n0\n" + Place + " 11\n1.5\n 21\n2.75\n 31\n0.0\n";
      }
      if (Text.size() > (1 << 20)) {
        Size += Text.size();
        Out << Text;
        Text.clear();
      }
    }
    Out << Text << "  0\nENDSEC\n  0\nEOF\n";
  }

  std::string File() const { return Dir.File("large.dxf"); }
  std::string Fonts() const { return Dir.Path().string(); }

private:
  TestSupport::TTempDir Dir;
};

const TLargeDrawing& LargeDrawing() {
  static const TLargeDrawing Drawing;
  return Drawing;
}

void BM_FontsOfLargeDrawingProcess(benchmark::State& AState) {
  const TLargeDrawing& Drawing = LargeDrawing();
  const std::vector<std::string> Arguments = {"fonts", Drawing.File(), "--fonts-dir", Drawing.Fonts()};
  for (auto _ : AState) {
    const TestSupport::TProcessResult Result = TestSupport::RunProcess(QUILLMARK_SHX_PROGRAM, Arguments);
    if (Result.ExitStatus != 0) return AState.SkipWithError(("quillmark-shx failed: " + Result.Errors).c_str());
  }
  AState.SetBytesProcessed(static_cast<std::int64_t>(AState.iterations() * DrawingSize));
}
BENCHMARK(BM_FontsOfLargeDrawingProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Every entity kept (0), or only those the report needs (1), as fonts reads.
void BM_ReadLargeDrawing(benchmark::State& AState) {
  const TLargeDrawing& Drawing = LargeDrawing();
  const Drawing::TEntityFilter Keep = AState.range(0) != 0 ? Drawing::NeededForFonts : nullptr;
  for (auto _ : AState) {
    ShxFont::TDiagnostics Diagnostics(Drawing.File());
    benchmark::DoNotOptimize(Drawing::ReadDxfFile(Drawing.File(), Diagnostics, Keep));
  }
}
BENCHMARK(BM_ReadLargeDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ReportOfLargeDrawing(benchmark::State& AState) {
  const TLargeDrawing& Drawing = LargeDrawing();
  ShxFont::TDiagnostics Diagnostics(Drawing.File());
  const std::optional<Drawing::TDrawing> Read = Drawing::ReadDxfFile(Drawing.File(), Diagnostics, Drawing::NeededForFonts);
  if (!Read) return AState.SkipWithError("the drawing does not read");
  for (auto _ : AState) {
    Drawing::TFontSearchOptions Options;
    Options.FontsDirs = {Drawing.Fonts()};
    Options.DrawingFile = Drawing.File();
    Drawing::TFontFinder Finder(Options);
    benchmark::DoNotOptimize(Drawing::DrawingFonts(*Read, Finder));
  }
}
BENCHMARK(BM_ReportOfLargeDrawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
