/*
 * Judges what is dragged over or dropped on a window: both handlers go through DroppedNetFile, so
 * drag and drop follow the same test, and an empty path means refusal.
 */
#include "NetFileDrop.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace zandorim {

QString DroppedNetFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
  const QUrl& first = data->urls().constFirst();
  if (!first.isLocalFile()) return {};
  const QString path = first.toLocalFile();
  // suffix() is what follows the last dot, without the dot: "a.b.NET" gives "NET" and passes.
  return QFileInfo(path).suffix().compare(QLatin1String("net"), Qt::CaseInsensitive) == 0 ? path : QString();
}

void AcceptNetFileDrag(QDragMoveEvent* event) {
  if (!DroppedNetFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

QString TakeNetFileDrop(QDropEvent* event) {
  const QString path = DroppedNetFile(event->mimeData());
  if (path.isEmpty()) {
    event->ignore();
    return {};
  }
  event->acceptProposedAction();
  return path;
}

}  // namespace zandorim
