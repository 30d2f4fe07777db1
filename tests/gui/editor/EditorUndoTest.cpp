/*
 * Draws a small net with mouse clicks, changes it, and checks that undo and redo bring back the
 * model and the picture together. Each parameter case carries its edit as a function on the
 * fixture, so one test body covers them all. Models are compared as snapshots and pictures as
 * images. The remaining tests follow the asterisk in the title and the history, which belongs to
 * the model and so survives the window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QTest>

#include "EditorWindowTest.h"
#include "editor/EditHistory.h"

namespace zandorim {

namespace {

// p1 (100, 100) joined to t1 (400, 100), and p2 (400, 220) fed by t1, drawn by clicks.
class EditorUndoTest : public PNDskWindowTest {
 public:
  // The inherited helper leaves tool 2 pressed, so the position tool is chosen again before p2 is
  // placed. The result is five elements: p1, t1, their edge, p2 and the edge from t1 to p2.
  void OpenSmallNet() {
    OpenPositionJoinedToTransition();
    Tool(0);
    Click(400, 220);
    Tool(3);
    Click(400, 100);
    Click(400, 220);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(Handle(), key, modifiers); }
  void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
  // The picture as the whole net draws it now.
  QImage Redrawn() {
    // The whole net is painted afresh, and the deep copy keeps that state when later edits paint
    // on the canvas picture.
    window->Canvas()->RedrawAll();
    return window->Canvas()->NetPicture().copy();
  }
};

struct UndoCase {
  const char* name;
  std::function<void(EditorUndoTest&)> edit;
};

class UndoEveryEdit : public EditorUndoTest, public testing::WithParamInterface<UndoCase> {};

const UndoCase kEdits[] = {
    {"Position",
     [](EditorUndoTest& t) {
       t.Tool(0);
       t.Click(200, 220);
     }},
    {"Transition",
     [](EditorUndoTest& t) {
       t.Tool(1);
       t.Click(200, 220);
     }},
    {"EdgeFromPosition",
     [](EditorUndoTest& t) {
       t.Tool(2);
       t.Click(400, 220);
       t.Click(400, 100);
     }},
    {"EdgeFromTransition",
     [](EditorUndoTest& t) {
       t.Tool(3);
       t.Click(400, 100);
       t.Click(100, 100);
     }},
    {"MarkingUp",
     [](EditorUndoTest& t) {
       t.Tool(4);
       t.Click(100, 100);
     }},
    {"MarkingDownFromOmega",
     [](EditorUndoTest& t) {
       t.Tool(4);
       // Ten clicks count p2 up from 0 and the right click counts it down again, which gives the
       // undo loop in the test more than one step.
       for (int i = 0; i < 10; ++i) t.Click(400, 220);
       t.Click(400, 220, Qt::RightButton);
     }},
    {"Move", [](EditorUndoTest& t) {
       t.Tool(5);
       t.Drag({100, 100}, {200, 230});
     }},
    {"Turn",
     [](EditorUndoTest& t) {
       t.Tool(1);
       t.Click(400, 100, Qt::RightButton);
     }},
    {"DeleteWithEdges",
     [](EditorUndoTest& t) {
       t.Tool(6);
       // t1 is an end of both edges, so undo has to restore them along with the vertex.
       t.Click(400, 100);
     }},
};

TEST_P(UndoEveryEdit, CtrlZUndoesCtrlYAndCtrlShiftZRedoNetAndPictureTogether) {
  OpenSmallNet();
  const ModelSnapshot before = CaptureModel(model);
  const QImage pictureBefore = Redrawn();
  GetParam().edit(*this);
  const ModelSnapshot after = CaptureModel(model);
  // An edit that changed nothing would let every later comparison pass without testing undo.
  ASSERT_NE(after, before);
  const QImage pictureAfter = Redrawn();
  ASSERT_NE(pictureAfter, pictureBefore);

  // A marking edit takes several clicks here: undo them all.
  while (CaptureModel(model) != before && model.History.CanUndo()) {
    // Each Ctrl+Z must change the model. Without this check a shortcut that did nothing would keep
    // the loop running forever, as CanUndo() would stay true.
    const ModelSnapshot previous = CaptureModel(model);
    Undo();
    ASSERT_NE(CaptureModel(model), previous) << "Ctrl+Z did nothing";
  }
  EXPECT_EQ(CaptureModel(model), before);
  // The canvas picture is read as it is, not through Redrawn(), so undo itself must have repainted
  // it.
  EXPECT_EQ(window->Canvas()->NetPicture(), pictureBefore);

  // The first round redoes with Ctrl+Y, the second with Ctrl+Shift+Z. Each ends by undoing back to
  // the starting net, so both begin from the same state.
  for (const Qt::KeyboardModifiers redo : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
    while (CaptureModel(model) != after && model.History.CanRedo())
      Key(redo == Qt::ControlModifier ? Qt::Key_Y : Qt::Key_Z, redo);
    EXPECT_EQ(CaptureModel(model), after);
    EXPECT_EQ(window->Canvas()->NetPicture(), pictureAfter);
    while (CaptureModel(model) != before && model.History.CanUndo()) Undo();
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, UndoEveryEdit, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorUndoTest, TitleMarksAChangedNetUntilUndoReachesTheOpenedOne) {
  Open(true);
  EXPECT_EQ(window->windowTitle(), "New <untitled>");
  Click(100, 100);
  EXPECT_EQ(window->windowTitle(), "*New <untitled>");
  // Two clicks make two edits: the first undo leaves one, so the asterisk stays, and the second
  // reaches the opened net.
  Click(300, 100);
  Undo();
  EXPECT_EQ(window->windowTitle(), "*New <untitled>");
  Undo();
  EXPECT_EQ(window->windowTitle(), "New <untitled>");
  Undo();  // nothing more to undo
  EXPECT_EQ(window->windowTitle(), "New <untitled>");
  EXPECT_TRUE(model.GraphElements->empty());
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(window->windowTitle(), "*New <untitled>");

  // The present net, with one position redone, becomes the saved one, so the new title appears
  // without an asterisk.
  model.History.MarkSaved();
  window->SetTitle("View/Edit  /nets/a.net");
  EXPECT_EQ(window->windowTitle(), "View/Edit  /nets/a.net");
  EXPECT_EQ(window->Title(), "View/Edit  /nets/a.net");
}

TEST_F(EditorUndoTest, HistoryOutlivesTheWindowAndANewNetStartsWithout) {
  OpenSmallNet();
  const ModelSnapshot drawn = CaptureModel(model);
  // Only the window goes; the model and its history belong to the fixture.
  window.reset();
  Open(false, "View/Edit  <untitled>");
  EXPECT_EQ(window->windowTitle(), "*View/Edit  <untitled>");
  Undo();
  EXPECT_NE(CaptureModel(model), drawn);
  // One of the five elements, the edge drawn last, is taken back by the undo.
  EXPECT_EQ(model.GraphElements->size(), 4u);

  window.reset();
  Open(true);
  // Opening with a new net drops the old history, so the Undo below finds nothing to bring back.
  EXPECT_FALSE(model.History.CanUndo());
  Undo();
  EXPECT_TRUE(model.GraphElements->empty());
  EXPECT_EQ(window->windowTitle(), "New <untitled>");
}

}  // namespace

}  // namespace zandorim
