/*
 * Drives the editor with clicks and compares snapshots of the whole model before and after, to
 * check undo and redo. The fixture draws a small net first, so a test starts with steps to undo
 * and a model that counts as changed. Two tables feed parameterised tests: one of edits that must
 * add exactly one step, one of input that must add none. The single tests cover the limit on kept
 * steps, redo, unfinished gestures, and how the saved and dropped marks relate to the current
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "editor/EditHistory.h"

namespace zandorim {

namespace {

// A net drawn by clicks: p1 (100, 100) holding one token, t1 (300, 100), p2 (300, 200), the
// edges p1 -> t1 and t1 -> p2.
class EditHistoryTest : public testing::Test, public SessionFixture {
 public:
  // The marking click comes last on purpose: a test that undoes before editing takes p1 back from
  // 1 to 0. Edges follow the vertices because their clicks must hit vertices that already stand.
  EditHistoryTest() {
    model.StartNewNet();
    ThreeVertices();
    Mode(ModeEdgeFromPosition);
    Click(100, 100);
    Click(300, 100);
    Mode(ModeEdgeFromTransition);
    Click(300, 100);
    Click(300, 200);
    Mode(ModeMarking);
    Click(100, 100);
  }

  // Sees the model only. A chosen edge start belongs to the session, which is why EdgeSourceOnly
  // can expect equal snapshots.
  ModelSnapshot Now() const { return CaptureModel(model); }
  // The picture as RedrawAll draws the model now.
  std::vector<std::string> FreshPicture() {
    // A painter and drawing state of its own, so the comparison picture neither lands on the
    // canvas nor depends on earlier drawing.
    RecordingPainter fresh;
    DrawingState drawing;
    RedrawAll(fresh, drawing, *model.GraphElements, model.CurrentNet.get());
    return fresh.Calls;
  }
};

// The edit receives the fixture as an argument because the table is built before any test object
// exists; the fixture's members are public so that these lambdas can reach them.
struct EditCase {
  const char* name;
  int16_t mode;
  std::function<void(EditHistoryTest&)> edit;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one EditHistoryTest already has.
class EveryEdit : public EditHistoryTest, public testing::WithParamInterface<EditCase> {};

// The rows rely on the fixture's net: MarkingDown needs the token on p1, and both edge rows add
// the opposite of an existing edge. The test sets the mode before it calls the edit.
const EditCase kEdits[] = {
    {"PlacePosition", ModePosition, [](EditHistoryTest& t) { t.Click(500, 100); }},
    {"PlaceTransition", ModeTransition, [](EditHistoryTest& t) { t.Click(500, 250); }},
    {"EdgeFromPosition", ModeEdgeFromPosition,
     [](EditHistoryTest& t) {
       t.Click(300, 200);
       t.Click(300, 100);
     }},
    {"EdgeFromTransition", ModeEdgeFromTransition,
     [](EditHistoryTest& t) {
       t.Click(300, 100);
       t.Click(100, 100);
     }},
    {"CopyOfAnEdge", ModeEdgeFromPosition,
     [](EditHistoryTest& t) {
       t.Click(100, 100);
       t.Click(300, 100);
     }},
    {"MarkingUp", ModeMarking, [](EditHistoryTest& t) { t.Click(300, 200); }},
    {"MarkingDown", ModeMarking, [](EditHistoryTest& t) { t.session.RightButtonDown({100, 100}); }},
    {"Move", ModeMove,
     [](EditHistoryTest& t) {
       t.session.LeftButtonDown({100, 100});
       t.session.MouseMove({120, 160});
       t.session.MouseMove({150, 250});
       t.session.LeftButtonUp({150, 250});
     }},
    {"Turn", ModeTransition, [](EditHistoryTest& t) { t.session.RightButtonDown({300, 100}); }},
    {"DeleteTransitionWithItsEdges", ModeDelete, [](EditHistoryTest& t) { t.Click(300, 100); }},
    {"DeletePositionWithItsEdges", ModeDelete, [](EditHistoryTest& t) { t.Click(100, 100); }},
};

TEST_P(EveryEdit, IsOneStepThatUndoAndRedoTakeBackAndForth) {
  const ModelSnapshot before = Now();
  const size_t steps = model.History.UndoSteps();
  Mode(GetParam().mode);
  GetParam().edit(*this);
  const ModelSnapshot after = Now();
  // Without a real change the undo checks below would pass for an edit that did nothing.
  ASSERT_NE(after, before);
  EXPECT_EQ(model.History.UndoSteps(), steps + 1);

  // Cleared so that the calls compared below come from the undo alone, which must draw the full
  // picture and repaint once.
  canvas.picture.Calls.clear();
  const int repaints = canvas.repaints;
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(canvas.picture.Calls, FreshPicture());
  EXPECT_EQ(canvas.repaints, repaints + 1);

  ASSERT_TRUE(session.Redo());
  EXPECT_EQ(Now(), after);
  EXPECT_FALSE(model.History.CanRedo());
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(Now(), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, EveryEdit, testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  int16_t mode;
  std::function<void(EditHistoryTest&)> clicks;
};

class RefusedEdit : public EditHistoryTest, public testing::WithParamInterface<RefusedCase> {};

// Each row fails for one reason: (120, 100) is 20 pixels from p1, the drop at (290, 200) is 10
// from p2, and p2 has no token to lose.
const RefusedCase kRefused[] = {
    {"EdgeSourceOnly", ModeEdgeFromPosition, [](EditHistoryTest& t) { t.Click(300, 200); }},
    {"EdgeBetweenTwoPositions", ModeEdgeFromPosition,
     [](EditHistoryTest& t) {
       t.Click(100, 100);
       t.Click(300, 200);
     }},
    {"PlacementTooClose", ModePosition, [](EditHistoryTest& t) { t.Click(120, 100); }},
    {"DeleteOnNothing", ModeDelete, [](EditHistoryTest& t) { t.Click(500, 250); }},
    {"MarkingBesideEveryPosition", ModeMarking, [](EditHistoryTest& t) { t.Click(500, 250); }},
    {"MarkingDownFromZero", ModeMarking, [](EditHistoryTest& t) { t.session.RightButtonDown({300, 200}); }},
    {"DropTooClose", ModeMove,
     [](EditHistoryTest& t) {
       t.session.LeftButtonDown({100, 100});
       t.session.LeftButtonUp({290, 200});
     }},
    {"NoToolMode", 0, [](EditHistoryTest& t) { t.Click(500, 250); }},
};

TEST_P(RefusedEdit, LeavesNoStep) {
  const ModelSnapshot before = Now();
  const size_t steps = model.History.UndoSteps();
  Mode(GetParam().mode);
  GetParam().clicks(*this);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(model.History.UndoSteps(), steps);
}

INSTANTIATE_TEST_SUITE_P(Edits, RefusedEdit, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditHistoryTest, TwoHundredFiftyStepsGoBackToTheFirstStateAndForwardAgain) {
  model.StartNewNet();
  // A larger view than usual: the grid reaches x = 50 + 24 * 45 = 1130 and y = 50 + 9 * 45 = 455.
  // Its spacing of 45 clears the 40 pixels within which a placement is refused.
  canvas.view = {{0, 0}, 1400, 600};
  const ModelSnapshot empty = Now();
  Mode(ModePosition);
  std::vector<ModelSnapshot> states;
  for (int i = 0; i < 250; ++i) {
    Click(50 + (i % 25) * 45, 50 + (i / 25) * 45);
    states.push_back(Now());
  }
  ASSERT_EQ(model.CurrentNet->PlaceCount, 250);
  // states[i] holds i + 1 positions, so the first undo from 250 must reach states[248]. The empty
  // net has no entry and is checked after the loop.
  for (int i = 248; i >= 0; --i) {
    ASSERT_TRUE(session.Undo());
    ASSERT_EQ(Now(), states[size_t(i)]) << "after undo to step " << i;
  }
  ASSERT_TRUE(session.Undo());
  EXPECT_EQ(Now(), empty);
  EXPECT_TRUE(model.GraphElements->empty());
  EXPECT_FALSE(session.Undo());
  for (int i = 0; i < 250; ++i) ASSERT_TRUE(session.Redo());
  EXPECT_EQ(Now(), states.back());
  EXPECT_FALSE(session.Redo());
}

TEST_F(EditHistoryTest, OnlyTheNewestStepsAreKept) {
  Mode(ModeMarking);
  // Saved before the loop, so the saved state lies five steps beyond the oldest one that undo can
  // still reach.
  model.History.MarkSaved();
  for (size_t i = 1; i <= EditHistory::MaxSteps + 5; ++i) {
    if (i % 2 == 1)
      Click(300, 200);  // 0 -> 1
    else
      session.RightButtonDown({300, 200});  // 1 -> 0
  }
  EXPECT_EQ(model.History.UndoSteps(), EditHistory::MaxSteps);
  while (session.Undo()) {
  }
  // The five oldest steps are gone: p2 holds the token of the fifth click, and the saved
  // state is out of reach.
  EXPECT_EQ(model.CurrentNet->Places[1].Value, 1);
  EXPECT_TRUE(model.History.Changed());
}

TEST_F(EditHistoryTest, ANewEditDropsTheStepsThatCouldBeRedone) {
  ASSERT_TRUE(session.Undo());
  ASSERT_TRUE(model.History.CanRedo());
  Mode(ModeMarking);
  Click(300, 200);
  EXPECT_FALSE(model.History.CanRedo());
  EXPECT_FALSE(session.Redo());
}

// The undo both clears the chosen edge start and takes back the last finished step. While the
// button is held in move mode it is refused, and it works again after the release.
TEST_F(EditHistoryTest, UndoForgetsAHalfMadeEdgeAndWaitsForTheButtonToComeUp) {
  Mode(ModeEdgeFromPosition);
  Click(300, 200);
  ASSERT_TRUE(session.State().EdgeStartChosen);
  ASSERT_TRUE(session.Undo());
  EXPECT_FALSE(session.State().EdgeStartChosen);

  Mode(ModeMove);
  session.LeftButtonDown({100, 100});
  EXPECT_FALSE(session.Undo());
  session.LeftButtonUp({100, 100});
  EXPECT_TRUE(session.Undo());
}

TEST_F(EditHistoryTest, DroppedChangesCountAsDroppedUntilTheNextEditOrSave) {
  ASSERT_TRUE(model.History.Changed());
  model.History.MarkDropped();
  EXPECT_TRUE(model.History.Dropped());

  Mode(ModeMarking);
  Click(300, 200);
  EXPECT_FALSE(model.History.Dropped());  // a change the user has not seen asked about
  session.Undo();
  EXPECT_TRUE(model.History.Dropped());  // back to the very changes that were dropped

  model.History.MarkSaved();
  EXPECT_FALSE(model.History.Dropped());  // nothing changed is nothing dropped
}

TEST_F(EditHistoryTest, ChangedUntilUndoReachesTheSavedState) {
  EXPECT_TRUE(model.History.Changed());
  model.History.MarkSaved();
  EXPECT_FALSE(model.History.Changed());

  Mode(ModeMarking);
  Click(300, 200);
  Click(300, 200);
  EXPECT_TRUE(model.History.Changed());
  session.Undo();
  EXPECT_TRUE(model.History.Changed());
  session.Undo();
  EXPECT_FALSE(model.History.Changed());
  session.Undo();  // before the save
  EXPECT_TRUE(model.History.Changed());
  session.Redo();
  EXPECT_FALSE(model.History.Changed());

  // A refused edit changes nothing; a new edit after undoing past the save leaves the saved
  // state out of reach.
  Click(500, 250);
  EXPECT_FALSE(model.History.Changed());
  session.Undo();
  // This puts the token back on p1, so the net has the same contents as when it was saved. It
  // still counts as changed, because the mark belongs to a step in the history and the new edit
  // replaced that step.
  Click(100, 100);
  EXPECT_TRUE(model.History.Changed());
  while (session.Undo()) {
  }
  while (session.Redo()) {
  }
  EXPECT_TRUE(model.History.Changed());
}

// Both calls empty the history; they differ in the changed state, which only StartClean resets.
TEST_F(EditHistoryTest, ClearKeepsTheChangedStateAndStartCleanForgetsIt) {
  model.History.Clear();
  EXPECT_FALSE(model.History.CanUndo());
  EXPECT_TRUE(model.History.Changed());
  Mode(ModeMarking);
  Click(300, 200);
  model.History.StartClean();
  EXPECT_FALSE(model.History.CanUndo());
  EXPECT_FALSE(model.History.Changed());
  model.StartNewNet();
  EXPECT_FALSE(model.History.Changed());
  EXPECT_TRUE(model.GraphElements->empty());
}

// The raw pointer is taken before the edit: undo must refill the same NetStructure object, so that
// pointers to it held elsewhere stay valid.
TEST_F(EditHistoryTest, RestoreRefillsTheNetInPlace) {
  const NetStructure* net = model.CurrentNet.get();
  Mode(ModeDelete);
  Click(300, 100);
  ASSERT_EQ(net->TransitionCount, 0);
  session.Undo();
  EXPECT_EQ(model.CurrentNet.get(), net);
  EXPECT_EQ(net->TransitionCount, 1);
  EXPECT_EQ(net->Inputs[1].size(), 1u);
  EXPECT_EQ(net->Outputs[1].size(), 1u);
}

}  // namespace

}  // namespace zandorim
