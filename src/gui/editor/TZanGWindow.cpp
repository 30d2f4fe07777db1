/*
 * Keeps the net's drawing in an off-screen picture and copies the scrolled part of it to the
 * viewport. Mouse messages go to the session, which draws back through the canvas interface onto
 * the picture, a viewport-sized scratch image or the list of drag outlines. Painters on the two
 * images open on first use and stay open between calls, so they must be closed before their image
 * is replaced, merged or shown. FinishDrawing closes the picture's painter and asks for a repaint;
 * FinishEdit also tells the owner that the net may have changed.
 */
#include "TZanGWindow.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include "EditorArt.h"
#include "editor/NetDrawing.h"

namespace zandorim {

namespace {

constexpr int kInitialScrollRange = 2000;
constexpr int kLineStep = 16;

PicturePoint ClientPoint(const QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  return {p.x(), p.y()};
}

}  // namespace

TZanGWindow::TZanGWindow(GraphModel& model, int16_t& toolMode, bool startWithNewNet, QWidget* parent)
    : QAbstractScrollArea(parent),
      model_(model),
      netPicture_(NetPictureSize, NetPictureSize, QImage::Format_RGB32),
      cursors_{CanvasCursor(EditorCursor::CR1), CanvasCursor(EditorCursor::CR2), CanvasCursor(EditorCursor::CR3),
               CanvasCursor(EditorCursor::CR4), CanvasCursor(EditorCursor::CR5), CanvasCursor(EditorCursor::Fire)},
      session_(model, toolMode, *this) {
  setObjectName("GraphWindow");
  setWindowTitle("RG");
  toolMode = ModePosition;
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    // This range holds only until the first resize, when UpdateScrollRange derives it from the
    // viewport.
    bar->setRange(0, kInitialScrollRange);
    bar->setSingleStep(kLineStep);
  }
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  netPicture_.fill(Qt::white);
  SetModeCursor(EditorCursor::CR1);

  model_.NextPositionNumber = 0;
  model_.NextTransitionNumber = 0;
  if (startWithNewNet)
    model_.StartNewNet();
  else
    RedrawAll();
}

// The override cursor belongs to the whole application, so a wait cursor still shown would outlive
// the canvas.
TZanGWindow::~TZanGWindow() { RestoreCursor(); }

void TZanGWindow::RedrawAll() {
  session_.Redraw();
  FinishDrawing();
}

void TZanGWindow::SetModeCursor(EditorCursor cursor) {
  cursor_ = cursor;
  // The enum value is the index, so cursors_ must be filled in the order of EditorCursor.
  viewport()->setCursor(cursors_[static_cast<size_t>(cursor)]);
}

QPoint TZanGWindow::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TZanGWindow::ShowPicture(const QImage* picture) {
  shown_ = picture;
  viewport()->update();
}

CanvasView TZanGWindow::View() const {
  const QPoint scroll = ScrollPosition();
  return {{scroll.x(), scroll.y()}, viewport()->width(), viewport()->height()};
}

Painter& TZanGWindow::Picture() {
  if (!picturePainter_) picturePainter_.emplace(netPicture_);
  return *picturePainter_;
}

void TZanGWindow::StartScratch() {
  // The painter is closed before the image it draws on is replaced.
  scratchPainter_.reset();
  scratch_ = QImage(std::max(viewport()->width(), 1), std::max(viewport()->height(), 1), QImage::Format_RGB32);
  scratch_.fill(Qt::white);
}

Painter& TZanGWindow::Scratch() {
  if (!scratchPainter_) scratchPainter_.emplace(scratch_);
  return *scratchPainter_;
}

void TZanGWindow::MergeScratch() {
  // Both painters must end first, since an image takes only one active painter at a time.
  scratchPainter_.reset();
  picturePainter_.reset();
  if (scratch_.isNull()) return;
  QPainter painter(&netPicture_);
  // A bitwise AND lets white scratch pixels leave the picture as it is and black ones turn it
  // black. With the scroll position at (100, 50), scratch point (10, 20) lands on picture point
  // (110, 70).
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.drawImage(ScrollPosition(), scratch_);
}

