#pragma once
// The editing done with the mouse on the editor's canvas, one tool mode at a time:
//   500 position, 501 transition   a left click places the vertex where one may stand
//   502, 503 edges                 two left clicks: the source vertex, then the destination
//   504 marking                    left counts 0..9 then ω, right counts back
//   505 move                       drag a vertex and drop it where a vertex may stand
//   506 delete                     a left click removes the vertices and edges it hits
// and a right click in mode 501 turns a transition by 45 degrees. Every edit changes the
// graph model and the net structure in the same step and brings the picture up to date:
// small edits draw their new pieces, the others rebuild the picture with RedrawAll.
// Refused edits change nothing and say nothing. Any other mode (0 during a build) does
// nothing.
//
// Mouse positions are client points of the canvas; the picture point is client point plus
// scroll position.
//
// Each button message is one whole edit for the model's history: what it changes is one step
// of undo. Undo and redo rebuild the picture from the restored model.

#include <cstdint>

#include "editor/EditorCanvas.h"
#include "editor/GraphModel.h"
#include "editor/NetDrawing.h"
#include "editor/ToolModeNumber.h"

namespace zandorim {

// What one click leaves for its button up, and what carries over between the two clicks
// of an edge (EdgeStart, EdgeStartChosen).
struct InteractionState {
  bool ButtonDown = false;
  PicturePoint EdgeStart;
  bool EdgeStartChosen = false;
  PicturePoint PendingP1;  // new vertex centre, or new edge destination
  PicturePoint PendingP2;  // (-1, -1) for a vertex, or the new edge's source
  bool AddPending = false;
  bool DrawIt = false;  // the new edge was drawn (it is no copy of an existing one)
  bool MergeOnRelease = false;
  bool InvalidateOnRelease = false;
  bool RedrawOnRelease = false;
  bool Moving = false;
  size_t MovingVertex = 0;  // index of the vertex being dragged
  bool FirstMove = false;
  PicturePoint LastDragPoint;
};

class EditorSession {
 public:
  // toolMode is the shared ToolMode, read at every click.
  EditorSession(GraphModel& model, const int16_t& toolMode, EditorCanvas& canvas);

  void LeftButtonDown(PicturePoint c);
  void MouseMove(PicturePoint c);
  void LeftButtonUp(PicturePoint c);
  void RightButtonDown(PicturePoint c);

  // The shared ToolMode has just been set: choosing an edge mode (502 or 503) forgets a
  // half-made edge, so that the new edge starts from its source; any other mode keeps it.
  void ToolModeChanged();
  // Rebuilds the whole picture from the model.
  void Redraw();

  // One step back or forward in the model's history, with the picture rebuilt and shown; a
  // half-made edge is forgotten. False, and nothing changed, when there is no step or while
  // a button is down.
  bool Undo();
  bool Redo();

  const InteractionState& State() const { return state_; }
  const DrawingState& Drawing() const { return drawing_; }

 private:
  const TPointArray& Elements() const;
  void ClearPendingEdge();
  void ShowWaitCursor();
  int FirstHit(PicturePoint c, int16_t kind) const;  // kind 0: any vertex

  void PlaceVertex(PicturePoint c);
  void JoinEdge(PicturePoint c);
  void ChangeMarking(PicturePoint c, bool up);
  void CreatePendingElement();
  void LeftButtonDownEdit(PicturePoint c);
  void LeftButtonUpEdit(PicturePoint c);
  void RightButtonDownEdit(PicturePoint c);
  // Runs the button message's work as one edit of the model's history.
  template <typename Work>
  void AsOneEdit(Work work);
  bool StepHistory(bool (EditHistory::*step)(GraphModel&));

  GraphModel& model_;
  const int16_t& toolMode_;
  EditorCanvas& canvas_;
  InteractionState state_;
  DrawingState drawing_;
  bool waitShown_ = false;
};

// The outline that follows the mouse while a vertex is dragged to q: the vertex's circle,
// or an upright bar for a transition whatever its turn, in PenStyle::Thick with no fill, and a
// PenStyle::Thin line to q from the far end of every element attached to the vertex.
void DrawDragOutline(Painter& painter, const TPointArray& elements, const TPoint& vertex, PicturePoint q);

}  // namespace zandorim
