// The commands of the "Net Graph" and "Reach. Graph" menus: their menu states, the shared
// state they set, the windows they close and open, and the titles they give.

#include "ShellFixture.h"

#include "TxtWindow.h"

namespace zandorim {

namespace {

// Drives the main window through keys and direct commands, then checks what each one leaves behind
// in the shared state. Every test reads the guarded pointers in state.WindowTable, the flags
// GraphBuilt and StartWithNewNet, or the enabled state of menu items. The editor, viewer and build
// requests go to recording fakes, while the analytic window is a real TxtWindow. Message boxes are
// scripted through answers, so an expected question must be queued before the command that asks
// it.
class CommandsTest : public ShellTest {
 protected:
  // An open net with its editor, analytic window and viewer all open.
  std::string OpenWithAllWindows() {
    const std::string path = WriteNet("demo.net");
    // The empty .grp file beside the net is enough for the viewer to open. The order below matters
    // too: the net must be open before the analytic view and the graph viewer can show it.
    dir.Write("demo.grp", std::string_view(""));
    OpenWithF3(path);
    Key(Qt::Key_F7, Qt::ControlModifier);
    main->Command(CmViewReachGraph);
    for (int number : {AnalyticWindowNumber, NetEditorNumber, ViewerNumber})
      EXPECT_FALSE(state.WindowTable[number].isNull()) << number;
    return path;
  }
};

TEST_F(CommandsTest, NewClosesEveryWindowAndGraysTheGraphsViewAndContinue) {
  OpenWithAllWindows();
  // A QPointer turns null when its widget is destroyed, so it tells a replaced editor from one
  // that was merely reused with a new title.
  QPointer<QWidget> oldEditor = state.WindowTable[NetEditorNumber];
  Key(Qt::Key_F4);
  EXPECT_TRUE(state.WindowTable[AnalyticWindowNumber].isNull());
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
  ASSERT_FALSE(state.WindowTable[NetEditorNumber].isNull());
  EXPECT_TRUE(oldEditor.isNull());
  EXPECT_EQ(state.WindowTable[NetEditorNumber]->windowTitle(), "New <untitled>");
  EXPECT_EQ(state.CurrentFileName, "<untitled>");
  EXPECT_TRUE(state.StartWithNewNet);
  EXPECT_TRUE(state.Graph.NetExists);  // New leaves it to the editor
  // GraphBuilt stays true after New, yet items 13 and 19 are gray. The menu states therefore can't
  // be derived from this flag alone.
  EXPECT_TRUE(state.GraphBuilt);
  for (int command : {10, 11, 12}) EXPECT_TRUE(main->IsMenuItemEnabled(command)) << command;
  for (int command : {13, 19}) EXPECT_FALSE(main->IsMenuItemEnabled(command)) << command;
}

TEST_F(CommandsTest, ViewEditReplacesOnlyTheEditorAndKeepsTheMenu) {
  const std::string path = OpenWithAllWindows();
  QPointer<QWidget> editor = state.WindowTable[NetEditorNumber];
  QWidget* analytic = state.WindowTable[AnalyticWindowNumber];
  // Set by hand so that the check below proves View/Edit clears the flag. After opening a file it
  // might already be false and the check would show nothing.
  state.StartWithNewNet = true;
  Key(Qt::Key_F7);
  ASSERT_FALSE(state.WindowTable[NetEditorNumber].isNull());
  EXPECT_TRUE(editor.isNull());
  // Exactly one child means the old editor was destroyed, not hidden behind the new one.
  EXPECT_EQ(main->findChildren<QWidget*>("PNDskWindow").size(), 1);
  EXPECT_EQ(state.WindowTable[NetEditorNumber]->windowTitle(), QString::fromStdString("View/Edit  " + path));
  EXPECT_EQ(state.WindowTable[AnalyticWindowNumber], analytic);
  EXPECT_FALSE(state.StartWithNewNet);
  EXPECT_EQ(state.CurrentFileName, path);
  for (int command : {10, 11, 12, 13, 19}) EXPECT_TRUE(main->IsMenuItemEnabled(command)) << command;
}

TEST_F(CommandsTest, WindowsAreMadeUnderTheWaitCursorWhichGoesAfterwards) {
  OpenWithAllWindows();
  Key(Qt::Key_F4);
  // Three requests: the editor from opening the file, the viewer, and the editor from New. The
  // analytic window isn't counted because no fake makes it.
  ASSERT_EQ(fakes.Requests.size(), 3u);
  for (const FakeWindows::Made& made : fakes.Requests) EXPECT_TRUE(made.WaitCursorShown) << made.Kind.toStdString();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CommandsTest, AnalyticViewWithoutANetSaysSoAndTouchesNoWindow) {
  // New enables Analytic View but the net still has no structure, so the key reaches the command
  // and the command itself has to refuse.
  Key(Qt::Key_F4);
  QWidget* editor = state.WindowTable[NetEditorNumber];
  answers.expect("Structure not created", "Error", MB_OK | MB_ICONEXCLAMATION);
  Key(Qt::Key_F7, Qt::ControlModifier);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(state.WindowTable[AnalyticWindowNumber].isNull());
  EXPECT_EQ(state.WindowTable[NetEditorNumber], editor);
}

TEST_F(CommandsTest, AnalyticViewShowsTheNetInItsWindowAndReplacesTheOldOne) {
  const std::string path = WriteNet("demo.net");
  OpenWithF3(path);
  Key(Qt::Key_F7, Qt::ControlModifier);
  auto* first = dynamic_cast<TxtWindow*>(state.WindowTable[AnalyticWindowNumber].data());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->windowTitle(), QString::fromStdString("Analytic : " + path));
  EXPECT_EQ(first->parentWidget(), main.get());
  // The window has the main window as its parent and is still a top-level window of its own. Being
  // a child is what lets findChildren count it below.
  EXPECT_TRUE(first->isWindow());
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->toPlainText().contains(QStringLiteral("P  = { p1 p2 }")));
  QPointer<QWidget> old = first;
  Key(Qt::Key_F7, Qt::ControlModifier);
  EXPECT_TRUE(old.isNull());
  EXPECT_FALSE(state.WindowTable[AnalyticWindowNumber].isNull());
  EXPECT_EQ(main->findChildren<TxtWindow*>().size(), 1);
}

