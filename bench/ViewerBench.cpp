// The window's part of choosing a font: from the pick in the font list to a
// filled shape list, for the large real unifont; the preview's repaint; and
// the glyph table: its first screen after Ctrl+T and a screen of scrolling,
// on the real unifont and on a full one; and the same on the exploding
// unifont of the tests, with the time a key waits while its drawings are
// made. All on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

#include "platform/toolkit/Application.h"
#include "shape_font/draw/GlyphDrawing.h"
#include "shape_font/ShxFont.h"
#include "shape_font/shx/ShxWriter.h"
#include "tests/support/ExplodingFont.h"
#include "tests/support/ShxBuilder.h"
#include "tests/support/TempDir.h"
#include "viewer/GlyphGrid.h"
#include "viewer/GlyphTable.h"
#include "viewer/ShapeEditor.h"
#include "viewer/ShapeEditorView.h"
#include "viewer/UfrmMain.h"
#include "shape_font/draw/FontBand.h"
#include "shape_font/model/ShapeLookup.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The window opened on AFontFile of AFontsDir (the real fonts' folder unless given).
class TBenchWindow {
public:
  explicit TBenchWindow(const std::string& AFontFile, const std::string& AFontsDir = TestSupport::SharedFontsDir().string())
      : FSettings(FDir.Write("Quillmark.ini", "[Main]\r\nFontsDirPath=" + AFontsDir + "/\r\nFontFileName=" + AFontFile + "\r\n")),
        Form(Font, FSettings) {
    Form.FormCreate();
    Form.show();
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

UfrmMain::TfrmGlyphTable* GlyphTableOf(UfrmMain::TfrmMain& AForm) {
  return dynamic_cast<UfrmMain::TfrmGlyphTable*>(AForm.findChild<QWidget*>(QStringLiteral("frmGlyphTable")));
}

// Paints the whole widget as the screen would show it.
void Paint(QWidget& AWidget) {
  QImage Image(AWidget.size(), QImage::Format_ARGB32_Premultiplied);
  AWidget.render(&Image);
  benchmark::DoNotOptimize(Image.constBits());
}

// Lets the window run until every cell in view is drawn, then paints
// AWidget again, as the screen shows it; nothing when the paint drew them all.
void PaintWhenDrawn(QWidget& AWidget, UfrmMain::TGlyphGrid& AGrid) {
  if (AGrid.PendingCount() == 0) return;
  for (int Pass = 0; Pass < 1'000'000 && AGrid.PendingCount() > 0; ++Pass) QCoreApplication::processEvents();
  Paint(AWidget);
}

UfrmMain::TGlyphGrid& GridOf(UfrmMain::TfrmGlyphTable& ATable) {
  return *dynamic_cast<UfrmMain::TGlyphGrid*>(ATable.findChild<QWidget*>(QStringLiteral("grdGlyphs")));
}

// Ctrl+T on kst32b: the table made and shown, and its first screen drawn and painted.
// Each round starts from no table, so no drawing is cached.
void BM_GlyphTableFirstScreen(benchmark::State& AState) {
  if (TestSupport::SharedFontsDir().empty()) return AState.SkipWithError("the shared fonts folder is absent");
  TBenchWindow Window("kst32b.shx");
  for (auto _ : AState) {
    Window.Form.btnGlyphTableClick();
    UfrmMain::TfrmGlyphTable* Table = GlyphTableOf(Window.Form);
    Paint(*Table);
    PaintWhenDrawn(*Table, GridOf(*Table));
    AState.PauseTiming();
    Table->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AState.ResumeTiming();
  }
}

// One screen of scrolling down the table: the grid repainted one page
// further on. At the end the table starts again at the top with no drawing cached.
void GlyphTableScroll(benchmark::State& AState, TBenchWindow& AWindow) {
  AWindow.Form.btnGlyphTableClick();
  UfrmMain::TfrmGlyphTable* Table = GlyphTableOf(AWindow.Form);
  auto* Grid = dynamic_cast<UfrmMain::TGlyphGrid*>(Table->findChild<QWidget*>(QStringLiteral("grdGlyphs")));
  QScrollBar* Bar = Grid->verticalScrollBar();
  Paint(*Table);
  for (auto _ : AState) {
    if (Bar->value() >= Bar->maximum()) {
      AState.PauseTiming();
      Table->ShowFont();
      Paint(*Grid->viewport());
      PaintWhenDrawn(*Grid->viewport(), *Grid);
      AState.ResumeTiming();
    }
    Bar->setValue(Bar->value() + Bar->pageStep());
    Paint(*Grid->viewport());
    PaintWhenDrawn(*Grid->viewport(), *Grid);
  }
  AState.counters["shapes"] = Grid->Count();
  AState.counters["cells_in_view"] = Grid->Columns() * (Grid->VisibleRows() + 1);
}

void BM_GlyphTableScrollScreen(benchmark::State& AState) {
  if (TestSupport::SharedFontsDir().empty()) return AState.SkipWithError("the shared fonts folder is absent");
  TBenchWindow Window("kst32b.shx");
  GlyphTableScroll(AState, Window);
}

// A unifont with a shape for every number from 1 to 65,534, each a few strokes.
TestSupport::TBytes FullUniFont() {
  std::vector<TestSupport::TShxRecord> Records = {{0, "FULL", {32, 0, 2, 0, 0}}};
  for (unsigned Number = 1; Number <= 65534; ++Number)
    Records.push_back({static_cast<std::uint16_t>(Number), "",
                       {0x10, static_cast<std::uint8_t>(0x14 + (Number % 8) * 0x10), 0x18, 0xCC, 0x8E, 0x40, 0x2A, 0}});
  return TestSupport::BuildUniFont(Records);
}

void BM_GlyphTableScrollFullUnifont(benchmark::State& AState) {
  const TestSupport::TTempDir Fonts;
  Fonts.Write("full.shx", FullUniFont());
  std::string Dir = Fonts.File("");
  Dir.pop_back();
  TBenchWindow Window("full.shx", Dir);
  GlyphTableScroll(AState, Window);
}

// The window opened on the exploding unifont of the tests.
class TExplodingWindow {
public:
  TExplodingWindow() : FDir(WriteFont()), Window("exploding.shx", FDir) {}

private:
  static std::string WriteFont() {
    static const TestSupport::TTempDir Fonts;
    ShxFont::TShxFont Font;
    TestSupport::LoadExplodingFont(Font);
    Fonts.Write("exploding.shx", ShxFont::ShxBytes(Font));
    std::string Dir = Fonts.File("");
    Dir.pop_back();
    return Dir;
  }
  std::string FDir;

public:
  TBenchWindow Window;
};

// Ctrl+T on the exploding font: the first screen drawn and painted.
void BM_GlyphTableFirstScreenExploding(benchmark::State& AState) {
  TExplodingWindow Exploding;
  for (auto _ : AState) {
    Exploding.Window.Form.btnGlyphTableClick();
    UfrmMain::TfrmGlyphTable* Table = GlyphTableOf(Exploding.Window.Form);
    Paint(*Table);
    PaintWhenDrawn(*Table, GridOf(*Table));
    AState.counters["cells"] = GridOf(*Table).Columns() * (GridOf(*Table).VisibleRows() + 1);
    AState.PauseTiming();
    Table->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AState.ResumeTiming();
  }
}

// A key on the grid's current cell, as the keyboard sends it.
void PressKey(UfrmMain::TGlyphGrid& AGrid, int AKey) {
  QKeyEvent Press(QEvent::KeyPress, AKey, Qt::NoModifier);
  QCoreApplication::sendEvent(&AGrid, &Press);
  QKeyEvent Release(QEvent::KeyRelease, AKey, Qt::NoModifier);
  QCoreApplication::sendEvent(&AGrid, &Release);
}

// Page Down on the exploding font: the next screen drawn and painted.
void BM_GlyphTablePageDownExploding(benchmark::State& AState) {
  TExplodingWindow Exploding;
  Exploding.Window.Form.btnGlyphTableClick();
  UfrmMain::TfrmGlyphTable* Table = GlyphTableOf(Exploding.Window.Form);
  UfrmMain::TGlyphGrid& Grid = GridOf(*Table);
  Paint(*Table);
  PaintWhenDrawn(*Table, Grid);
  for (auto _ : AState) {
    PressKey(Grid, Qt::Key_PageDown);
    Paint(*Grid.viewport());
    PaintWhenDrawn(*Grid.viewport(), Grid);
  }
}

// What a key waits for while the exploding font's drawings are pending: the
// key and one turn of the window's events (a slice of drawing). Each round
// starts a screen of cells anew; "max_ms" is the longest wait.
void BM_GlyphTableKeyWhileDrawingExploding(benchmark::State& AState) {
  TExplodingWindow Exploding;
  Exploding.Window.Form.btnGlyphTableClick();
  UfrmMain::TfrmGlyphTable* Table = GlyphTableOf(Exploding.Window.Form);
  UfrmMain::TGlyphGrid& Grid = GridOf(*Table);
  Paint(*Table);
  double Longest = 0;
  int Step = 0;
  for (auto _ : AState) {
    QElapsedTimer Clock;
    Clock.start();
    PressKey(Grid, ++Step % 8 == 0 ? Qt::Key_PageDown : Qt::Key_Right);
    QCoreApplication::processEvents();
    Longest = std::max(Longest, Clock.nsecsElapsed() / 1e6);
  }
  AState.counters["max_ms"] = Longest;
  AState.counters["pending_at_end"] = Grid.PendingCount();
}

// The index of the shape of AFont whose drawing has the most points.
int LargestShape(const ShxFont::TShxFont& AFont) {
  const ShxFont::TGlyphDrawer Drawer(AFont);
  int Largest = 0;
  std::size_t MostPoints = 0;
  for (int Index = 0; Index < AFont.Count(); ++Index)
    if (const std::size_t Points = Drawer.Draw(Index).Points.size(); Points > MostPoints) {
      MostPoints = Points;
      Largest = Index;
    }
  return Largest;
}

// The shape editor's part of a keystroke for the largest shape of a real
// font: its record read as a record of the font, drawn, and painted at the
// editor's size (the drawing box of a window of its default size).
void BM_EditorReadDrawPaint(benchmark::State& AState, const char* AFontFile) {
  if (TestSupport::SharedFontsDir().empty()) return AState.SkipWithError("the shared fonts folder is absent");
  ShxFont::TShxFont Font;
  ShxFont::LoadFromFile(Font, (TestSupport::SharedFontsDir() / AFontFile).string());
  const int Largest = LargestShape(Font);
  const std::string Text = ShxFont::ShapeText(Font[Largest], Font.MaxStrLen());
  const ShxFont::TGlyphDrawer Drawer(Font);
  const ShxFont::TFontBand Band = ShxFont::FontBandOf(Drawer);
  QImage Image(430, 420, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : AState) {
    const ShxFont::TShapeRecordRead Read = ShxFont::ReadShapeRecord(Drawer.Lookup(), Text);
    ShxFont::TShxShape Shape(&Font, Read.Record->Number, static_cast<std::uint16_t>(Read.Record->RecordSize()));
    Shape.AssignGlyph(Read.Record->Definition);
    UfrmMain::TEditorPicture Picture;
    Picture.Whole = Drawer.Draw(Shape);
    QPainter Painter(&Image);
    UfrmMain::PaintShapeEditorView(Painter, Image.rect(), Picture, Band);
  }
  AState.counters["bytes"] = static_cast<double>(Font[Largest].GetGlyphLength());
  AState.counters["shapes"] = Font.Count();
}
BENCHMARK_CAPTURE(BM_EditorReadDrawPaint, iso3098, "iso3098.shx")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_EditorReadDrawPaint, kst32b, "kst32b.shx")->Unit(benchmark::kMicrosecond);

// A keystroke in the shape editor on kst32b with the glyph table open, the
// largest shape chosen in the main window: the edit read, the font changed,
// the main window's list, preview and the glyph table told, the turn of
// events run to its end, and the editor's drawing, the preview and the grid
// painted again as the screen would show them.
void BM_EditorKeystrokeWithWindows(benchmark::State& AState) {
  if (TestSupport::SharedFontsDir().empty()) return AState.SkipWithError("the shared fonts folder is absent");
  TBenchWindow Window("kst32b.shx");
  const int Largest = LargestShape(Window.Font);
  auto* ShapeNum = Window.Form.findChild<QComboBox*>(QStringLiteral("cbShapeNum"));
  ShapeNum->setCurrentIndex(Largest);
  Window.Form.cbShapeNumChange();
  Window.Form.btnGlyphTableClick();
  UfrmMain::TfrmGlyphTable* Table = GlyphTableOf(Window.Form);
  Paint(*Table);
  PaintWhenDrawn(*Table, GridOf(*Table));
  Window.Form.EditShape(Largest);
  auto* Editor = Window.Form.findChild<UfrmMain::TfrmShapeEditor*>(QStringLiteral("frmShapeEditor"));
  auto* Record = Editor->findChild<QPlainTextEdit*>(QStringLiteral("memRecord"));
  auto* Drawing = Editor->findChild<QWidget*>(QStringLiteral("pbDrawing"));
  auto* Preview = Window.Form.findChild<QWidget*>(QStringLiteral("pbGlyph"));
  // Typed as a key is, through the text box's own cursor at the end: the
  // text changes, then the cursor moves.
  QTextCursor End = Record->textCursor();
  End.movePosition(QTextCursor::End);
  Record->setTextCursor(End);
  // The windows are hidden, so that the turn of events runs what waits for
  // the key and not the toolkit's repaint of whole windows, which the
  // paints below stand for.
  for (QWidget* Shown : {static_cast<QWidget*>(Editor), static_cast<QWidget*>(Table), static_cast<QWidget*>(&Window.Form)})
    Shown->hide();
  bool Added = false;
  for (auto _ : AState) {
    // A blank typed at the end and taken away again: each reads and changes the font.
    QTextCursor Cursor = Record->textCursor();
    if (Added)
      Cursor.deletePreviousChar();
    else
      Cursor.insertText(QStringLiteral(" "));
    Record->setTextCursor(Cursor);
    Added = !Added;
    // The turn of events the key ends: what waits for it runs.
    QCoreApplication::processEvents();
    if (AState.range(0) == 0) continue;
    Paint(*Drawing);
    Paint(*Preview);
    Paint(*GridOf(*Table).viewport());
    PaintWhenDrawn(*GridOf(*Table).viewport(), GridOf(*Table));
  }
  AState.counters["shapes"] = Window.Font.Count();
  AState.counters["modified"] = Editor->IsModified() ? 1 : 0;
  // The window goes without being closed: the font is not saved, nothing is asked.
}
// With 0 the paints are left out: what the windows do for the key alone.
BENCHMARK(BM_EditorKeystrokeWithWindows)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PickFontFillsShapeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphTableFirstScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphTableScrollScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphTableScrollFullUnifont)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphTableFirstScreenExploding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphTablePageDownExploding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphTableKeyWhileDrawingExploding)->Unit(benchmark::kMillisecond);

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
