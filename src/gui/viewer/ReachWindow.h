#pragma once
// ReachWindow: the viewer's graph pane. It reads the GraphFile once into a GraphIndex and
// draws, on every paint, the part of the graph's picture at its scroll position: one pixel a
// unit, 16 pixels a line, the pane's size a page. The picture is white where nothing is drawn
// and reaches as far as the graph does, never less than 4500 × 1800. Each mouse move
// describes the node under the pointer in the text pane, its marking read from the file;
// where there is none, the pane keeps its text. The cursor is the pointing hand CR6.
//
// The pane shows the picture at a scale (GraphScale): at normal size as drawn; enlarged, each
// picture pixel grown; zoomed out, the nodes as marks or their levels as bands
// (ScaledGraphDrawing). Scroll positions and the pointer are in the pixels shown. Ctrl + wheel
// zooms about the point under the pointer, the zoom items about the pane's centre, and
// "fit to window" shows the whole tree.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <optional>
#include <string>

#include "viewer/GraphIndex.h"
#include "viewer/GraphScale.h"

namespace zandorim {

class NodeInfoPane;
struct ZanState;

class ReachWindow : public QAbstractScrollArea {
 public:
  // Reads the graph of the file at once. The node descriptions follow the place count of the
  // state's net at the moment of each mouse move.
  ReachWindow(QWidget* parent, const ZanState& state, NodeInfoPane& infoPane, const std::string& graphFile);

  const GraphIndex& Index() const { return index_; }
  // The size of the whole picture at normal size, and as shown at the scale.
  QSize PictureSize() const { return pictureSize_; }
  QSize ShownSize() const;
  // The area of the picture as shown at the scale, drawn as the pane draws it.
  QImage Render(QRect area) const;
  // The first 4500 × 1800 pixels of the picture at normal size.
  QImage GraphPicture() const;
  // The shown point at the pane's top-left corner.
  QPoint ScrollPosition() const;

  GraphScale Scale() const { return scale_; }
  // Shows the picture at the scale, keeping the picture point under the client point in place
  // as far as the scroll ranges allow.
  void SetScale(GraphScale scale, QPoint anchor);
  void ZoomInAtCentre();
  void ZoomOutAtCentre();
  void NormalSize();
  // The scale that shows the whole tree in the pane, from the top-left corner.
  void FitToWindow();
  // The extent of the tree: its last number and level with the margins of the picture.
  QSize TreeSize() const;
  // The node under the client point at the scale.
  std::optional<uint64_t> NodeUnder(QPoint client) const;

  // The picture point of the node's centre, and where it is shown at the scale.
  QPoint NodeCentre(uint64_t node) const;
  QPoint ShownCentre(uint64_t node) const;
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
  void wheelEvent(QWheelEvent* event) override;
  // The zoom keys typed with Shift (as + and * are on many keyboards) when no shortcut took them.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void InspectNode(QPoint client);
  void SetScrollRanges();
  QImage RenderAt(QRect area, GraphScale scale) const;
  QImage RenderEnlarged(QRect area) const;

  const ZanState& state_;
  NodeInfoPane& infoPane_;
  GraphIndex index_;
  QSize pictureSize_;
  std::optional<uint64_t> marked_;
  GraphScale scale_;
  // The picture point the last zoom kept under a client point, and the scroll it left.
  struct Anchor {
    QPoint Client, Scroll;
    QPointF Picture;
  };
  std::optional<Anchor> anchor_;
  int wheelTurn_ = 0;  // the part of a wheel notch not yet zoomed
};

// The pointing hand of the graph pane, hot spot at its fingertip (6, 0).
QCursor ViewerCursor();

}  // namespace zandorim
