/*
 * Turns mouse messages into edits of the model and drawing on the canvas. The button down acts on
 * the current tool mode and leaves flags in state_ that tell the button up what to merge, repaint
 * or redraw. A new vertex is drawn on the scratch picture and merged at the release, while new
 * edges and markings go straight into the picture. New elements reach the model only after that
 * drawing, through CreatePendingElement; a drag changes the model only when dropped. Each button
 * message is wrapped by AsOneEdit, so the history compares the model before and after it.
 */
#include "editor/EditorSession.h"

#include <algorithm>

namespace zandorim {

namespace {

const TPointArray NoElements;

// Whether p lies in the box spanned by a and b, widened by margin on every side: a cheap first
// test, not the distance to the line.
bool Meets(PicturePoint p, PicturePoint a, PicturePoint b, int margin) {
  return p.X >= std::min(a.X, b.X) - margin && p.X <= std::max(a.X, b.X) + margin &&
         p.Y >= std::min(a.Y, b.Y) - margin && p.Y <= std::max(a.Y, b.Y) + margin;
}

bool HasEdge(const TPointArray& elements, int16_t kind, PicturePoint source, PicturePoint dest) {
  return std::any_of(elements.begin(), elements.end(), [&](const TPoint& e) {
    return e.Kind == kind && SourceEnd(e) == source && Centre(e) == dest;
  });
}

}  // namespace

// The model, tool mode and canvas are held by reference and must outlive the session.
EditorSession::EditorSession(GraphModel& model, const int16_t& toolMode, EditorCanvas& canvas)
    : model_(model), toolMode_(toolMode), canvas_(canvas) {}

const TPointArray& EditorSession::Elements() const {
  return model_.GraphElements ? *model_.GraphElements : NoElements;
}

void EditorSession::ShowWaitCursor() {
  canvas_.ShowWaitCursor();
  waitShown_ = true;
}

// The lowest index wins where several vertices match; -1 means no hit. An index is good only until
// the elements change.
int EditorSession::FirstHit(PicturePoint c, int16_t kind) const {
  const TPointArray& elements = Elements();
  const CanvasView view = canvas_.View();
  for (size_t i = 0; i < elements.size(); ++i) {
    if (HitVertex(elements[i], view, c) && (kind == 0 || elements[i].Kind == kind)) return static_cast<int>(i);
  }
  return -1;
}

void EditorSession::Redraw() { RedrawAll(canvas_.Picture(), drawing_, Elements(), model_.CurrentNet.get()); }

void EditorSession::ToolModeChanged() {
  if (toolMode_ == ModeEdgeFromPosition || toolMode_ == ModeEdgeFromTransition) ClearPendingEdge();
}

void EditorSession::ClearPendingEdge() {
  state_.EdgeStartChosen = false;
  state_.EdgeStart = {};
  state_.PendingP1 = {};
  state_.PendingP2 = {};
}

// An early return inside the work leaves only the work itself, so EndEdit still runs, and a
// refused edit, having changed nothing, makes no step.
template <typename Work>
void EditorSession::AsOneEdit(Work work) {
  model_.History.BeginEdit(model_);
  work();
  model_.History.EndEdit(model_);
}

void EditorSession::LeftButtonDown(PicturePoint c) {
  AsOneEdit([&] { LeftButtonDownEdit(c); });
}

void EditorSession::LeftButtonUp(PicturePoint c) {
  AsOneEdit([&] { LeftButtonUpEdit(c); });
}

void EditorSession::RightButtonDown(PicturePoint c) {
  AsOneEdit([&] { RightButtonDownEdit(c); });
}

bool EditorSession::Undo() { return StepHistory(&EditHistory::Undo); }
bool EditorSession::Redo() { return StepHistory(&EditHistory::Redo); }

bool EditorSession::StepHistory(bool (EditHistory::*step)(GraphModel&)) {
  // While a button is down, MovingVertex is an index into the present elements and a release is
  // still to come, so a restored model could put them out of step.
  if (state_.ButtonDown || !(model_.History.*step)(model_)) return false;
  ClearPendingEdge();
  Redraw();
  canvas_.Repaint();
  return true;
}

void EditorSession::LeftButtonDownEdit(PicturePoint c) {
  state_.ButtonDown = true;
  state_.RedrawOnRelease = false;
  waitShown_ = false;
  canvas_.StartScratch();
  state_.AddPending = false;

  const int16_t mode = toolMode_;
  switch (mode) {
    case ModePosition:
    case ModeTransition: PlaceVertex(c); break;
    case ModeEdgeFromPosition:
    case ModeEdgeFromTransition: JoinEdge(c); break;
    case ModeMarking:
      ChangeMarking(c, true);
      state_.MergeOnRelease = state_.InvalidateOnRelease = false;
      break;
    case ModeMove: {
      // Only the vertex's index is noted here; the model stays as it is until the drop, which
      // makes the step.
      const int hit = FirstHit(c, 0);
      if (hit >= 0) {
        state_.MovingVertex = static_cast<size_t>(hit);
        state_.LastDragPoint = Centre(Elements()[state_.MovingVertex]);
        state_.Moving = true;
        state_.FirstMove = true;
      }
      state_.MergeOnRelease = state_.InvalidateOnRelease = false;
      break;
    }
    case ModeDelete: {
      const CanvasView view = canvas_.View();
      // The wait cursor is set from inside the test, so a click that hits nothing does not show
      // it.
      model_.DeleteElements([&](const TPoint& e) {
        if (!HitForDelete(e, view, c)) return false;
        ShowWaitCursor();
        return true;
      });
      Redraw();
      state_.AddPending = false;
      state_.MergeOnRelease = false;
      state_.InvalidateOnRelease = true;
      break;
    }
    default: break;
  }
  // This must follow the drawing: PlaceVertex labels the vertex with the count plus one, and
  // JoinEdge looks for copies of the edge, both in a model that does not hold the new element yet.
  if (state_.AddPending && mode < ModeMarking) CreatePendingElement();
}

void EditorSession::PlaceVertex(PicturePoint c) {
  if (!CanPlaceVertex(Elements(), canvas_.View(), c) || !model_.CurrentNet) return;
  const bool position = toolMode_ == ModePosition;
  const NetStructure& net = *model_.CurrentNet;
  // The net has room for MaxNetNodes of each kind; a vertex beyond it is refused like any
  // other placement.
  if ((position ? net.PlaceCount : net.TransitionCount) >= MaxNetNodes) return;
  ShowWaitCursor();

  // Serves only to make the label, so its client coordinates are not stored; the element is made
  // from PendingP1. With three positions present its number is 4.
  TPoint vertex{static_cast<int16_t>(c.X), static_cast<int16_t>(c.Y), -1, -1, toolMode_, 0, 0};
  vertex.Number = static_cast<int16_t>((position ? net.PlaceCount : net.TransitionCount) + 1);
  Painter& scratch = canvas_.Scratch();
  scratch.SelectPen(PenStyle::Thick);
  scratch.SelectBrush(BrushStyle::White);
  if (position) {
    scratch.Ellipse({c.X - 10, c.Y - 10, c.X + 10, c.Y + 10});
    scratch.TextOut({c.X + 10, c.Y + 5}, VertexLabel(vertex));
    scratch.MarkingTextOut({c.X - 4, c.Y - 8}, "0");
  } else {
    scratch.Ellipse({c.X, c.Y - 10, c.X + 2, c.Y + 10});
    scratch.TextOut({c.X + 5, c.Y + 10}, VertexLabel(vertex));
  }

  // From client to picture coordinates: a click at 100,60 with the canvas scrolled by 200,0 gives
  // 300,60.
  state_.PendingP1 = canvas_.View().PictureAt(c);
  state_.PendingP2 = {-1, -1};
  state_.AddPending = true;
  state_.MergeOnRelease = true;
  state_.InvalidateOnRelease = false;
}

void EditorSession::JoinEdge(PicturePoint c) {
  const bool fromPosition = toolMode_ == ModeEdgeFromPosition;
  const int16_t sourceKind = fromPosition ? KindPosition : KindTransition;
  const int16_t destKind = fromPosition ? KindTransition : KindPosition;
  const int16_t oppositeKind = fromPosition ? KindTransitionToPlace : KindPlaceToTransition;

  const int hit = FirstHit(c, 0);
  if (hit < 0) return;
  const TPointArray& elements = Elements();
  const TPoint& vertex = elements[static_cast<size_t>(hit)];
  // A click on another source vertex replaces the first; a click that hits no vertex has returned
  // above and keeps it.
  if (vertex.Kind == sourceKind) {
    state_.EdgeStart = Centre(vertex);
    state_.EdgeStartChosen = true;
    state_.MergeOnRelease = state_.InvalidateOnRelease = false;
    return;
  }
  if (vertex.Kind != destKind || !state_.EdgeStartChosen) return;

  ShowWaitCursor();
  state_.PendingP2 = state_.EdgeStart;
  state_.PendingP1 = Centre(vertex);
  state_.AddPending = true;
  state_.EdgeStartChosen = false;

  const PicturePoint s = state_.PendingP2;
  const PicturePoint d = state_.PendingP1;
  drawing_.NearVertex = LinePassesNearVertex(elements, s, d);
  drawing_.ReverseEdge = HasEdge(elements, oppositeKind, d, s);
  state_.DrawIt = true;
  // A copy still goes to AddEdge, since AddPending stays set; only its line is not drawn again and
  // no full redraw is asked for.
  if (HasEdge(elements, toolMode_, s, d)) {  // a copy of an edge made before
    drawing_.ReverseEdge = false;
    state_.DrawIt = false;
  }
  if (state_.DrawIt) {
    Painter& picture = canvas_.Picture();
    picture.SelectPen(PenStyle::Thin);
    if (drawing_.NearVertex)
      DrawDetourEdge(picture, s, d);
    else
      DrawStraightEdge(picture, drawing_, s, d, fromPosition ? 2 : 12);
    RefreshPosition(picture, elements, fromPosition ? s : d);
  }
  state_.MergeOnRelease = state_.InvalidateOnRelease = false;
}

void EditorSession::CreatePendingElement() {
  const int16_t mode = toolMode_;
  const PicturePoint p1 = state_.PendingP1;
  const PicturePoint p2 = state_.PendingP2;
  const auto x1 = static_cast<int16_t>(p1.X), y1 = static_cast<int16_t>(p1.Y);
  if (mode == ModePosition || mode == ModeTransition) {
    model_.AddVertex(x1, y1, mode);
    drawing_.NearVertex = false;
    // An edge whose line now passes the new vertex becomes a detour at the full redraw.
    for (const TPoint& e : Elements()) {
      // The box test spares ProbeLine the edges far away. For an edge from 100,100 to 200,100 the
      // box runs from y 85 to 115, so a vertex at 150,120 is passed over.
      if (e.IsEdge() && Meets(p1, SourceEnd(e), Centre(e), 15)) ProbeLine(drawing_, p1, SourceEnd(e), Centre(e));
    }
    if (drawing_.NearVertex) {
      state_.RedrawOnRelease = true;
      drawing_.NearVertex = false;
    }
    return;
  }
  model_.AddEdge(mode, static_cast<int16_t>(p2.X), static_cast<int16_t>(p2.Y), x1, y1);
  DrawMultiplicity(canvas_.Picture(), drawing_, Elements(), p2, p1, mode);
  if (drawing_.ReverseEdge && state_.DrawIt) {
    // The full redraw moves the new edge and its opposite apart.
    state_.RedrawOnRelease = true;
    drawing_.ReverseEdge = false;
    state_.DrawIt = false;
  }
  drawing_.NearVertex = false;
}

void EditorSession::ChangeMarking(PicturePoint c, bool up) {
  const int hit = FirstHit(c, KindPosition);
  if (hit < 0) return;
  const auto index = static_cast<size_t>(hit);
  // A left click keeps the wait cursor to its button up; a right click restores it here.
  if (up)
    ShowWaitCursor();
  else
    canvas_.ShowWaitCursor();
  const int16_t value = Elements()[index].Value;
  int16_t marking = value;
  // Up, 8 becomes 9, then Omega, where it stays; down, the Omega branch returns to 9, and 0 stays
  // 0 because marking starts as value.
  if (up)
    marking = (value >= 9 || value == Omega) ? Omega : static_cast<int16_t>(value + 1);
  else if (value > 0)
    marking = static_cast<int16_t>(value - 1);
  else if (value == Omega)
    marking = 9;
  model_.SetMarking(index, marking);
  RefreshPosition(canvas_.Picture(), Elements(), Centre(Elements()[index]));
  if (!up) canvas_.RestoreCursor();
}

void EditorSession::MouseMove(PicturePoint c) {
  if (!state_.ButtonDown || !state_.Moving) return;
  const TPoint& vertex = Elements()[state_.MovingVertex];
  const PicturePoint scroll = canvas_.View().Scroll;
  // Before the first move no outline is on the canvas, and LastDragPoint still holds the vertex's
  // centre in picture coordinates; from then on it is a client point, so the scroll is added.
  if (!state_.FirstMove)
    canvas_.InvertOutline(vertex, {state_.LastDragPoint.X + scroll.X, state_.LastDragPoint.Y + scroll.Y});
  canvas_.InvertOutline(vertex, {c.X + scroll.X, c.Y + scroll.Y});
  state_.LastDragPoint = c;
  state_.FirstMove = false;
}

void EditorSession::LeftButtonUpEdit(PicturePoint c) {
  state_.ButtonDown = false;
  state_.AddPending = false;
  // The scratch picture has to be merged before EndScratch, and before the full redraw below,
  // which rebuilds the picture from the model.
  if (state_.MergeOnRelease) {
    canvas_.MergeScratch();
    state_.MergeOnRelease = false;
  }
  canvas_.EndScratch();
  if (state_.InvalidateOnRelease) {
    canvas_.Repaint();
    state_.InvalidateOnRelease = false;
  }
  if (state_.Moving) {
    // The dragged vertex is still among the elements, so a drop within 40 pixels of its old centre
    // in both directions is refused too; the repaint then just takes the outline away.
    if (CanPlaceVertex(Elements(), canvas_.View(), c)) {
      ShowWaitCursor();
      const PicturePoint p = canvas_.View().PictureAt(c);
      model_.MoveVertex(state_.MovingVertex, static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y));
      Redraw();
    }
    state_.Moving = false;
    canvas_.Repaint();
  }
  if (state_.RedrawOnRelease) {
    canvas_.Repaint();
    Redraw();
    state_.RedrawOnRelease = false;
  }
  if (waitShown_) canvas_.RestoreCursor();
  waitShown_ = false;
}

