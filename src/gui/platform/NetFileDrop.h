#pragma once
// Dropping a NET file from a file manager on a window of the program opens it. A window that
// takes drops accepts a drag whose first item is a local file named ".net" in any letter
// case; anything else is refused while it is dragged.

#include <QString>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace zandorim {

// The NET file the drag carries, or empty.
QString DroppedNetFile(const QMimeData* data);

// For the window's drag handlers: accepts the drag when it carries a NET file.
void AcceptNetFileDrag(QDragMoveEvent* event);
// For the window's drop handler: the NET file dropped, the drop accepted; empty (and the drop
// ignored) when it carries none.
QString TakeNetFileDrop(QDropEvent* event);

}  // namespace zandorim
