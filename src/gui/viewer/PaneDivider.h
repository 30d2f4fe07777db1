#pragma once
// PaneDivider: the handle between the viewer's graph pane and its text pane. It lies over the
// pixel row the two panes leave between them and two rows on either side, draws nothing (the
// panes show through it), shows the up-and-down arrows, and while the left button drags it
// reports the client row the pointer is on, so that the viewer moves the boundary there.

#include <QWidget>
#include <functional>

namespace zandorim {

class PaneDivider : public QWidget {
 public:
  // Rows of the handle on either side of the row between the panes.
  static constexpr int Reach = 2;

  PaneDivider(QWidget* client, std::function<void(int clientRow)> dragged);

  // Puts the handle over the row between the panes.
  void PlaceAt(int row, int width);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> dragged_;
  int grip_ = 0;  // the pointer's row below the row between the panes, when the drag began
  bool dragging_ = false;
};

}  // namespace zandorim
