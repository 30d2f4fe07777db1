/*
 * Draws a node's mark as one filled square, clipped to a ring.
 */
#include "NodeMark.h"

#include <QPainter>

namespace zandorim {

void DrawNodeMark(QPainter& painter, QPoint centre) {
  const QRect outer = NodeMarkBounds(centre);
  const QRect inner = outer.adjusted(NodeMarkWidth, NodeMarkWidth, -NodeMarkWidth, -NodeMarkWidth);
  painter.save();
  // Intersecting keeps the caller's own clip in force as well.
  painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)), Qt::IntersectClip);
  painter.fillRect(outer, NodeMarkColour);
  painter.restore();
}

}  // namespace zandorim