TEST_F(CommandsTest, AWindowClosedByTheUserEmptiesItsSlot) {
  OpenWithAllWindows();
  for (int number : {AnalyticWindowNumber, NetEditorNumber, ViewerNumber}) {
    QWidget* window = state.WindowTable[number];
    ASSERT_TRUE(Activate(window));
    window->close();
    // The slot is waited for rather than read at once, since the widget may be destroyed only
    // after close() has returned.
    EXPECT_TRUE(WaitFor([&] { return state.WindowTable[number].isNull(); })) << number;
  }
  // The next command opens a new one.
  ASSERT_TRUE(Activate(main.get()));
  Key(Qt::Key_F7, Qt::ControlModifier);
  EXPECT_FALSE(state.WindowTable[AnalyticWindowNumber].isNull());
}

TEST_F(CommandsTest, ViewWithoutAGraphSaysSoAfterClosingTheViewer) {
  OpenWithAllWindows();
  // Only the flag is cleared; the viewer opened earlier is still there. The empty slot at the end
  // shows that the command closes the old viewer even though it then refuses to open another.
  state.GraphBuilt = false;
  answers.expect("Graph not built", "Error", MB_OK | MB_ICONEXCLAMATION);
  main->Command(CmViewReachGraph);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
}

TEST_F(CommandsTest, ViewOpensTheViewerTitledWithTheFileName) {
  const std::string path = OpenWithAllWindows();
  QPointer<QWidget> viewer = state.WindowTable[ViewerNumber];
  main->Command(CmViewReachGraph);
  ASSERT_FALSE(state.WindowTable[ViewerNumber].isNull());
  // Choosing View again replaces the viewer instead of raising it, so the old widget must be gone
  // and one DskWindow must remain.
  EXPECT_TRUE(viewer.isNull());
  EXPECT_EQ(state.WindowTable[ViewerNumber]->windowTitle(), QString::fromStdString("Reachability graph :  " + path));
  EXPECT_EQ(main->findChildren<QWidget*>("DskWindow").size(), 1);
}