void EditorSession::RightButtonDownEdit(PicturePoint c) {
  if (toolMode_ == ModeTransition) {
    const int hit = FirstHit(c, KindTransition);
    if (hit < 0) return;
    model_.TurnTransition(static_cast<size_t>(hit));
    Redraw();
    canvas_.Repaint();
  } else if (toolMode_ == ModeMarking) {
    ChangeMarking(c, false);
  }
}

void DrawDragOutline(Painter& painter, const TPointArray& elements, const TPoint& vertex, PicturePoint q) {
  painter.SelectPen(PenStyle::Thick);
  painter.SelectBrush(BrushStyle::Null);
  if (vertex.Kind == KindPosition)
    painter.Ellipse({q.X - 10, q.Y - 10, q.X + 10, q.Y + 10});
  else
    painter.Ellipse({q.X, q.Y - 10, q.X + 2, q.Y + 10});
  painter.SelectPen(PenStyle::Thin);
  const PicturePoint centre = Centre(vertex);
  for (const TPoint& e : elements) {
    PicturePoint far;
    if (Centre(e) == centre)
      far = SourceEnd(e);
    else if (e.IsEdge() && SourceEnd(e) == centre)
      far = Centre(e);
    else
      continue;
    // A second point of (-1, -1), as PlaceVertex gives a vertex, is no real end; the dragged
    // vertex itself matches the first test above and is dropped here.
    if (far.X <= 0 || far.Y <= 0) continue;
    painter.Line(far, q);
  }
}

}  // namespace zandorim
