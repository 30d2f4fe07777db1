#include "FakeWindows.h"

#include "TZanMainWindow.h"

namespace {

QWidget* MakeWindow(TZanMainWindow& main, const QString& title, const QString& name) {
  auto* window = new QWidget(&main, Qt::Window);  // owned by the main window
  window->setObjectName(name);
  window->setWindowTitle(title);
  window->resize(200, 150);
  return window;
}

}  // namespace

QWidget* FakeWindows::MakeNetEditor(TZanMainWindow& main, const QString& title) {
  Requests.push_back({QStringLiteral("editor"), title, main.State().StartWithNewNet});
  return MakeWindow(main, title, QStringLiteral("PNDskWindow"));
}

QWidget* FakeWindows::MakeViewer(TZanMainWindow& main, const QString& title) {
  Requests.push_back({QStringLiteral("viewer"), title, main.State().StartWithNewNet});
  return MakeWindow(main, title, QStringLiteral("DskWindow"));
}

void FakeWindows::Rebuild(TZanMainWindow& main) {
  Requests.push_back({QStringLiteral("rebuild"), {}, main.State().StartWithNewNet});
  if (CompleteBuilds) main.ReachGraphBuilt();
}

void FakeWindows::Continue(TZanMainWindow& main) {
  Requests.push_back({QStringLiteral("continue"), {}, main.State().StartWithNewNet});
  if (CompleteBuilds) main.ReachGraphBuilt();
}
