// The test programs of windows: one application object, the program's style and font.

#include <gtest/gtest.h>

#include <QApplication>

#include "MenuStyle.h"
#include "SystemFont.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  InstallMenuStyle();
  QApplication::setFont(SystemFont());
  return RUN_ALL_TESTS();
}
