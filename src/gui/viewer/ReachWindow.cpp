/*
 * Shows a graph read from a file in a scrolling pane that can be zoomed and pointed at. Three
 * coordinate systems meet here: the picture at normal size, the shown picture after scale_, and
 * the viewport, which is the shown picture less the scroll position. Painting turns the viewport's
 * area into shown coordinates and renders just that part; pointing goes the same way to find a
 * node and describe it in the text pane. A change of scale goes through SetScale, which sets the
 * scroll ranges before the scroll values.
 */
#include "ReachWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <climits>
#include <cmath>
#include <vector>

#include "GraphPicturePainter.h"
#include "NodeInfoPane.h"
#include "NodeMark.h"
#include "ZanState.h"
#include "viewer/GraphPicture.h"
#include "viewer/InspectNode.h"
#include "viewer/ScaledGraphDrawing.h"
#include "viewer/WholeGraphPicture.h"

namespace zandorim {

QCursor ViewerCursor() { return QCursor(QPixmap(QStringLiteral(":/cursors/CR6.png")), 6, 0); }

namespace {
QSize TreeSizeOf(const GraphIndex& index) {
  return {static_cast<int>(zandorim::TreeWidth(index.MaxNumber())), static_cast<int>(zandorim::TreeHeight(index.MaxLevel()))};
}

// The picture is never smaller than 4500 × 1800.
QSize PictureSizeOf(const GraphIndex& index) {
  return TreeSizeOf(index).expandedTo(QSize(GraphPictureWidth, GraphPictureHeight));
}

int ShownExtent(int picture, double factor) {
  // Capped at half of INT_MAX so that the cast fits and there is room to add a window's size.
  return static_cast<int>(std::min<int64_t>(INT_MAX / 2, ViewExtent(picture, factor)));
}

// A wheel notch is 120 eighths of a degree.
constexpr int WheelNotch = 120;
}  // namespace

// pictureSize_ is worked out from index_, so index_ must be declared before it in the class.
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
  // Without tracking, moves arrive only while a button is held, and merely pointing at a node
  // would not describe it.
  viewport()->setMouseTracking(true);
  viewport()->setCursor(ViewerCursor());
  horizontalScrollBar()->setSingleStep(LineStep);
  verticalScrollBar()->setSingleStep(LineStep);
  setGeometry(30, 50, 600, 300);  // the viewer lays it out at once
  SetScrollRanges();
}

QImage ReachWindow::Render(QRect area) const { return RenderAt(area, scale_); }

QImage ReachWindow::RenderAt(QRect area, GraphScale scale) const {
  // RenderEnlarged comes back here at normal scale, which does not take this branch, so the two do
  // not call each other without end.
  if (!scale.IsNormal() && scale.Enlarges()) return RenderEnlarged(area);
  QImage image(area.size(), QImage::Format_RGB32);
  // A null image, from an empty area or a failed allocation, is passed back for the caller to
  // handle; paintEvent fills with white instead.
  if (image.isNull()) return image;
  image.fill(Qt::white);
  GraphPicturePainter painter(image, area.topLeft());
  // Right and bottom lie one past the last pixel, unlike QRect's own right() and bottom().
  const PictureBox box{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  if (scale.IsNormal())
    index_.Draw(painter, box);
  else
    DrawGraphAtScale(painter, index_, scale, box);
  return image;
}

// Each shown pixel is the picture pixel under it: shown x is picture ⌊x / X⌋.
QImage ReachWindow::RenderEnlarged(QRect area) const {
  QImage image(area.size(), QImage::Format_RGB32);
  if (image.isNull() || area.isEmpty()) return image;
  const auto pictureOf = [](int shown, double factor) { return static_cast<int>(std::floor(shown / factor)); };
  const QPoint first(pictureOf(area.left(), scale_.X), pictureOf(area.top(), scale_.Y));
  const QPoint last(pictureOf(area.right(), scale_.X), pictureOf(area.bottom(), scale_.Y));
  const QImage picture = RenderAt(QRect(first, last), GraphScale{});
  if (picture.isNull()) return picture;
  // The column map is worked out once and used for each row. At factor 2, shown x 101 to 104 lie
  // over picture columns 50, 51, 51 and 52, so with first.x() at 50 the entries are 0, 1, 1 and 2.
  std::vector<int> columns(static_cast<size_t>(area.width()));
  for (int x = 0; x < area.width(); ++x) columns[static_cast<size_t>(x)] = pictureOf(area.left() + x, scale_.X) - first.x();
  for (int y = 0; y < area.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(pictureOf(area.top() + y, scale_.Y) - first.y()));
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < area.width(); ++x) to[x] = from[columns[static_cast<size_t>(x)]];
  }
  return image;
}

QImage ReachWindow::GraphPicture() const {
  return RenderAt(QRect(0, 0, GraphPictureWidth, GraphPictureHeight), GraphScale{});
}

QSize ReachWindow::ShownSize() const {
  return {ShownExtent(pictureSize_.width(), scale_.X), ShownExtent(pictureSize_.height(), scale_.Y)};
}

QSize ReachWindow::TreeSize() const { return TreeSizeOf(index_); }

