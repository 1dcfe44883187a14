#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace Platform {

// The application object: its title, and the error display. Every error
// raised while the program handles an event ends up in ShowException, which
// shows it in a modal box captioned with the title; then the program goes on.
class TApplication : public QApplication {
public:
  TApplication(int& AArgc, char** AArgv);

  const QString& Title() const { return FTitle; }
  void SetTitle(const QString& ATitle);

  // Runs AHandler; an error it raises is shown, not passed on.
  void HandleEvent(const std::function<void()>& AHandler);

  // Shows the error box for AError, with its details (Platform::Exception's) beneath the message.
  void ShowException(const std::exception& AError);

  // The box's text: the message, with "." appended when its last character
  // comes after "." in the character set (so "...!" and "...)" stay as they are).
  static QString ErrorText(const QString& AMessage);

  bool notify(QObject* AReceiver, QEvent* AEvent) override;

private:
  void ShowError(const QString& AMessage, const QString& ADetails = {});

  QString FTitle;
};

// The program's application object; it exists while TApplication does.
TApplication& Application();

// Connects ASignal of ASender to the handler AMethod of AReceiver, which
// takes no arguments. Errors the handler raises go to the error display
// before they could unwind through the toolkit's own code.
template <typename TSender, typename TSignal, typename TReceiver>
void ConnectHandler(TSender* ASender, TSignal ASignal, TReceiver* AReceiver, void (TReceiver::*AMethod)()) {
  QObject::connect(ASender, ASignal, AReceiver,
                   [AReceiver, AMethod] { Application().HandleEvent([&] { (AReceiver->*AMethod)(); }); });
}

}  // namespace Platform
