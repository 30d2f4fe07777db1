#include "shell/StatusFrame.h"

#include <initializer_list>

namespace zandorim {

namespace {

void Polyline(Painter& painter, std::initializer_list<PicturePoint> points) {
  const PicturePoint* previous = nullptr;
  for (const PicturePoint& p : points) {
    if (previous) painter.Line(*previous, p);
    previous = &p;
  }
}

}  // namespace

void DrawStatusFrame(Painter& painter, PictureBox box) {
  const int l = box.Left, t = box.Top, r = box.Right, b = box.Bottom;
  painter.SelectPen(PenStyle::White);
  // The rectangle (l, t, r, b) with the hollow brush: its outline, right and bottom excluded.
  Polyline(painter, {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}});
  Polyline(painter, {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 2}});
  painter.SelectPen(PenStyle::Grey);
  Polyline(painter, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t}});
  Polyline(painter, {{l + 2, b - 3}, {l + 2, t + 2}, {r - 3, t + 2}});
}

}  // namespace zandorim
