// The window tests' answers to modal boxes: a box nobody answers must fail
// the test, not keep it waiting.

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>

#include <functional>

#include "tests/viewer/ModalAnswer.h"

using testing::HasSubstr;

namespace {

// Shows a box the way the error display does, with the answers AQueue
// gives, and collects the failures they report.
void ShowBox(const std::function<void(TestSupport::TModalAnswers&)>& AQueue, testing::TestPartResultArray& AFailures) {
  // Failures raised on this thread go into AFailures instead of failing the running test. Reporter
  // is declared before Answers, so it is destroyed later and still catches anything reported while
  // Answers is destroyed.
  const testing::ScopedFakeTestPartResultReporter Reporter(
      testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &AFailures);
  TestSupport::TModalAnswers Answers;
  AQueue(Answers);
  QMessageBox Box(QMessageBox::Critical, QStringLiteral("Quillmark"), QStringLiteral("Unexpected error."), QMessageBox::Ok);
  // exec() runs its own event loop and returns only when the box is closed, so a box left open
  // would hang the test here.
  Box.exec();
}

TEST(ModalAnswers, ABoxNobodyAnswersFailsTheTestAndIsClosed) {
  testing::TestPartResultArray Failures;
  ShowBox([](TestSupport::TModalAnswers&) {}, Failures);
  // A wrong count ends the test here, because GetTestPartResult aborts the whole program on an
  // index out of range.
  ASSERT_EQ(Failures.size(), 1);
  EXPECT_THAT(Failures.GetTestPartResult(0).message(), HasSubstr("\"Unexpected error.\""));
  EXPECT_THAT(Failures.GetTestPartResult(0).message(), HasSubstr("no answer was waiting"));
}

TEST(ModalAnswers, ABoxItsAnswerLeavesOpenFailsTheTestAndIsClosed) {
  testing::TestPartResultArray Failures;
  // The answer receives the box but does nothing with it, so one was waiting and the box is still
  // open afterwards.
  ShowBox([](TestSupport::TModalAnswers& AAnswers) { AAnswers.Then([](QWidget&) {}); }, Failures);
  ASSERT_EQ(Failures.size(), 1);
  EXPECT_THAT(Failures.GetTestPartResult(0).message(), HasSubstr("left open"));
}

TEST(ModalAnswers, AnAnswerNeverUsedFailsTheTest) {
  testing::TestPartResultArray Failures;
  {
    // The block destroys Answers before Failures is read, as an answer is known to be unused only
    // once no more boxes can come.
    const testing::ScopedFakeTestPartResultReporter Reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &Failures);
    TestSupport::TModalAnswers Answers;
    Answers.Then([](QWidget&) {});
  }
  ASSERT_EQ(Failures.size(), 1);
  EXPECT_THAT(Failures.GetTestPartResult(0).message(), HasSubstr("never appeared"));
}

TEST(ModalAnswers, AnAnsweredBoxPassesQuietly) {
  QString Text;
  testing::TestPartResultArray Failures;
  ShowBox([&](TestSupport::TModalAnswers& AAnswers) { AAnswers.Then(TestSupport::AcceptMessage(Text)); }, Failures);
  EXPECT_EQ(Failures.size(), 0);
  EXPECT_EQ(Text, QStringLiteral("Unexpected error."));
}

}  // namespace
