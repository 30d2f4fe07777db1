/*
 * Turns hovers over the menu bar, and the events that may end them, into reports for one listener.
 * A hover sets browsed_ and reports at once; a hiding popup or an event of the bar queues
 * CheckClosed, which clears browsed_, so one browse gives one closing report.
 */
#include "ViewerMenuHints.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

ViewerMenuHints::ViewerMenuHints(QMenuBar& bar) : QObject(&bar), bar_(bar) {
  connect(&bar_, &QMenuBar::hovered, this, &ViewerMenuHints::Hovered);
  bar_.installEventFilter(this);
}

void ViewerMenuHints::Hovered(QAction* action) {
  browsed_ = true;
  if (QMenu* popup = action->menu()) {
    if (std::find(popups_.begin(), popups_.end(), popup) == popups_.end()) {
      popups_.emplace_back(popup);
      // aboutToHide comes while the popup is still visible, and CheckClosed would take the menu
      // for open; the zero timer runs it after the hiding.
      connect(popup, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &ViewerMenuHints::CheckClosed); });
    }
  }
  Report({static_cast<uint16_t>(action->data().toInt()), static_cast<uint16_t>(action->isEnabled() ? 0 : MF_GRAYED), nullptr});
}

// The menu has closed when the bar has no highlighted title and no popup is open.
void ViewerMenuHints::CheckClosed() {
  if (!browsed_ || bar_.activeAction()) return;
  for (const QPointer<QMenu>& popup : popups_)
    if (popup && popup->isVisible()) return;
  browsed_ = false;
  Report({0, MenuClosedFlags, nullptr});
}

void ViewerMenuHints::Report(const MenuSelection& selection) {
  if (listener_) listener_(selection);
}

bool ViewerMenuHints::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusOut:
    case QEvent::Leave:
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
      QTimer::singleShot(0, this, &ViewerMenuHints::CheckClosed);
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
