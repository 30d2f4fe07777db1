/*
 * Builds the Qt application, then the main window over the shared state, and hands control to Qt's
 * event loop.
 */
#include "TZanApp.h"

#include "ShellCommands.h"
#include "SystemFont.h"
#include "TZanMainWindow.h"

namespace zandorim {

TZanApp::TZanApp(int& argc, char** argv) : application_(argc, argv) {
  QApplication::setApplicationName(QStringLiteral("ZANDORIM"));
  QApplication::setFont(SystemFont());
}

// Defined here because unique_ptr needs the complete TZanMainWindow type to delete it.
TZanApp::~TZanApp() = default;

void TZanApp::InitMainWindow() {
  mainWindow_ = std::make_unique<TZanMainWindow>(state_);
}

void TZanApp::InitInstance() {
  InitMainWindow();
  mainWindow_->show();
}

int TZanApp::Run(const QString& netFile) {
  InitInstance();
  if (!netFile.isEmpty()) ShellCommands::OpenAtStart(*mainWindow_, netFile);
  return QApplication::exec();
}

}  // namespace zandorim
