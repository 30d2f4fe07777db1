#pragma once
// TZanApp: the application "ZANDORIM". It owns the shared state and the main window, sets
// the program's style and font, and runs the event loop until Exit or the main window
// closes.

#include <QApplication>
#include <memory>

#include "WindowFactory.h"
#include "ZanState.h"

class TZanMainWindow;

class TZanApp {
 public:
  // The factory makes the windows of the net editor, the viewer and the build.
  TZanApp(int& argc, char** argv, std::unique_ptr<WindowFactory> factory = std::make_unique<WindowFactory>());
  ~TZanApp();
  TZanApp(const TZanApp&) = delete;
  TZanApp& operator=(const TZanApp&) = delete;

  // Shows the main window and runs the event loop; the program's exit code.
  int Run();
  TZanMainWindow& MainWindow() { return *mainWindow_; }

 private:
  void InitInstance();
  void InitMainWindow();

  QApplication application_;
  ZanState state_;
  std::unique_ptr<WindowFactory> factory_;
  std::unique_ptr<TZanMainWindow> mainWindow_;
};
