/*
 * Routes errors raised in event handling to a modal box. Qt delivers events through notify, which
 * runs them inside HandleEvent, where the exception is caught and its text shown.
 */
#include "platform/toolkit/Application.h"

#include <QMessageBox>

#include "platform/runtime/Exception.h"

namespace Platform {

TApplication::TApplication(int& AArgc, char** AArgv) : QApplication(AArgc, AArgv) {}

void TApplication::SetTitle(const QString& ATitle) {
  FTitle = ATitle;
  setApplicationDisplayName(QString());
  setApplicationName(ATitle);
}

QString TApplication::ErrorText(const QString& AMessage) {
  // A letter sorts after "." and gets one, while ")" sorts before it and a final "." equals it, so
  // neither does.
  if (!AMessage.isEmpty() && AMessage.back().unicode() > u'.') return AMessage + u'.';
  return AMessage;
}

void TApplication::ShowError(const QString& AMessage, const QString& ADetails) {
  QMessageBox Box(QMessageBox::Critical, FTitle, ErrorText(AMessage), QMessageBox::Ok, activeWindow());
  Box.setInformativeText(ADetails);
  // exec runs an event loop of its own, so notify can be entered again while the box is open.
  Box.exec();
}

void TApplication::ShowException(const std::exception& AError) {
  const auto* Error = dynamic_cast<const Exception*>(&AError);
  ShowError(QString::fromUtf8(AError.what()), Error != nullptr ? QString::fromUtf8(Error->Details()) : QString());
}

void TApplication::HandleEvent(const std::function<void()>& AHandler) {
  try {
    AHandler();
  } catch (const std::exception& Error) {
    ShowException(Error);
  } catch (...) {
    ShowError(QStringLiteral("Unknown error"));
  }
}

bool TApplication::notify(QObject* AReceiver, QEvent* AEvent) {
  // Stays false when the handler throws.
  bool Handled = false;
  HandleEvent([&] { Handled = QApplication::notify(AReceiver, AEvent); });
  return Handled;
}

// The cast is unchecked: the instance must exist and be a TApplication.
TApplication& Application() { return *static_cast<TApplication*>(QCoreApplication::instance()); }

}  // namespace Platform
