#include "ReachWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "GraphPicturePainter.h"
#include "NodeInfoPane.h"
#include "ZanState.h"
#include "draw/NullPainter.h"
#include "viewer/GraphPicture.h"
#include "viewer/InspectNode.h"
#include "viewer/LoadAndDrawGraph.h"

QCursor ViewerCursor() { return QCursor(QPixmap(QStringLiteral(":/cursors/CR6.png")), 6, 0); }

ReachWindow::ReachWindow(QWidget* parent, const ZanState& state, NodeInfoPane& infoPane, const std::string& graphFile)
    : QAbstractScrollArea(parent),
      state_(state),
      infoPane_(infoPane),
      picture_(GraphPictureWidth, GraphPictureHeight, QImage::Format_RGB32) {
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
  LoadAndDrawGraph(graphFile);
  SetScrollRanges();
}

void ReachWindow::LoadAndDrawGraph(const std::string& graphFile) {
  // A picture too big for the memory left stays null: the pane is white, and the nodes can
  // still be described.
  if (picture_.isNull()) {
    NullPainter none;
    nodes_ = ::LoadAndDrawGraph(graphFile, none);
    return;
  }
  picture_.fill(Qt::white);
  GraphPicturePainter painter(picture_);
  nodes_ = ::LoadAndDrawGraph(graphFile, painter);
}

QPoint ReachWindow::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void ReachWindow::SetScrollRanges() {
  const QSize page = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, GraphPictureWidth - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, GraphPictureHeight - page.height()));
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
  painter.fillRect(area, Qt::white);
  if (!picture_.isNull()) {
    const QPoint scroll = ScrollPosition();
    painter.drawImage(area.topLeft(), picture_, area.translated(scroll));
  }
}

void ReachWindow::mouseMoveEvent(QMouseEvent* event) {
  InspectNode(event->position().toPoint());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ReachWindow::InspectNode(QPoint client) {
  const QPoint scroll = ScrollPosition();
  const long long px = static_cast<long long>(client.x()) + scroll.x();
  const long long py = static_cast<long long>(client.y()) + scroll.y();
  const DrawnNode* node = nodes_.Hit(px, py);
  if (!node) return;
  const NetStructure* net = state_.Graph.CurrentNet.get();
  infoPane_.ShowText(InspectNodeText(*node, net ? net->PlaceCount : 0));
}
