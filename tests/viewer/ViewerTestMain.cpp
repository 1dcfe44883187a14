// The window tests run the real window on the offscreen platform.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/toolkit/Application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::TApplication Application(argc, argv);
  Application.SetTitle(QStringLiteral("Quillmark"));
  // None, so that a click into a list's popup just after it opens is taken
  // without waiting for time to pass (which a loaded machine stretches).
  QApplication::setDoubleClickInterval(0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
