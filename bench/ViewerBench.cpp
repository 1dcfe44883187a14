// The window's part of choosing a font: from the pick in the font list to a
// filled shape list, for the large real unifont, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QComboBox>

#include <cstdlib>

#include "Application.h"
#include "ShxFont.h"
#include "TempDir.h"
#include "UfrmMain.h"

namespace {

void BM_PickFontFillsShapeList(benchmark::State& AState) {
  const auto Fonts = TestSupport::SharedFontsDir();
  if (Fonts.empty()) return AState.SkipWithError("the shared fonts folder is absent");
  const TestSupport::TTempDir Dir;
  const std::string Settings =
      Dir.Write("Quillmark.ini", "[Main]\r\nFontsDirPath=" + Fonts.string() + "/\r\nFontFileName=\r\n");
  ShxFont::TShxFont Font;
  UfrmMain::TfrmMain Form(Font, Settings);
  Form.FormCreate();
  auto* FontNames = Form.findChild<QComboBox*>(QStringLiteral("cbFontNames"));
  auto* ShapeNum = Form.findChild<QComboBox*>(QStringLiteral("cbShapeNum"));
  FontNames->setCurrentIndex(FontNames->findText(QStringLiteral("kst32b.shx")));
  for (auto _ : AState) {
    Form.cbFontNamesChange();
    benchmark::DoNotOptimize(ShapeNum->count());
  }
  AState.counters["rows"] = ShapeNum->count();
}

BENCHMARK(BM_PickFontFillsShapeList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::TApplication Application(argc, argv);
  Application.SetTitle(QStringLiteral("Quillmark"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
