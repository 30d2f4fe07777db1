#pragma once
// Fakes for the main window's tables: plain top-level windows for the net editor and the
// viewer, and Rebuild and Continue that record their call and complete a build when asked
// to. Every request is recorded.

#include <QString>
#include <QWidget>
#include <vector>

namespace zandorim {

class TZanMainWindow;

class FakeWindows {
 public:
  struct Made {
    QString Kind;  // "editor", "viewer", "rebuild", "continue"
    QString Title;
    bool StartWithNewNet = false;
    bool WaitCursorShown = false;  // the wait cursor was up while the window was made
  };

  // Puts the fakes into the main window's tables; the object must outlive their use.
  void Install(TZanMainWindow& main);

  bool CompleteBuilds = false;  // Rebuild and Continue end with a built graph
  std::vector<Made> Requests;

 private:
  void Record(TZanMainWindow& main, const QString& kind, const QString& title);
};

}  // namespace zandorim
