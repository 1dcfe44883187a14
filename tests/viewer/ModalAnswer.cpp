/*
 * A repeating timer looks for the active modal widget, since the code that opened it is usually
 * blocked in the dialog's own event loop. Each poll hands a new widget to the oldest queued
 * answer, or reports a test failure and closes it. The widget being answered and the one answered
 * last are remembered, so neither uses up a second answer.
 */
#include "tests/viewer/ModalAnswer.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace TestSupport {

namespace {

constexpr int PollInterval = 5;  // milliseconds

QString Describe(const QWidget& AModal) {
  QString Text = QString::fromLatin1(AModal.metaObject()->className());
  if (const auto* Box = qobject_cast<const QMessageBox*>(&AModal)) Text += QStringLiteral(" \"%1\"").arg(Box->text());
  return Text;
}

}  // namespace

TModalAnswers::TModalAnswers() {
  // The timer is a child of the last member, so it is gone before the queue it reads.
  auto* Timer = new QTimer(&FTimerOwner);
  QObject::connect(Timer, &QTimer::timeout, &FTimerOwner, [this] { Poll(); });
  Timer->start(PollInterval);
}

TModalAnswers::~TModalAnswers() {
  if (!FAnswers.empty()) ADD_FAILURE() << FAnswers.size() << " answer(s) queued for modal widgets that never appeared";
}

void TModalAnswers::Then(TAnswer AAnswer) { FAnswers.push_back(std::move(AAnswer)); }

void TModalAnswers::Poll() {
  QWidget* Modal = QApplication::activeModalWidget();
  // An answer that runs an event loop lets polls in again; its own widget is skipped, but one
  // opened on top still gets the next answer.
  if (Modal == nullptr || !Modal->isVisible() || Modal == FAnswering) return;
  if (Modal == FLastAnswered) return Refuse(*Modal, "was left open by its answer");
  if (FAnswers.empty()) return Refuse(*Modal, "appeared, and no answer was waiting for it");
  // Taken off the queue before it runs, so a nested poll or a call to Then finds the queue in
  // order.
  TAnswer Answer = std::move(FAnswers.front());
  FAnswers.pop_front();
  const QPointer<QWidget> Outer = FAnswering;
  FAnswering = Modal;
  Answer(*Modal);
  FAnswering = Outer;
  FLastAnswered = Modal;
}

void TModalAnswers::Refuse(QWidget& AModal, const char* AWhy) {
  ADD_FAILURE() << "The modal widget " << Describe(AModal).toStdString() << ' ' << AWhy;
  FLastAnswered = nullptr;
  if (auto* Dialog = qobject_cast<QDialog*>(&AModal))
    Dialog->reject();
  else
    AModal.close();
}

TModalAnswers::TAnswer AcceptMessage(QString& AText) {
  return [&AText](QWidget& AModal) {
    QString Details;
    AcceptMessage(AText, Details)(AModal);
  };
}

TModalAnswers::TAnswer AcceptMessage(QString& AText, QString& ADetails) {
  // Both strings are held by reference and must outlive the queued answer.
  return [&AText, &ADetails](QWidget& AModal) {
    auto* Box = qobject_cast<QMessageBox*>(&AModal);
    if (Box != nullptr) ADetails = Box->informativeText();
    AText = Box != nullptr ? Box->text() : QStringLiteral("<not a message box: %1>").arg(AModal.metaObject()->className());
    // A warning box saying "X" yields "X <not a Quillmark error box>", so the test's own text
    // comparison fails.
    if (Box != nullptr && (Box->windowTitle() != QStringLiteral("Quillmark") || Box->icon() != QMessageBox::Critical ||
                           Box->standardButtons() != QMessageBox::Ok))
      AText += QStringLiteral(" <not a Quillmark error box>");
    if (Box != nullptr) Box->button(QMessageBox::Ok)->click();
    else AModal.close();
  };
}

}  // namespace TestSupport
