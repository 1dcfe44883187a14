// The window's part of choosing a font: from the pick in the font list to a
// filled shape list, for the large real unifont, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QImage>

#include <cstdlib>

#include "platform/toolkit/Application.h"
#include "shape_font/GlyphDrawing.h"
#include "shape_font/ShxFont.h"
#include "tests/support/TempDir.h"
#include "viewer/UfrmMain.h"

namespace {

// The window opened on the real fonts' folder with AFontFile as its current font.
class TBenchWindow {
public:
  explicit TBenchWindow(const std::string& AFontFile)
      : FSettings(FDir.Write("Quillmark.ini", "[Main]\r\nFontsDirPath=" + TestSupport::SharedFontsDir().string() +
                                                  "/\r\nFontFileName=" + AFontFile + "\r\n")),
        Form(Font, FSettings) {
    Form.FormCreate();
  }

private:
  TestSupport::TTempDir FDir;
  std::string FSettings;

public:
  ShxFont::TShxFont Font;
  UfrmMain::TfrmMain Form;
};

void BM_PickFontFillsShapeList(benchmark::State& AState) {
  if (TestSupport::SharedFontsDir().empty()) return AState.SkipWithError("the shared fonts folder is absent");
  TBenchWindow Window("");
  UfrmMain::TfrmMain& Form = Window.Form;
  auto* FontNames = Form.findChild<QComboBox*>(QStringLiteral("cbFontNames"));
  auto* ShapeNum = Form.findChild<QComboBox*>(QStringLiteral("cbShapeNum"));
  FontNames->setCurrentIndex(FontNames->findText(QStringLiteral("kst32b.shx")));
  for (auto _ : AState) {
    Form.cbFontNamesChange();
    benchmark::DoNotOptimize(ShapeNum->count());
  }
  AState.counters["rows"] = ShapeNum->count();
}

// One repaint of the preview, for the shape of kst32b that draws the most points.
void BM_PreviewRepaint(benchmark::State& AState) {
  if (TestSupport::SharedFontsDir().empty()) return AState.SkipWithError("the shared fonts folder is absent");
  TBenchWindow Window("kst32b.shx");
  const ShxFont::TShxFont& Font = Window.Font;
  UfrmMain::TfrmMain& Form = Window.Form;
  const ShxFont::TGlyphDrawer Drawer(Font);
  int Largest = 0;
  std::size_t MostPoints = 0;
  for (int Index = 0; Index < Font.Count(); ++Index)
    if (const std::size_t Points = Drawer.Draw(Index).Points.size(); Points > MostPoints) {
      MostPoints = Points;
      Largest = Index;
    }
  auto* ShapeNum = Form.findChild<QComboBox*>(QStringLiteral("cbShapeNum"));
  ShapeNum->setCurrentIndex(Largest);
  Form.cbShapeNumChange();
  auto* Preview = Form.findChild<QWidget*>(QStringLiteral("pbGlyph"));
  QImage Image(Preview->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : AState) Preview->render(&Image);
  AState.counters["points"] = static_cast<double>(MostPoints);
}

BENCHMARK(BM_PickFontFillsShapeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMicrosecond);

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
