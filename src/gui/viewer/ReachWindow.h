#pragma once
// ReachWindow: the viewer's graph pane. It reads the GraphFile once into a GraphIndex and
// draws, on every paint, the part of the graph's picture at its scroll position: one pixel a
// unit, 16 pixels a line, the pane's size a page. The picture is white where nothing is drawn
// and reaches as far as the graph does, never less than 4500 × 1800. Each mouse move
// describes the node under the pointer in the text pane, its marking read from the file;
// where there is none, the pane keeps its text. The cursor is the pointing hand CR6.

#include <QAbstractScrollArea>
#include <QImage>
#include <QSize>
#include <optional>
#include <string>

#include "viewer/GraphIndex.h"

class NodeInfoPane;
struct ZanState;

class ReachWindow : public QAbstractScrollArea {
 public:
  // Reads the graph of the file at once. The node descriptions follow the place count of the
  // state's net at the moment of each mouse move.
  ReachWindow(QWidget* parent, const ZanState& state, NodeInfoPane& infoPane, const std::string& graphFile);

  const GraphIndex& Index() const { return index_; }
  // The size of the whole picture.
  QSize PictureSize() const { return pictureSize_; }
  // The picture's area drawn as the pane draws it.
  QImage Render(QRect area) const;
  // The first 4500 × 1800 pixels of the picture.
  QImage GraphPicture() const;
  // The picture point at the pane's top-left corner.
  QPoint ScrollPosition() const;

  // The picture point of the node's centre.
  QPoint NodeCentre(uint64_t node) const;
  // The node marked by Find, framed over the picture; none at first.
  std::optional<uint64_t> MarkedNode() const { return marked_; }
  void MarkNode(std::optional<uint64_t> node);
  // Scrolls the node's mark into the middle of the pane unless the pane shows it whole.
  void ShowNode(uint64_t node);
  // Describes the node in the text pane, as the pointer over it would; a node whose record
  // cannot be read leaves the pane as it is.
  void DescribeNode(uint64_t node);

  static constexpr int LineStep = 16;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void InspectNode(QPoint client);
  void SetScrollRanges();

  const ZanState& state_;
  NodeInfoPane& infoPane_;
  GraphIndex index_;
  QSize pictureSize_;
  std::optional<uint64_t> marked_;
};

// The pointing hand of the graph pane, hot spot at its fingertip (6, 0).
QCursor ViewerCursor();
