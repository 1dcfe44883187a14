#pragma once

// Answers the modal dialogs a test's action opens: each answer waits for the
// next modal widget to appear, hands it to the test, and the test closes it.
// A modal widget that no answer is waiting for, or that its answer leaves
// open, fails the test and is closed, so the test goes on instead of waiting
// for ever; so does an answer left unused when the test ends.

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
  void Refuse(QWidget& AModal, const char* AWhy);

  std::deque<TAnswer> FAnswers;
  QPointer<QWidget> FLastAnswered;
  QPointer<QWidget> FAnswering;  // the modal widget whose answer is running
  QObject FTimerOwner;
};

// Reads a message box's text and closes it with OK.
TModalAnswers::TAnswer AcceptMessage(QString& AText);
// The same, with the details shown beneath the text.
TModalAnswers::TAnswer AcceptMessage(QString& AText, QString& ADetails);

}  // namespace TestSupport
