#pragma once
// ViewerMenuHints: tells the program's status line what the user browses in the viewer's menu
// bar, as the main window's own menu does: the number the highlighted item or popup title
// carries (its action's data), grayed or not, and the closing of the menu. Popup titles are
// reported by their number like items, since the status line finds popups of the main menu
// only. Nothing is reported while no one listens.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "StatLine.h"

class QAction;
class QMenu;
class QMenuBar;

class ViewerMenuHints : public QObject {
 public:
  using Listener = std::function<void(const MenuSelection&)>;

  explicit ViewerMenuHints(QMenuBar& bar);
  void Listen(Listener listener) { listener_ = std::move(listener); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Hovered(QAction* action);
  void CheckClosed();
  void Report(const MenuSelection& selection);

  QMenuBar& bar_;
  Listener listener_;
  std::vector<QPointer<QMenu>> popups_;
  bool browsed_ = false;
};
