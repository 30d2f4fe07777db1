#pragma once
// ZoomMenu: the viewer's popup "&Zoom", beside "&Print": "Zoom &In" (+, also = and the keypad's
// +), "Zoom &Out" (-, also the keypad's -), "&Normal Size" (Ctrl+0) and "&Fit to Window" (*).
// The keys work anywhere in the viewer and collide with no key of the program's accelerator
// table or its editor. Each item and the popup carry the number of their status-line hint.
// The keys zoom about the centre of the graph pane.

#include <QKeySequence>
#include <QList>

#include "CommandNumbers.h"

class QMenu;
class QMenuBar;

namespace zandorim {

class ReachWindow;

// Adds the popup to the bar; its items act on the pane.
QMenu* AddZoomMenu(QMenuBar& bar, ReachWindow& pane);

// The keys of a zoom command, the first one shown in the menu.
QList<QKeySequence> ZoomKeys(int command);

}  // namespace zandorim
