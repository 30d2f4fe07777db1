#pragma once
// A window factory for tests: it makes plain top-level windows for the net editor and the
// viewer, records every request, and completes a build when asked to.

#include <QString>
#include <QWidget>
#include <vector>

#include "WindowFactory.h"

class FakeWindows : public WindowFactory {
 public:
  struct Made {
    QString Kind;  // "editor", "viewer", "rebuild", "continue"
    QString Title;
    bool StartWithNewNet = false;
    bool WaitCursorShown = false;  // the wait cursor was up while the window was made
  };

  bool CompleteBuilds = false;  // Rebuild and Continue end with a built graph
  std::vector<Made> Requests;

  QWidget* MakeNetEditor(TZanMainWindow& main, const QString& title) override;
  QWidget* MakeViewer(TZanMainWindow& main, const QString& title) override;
  void Rebuild(TZanMainWindow& main) override;
  void Continue(TZanMainWindow& main) override;
};
