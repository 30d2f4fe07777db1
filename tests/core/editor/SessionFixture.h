#pragma once
// What the editing tests drive: a graph model, the shared ToolMode and an editor session on
// a fake canvas, with a click (the left button down and up at one client point) and a change
// of tool mode made as the editor window makes it.

#include <cstdint>

#include "FakeCanvas.h"
#include "editor/EditorSession.h"

namespace zandorim {

struct SessionFixture {
  void Click(int x, int y) {
    session.LeftButtonDown({x, y});
    session.LeftButtonUp({x, y});
  }
  void Mode(int16_t mode) {
    toolMode = mode;
    session.ToolModeChanged();
  }
  // Places p1 at (100, 100), t1 at (300, 100) and p2 at (300, 200).
  void ThreeVertices() {
    Mode(ModePosition);
    Click(100, 100);
    Mode(ModeTransition);
    Click(300, 100);
    Mode(ModePosition);
    Click(300, 200);
  }

  GraphModel model;
  int16_t toolMode = ModePosition;
  FakeCanvas canvas;
  EditorSession session{model, toolMode, canvas};
};

}  // namespace zandorim
