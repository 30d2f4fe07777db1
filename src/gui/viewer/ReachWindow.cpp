#include "ReachWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "GraphPicturePainter.h"
#include "NodeInfoPane.h"
#include "NodeMark.h"
#include "ZanState.h"
#include "viewer/GraphPicture.h"
#include "viewer/InspectNode.h"

QCursor ViewerCursor() { return QCursor(QPixmap(QStringLiteral(":/cursors/CR6.png")), 6, 0); }

namespace {
// The picture is never smaller than 4500 × 1800 and reaches past the last node as far as it
// reaches past number 99 and level 25: one column and 50 pixels.
QSize PictureSizeOf(const GraphIndex& index) {
  const long long width = NodeX(index.MaxNumber()) + NodeColumnWidth;
  const long long height = NodeY(index.MaxLevel()) + GraphPictureHeight - NodeY(25);
  return {static_cast<int>(std::max<long long>(GraphPictureWidth, width)),
          static_cast<int>(std::max<long long>(GraphPictureHeight, height))};
}
}  // namespace

ReachWindow::ReachWindow(QWidget* parent, const ZanState& state, NodeInfoPane& infoPane, const std::string& graphFile)
    : QAbstractScrollArea(parent),
      state_(state),
      infoPane_(infoPane),
      index_(GraphIndex::Read(graphFile)),
      pictureSize_(PictureSizeOf(index_)) {
  setObjectName(QStringLiteral("ReachWindow:CHILD"));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(palette);
  viewport()->setMouseTracking(true);
  viewport()->setCursor(ViewerCursor());
  horizontalScrollBar()->setSingleStep(LineStep);
  verticalScrollBar()->setSingleStep(LineStep);
  setGeometry(30, 50, 600, 300);  // the viewer lays it out at once
  SetScrollRanges();
}

QImage ReachWindow::Render(QRect area) const {
  QImage image(area.size(), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  GraphPicturePainter painter(image, area.topLeft());
  index_.Draw(painter, {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
  return image;
}

QImage ReachWindow::GraphPicture() const { return Render(QRect(0, 0, GraphPictureWidth, GraphPictureHeight)); }

QPoint ReachWindow::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint ReachWindow::NodeCentre(uint64_t node) const {
  const GraphNodeFields fields = index_.Node(node);
  return {NodeX(fields.Number), NodeY(fields.Level)};
}

void ReachWindow::MarkNode(std::optional<uint64_t> node) {
  marked_ = node;
  viewport()->update();
}

void ReachWindow::ShowNode(uint64_t node) {
  const QPoint centre = NodeCentre(node);
  const QRect shown(ScrollPosition(), viewport()->size());
  if (shown.contains(NodeMarkBounds(centre))) return;
  horizontalScrollBar()->setValue(centre.x() - shown.width() / 2);
  verticalScrollBar()->setValue(centre.y() - shown.height() / 2);
}

void ReachWindow::SetScrollRanges() {
  const QSize page = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, pictureSize_.width() - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, pictureSize_.height() - page.height()));
  verticalScrollBar()->setPageStep(page.height());
}

void ReachWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SetScrollRanges();
}

void ReachWindow::scrollContentsBy(int, int) { viewport()->update(); }

void ReachWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  const QImage shown = Render(area.translated(ScrollPosition()));
  if (shown.isNull())
    painter.fillRect(area, Qt::white);
  else
    painter.drawImage(area.topLeft(), shown);
  if (marked_) DrawNodeMark(painter, NodeCentre(*marked_) - ScrollPosition());
}

void ReachWindow::mouseMoveEvent(QMouseEvent* event) {
  InspectNode(event->position().toPoint());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ReachWindow::InspectNode(QPoint client) {
  const QPoint scroll = ScrollPosition();
  const long long px = static_cast<long long>(client.x()) + scroll.x();
  const long long py = static_cast<long long>(client.y()) + scroll.y();
  const std::optional<uint64_t> hit = index_.Hit(px, py);
  if (hit) DescribeNode(*hit);
}

void ReachWindow::DescribeNode(uint64_t index) {
  const std::optional<DrawnNode> node = index_.Inspect(index);
  if (!node) return;
  const NetStructure* net = state_.Graph.CurrentNet.get();
  infoPane_.ShowText(InspectNodeText(*node, net ? net->PlaceCount : 0));
}
