// "Play path in the editor" from the program's own viewer: the editor, opened or brought to
// the front, plays the node's path in its Fire tool from the initial marking, step by step.

#include "ShellFixture.h"

#include <QScrollBar>

#include "DskWindow.h"
#include "NodeInfoPane.h"
#include "NodePathMenu.h"
#include "PNDskWindow.h"
#include "PumpNet.h"
#include "ReachWindow.h"
#include "net/WorkFileNames.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

class PlayPathTest : public ShellTest {
 protected:
  PlayPathTest() : ShellTest(Windows::Program) {}

  // The pump net opened and built, and its viewer on the screen.
  void OpenAndView() {
    const std::string path = WriteNet("pump.net", PumpNet);
    OpenWithF3(path);
    ASSERT_NE(Editor(), nullptr);
    ReachBuild(*state.Graph.CurrentNet, {BuildMode::ToLevel, 4, GraphFileName(path), LinkFileName(path), false}).Run();
    state.GraphBuilt = true;
    main->Command(CmViewReachGraph);
    viewer = dynamic_cast<DskWindow*>(state.WindowTable[ViewerNumber].data());
    ASSERT_NE(viewer, nullptr);
    viewer->resize(800, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QApplication::processEvents();
  }
  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }
  // Right-clicks the node centred at the picture point and chooses "Play path in the editor".
  void PlayNodeAt(QPoint centre) {
    QWidget* viewport = viewer->GraphPane().viewport();
    const QPoint at = viewport->mapTo(viewer, centre);
    QTest::mouseClick(viewer->windowHandle(), Qt::RightButton, {}, at);
    auto* menu = viewer->GraphPane().findChild<NodePathMenu*>();
    ASSERT_NE(menu, nullptr);
    QMenu& shown = menu->Menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QTest::mouseClick(shown.windowHandle(), Qt::LeftButton, {}, shown.actionGeometry(menu->PlayItem()).center());
  }

  DskWindow* viewer = nullptr;
};

TEST_F(PlayPathTest, TheOpenEditorPlaysThePathStepByStepFromTheInitialMarking) {
  OpenAndView();
  PNDskWindow* editor = Editor();
  PlayNodeAt({90, 210});  // level 3 node 2: t1 t2, (1, w, w)
  ASSERT_TRUE(WaitFor([&] { return state.ToolMode == ModeFire; }));
  EXPECT_EQ(Editor(), editor);
  const FireTool* fire = editor->Fire();
  ASSERT_NE(fire->Game(), nullptr);
  EXPECT_TRUE(fire->PlaysPath());
  EXPECT_EQ(fire->Game()->Step(), 0u);  // it starts at the initial marking
  ASSERT_EQ(fire->Game()->History().size(), 2u);
  ASSERT_TRUE(WaitFor([&] { return !fire->PlaysPath(); }));
  EXPECT_EQ(fire->Game()->HistoryText(), "t1 t2");
  EXPECT_EQ(fire->Game()->Marking(), (GameMarking{0, 1, -1, -1}));
  EXPECT_EQ(editor->Strip()->Text(), " Firing transitions: t1 t2");
  // Back walks the path; the net keeps its initial marking.
  editor->Fire()->BackButton()->click();
  EXPECT_EQ(fire->Game()->Marking(), (GameMarking{0, 1, -1, 0}));
  EXPECT_EQ(state.Graph.CurrentNet->Places[1].Value, 0);
  EXPECT_EQ(viewer->TextPane().toPlainText().left(18), "Condition: UNBOUND");
}

TEST_F(PlayPathTest, WithoutAnEditorViewEditOpensOneInTheFireTool) {
  OpenAndView();
  Editor()->close();
  ASSERT_TRUE(WaitFor([&] { return state.WindowTable[NetEditorNumber].isNull(); }));
  PlayNodeAt({45, 140});  // level 2 node 1: t1, (1, w, 0)
  ASSERT_TRUE(WaitFor([&] { return Editor() != nullptr; }));
  EXPECT_TRUE(Editor()->windowTitle().startsWith("View/Edit  "));
  EXPECT_EQ(state.ToolMode, ModeFire);
  ASSERT_TRUE(WaitFor([&] { return !Editor()->Fire()->PlaysPath(); }));
  EXPECT_EQ(Editor()->Fire()->Game()->HistoryText(), "t1");
  EXPECT_EQ(Editor()->Fire()->Game()->Marking(), (GameMarking{0, 1, -1, 0}));
}

}  // namespace

}  // namespace zandorim
