#pragma once
// TZanGWindow: the editor's canvas. It holds NetPicture (2500 x 2500, the whole drawing of
// the net), shows the scrolled part of it, and turns the mouse into the edits of
// EditorSession. Picture point = client point + scroll position.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractScrollArea>
#include <QCursor>
#include <QImage>

#include "QtPainter.h"
#include "ToolModes.h"
#include "editor/EditorCanvas.h"
#include "editor/EditorSession.h"
#include "editor/GraphModel.h"

namespace zandorim {

class TZanGWindow : public QAbstractScrollArea, private EditorCanvas {
 public:
  // Sets toolMode to 500. With startWithNewNet the model gets an empty net and picture;
  // otherwise the picture is drawn at once from the model as it is.
  TZanGWindow(GraphModel& model, int16_t& toolMode, bool startWithNewNet, QWidget* parent);
  ~TZanGWindow() override;

  const QImage& NetPicture() const { return netPicture_; }
  EditorSession& Session() { return session_; }
  // Rebuilds NetPicture from the model and shows it.
  void RedrawAll();
  // The cursor of the mode; the canvas shows it whenever the mouse is over it.
  void SetModeCursor(EditorCursor cursor);
  EditorCursor ModeCursor() const { return cursor_; }
  QPoint ScrollPosition() const;
  // The canvas as the edit rules see it.
  CanvasView View() const override;

  // Shows another picture of the same size in place of NetPicture (null: NetPicture again),
  // as the token game does; NetPicture itself stays as it is.
  void ShowPicture(const QImage* picture);
  // Called with the client point of every left button press, after the editing has had it.
  void OnLeftPress(std::function<void(PicturePoint)> handler) { onLeftPress_ = std::move(handler); }

  // One step back or forward in the model's history, shown at once; whether there was one.
  bool Undo();
  bool Redo();
  // Runs after every button message and every undo or redo, when the net may have changed.
  void SetAfterEdit(std::function<void()> afterEdit) { afterEdit_ = std::move(afterEdit); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The canvas knows no double clicks: the second click is a click like the first.
  void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // EditorCanvas
  Painter& Picture() override;
  void StartScratch() override;
  Painter& Scratch() override;
  void MergeScratch() override;
  void EndScratch() override;
  void InvertOutline(const TPoint& vertex, PicturePoint q) override;
  void Repaint() override;
  void ShowWaitCursor() override;
  void RestoreCursor() override;

  // Ends the drawing of one mouse message and shows the result.
  void FinishDrawing();
  void FinishEdit();
  // The scroll range after a resize: the picture less the client area, back at (0, 0).
  void UpdateScrollRange();

  GraphModel& model_;
  QImage netPicture_;
  std::optional<QtPainter> picturePainter_;
  QImage scratch_;
  std::optional<QtPainter> scratchPainter_;
  std::vector<std::pair<TPoint, PicturePoint>> outlines_;
  std::array<QCursor, 6> cursors_;
  const QImage* shown_ = nullptr;
  std::function<void(PicturePoint)> onLeftPress_;
  EditorCursor cursor_ = EditorCursor::CR1;
  bool waitShown_ = false;
  std::function<void()> afterEdit_;
  EditorSession session_;
};

}  // namespace zandorim
