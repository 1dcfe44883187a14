#include "tests/viewer/MainWindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include "platform/toolkit/Application.h"

namespace TestSupport {

namespace {

// On a real X server the pointer rests where the server put it (Xvfb starts
// it in the middle of the screen, where the window opens centred), and the
// control under it is drawn hovered. It goes to a corner of the screen the
// window does not cover, so that the window looks as it does with nobody at
// the mouse, on every platform.
void MovePointerOff(const QWidget& AWindow) {
  const QRect Screen = AWindow.screen()->geometry();
  const QRect Window = AWindow.frameGeometry();
  for (const QPoint Corner : {Screen.topLeft(), Screen.topRight(), Screen.bottomLeft(), Screen.bottomRight()}) {
    if (!Window.contains(Corner)) {
      QCursor::setPos(AWindow.screen(), Corner);
      QApplication::processEvents();
      return;
    }
  }
}

}  // namespace

TBytes SampleFont(const std::map<std::uint16_t, std::string>& ANames) {
  std::vector<TShxRecord> Records = {{0, "MYFONT", {21, 7, 2, 0}}};
  for (std::uint16_t Number = 32; Number <= 126; ++Number) {
    const auto Name = ANames.find(Number);
    Records.push_back({Number, Name != ANames.end() ? Name->second : "", {2, 0x8C, 1, 0x44, 0x40, 0x4C, 0}});
  }
  return BuildShpFont(Records);
}

void TMainWindowTest::SetUp() {
  if (const char* OldHome = std::getenv("HOME")) FOldHome = OldHome;
  setenv("HOME", Home.Path().c_str(), 1);
}

void TMainWindowTest::TearDown() {
  if (Form) Close();
  setenv("HOME", FOldHome.c_str(), 1);
}

void TMainWindowTest::Open(const std::string& AStartPath) {
  Form = std::make_unique<UfrmMain::TfrmMain>(Font, SettingsFile);
  Form->SetStartPath(AStartPath);
  Platform::Application().HandleEvent([&] { Form->FormCreate(); });
  Form->show();
  QApplication::processEvents();
  MovePointerOff(*Form);
}

void TMainWindowTest::OpenOn(const std::string& AFontFile) {
  WriteSettings("[Main]\r\nFontsDirPath=" + FontsDir() + "\r\nFontFileName=" + AFontFile + "\r\nShapeIndex=-1\r\n");
  Open();
}

void TMainWindowTest::Close() {
  Form->close();
  Platform::Application().HandleEvent([&] { Form->FormDestroy(); });
  Form.reset();
}

QString TMainWindowTest::GlyphText() const { return Control<QPlainTextEdit>("memGlyphDef")->toPlainText(); }

QStringList TMainWindowTest::Rows(const QComboBox* ACombo) {
  QStringList Result;
  for (int Row = 0; Row < ACombo->count(); ++Row) Result << ACombo->itemText(Row);
  return Result;
}

void TMainWindowTest::ClickRow(QComboBox* ACombo, int ARow) {
  QTest::mouseClick(ACombo, Qt::LeftButton);
  // The popup takes no click within a double-click time of opening; the
  // tests make that time 0, so the events the opening posted are enough.
  QApplication::processEvents();
  QApplication::processEvents();
  QAbstractItemView* View = ACombo->view();
  const QModelIndex Index = View->model()->index(ARow, 0);
  View->scrollTo(Index);
  const QPoint Point(View->viewport()->width() / 2, View->visualRect(Index).center().y());
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, Point);
  QApplication::processEvents();
}

void TMainWindowTest::PickFont(const char* AName) {
  ClickRow(FontNames(), RowOf(FontNames(), QString::fromLatin1(AName)));
}

bool TMainWindowTest::Drop(const std::string& APath) {
  QMimeData Data;
  // As file managers send it: the path's bytes, percent-encoded.
  Data.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(APath).toPercentEncoding("/"))});
  QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form.get(), &Enter);
  if (!Enter.isAccepted()) return false;
  QDropEvent Dropped(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form.get(), &Dropped);
  return true;
}

}  // namespace TestSupport
