#pragma once
// ReachWindow: the viewer's graph pane. It reads the GraphFile once, drawing every node into
// GraphPicture (4500 × 1800, white where nothing is drawn), and shows the part of the picture
// at its scroll position: one pixel a unit, 16 pixels a line, the pane's size a page. Each
// mouse move describes the node under the pointer in the text pane; where there is none, the
// pane keeps its text. The cursor is the pointing hand CR6.

#include <QAbstractScrollArea>
#include <QImage>
#include <string>

#include "viewer/DrawnNodes.h"

class NodeInfoPane;
struct ZanState;

class ReachWindow : public QAbstractScrollArea {
 public:
  // Reads and draws the graph of the file at once. The node descriptions follow the place
  // count of the state's net at the moment of each mouse move.
  ReachWindow(QWidget* parent, const ZanState& state, NodeInfoPane& infoPane, const std::string& graphFile);

  const QImage& GraphPicture() const { return picture_; }
  const DrawnNodes& Nodes() const { return nodes_; }
  // The picture point at the pane's top-left corner.
  QPoint ScrollPosition() const;

  static constexpr int LineStep = 16;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void LoadAndDrawGraph(const std::string& graphFile);
  void InspectNode(QPoint client);
  void SetScrollRanges();

  const ZanState& state_;
  NodeInfoPane& infoPane_;
  QImage picture_;
  DrawnNodes nodes_;
};

// The pointing hand of the graph pane, hot spot at its fingertip (6, 0).
QCursor ViewerCursor();
