#include "FakeWindows.h"

#include <QGuiApplication>

#include "TZanMainWindow.h"

namespace {

bool WaitCursorShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

QWidget* MakeWindow(TZanMainWindow& main, const QString& title, const QString& name) {
  auto* window = new QWidget(&main, Qt::Window);  // owned by the main window
  window->setObjectName(name);
  window->setWindowTitle(title);
  window->resize(200, 150);
  return window;
}

}  // namespace

QWidget* FakeWindows::MakeNetEditor(TZanMainWindow& main, const QString& title) {
  Requests.push_back({QStringLiteral("editor"), title, main.State().StartWithNewNet, WaitCursorShown()});
  return MakeWindow(main, title, QStringLiteral("PNDskWindow"));
}

QWidget* FakeWindows::MakeViewer(TZanMainWindow& main, const QString& title) {
  Requests.push_back({QStringLiteral("viewer"), title, main.State().StartWithNewNet, WaitCursorShown()});
  return MakeWindow(main, title, QStringLiteral("DskWindow"));
}

void FakeWindows::Rebuild(TZanMainWindow& main) {
  Requests.push_back({QStringLiteral("rebuild"), {}, main.State().StartWithNewNet, WaitCursorShown()});
  if (CompleteBuilds) main.ReachGraphBuilt();
}

void FakeWindows::Continue(TZanMainWindow& main) {
  Requests.push_back({QStringLiteral("continue"), {}, main.State().StartWithNewNet, WaitCursorShown()});
  if (CompleteBuilds) main.ReachGraphBuilt();
}
