#pragma once
// A main window as the program makes it, shown offscreen, with scripted answers to its
// message boxes, a scripted file chooser and, unless a test asks for the program's own,
// fake editor and viewer windows and builds (FakeWindows).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "FakeWindows.h"
#include "FileChooser.h"
#include "GuiTest.h"
#include "ScriptedAnswerer.h"
#include "TZanMainWindow.h"
#include "TestFiles.h"

namespace zandorim {

class ShellTest : public testing::Test {
 protected:
  enum class Windows { Fake, Program };
  explicit ShellTest(Windows kinds = Windows::Fake) {
    main = std::make_unique<TZanMainWindow>(state);
    auto chooserOwned = std::make_unique<ScriptedFileChooser>();
    chooser = chooserOwned.get();
    main->SetFileChooser(std::move(chooserOwned));
    if (kinds == Windows::Fake) fakes.Install(*main);
    main->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    EXPECT_TRUE(Activate(main.get()));
  }

  QWindow* Handle() { return main->windowHandle(); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Handle(), key, modifiers); }

  // Writes a net (NET file and picture) into the folder and returns the NET file's path.
  std::string WriteNet(const std::string& name, const std::string& netText = "NET 2 1 1 0 p1 | p2 |");
  // Opens the path through F3 and the scripted chooser.
  void OpenWithF3(const std::string& path);

  TempDir dir;
  ScriptedAnswerer answers;
  ZanState state;
  FakeWindows fakes;  // before the main window, whose tables may hold them
  std::unique_ptr<TZanMainWindow> main;
  ScriptedFileChooser* chooser = nullptr;
};

}  // namespace zandorim
