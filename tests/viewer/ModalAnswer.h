#pragma once

// Answers the modal dialogs a test's action opens: each answer waits for the
// next modal widget to appear, hands it to the test, and the test closes it.

#include <QPointer>
#include <QWidget>

#include <deque>
#include <functional>

namespace TestSupport {

class TModalAnswers {
public:
  using TAnswer = std::function<void(QWidget&)>;

  TModalAnswers();
  ~TModalAnswers();
  TModalAnswers(const TModalAnswers&) = delete;
  TModalAnswers& operator=(const TModalAnswers&) = delete;

  // Queues an answer for the next modal widget that is not answered yet.
  void Then(TAnswer AAnswer);
  // True when every queued answer was used.
  bool AllUsed() const { return FAnswers.empty(); }

private:
  void Poll();

  std::deque<TAnswer> FAnswers;
  QPointer<QWidget> FLastAnswered;
  QObject FTimerOwner;
};

// Reads a message box's text and closes it with OK.
TModalAnswers::TAnswer AcceptMessage(QString& AText);

}  // namespace TestSupport
