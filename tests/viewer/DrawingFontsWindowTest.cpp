// The "Drawing Fonts" window of a DXF drawing, opened from the main window
// as a drop or the command line opens it: its table of styles, its
// drawing, and a double click that loads a font in the main window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <filesystem>
#include <string>

#include "tests/drawing/DxfFixtures.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/viewer/MainWindowFixture.h"
#include "viewer/DrawingFontsWindow.h"
#include "viewer/DrawingView.h"

using namespace TestSupport;
using UfrmMain::TDrawingPicture;
using UfrmMain::TDrawingView;
using UfrmMain::TfrmDrawingFonts;

namespace {

// A style for each case: its font beside the drawing (found), a font the
// user's table of stand-ins maps onto one that is here (stand-in), and a
// font nothing stands in for that is here (missing: the stand-in of any
// other name is not here either).
std::string PlanDrawing() {
  using DxfFixtures::Groups;
  return Groups({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}}) +
         Groups({{0, "STYLE"}, {2, "HERE"}, {70, "0"}, {3, "plain.shx"}}) +
         Groups({{0, "STYLE"}, {2, "SUB"}, {70, "0"}, {3, "gone.shx"}}) +
         Groups({{0, "STYLE"}, {2, "LOST"}, {70, "0"}, {3, "lost.shx"}}) +
         Groups({{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) +
         Groups({{0, "LINE"}, {5, "1A"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "100"}, {21, "50"}}) +
         Groups({{0, "TEXT"}, {5, "1B"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5"}, {1, "AB"}, {7, "HERE"}}) +
         Groups({{0, "ENDSEC"}, {0, "EOF"}});
}

class DrawingFontsWindow : public TMainWindowTest {
protected:
  void SetUp() override {
    TMainWindowTest::SetUp();
    Fonts.Write("plain.shx", SampleFont());
    Fonts.Write("standin.shx", SampleFont());
    std::filesystem::create_directories(Home.File("config/quillmark"));
    Home.Write("config/quillmark/stand-ins.conf", "gone = standin\n* = nowhere\n");
    DrawingFile = Fonts.Write("plan.dxf", PlanDrawing());
  }

  // The window the main window opened, once it has read its drawing.
  TfrmDrawingFonts* LoadedWindow() {
    TfrmDrawingFonts* Window = nullptr;
    for (QWidget* Widget : QApplication::topLevelWidgets())
      if (auto* Found = dynamic_cast<TfrmDrawingFonts*>(Widget)) Window = Found;
    if (Window == nullptr) return nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->Loaded(); }, 20000));
    return Window;
  }

  static QString Cell(const QTableWidget* ATable, int ARow, int AColumn) {
    const QTableWidgetItem* Item = ATable->item(ARow, AColumn);
    return Item != nullptr ? Item->text() : QString();
  }

  std::string DrawingFile;
  // The user's places point into the test's home, so that no real font or
  // table counts.
  TScopedEnvironment ConfigHome{"XDG_CONFIG_HOME", Home.File("config").c_str()};
  TScopedEnvironment DataHome{"XDG_DATA_HOME", Home.File("data").c_str()};
  TScopedEnvironment FontsPath{"QUILLMARK_FONTS", nullptr};
};

TEST_F(DrawingFontsWindow, ShowsEachStyleFoundStandInOrMissing) {
  OpenOn("plain.shx");
  Form->OpenPath(DrawingFile);
  TfrmDrawingFonts* Window = LoadedWindow();
  ASSERT_NE(Window, nullptr);
  EXPECT_EQ(Window->windowTitle(), "Drawing Fonts - plan.dxf");
  const QTableWidget* Table = Window->Table();
  ASSERT_EQ(Table->rowCount(), 3);
  // Style, font, status.
  EXPECT_EQ(Cell(Table, 0, 0), "HERE");
  EXPECT_EQ(Cell(Table, 0, 1), "plain.shx");
  EXPECT_EQ(Cell(Table, 0, 2), "found");
  EXPECT_EQ(Cell(Table, 1, 0), "SUB");
  EXPECT_EQ(Cell(Table, 1, 2), "stand-in");
  EXPECT_TRUE(Cell(Table, 1, 3).startsWith("standin")) << Cell(Table, 1, 3).toStdString();
  EXPECT_EQ(Cell(Table, 2, 0), "LOST");
  EXPECT_EQ(Cell(Table, 2, 2), "missing");
  // The texts of each style.
  EXPECT_EQ(Cell(Table, 0, 5), "1");
  EXPECT_EQ(Cell(Table, 1, 5), "0");
  // Below, the drawing: its line and its text, the box around them.
  const TDrawingPicture& Picture = Window->View()->Picture();
  EXPECT_EQ(Picture.Entities.size(), 2u);
  ASSERT_TRUE(Picture.HasBounds);
  EXPECT_NEAR(Picture.Bounds.left(), 0, 1e-9);
  EXPECT_NEAR(Picture.Bounds.right(), 100, 1e-9);
  // The sample font's boxes reach below the baseline.
  EXPECT_LT(Picture.Bounds.top(), 0);
  EXPECT_NEAR(Picture.Bounds.bottom(), 50, 1e-9);
}

TEST_F(DrawingFontsWindow, ADoubleClickLoadsTheFontInTheMainWindow) {
  OpenOn("plain.shx");
  Form->OpenPath(DrawingFile);
  TfrmDrawingFonts* Window = LoadedWindow();
  ASSERT_NE(Window, nullptr);
  QTableWidget* Table = Window->Table();
  ASSERT_EQ(Table->rowCount(), 3);
  const auto DoubleClick = [&](int ARow) {
    const QRect Cell = Table->visualItemRect(Table->item(ARow, 0));
    // A click first, as a hand gives one: the view takes a double click on
    // the row its press chose.
    QTest::mouseClick(Table->viewport(), Qt::LeftButton, Qt::NoModifier, Cell.center());
    QTest::mouseDClick(Table->viewport(), Qt::LeftButton, Qt::NoModifier, Cell.center());
    QApplication::processEvents();
  };
  // A missing font has nothing to load: the main window keeps its font.
  DoubleClick(2);
  EXPECT_EQ(Form->windowTitle().toStdString(), "Quillmark - " + FontsDir() + "plain.shx");
  DoubleClick(1);
  EXPECT_EQ(Form->windowTitle().toStdString(), "Quillmark - " + FontsDir() + "standin.shx");
}

TEST_F(DrawingFontsWindow, ADroppedDrawingOpensItsWindow) {
  OpenOn("plain.shx");
  EXPECT_TRUE(Drop(DrawingFile));
  TfrmDrawingFonts* Window = LoadedWindow();
  ASSERT_NE(Window, nullptr);
  EXPECT_EQ(Window->FileName(), DrawingFile);
  EXPECT_EQ(Form->windowTitle().toStdString(), "Quillmark - " + FontsDir() + "plain.shx");
}

TEST_F(DrawingFontsWindow, OpensFromTheCommandLineBesideTheSavedFont) {
  Open(DrawingFile);
  TfrmDrawingFonts* Window = LoadedWindow();
  ASSERT_NE(Window, nullptr);
  EXPECT_EQ(Window->Table()->rowCount(), 3);
  // The main window did not take the drawing for a font.
  EXPECT_EQ(Font.FontFileName(), "");
}

TEST_F(DrawingFontsWindow, ADamagedDrawingSaysWhereAndShowsNoRow) {
  const std::string Damaged = Fonts.Write("damaged.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n");
  OpenOn("plain.shx");
  Form->OpenPath(Damaged);
  TfrmDrawingFonts* Window = LoadedWindow();
  ASSERT_NE(Window, nullptr);
  EXPECT_EQ(Window->Table()->rowCount(), 0);
  const QString Message = Window->MessageLabel()->text();
  EXPECT_TRUE(Message.contains(Q(Damaged + ":7:1: error:"))) << Message.toStdString();
}

TEST_F(DrawingFontsWindow, ClosingBeforeTheDrawingIsReadIsSafe) {
  OpenOn("plain.shx");
  Form->OpenPath(DrawingFile);
  for (QWidget* Widget : QApplication::topLevelWidgets())
    if (auto* Window = dynamic_cast<TfrmDrawingFonts*>(Widget)) Window->close();
  // The worker's report reaches no window.
  QTest::qWait(200);
  QApplication::processEvents();
}

// The view of a drawing: a square from (0, 0) to (100, 100).
TDrawingPicture SquarePicture() {
  TDrawingPicture Picture;
  Picture.Entities.push_back({Qt::white, {QPolygonF({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}})}});
  Picture.HasBounds = true;
  Picture.Bounds = QRectF(0, 0, 100, 100);
  return Picture;
}

TEST(DrawingView, FitsZoomsAboutThePointerPansAndFitsAgainOnHome) {
  TDrawingView View;
  View.resize(400, 200);
  View.show();
  View.SetPicture(SquarePicture());
  // Fitted: the square's height fills the view less its margins, centred,
  // y up.
  EXPECT_NEAR(View.ToView({50, 50}).x(), 200, 1e-9);
  EXPECT_NEAR(View.ToView({50, 50}).y(), 100, 1e-9);
  EXPECT_LT(View.ToView({50, 100}).y(), View.ToView({50, 0}).y());
  const double Fitted = View.Scale();
  EXPECT_NEAR(Fitted, 200 * 0.9 / 100, 1e-9);

  // The wheel zooms in about the pointer: the point under it stays there.
  const QPointF Pointer(300, 60);
  const QPointF Under = View.ToDrawing(Pointer);
  QWheelEvent Wheel(Pointer, View.mapToGlobal(Pointer), {}, {0, 120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(&View, &Wheel);
  EXPECT_GT(View.Scale(), Fitted);
  EXPECT_NEAR(View.ToView(Under).x(), Pointer.x(), 1e-6);
  EXPECT_NEAR(View.ToView(Under).y(), Pointer.y(), 1e-6);

  // A drag pans: the drawing follows the pointer.
  const QPointF Before = View.ToView({0, 0});
  QTest::mousePress(&View, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  QTest::mouseMove(&View, QPoint(130, 90));
  QTest::mouseRelease(&View, Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
  EXPECT_NEAR(View.ToView({0, 0}).x(), Before.x() + 30, 1e-6);
  EXPECT_NEAR(View.ToView({0, 0}).y(), Before.y() - 10, 1e-6);

  QTest::keyClick(&View, Qt::Key_Home);
  EXPECT_NEAR(View.Scale(), Fitted, 1e-9);
  EXPECT_NEAR(View.ToView({50, 50}).x(), 200, 1e-9);
}

TEST(DrawingView, ADrawingOfNothingOrOfOneLineShowsWithoutFault) {
  TDrawingView View;
  View.resize(300, 300);
  View.show();
  View.SetPicture({});
  EXPECT_EQ(View.Scale(), 1);
  TDrawingPicture Line;
  Line.Entities.push_back({Qt::white, {QPolygonF({{0, 5}, {10, 5}})}});
  Line.HasBounds = true;
  Line.Bounds = QRectF(0, 5, 10, 0);
  View.SetPicture(std::move(Line));
  EXPECT_NEAR(View.Scale(), 300 * 0.9 / 10, 1e-9);
  View.repaint();
}

}  // namespace
