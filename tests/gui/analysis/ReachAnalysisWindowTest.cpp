// Tools, Reach. Analysis as a person uses it: the item follows the net, the window reports the
// properties, Stop ends a long exploration, and the deadlock's firing sequence is copied.

#include "ShellFixture.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "GeneratedNets.h"
#include "ReachAnalysisWindow.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// Drives the analysis window with mouse events and checks the report, the clipboard and the shared
// window table. A test opens a net, picks the menu item, and takes the window from its slot in
// that table. The exploration goes on after the menu click returns, so report and sequence are
// read only once Finished has seen it end. Tests that press a button activate the window first.
class ReachAnalysisWindowTest : public ShellTest {
 protected:
  // Tools on the menu bar, then Reach. Analysis, by mouse clicks.
  ReachAnalysisWindow* OpenFromTheMenu() {
    QMenuBar* bar = main->menuBar();
    QMenu* tools = main->MenuPopup(3);
    // The click is sent to the main window, so the centre of the menu title is mapped from the
    // menu bar's coordinates to the window's.
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, bar->mapTo(main.get(), bar->actionGeometry(tools->menuAction()).center()));
    // The popup is a window of its own, and its handle is needed for the next click, so it must be
    // on screen first.
    if (!WaitFor([&] { return tools->isVisible(); })) return nullptr;
    QTest::mouseClick(tools->windowHandle(), Qt::LeftButton, {},
                      tools->actionGeometry(main->MenuItem(CmReachAnalysis)).center());
    // The slot is read without waiting; an empty slot or another kind of window gives null, which
    // the tests assert against.
    return dynamic_cast<ReachAnalysisWindow*>(state.WindowTable[ReachAnalysisNumber].data());
  }
  static bool Finished(ReachAnalysisWindow* window) {
    return WaitFor([&] { return !window->Running(); }, 60000);
  }
  static void Click(ReachAnalysisWindow* window, QPushButton* button) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button->mapTo(window, button->rect().center()));
  }
};

TEST_F(ReachAnalysisWindowTest, IsGrayWithoutANetAndReportsTheNetOnceOneIsOpen) {
  EXPECT_FALSE(main->IsMenuItemEnabled(CmReachAnalysis));
  const std::string path = WriteNet("chain.net", "NET 3 2 1 0 0 p1 | p2 | p2 | p3 |");
  OpenWithF3(path);
  EXPECT_TRUE(main->IsMenuItemEnabled(CmReachAnalysis));
  ReachAnalysisWindow* window = OpenFromTheMenu();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QString::fromStdString("Reach. Analysis : " + path));
  EXPECT_EQ(window->parentWidget(), main.get());
  EXPECT_TRUE(StaysInFrontOf(window, main.get()));
  ASSERT_TRUE(Finished(window));
  EXPECT_EQ(window->ProgressText(), "Done");
  EXPECT_FALSE(window->StopButton()->isEnabled());
  const QString report = window->ReportText();
  EXPECT_TRUE(report.contains("Reachable markings: 3\n")) << report.toStdString();
  // t1 moves the token from p1 to p2 and t2 moves it to p3, which no transition takes from: three
  // markings, the last one dead.
  EXPECT_TRUE(report.contains("Deadlock: yes, 1 dead marking; shortest firing sequence to one: t1 t2 (marking p3 1)"))
      << report.toStdString();
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(ReachAnalysisWindowTest, CopiesTheFiringSequenceToTheDeadlock) {
  OpenWithF3(WriteNet("philosophers.net", PhilosophersNetText(3)));
  ReachAnalysisWindow* window = OpenFromTheMenu();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Finished(window));
  ASSERT_TRUE(window->CopyButton()->isEnabled());
  // Emptied first, so that text found afterwards can only come from the button.
  QApplication::clipboard()->clear();
  ASSERT_TRUE(Activate(window));
  Click(window, window->CopyButton());
  const QString sequence = QApplication::clipboard()->text();
  EXPECT_EQ(sequence, window->DeadlockSequence());
  EXPECT_EQ(sequence.split(' ').size(), 3);
  // The copied sequence leads to a dead marking.
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
  PlaceMarking m = net->Marking;
  // Replays the sequence from the initial marking; mid(1) drops the letter, so "t2" fires
  // transition 2.
  for (const QString& t : sequence.split(' ')) EXPECT_EQ(net->Fire(m, t.mid(1).toInt()), 1);
  for (int t = 1; t <= net->TransitionCount; ++t) {
    // Each transition is tried on a fresh copy, so no attempt can alter the marking the next one
    // starts from.
    PlaceMarking copy = m;
    EXPECT_EQ(net->Fire(copy, t), 0);
  }
}

TEST_F(ReachAnalysisWindowTest, StopEndsALongExplorationAndReportsWhatIsDecided) {
  OpenWithF3(WriteNet("philosophers.net", PhilosophersNetText(12)));
  ReachAnalysisWindow* window = OpenFromTheMenu();
  ASSERT_NE(window, nullptr);
  // Waits for a count above zero, so Stop interrupts an exploration already under way; the space
  // after the 0 belongs to the test for a zero count.
  ASSERT_TRUE(WaitFor([&] { return window->ProgressText().startsWith("Exploring: ") && !window->ProgressText().startsWith("Exploring: 0 "); }, 60000));
  ASSERT_TRUE(Activate(window));
  Click(window, window->StopButton());
  ASSERT_TRUE(Finished(window));
  EXPECT_EQ(window->ProgressText(), "Stopped");
  EXPECT_TRUE(window->ReportText().contains("Live: cannot be decided (the exploration was stopped)"))
      << window->ReportText().toStdString();
}

TEST_F(ReachAnalysisWindowTest, ClosingTheWindowDuringTheExplorationEmptiesItsSlot) {
  OpenWithF3(WriteNet("philosophers.net", PhilosophersNetText(12)));
  ReachAnalysisWindow* window = OpenFromTheMenu();
  ASSERT_NE(window, nullptr);
  window->close();
  EXPECT_TRUE(WaitFor([&] { return state.WindowTable[ReachAnalysisNumber].isNull(); }));
}

}  // namespace

}  // namespace zandorim