void ReachWindow::SetScale(GraphScale scale, QPoint anchor) {
  const QPoint scroll = ScrollPosition();
  // Steps about one point, with no scrolling between them, keep that point exactly rather
  // than as rounded to the pixels of each step.
  if (!anchor_ || anchor_->Client != anchor || anchor_->Scroll != scroll)
    anchor_ = Anchor{anchor, scroll, {(scroll.x() + anchor.x()) / scale_.X, (scroll.y() + anchor.y()) / scale_.Y}};
  // The ranges follow from scale_, and a scroll bar cuts a value to its range, so the order must
  // be scale, ranges, values. With scroll 100, anchor 50 and scale 1 the picture point is 150; at
  // scale 2 the scroll becomes 300 - 50 = 250.
  scale_ = scale;
  SetScrollRanges();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(anchor_->Picture.x() * scale.X - anchor.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(anchor_->Picture.y() * scale.Y - anchor.y())));
  // Read back, since the bars may have cut the values; the next call compares with it to tell
  // whether the pane was scrolled in between.
  anchor_->Scroll = ScrollPosition();
  viewport()->update();
}

void ReachWindow::ZoomInAtCentre() { SetScale(ZoomedIn(scale_), viewport()->rect().center()); }

void ReachWindow::ZoomOutAtCentre() { SetScale(ZoomedOut(scale_), viewport()->rect().center()); }

void ReachWindow::NormalSize() { SetScale(GraphScale{}, viewport()->rect().center()); }

void ReachWindow::FitToWindow() {
  const QSize tree = TreeSize(), page = viewport()->size();
  // Fits the tree itself, not the picture with its least size.
  SetScale(FitScale(tree.width(), tree.height(), page.width(), page.height()), {});
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

QPoint ReachWindow::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPoint ReachWindow::NodeCentre(uint64_t node) const {
  const GraphNodeFields fields = index_.Node(node);
  return {NodeX(fields.Number), NodeY(fields.Level)};
}

QPoint ReachWindow::ShownCentre(uint64_t node) const {
  const GraphNodeFields fields = index_.Node(node);
  // An enlarged picture is the normal one with its pixels stretched, so its centres are scaled the
  // same way; other scales take them from the layout.
  if (scale_.Enlarges())
    return {static_cast<int>(std::floor(NodeX(fields.Number) * scale_.X)), static_cast<int>(std::floor(NodeY(fields.Level) * scale_.Y))};
  const ScaledLayout layout(scale_);
  return {static_cast<int>(layout.CentreX(fields.Number)), static_cast<int>(layout.CentreY(fields.Level))};
}

void ReachWindow::MarkNode(std::optional<uint64_t> node) {
  marked_ = node;
  viewport()->update();
}

void ReachWindow::ShowNode(uint64_t node) {
  const QPoint centre = ShownCentre(node);
  const QRect shown(ScrollPosition(), viewport()->size());
  // A mark cut by the picture's edge is seen whole as far as it can be.
  if (shown.contains(NodeMarkBounds(centre) & QRect(QPoint(), ShownSize()))) return;
  // Puts the node in the middle; near an edge of the picture the bars stop at their range.
  horizontalScrollBar()->setValue(centre.x() - shown.width() / 2);
  verticalScrollBar()->setValue(centre.y() - shown.height() / 2);
}

void ReachWindow::SetScrollRanges() {
  const QSize page = viewport()->size(), shown = ShownSize();
  horizontalScrollBar()->setRange(0, std::max(0, shown.width() - page.width()));
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setRange(0, std::max(0, shown.height() - page.height()));
  verticalScrollBar()->setPageStep(page.height());
}

void ReachWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SetScrollRanges();
}

// Repaints the whole viewport, so that picture and mark are drawn afresh at the new position.
void ReachWindow::scrollContentsBy(int, int) { viewport()->update(); }

void ReachWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect area = event->rect();
  const QImage shown = Render(area.translated(ScrollPosition()));
  if (shown.isNull())
    painter.fillRect(area, Qt::white);
  else
    painter.drawImage(area.topLeft(), shown);
  // Drawn after the picture so that it lies on top, and at one size whatever the scale.
  if (marked_) DrawNodeMark(painter, ShownCentre(*marked_) - ScrollPosition());
}

void ReachWindow::mouseMoveEvent(QMouseEvent* event) {
  InspectNode(event->position().toPoint());
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ReachWindow::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    wheelTurn_ = 0;
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Fine wheels send parts of a notch, so turns add up: three events of 50 make 150, which zooms
  // one step and leaves 30. The steps of one event are gathered first, so that SetScale runs at
  // most once for it.
  wheelTurn_ += event->angleDelta().y();
  GraphScale scale = scale_;
  for (; wheelTurn_ >= WheelNotch; wheelTurn_ -= WheelNotch) scale = ZoomedIn(scale);
  for (; wheelTurn_ <= -WheelNotch; wheelTurn_ += WheelNotch) scale = ZoomedOut(scale);
  if (scale != scale_) SetScale(scale, event->position().toPoint());
  event->accept();
}

void ReachWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus: ZoomInAtCentre(); break;
    case Qt::Key_Minus: ZoomOutAtCentre(); break;
    case Qt::Key_Asterisk: FitToWindow(); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
  event->accept();
}

std::optional<uint64_t> ReachWindow::NodeUnder(QPoint client) const {
  const QPoint scroll = ScrollPosition();
  // Widened before adding, so that the sum cannot overflow an int.
  return HitAtScale(index_, scale_, static_cast<long long>(client.x()) + scroll.x(),
                    static_cast<long long>(client.y()) + scroll.y());
}

void ReachWindow::InspectNode(QPoint client) {
  // With no node under the pointer the text pane keeps what it shows.
  if (const std::optional<uint64_t> hit = NodeUnder(client)) DescribeNode(*hit);
}

void ReachWindow::DescribeNode(uint64_t index) {
  const std::optional<DrawnNode> node = index_.Inspect(index);
  if (!node) return;
  const NetStructure* net = state_.Graph.CurrentNet.get();
  infoPane_.ShowText(InspectNodeText(*node, net ? net->PlaceCount : 0));
}

}  // namespace zandorim