void TZanGWindow::EndScratch() {
  scratchPainter_.reset();
  scratch_ = QImage();
}

void TZanGWindow::InvertOutline(const TPoint& vertex, PicturePoint q) {
  // A second call with the same q takes the outline away again, as inverting the same pixels twice
  // would. Only q is compared, not the vertex.
  const auto shown = std::find_if(outlines_.begin(), outlines_.end(),
                                  [&](const auto& outline) { return outline.second == q; });
  if (shown != outlines_.end())
    outlines_.erase(shown);
  else
    outlines_.emplace_back(vertex, q);
  viewport()->update();
}

void TZanGWindow::Repaint() {
  outlines_.clear();
  viewport()->update();
}

void TZanGWindow::ShowWaitCursor() {
  // Override cursors stack, so the flag keeps one push matched with one pop however often either
  // method is called.
  if (waitShown_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  waitShown_ = true;
}

void TZanGWindow::RestoreCursor() {
  if (!waitShown_) return;
  QApplication::restoreOverrideCursor();
  waitShown_ = false;
}

void TZanGWindow::FinishDrawing() {
  picturePainter_.reset();
  viewport()->update();
}

void TZanGWindow::UpdateScrollRange() {
  // A viewport 600 wide gives a range of 0 to 1900; one larger than the picture gives 0 to 0.
  horizontalScrollBar()->setRange(0, std::max(NetPictureSize - viewport()->width(), 0));
  verticalScrollBar()->setRange(0, std::max(NetPictureSize - viewport()->height(), 0));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setPageStep(viewport()->height());
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

void TZanGWindow::paintEvent(QPaintEvent*) {
  picturePainter_.reset();
  const QPoint scroll = ScrollPosition();
  const QRect visible(scroll, viewport()->size());
  QPainter painter(viewport());
  // A picture set by ShowPicture takes precedence, and drag outlines are not drawn over it.
  if (shown_) {
    painter.drawImage(QPoint(0, 0), *shown_, visible);
    return;
  }
  if (outlines_.empty()) {
    painter.drawImage(QPoint(0, 0), netPicture_, visible);
    return;
  }
  // The drag outline inverts the pixels it covers, above the picture.
  QImage frame = netPicture_.copy(visible);
  // The outlines go onto a copy, so NetPicture never needs them erased. The painter takes the
  // scroll position because the copy starts there and not at (0, 0).
  if (model_.GraphElements) {
    QtPainter outline(frame, scroll);
    outline.SetInvert(true);
    for (const auto& [vertex, q] : outlines_) DrawDragOutline(outline, *model_.GraphElements, vertex, q);
  }
  painter.drawImage(QPoint(0, 0), frame);
}

void TZanGWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // While the window is minimized the range and the scroll position stay as they are, as
  // UpdateScrollRange would jump back to (0, 0).
  if (!window()->isMinimized()) UpdateScrollRange();
}

void TZanGWindow::scrollContentsBy(int, int) { viewport()->update(); }

void TZanGWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    session_.LeftButtonDown(ClientPoint(event));
  else if (event->button() == Qt::RightButton)
    session_.RightButtonDown(ClientPoint(event));
  // The picture's painter is closed and the owner told before the left-press handler runs, so the
  // handler finds the edit complete and NetPicture ready to be read.
  FinishEdit();
  if (event->button() == Qt::LeftButton && onLeftPress_) onLeftPress_(ClientPoint(event));
}

void TZanGWindow::mouseMoveEvent(QMouseEvent* event) {
  session_.MouseMove(ClientPoint(event));
  // A move only shows what was drawn; the after-edit callback waits for a button message.
  FinishDrawing();
}

void TZanGWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  session_.LeftButtonUp(ClientPoint(event));
  FinishEdit();
}

bool TZanGWindow::Undo() {
  const bool stepped = session_.Undo();
  // This runs even when there was no step to take, so the callback must not assume a change.
  FinishEdit();
  return stepped;
}

bool TZanGWindow::Redo() {
  const bool stepped = session_.Redo();
  FinishEdit();
  return stepped;
}

void TZanGWindow::FinishEdit() {
  FinishDrawing();
  if (afterEdit_) afterEdit_();
}

}  // namespace zandorim
