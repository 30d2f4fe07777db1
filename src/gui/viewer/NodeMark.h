#pragma once
// The mark of the node the viewer's Find found last: a magenta square frame, two pixels thick,
// 27 × 27 pixels round the node's centre, clear of its circle (radius 8) and drawn over
// whatever the picture shows there. The colour is none of the picture's own.

#include <QColor>
#include <QPoint>
#include <QRect>

class QPainter;

namespace zandorim {

inline const QColor NodeMarkColour{255, 0, 255};
inline constexpr int NodeMarkReach = 13;  // from the centre to the frame's outer edge
inline constexpr int NodeMarkWidth = 2;

// The frame's outer bounds round the centre.
inline QRect NodeMarkBounds(QPoint centre) {
  return {centre.x() - NodeMarkReach, centre.y() - NodeMarkReach, 2 * NodeMarkReach + 1, 2 * NodeMarkReach + 1};
}

// Draws the frame round the centre, in the painter's coordinates.
void DrawNodeMark(QPainter& painter, QPoint centre);

}  // namespace zandorim
