/*
 * Pins down when TApplication::ErrorText completes a message: the last character alone decides,
 * and other endings come back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/toolkit/Application.h"

namespace {

TEST(ErrorDisplay, AppendsAFullStopAfterLettersOnly) {
  using Platform::TApplication;
  EXPECT_EQ(TApplication::ErrorText("Stream write error"), "Stream write error.");
  EXPECT_EQ(TApplication::ErrorText("BigFont is not support!"), "BigFont is not support!");
  EXPECT_EQ(TApplication::ErrorText("List index out of bounds (3)"), "List index out of bounds (3)");
  EXPECT_EQ(TApplication::ErrorText("ends with a dot."), "ends with a dot.");
  // The dot inside the path does not count as an ending.
  EXPECT_EQ(TApplication::ErrorText("path /a/b.ini"), "path /a/b.ini.");
  // There is no last character to look at here.
  EXPECT_EQ(TApplication::ErrorText(""), "");
}

}  // namespace
