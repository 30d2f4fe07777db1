/*
 * Turns the tables into menus in two passes: first the popups and their items, then the keys,
 * because a key finds its item by command number among the actions already built.
 */
#include "MenuBuilder.h"

#include <QKeySequence>

namespace zandorim {

QAction* BuiltMenu::Item(int command) const {
  for (QAction* action : Actions)
    if (CommandOf(action) == command) return action;
  return nullptr;
}

int CommandOf(const QAction* action) {
  if (!action || action->isSeparator() || action->menu()) return 0;
  return action->data().toInt();
}

BuiltMenu BuildMenu(QMenuBar& bar, std::span<const ZanMenuPopup> menu,
                    std::span<const ZanAccelerator> accelerators) {
  BuiltMenu built;
  for (const ZanMenuPopup& popup : menu) {
    QMenu* m = bar.addMenu(QString::fromUtf8(popup.Title));
    built.Popups.push_back(m);
    for (const ZanMenuItem& item : popup.Items) {
      // Command 0 marks a separator, so CommandOf can return 0 for "no command".
      if (item.Command == 0) {
        m->addSeparator();
        continue;
      }
      QAction* action = m->addAction(QString::fromUtf8(item.Text));
      action->setData(int(item.Command));
      action->setEnabled(!item.Grayed);
      built.Actions.push_back(action);
    }
  }
  for (const ZanAccelerator& accelerator : accelerators) {
    if (QAction* action = built.Item(accelerator.Command)) {
      // setShortcuts replaces the whole list, so the new key is added to those already bound: a
      // command with two accelerators keeps both.
      QList<QKeySequence> keys = action->shortcuts();
      keys.append(QKeySequence(QString::fromUtf8(accelerator.Key), QKeySequence::PortableText));
      action->setShortcuts(keys);
      action->setShortcutContext(Qt::ApplicationShortcut);
    }
  }
  return built;
}

}  // namespace zandorim