TEST_F(CommandsTest, ACompletedBuildEnablesViewAndContinueAndShowsTheGraph) {
  // Makes the faked build report success; the command then has to set GraphBuilt, enable the items
  // and open the viewer.
  fakes.CompleteBuilds = true;
  Key(Qt::Key_F4);
  ASSERT_TRUE(main->IsMenuItemEnabled(CmRebuild));
  main->MenuItem(CmRebuild)->trigger();
  EXPECT_TRUE(state.GraphBuilt);
  EXPECT_TRUE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmContinue));
  ASSERT_FALSE(state.WindowTable[ViewerNumber].isNull());
  EXPECT_EQ(state.WindowTable[ViewerNumber]->windowTitle(), "Reachability graph :  <untitled>");
  main->MenuItem(CmContinue)->trigger();
  // The five requests in order are editor, rebuild, viewer, continue, viewer. Each completed build
  // is followed by a new viewer, which puts the builds at indexes 1 and 3.
  ASSERT_EQ(fakes.Requests.size(), 5u);
  EXPECT_EQ(fakes.Requests[1].Kind, "rebuild");
  EXPECT_EQ(fakes.Requests[3].Kind, "continue");
  // After a graph was built, New grays View and Continue again.
  Key(Qt::Key_F4);
  EXPECT_FALSE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_FALSE(main->IsMenuItemEnabled(CmContinue));
}

TEST_F(CommandsTest, ABuildThatDidNotCompleteChangesNothing) {
  Key(Qt::Key_F4);
  // CompleteBuilds is left alone here, so the build ends without a graph and neither the flag, the
  // menu nor the viewer slot may change.
  main->MenuItem(CmRebuild)->trigger();
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_FALSE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
}

TEST_F(CommandsTest, TitlesAreCutToTheirBuffers) {
  // The name alone has 124 characters, longer than either limit, so every title is cut however
  // short the directory is.
  const std::string longName = std::string(120, 'n') + ".net";
  const std::string path = WriteNet(longName);
  OpenWithF3(path);
  Key(Qt::Key_F7, Qt::ControlModifier);
  dir.Write(std::string(120, 'n') + ".grp", std::string_view(""));
  // The net was opened before its .grp file existed, so the flag is set by hand to let View go on
  // to open the viewer.
  state.GraphBuilt = true;
  main->Command(CmViewReachGraph);
  const QString full = QString::fromStdString(path);
  // The limit covers prefix and path together. With an 11-character prefix, 78 characters of the
  // path remain in the editor title and 68 in the analytic one; the 22-character viewer prefix
  // leaves 57.
  EXPECT_EQ(state.WindowTable[NetEditorNumber]->windowTitle(), ("View/Edit  " + full).left(89));
  EXPECT_EQ(state.WindowTable[AnalyticWindowNumber]->windowTitle(), ("Analytic : " + full).left(79));
  EXPECT_EQ(state.WindowTable[ViewerNumber]->windowTitle(), ("Reachability graph :  " + full).left(79));
}

TEST_F(CommandsTest, AWindowThatCannotBeMadeLeavesItsSlotEmpty) {
  // A maker that returns null stands for a window that could not be created. New must still set
  // its flag and enable the menu, and it shows no message.
  main->Commands().SetMaker(NetEditorNumber, [](TZanMainWindow&, const QString&) { return nullptr; });
  Key(Qt::Key_F4);
  EXPECT_TRUE(state.WindowTable[NetEditorNumber].isNull());
  EXPECT_TRUE(state.StartWithNewNet);
  EXPECT_TRUE(main->IsMenuItemEnabled(CmViewEdit));
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(CommandsTest, EveryCommandOfTheTableIsAMenuItemThatFollowsTheMenuStates) {
  // All four combinations of the two states are tried, so an item tied to the wrong state shows up
  // in at least one of them.
  for (const MenuStates states : {MenuStates{false, false}, MenuStates{true, false}, MenuStates{false, true},
                                  MenuStates{true, true}}) {
    main->SetMenuStates(states);
    for (const MainCommand& command : main->Commands().Commands()) {
      ASSERT_NE(main->MenuItem(command.Number), nullptr) << command.Number;
      EXPECT_EQ(main->IsMenuItemEnabled(command.Number), IsEnabled(command.Enabled, states)) << command.Number;
    }
  }
  // The loop above takes its expected values from the command table itself and would accept a
  // wrong entry. These literal numbers pin the result for the first state alone: 13 and 19 need
  // the second one.
  main->SetMenuStates({true, false});
  for (int command : {10, 11, 12, 91}) EXPECT_TRUE(main->IsMenuItemEnabled(command)) << command;
  for (int command : {13, 19}) EXPECT_FALSE(main->IsMenuItemEnabled(command)) << command;
}

}  // namespace

}  // namespace zandorim
