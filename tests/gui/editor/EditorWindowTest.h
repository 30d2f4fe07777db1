/*
 * Shows an editor window on a model held by the fixture and turns canvas points and tool numbers
 * into mouse events. Open must come before the mouse helpers, which all go through the window.
 * Since the model and the tool mode outlive the window, a test can destroy it and open another on
 * the same net.
 */
#pragma once
// An editor window on a model of its own, shown offscreen and driven by real clicks.

#include <gtest/gtest.h>

#include <memory>

#include <QTest>
#include <QToolButton>

#include "EditorArt.h"
#include "PNDskWindow.h"

namespace zandorim {

class PNDskWindowTest : public testing::Test {
 public:
  void Open(bool newNet, const QString& title = "New <untitled>") {
    window = std::make_unique<PNDskWindow>(EditorContext{model, toolMode, newNet}, title, nullptr,
                                           [this] { ++destroyed; });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  QWindow* Handle() const { return window->windowHandle(); }
  // Events are sent to the top-level window, so a canvas point is first shifted by the place of
  // the viewport in it.
  QPoint InWindow(QPoint client) const { return window->Canvas()->viewport()->mapTo(window.get(), client); }
  void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Handle(), button, {}, InWindow({x, y}));
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Handle(), Qt::LeftButton, {}, InWindow(from));
    // The halfway stop gives the drag an intermediate point: from (100, 100) to (200, 230) it is
    // (150, 165).
    QTest::mouseMove(Handle(), InWindow((from + to) / 2));
    QTest::mouseMove(Handle(), InWindow(to));
    QTest::mouseRelease(Handle(), Qt::LeftButton, {}, InWindow(to));
  }
  void Tool(int button) {
    QToolButton* b = window->Toolbar()->Button(button);
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, b->mapTo(window.get(), b->rect().center()));
  }
  // A new net of a position at (100, 100), a transition at (400, 100) and the edge joining them.
  void OpenPositionJoinedToTransition() {
    Open(true);
    Click(100, 100);
    Tool(1);
    Click(400, 100);
    Tool(2);
    Click(100, 100);
    Click(400, 100);
  }
  const TPointArray& elements() const { return *model.GraphElements; }
  QImage CursorImage() const { return window->Canvas()->viewport()->cursor().pixmap().toImage(); }

  // Declared before the window because members are destroyed in reverse order: the window uses the
  // model and tool mode, and its callback raises the counter.
  GraphModel model;
  int16_t toolMode = 0;
  int destroyed = 0;
  std::unique_ptr<PNDskWindow> window;
};

}  // namespace zandorim
