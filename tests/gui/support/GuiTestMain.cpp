// The test programs of windows: one application object, the program's style and font, a home
// of their own, the bounds of a test program, and no message box without a scripted answer.

#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>

#include "MenuStyle.h"
#include "ScriptedAnswerer.h"
#include "SystemFont.h"
#include "TestFiles.h"
#include "TestLimits.h"

using namespace zandorim;

int main(int argc, char** argv) {
  BoundTheTestProgram();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The file dialog keeps its history under the user's configuration and Qt its runtime
  // files under XDG_RUNTIME_DIR: both go to a folder of this run, removed at its end, so
  // that the tests leave nothing behind in the user's files or in the temporary folder.
  const TempDir home;
  std::filesystem::permissions(home.Path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  const QByteArray homePath = QByteArray::fromStdString(home.Path().string());
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) qputenv(variable, homePath);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  InstallMenuStyle();
  QApplication::setFont(SystemFont());
  // A message box that no test scripted fails its test instead of waiting for a click.
  UnscriptedAnswerer unscripted;
  InstallMessageAnswerer(&unscripted);
  const int result = RUN_ALL_TESTS();
  InstallMessageAnswerer(nullptr);
  return result;
}
