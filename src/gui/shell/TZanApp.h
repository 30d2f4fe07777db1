#pragma once
// TZanApp: the application "ZANDORIM". It owns the shared state and the main window, sets
// the program's style and font, and runs the event loop until Exit or the main window
// closes.

#include <QApplication>
#include <memory>

#include "ZanState.h"

namespace zandorim {

class TZanMainWindow;

class TZanApp {
 public:
  TZanApp(int& argc, char** argv);
  ~TZanApp();
  TZanApp(const TZanApp&) = delete;
  TZanApp& operator=(const TZanApp&) = delete;

  // Shows the main window, opens the NET file when one is given (as Open does, with its
  // messages), and runs the event loop; the program's exit code.
  int Run(const QString& netFile = {});
  TZanMainWindow& MainWindow() { return *mainWindow_; }

 private:
  void InitInstance();
  void InitMainWindow();

  QApplication application_;
  ZanState state_;
  std::unique_ptr<TZanMainWindow> mainWindow_;
};

}  // namespace zandorim
