/*
 * Turns a left-button drag on the handle into client rows passed to dragged_, as the pointer moves
 * and once more on release.
 */
#include "PaneDivider.h"

#include <QMouseEvent>

namespace zandorim {

PaneDivider::PaneDivider(QWidget* client, std::function<void(int)> dragged)
    : QWidget(client), dragged_(std::move(dragged)) {
  setObjectName(QStringLiteral("PaneDivider"));
  setCursor(Qt::SplitVCursor);
}

void PaneDivider::PlaceAt(int row, int width) {
  setGeometry(0, row - Reach, width, 2 * Reach + 1);
  raise();
}

void PaneDivider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  dragging_ = true;
  // How far off the middle row the button went down, taken off later so that the boundary does not
  // jump: pressed at y = 4, grip_ is 2, and a pointer on client row 102 reports 100.
  grip_ = event->position().toPoint().y() - Reach;
}

void PaneDivider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  dragged_(mapToParent(event->position().toPoint()).y() - grip_);
}

void PaneDivider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && dragging_) {
    dragging_ = false;
    dragged_(mapToParent(event->position().toPoint()).y() - grip_);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace zandorim
