#include "TZanApp.h"

#include "SystemFont.h"
#include "TZanMainWindow.h"

TZanApp::TZanApp(int& argc, char** argv, std::unique_ptr<WindowFactory> factory)
    : application_(argc, argv), factory_(std::move(factory)) {
  QApplication::setApplicationName(QStringLiteral("ZANDORIM"));
  QApplication::setFont(SystemFont());
}

TZanApp::~TZanApp() = default;

void TZanApp::InitMainWindow() {
  mainWindow_ = std::make_unique<TZanMainWindow>(state_);
  mainWindow_->SetWindowFactory(std::move(factory_));
}

void TZanApp::InitInstance() {
  InitMainWindow();
  mainWindow_->show();
}

int TZanApp::Run() {
  InitInstance();
  return QApplication::exec();
}
