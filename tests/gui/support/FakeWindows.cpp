/*
 * Replaces entries in the main window's tables so that opening an editor or viewer makes a plain
 * widget and the build commands do no work. Each replacement first adds an entry to Requests,
 * which tests read afterwards. The replacements hold a pointer to the FakeWindows object.
 */
#include "FakeWindows.h"

#include <QGuiApplication>

#include "TZanMainWindow.h"

namespace zandorim {

namespace {

bool WaitCursorShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace

void FakeWindows::Record(TZanMainWindow& main, const QString& kind, const QString& title) {
  // Copies the flag and the cursor's state now, since both may have changed by the time a test
  // looks.
  Requests.push_back({kind, title, main.State().StartWithNewNet, WaitCursorShown()});
}

void FakeWindows::Install(TZanMainWindow& main) {
  MainCommands& tables = main.Commands();
  const auto window = [this](const QString& kind, const QString& name) {
    // Kind and name are captured by value, because the maker runs long after the references passed
    // here have ended.
    return [this, kind, name](TZanMainWindow& main, const QString& title) -> QWidget* {
      Record(main, kind, title);
      auto* made = new QWidget(&main, Qt::Window);  // owned by the main window
      made->setObjectName(name);
      made->setWindowTitle(title);
      made->resize(200, 150);
      return made;
    };
  };
  tables.SetMaker(NetEditorNumber, window(QStringLiteral("editor"), QStringLiteral("PNDskWindow")));
  tables.SetMaker(ViewerNumber, window(QStringLiteral("viewer"), QStringLiteral("DskWindow")));
  const auto build = [this](const QString& kind) {
    return [this, kind](TZanMainWindow& main) {
      Record(main, kind, {});
      // Read when the command runs, so a test may set it after Install.
      if (CompleteBuilds) main.ReachGraphBuilt();
    };
  };
  tables.SetHandler(CmRebuild, build(QStringLiteral("rebuild")));
  tables.SetHandler(CmContinue, build(QStringLiteral("continue")));
}

}  // namespace zandorim
