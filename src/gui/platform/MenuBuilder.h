#pragma once
// Builds a menu bar from a menu table and binds the keys of an accelerator table to its
// items. Each item's QAction carries its command number (QAction::data) and keeps the
// table's text, key hint included. The keys are application-wide shortcuts: they act in
// every window of the program, not inside a modal dialog, and not for a grayed item.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <span>
#include <vector>

#include "ZanAcc.h"
#include "ZanMenu.h"

namespace zandorim {

struct BuiltMenu {
  std::vector<QMenu*> Popups;     // by popup index
  std::vector<QAction*> Actions;  // every item but the separators, in menu order

  // The item of a command number, or null.
  QAction* Item(int command) const;
};

BuiltMenu BuildMenu(QMenuBar& bar, std::span<const ZanMenuPopup> menu,
                    std::span<const ZanAccelerator> accelerators);

// The command number an action carries; 0 for a separator or a popup's own action.
int CommandOf(const QAction* action);

}  // namespace zandorim
