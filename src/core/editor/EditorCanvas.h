#pragma once
// What the editing needs from the canvas it runs on: its view of the picture, the picture
// itself, the per-click scratch picture, the drag outline, repainting and the wait cursor.

#include "draw/Painter.h"
#include "editor/EditRules.h"
#include "editor/TPoint.h"

namespace zandorim {

class EditorCanvas {
 public:
  virtual ~EditorCanvas() = default;

  virtual CanvasView View() const = 0;
  // NetPicture, in picture coordinates; what is drawn here shows on the canvas.
  virtual Painter& Picture() = 0;

  // ScratchPicture: a white picture of the client area's size, made for one click and drawn
  // in client coordinates.
  virtual void StartScratch() = 0;
  virtual Painter& Scratch() = 0;
  // Combines the scratch picture into NetPicture at the scroll position with AND: its white
  // leaves the picture as it is, its black makes the picture black.
  virtual void MergeScratch() = 0;
  virtual void EndScratch() = 0;

  // Inverts the pixels of the drag outline of the vertex at q (DrawDragOutline) on the
  // canvas, above the picture: doing it twice at the same point removes the outline.
  virtual void InvertOutline(const TPoint& vertex, PicturePoint q) = 0;
  // Repaints the whole canvas from NetPicture; drag outlines go with it.
  virtual void Repaint() = 0;

  virtual void ShowWaitCursor() = 0;
  virtual void RestoreCursor() = 0;
};

}  // namespace zandorim
