#pragma once
// A canvas for the editing tests: a view of 630 x 300 client pixels whose pictures record
// the drawing calls, and counts of what the editing asked of it.

#include <algorithm>
#include <vector>

#include "draw/RecordingPainter.h"
#include "editor/EditorCanvas.h"

namespace zandorim {

class FakeCanvas : public EditorCanvas {
 public:
  CanvasView view{{0, 0}, 630, 300};
  RecordingPainter picture;
  RecordingPainter scratch;
  int merges = 0;
  int repaints = 0;
  int waits = 0;
  int restores = 0;
  std::vector<PicturePoint> outlines;  // outlines on show

  CanvasView View() const override { return view; }
  Painter& Picture() override { return picture; }
  void StartScratch() override { scratch.Calls.clear(); }
  Painter& Scratch() override { return scratch; }
  void MergeScratch() override { ++merges; }
  void EndScratch() override {}
  void InvertOutline(const TPoint&, PicturePoint q) override {
    auto at = std::find(outlines.begin(), outlines.end(), q);
    if (at == outlines.end())
      outlines.push_back(q);
    else
      outlines.erase(at);
  }
  void Repaint() override {
    ++repaints;
    outlines.clear();
  }
  void ShowWaitCursor() override { ++waits; }
  void RestoreCursor() override { ++restores; }
};

}  // namespace zandorim
