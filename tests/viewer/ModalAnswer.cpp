#include "tests/viewer/ModalAnswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace TestSupport {

TModalAnswers::TModalAnswers() {
  auto* Timer = new QTimer(&FTimerOwner);
  QObject::connect(Timer, &QTimer::timeout, &FTimerOwner, [this] { Poll(); });
  Timer->start(5);
}

TModalAnswers::~TModalAnswers() = default;

void TModalAnswers::Then(TAnswer AAnswer) { FAnswers.push_back(std::move(AAnswer)); }

void TModalAnswers::Poll() {
  QWidget* Modal = QApplication::activeModalWidget();
  if (Modal == nullptr || FAnswers.empty() || Modal == FLastAnswered || !Modal->isVisible()) return;
  FLastAnswered = Modal;
  TAnswer Answer = std::move(FAnswers.front());
  FAnswers.pop_front();
  Answer(*Modal);
}

TModalAnswers::TAnswer AcceptMessage(QString& AText) {
  return [&AText](QWidget& AModal) {
    auto* Box = qobject_cast<QMessageBox*>(&AModal);
    AText = Box != nullptr ? Box->text() : QStringLiteral("<not a message box: %1>").arg(AModal.metaObject()->className());
    if (Box != nullptr && (Box->windowTitle() != QStringLiteral("Quillmark") || Box->icon() != QMessageBox::Critical ||
                           Box->standardButtons() != QMessageBox::Ok))
      AText += QStringLiteral(" <not a Quillmark error box>");
    if (Box != nullptr) Box->button(QMessageBox::Ok)->click();
    else AModal.close();
  };
}

}  // namespace TestSupport
