// The window tests run the real window on the offscreen platform.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/toolkit/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::TApplication Application(argc, argv);
  Application.SetTitle(QStringLiteral("Quillmark"));
  // Short, so that clicks into a list's popup need not wait long.
  QApplication::setDoubleClickInterval(20);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
