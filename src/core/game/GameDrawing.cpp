/*
 * Draws the state of a token game onto a net's picture and finds the transition under a click.
 * DrawGame puts the game's counts into its own copy of the elements, redraws the positions from
 * that copy and then frames the enabled transitions. Mark boxes exclude their right and bottom
 * edges.
 */
#include "game/GameDrawing.h"

#include <algorithm>

#include "editor/NetDrawing.h"

namespace zandorim {

PictureBox EnabledMarkBox(const TPoint& t) {
  const int x = t.X1, y = t.Y1;
  switch (t.Value) {
    case 0: return {x - 4, y - 14, x + 7, y + 15};
    case 90: return {x - 16, y - 4, x + 15, y + 5};
    default: return {x - 10, y - 10, x + 11, y + 11};
  }
}

namespace {

void DrawEnabledMark(Painter& painter, const TPoint& transition) {
  const PictureBox b = EnabledMarkBox(transition);
  const int w = EnabledMarkWidth;
  for (const PictureBox side : {PictureBox{b.Left, b.Top, b.Right, b.Top + w}, PictureBox{b.Left, b.Bottom - w, b.Right, b.Bottom},
                                PictureBox{b.Left, b.Top, b.Left + w, b.Bottom}, PictureBox{b.Right - w, b.Top, b.Right, b.Bottom}})
    painter.FillBox(side, BrushStyle::Green);
  // The outline on the box's outermost pixels: each line draws its first corner.
  painter.SelectPen(PenStyle::Thin);
  // Right and Bottom lie just outside the box, hence the - 1: a transition of turn 0 at (100, 100)
  // has the box (96, 86)-(107, 115), and the outline's far corner is (106, 114).
  const PicturePoint corners[] = {{b.Left, b.Top}, {b.Right - 1, b.Top}, {b.Right - 1, b.Bottom - 1}, {b.Left, b.Bottom - 1}};
  for (int i = 0; i < 4; ++i) painter.Line(corners[i], corners[(i + 1) % 4]);
}

}  // namespace

void DrawGame(Painter& painter, const TPointArray& elements, const GameMarking& marking,
              const std::vector<int16_t>& enabled) {
  TPointArray shown = elements;
  // A position whose Number lies outside the marking keeps the value it has in elements.
  for (TPoint& e : shown)
    if (e.Kind == KindPosition && e.Number >= 1 && size_t(e.Number) < marking.size()) e.Value = marking[size_t(e.Number)];
  for (const TPoint& e : shown)
    if (e.Kind == KindPosition) RefreshPosition(painter, shown, Centre(e));
  for (const TPoint& e : shown) {
    // The binary search needs enabled in ascending order, as TokenGame::Enabled gives it.
    if (e.Kind != KindTransition || !std::binary_search(enabled.begin(), enabled.end(), e.Number)) continue;
    DrawEnabledMark(painter, e);
  }
}

int16_t TransitionAt(const TPointArray& elements, const CanvasView& view, PicturePoint c) {
  for (const TPoint& e : elements) {
    if (e.Kind == KindTransition && HitVertex(e, view, c)) return e.Number;
  }
  return 0;
}

}  // namespace zandorim
