// The viewer's context menu on a node: the path from the root, copied as text or handed on
// to be played, with the node pane's text left as it was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include "DskWindow.h"
#include "GuiTest.h"
#include "NodeInfoPane.h"
#include "NodePathMenu.h"
#include "PumpNet.h"
#include "ReachWindow.h"
#include "ScriptedAnswerer.h"
#include "TestFiles.h"
#include "ZanState.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

constexpr const char* Pump = PumpNet;

class NodePathMenuTest : public testing::Test {
 protected:
  // Builds the graph file from builtFrom but makes netText the current net, so a test can pair a
  // graph with a net that did not produce it. ReachBuild has to run first, because the viewer and
  // the menu are both given the finished net.grp.
  void Open(const char* netText, const char* builtFrom = Pump) {
    auto built = ParseNetText(builtFrom).ValueOr(nullptr);
    ReachBuild(*built, {BuildMode::ToLevel, 4, dir.File("net.grp"), dir.File("net.lph"), false}).Run();
    state.Graph.CurrentNet = ParseNetText(netText).ValueOr(nullptr);
    viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("Reachability graph :  net.net"), dir.File("net.grp"));
    menu = new NodePathMenu(viewer->GraphPane(), state, dir.File("net.grp"),  // owned by the pane
                            [this](const TreePath& path) { played.push_back(path); });
    viewer->show();
    viewer->resize(800, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    QApplication::processEvents();
  }
  QWidget& Viewport() { return *viewer->GraphPane().viewport(); }
  QPoint InViewer(QPoint client) { return Viewport().mapTo(viewer.get(), client); }
  // The move comes before the click because pointing at a node is what writes its description into
  // the text pane; a test can then compare that text before and after the menu is used.
  void RightClick(QPoint client) {
    QTest::mouseMove(viewer->windowHandle(), InViewer(client));
    QTest::mouseClick(viewer->windowHandle(), Qt::RightButton, {}, InViewer(client));
    QApplication::processEvents();
  }
  // The menu is a window of its own, so the click goes to its handle, at the middle of the item's
  // rectangle, and only once it is exposed.
  void Choose(QAction* item) {
    QMenu& shown = menu->Menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QTest::mouseClick(shown.windowHandle(), Qt::LeftButton, {}, shown.actionGeometry(item).center());
    QApplication::processEvents();
  }

  TempDir dir;
  ZanState state;
  QWidget owner;
  // Declared after owner, so it is destroyed first. The viewer is a child widget of owner, which
  // would otherwise delete it a second time.
  std::unique_ptr<DskWindow> viewer;
  NodePathMenu* menu = nullptr;
  std::vector<TreePath> played;
};

TEST_F(NodePathMenuTest, CopyPathPutsThePathOfTheNodeOnTheClipboard) {
  Open(Pump);
  QApplication::clipboard()->clear();
  // Level 3 node 2: nodes lie at (number × 45, level × 70), here 2 × 45 and 3 × 70.
  RightClick({90, 210});
  const QString pane = viewer->TextPane().toPlainText();
  EXPECT_TRUE(pane.startsWith("Condition: UNBOUND\nLevel 3   Transition 2")) << pane.toStdString();
  ASSERT_TRUE(menu->Menu().isVisible());
  EXPECT_EQ(menu->Menu().actions().size(), 2);
  EXPECT_EQ(menu->CopyItem()->text(), "Copy path");
  EXPECT_EQ(menu->PlayItem()->text(), "Play path in the editor");
  Choose(menu->CopyItem());
  EXPECT_EQ(QApplication::clipboard()->text(), PumpPathText);
  EXPECT_EQ(viewer->TextPane().toPlainText(), pane);
  EXPECT_TRUE(played.empty());
}

TEST_F(NodePathMenuTest, PlayPathHandsOnThePathOfTheNodeClicked) {
  Open(Pump);
  RightClick({45 + 8, 140 - 8});  // the corner of level 2 node 1's square
  Choose(menu->PlayItem());
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].Sequence(), std::vector<int16_t>{1});
  // The entry -1 is an unbounded place, the one the text pane prints as w.
  EXPECT_EQ(played[0].Nodes.back().Marking, (GameMarking{0, 1, -1, 0}));
}

TEST_F(NodePathMenuTest, ZoomedOutTheMenuIsForTheNodeUnderThePointer) {
  Open(Pump);
  ReachWindow& pane = viewer->GraphPane();
  pane.SetScale({0.25, 0.25}, {});
  const auto node = pane.Index().NodeAt(2, 1);
  ASSERT_TRUE(node);
  RightClick(pane.ShownCentre(*node) - pane.ScrollPosition());
  Choose(menu->PlayItem());
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].Sequence(), std::vector<int16_t>{1});
  // At a quarter of the size this client point shows picture point (180, 560), which is the row of
  // level 8, while the graph was built only to level 4.
  RightClick({45, 140});  // where level 2 node 1 lies at normal size: nothing now
  EXPECT_FALSE(menu->Menu().isVisible());
}

TEST_F(NodePathMenuTest, NoMenuBesideTheNodes) {
  Open(Pump);
  // In turn: nine pixels right of a centre, between two columns, on the exact place of level 3
  // node 3 which this graph lacks, and above level 1. The third shows that a grid position alone
  // opens no menu.
  for (const QPoint client : {QPoint(45 + 9, 140), QPoint(300, 210), QPoint(135, 210), QPoint(45, 40)}) {
    RightClick(client);
    EXPECT_FALSE(menu->Menu().isVisible()) << client.x() << "," << client.y();
  }
}

TEST_F(NodePathMenuTest, AGraphOfAnotherNetIsReportedWhenAnItemIsChosen) {
  ScriptedAnswerer answers;
  Open("NET 3 2 1 0 0 p1 | p2 | p2 | p3 |");
  // Scripted before the click that raises the message. The menu itself still opens on such a
  // graph; the mismatch comes up when the path is wanted.
  answers.expect(QString::fromStdString(dir.File("net.grp")) +
                     " does not belong to the net: level 2 node 1 is not what firing t1 gives",
                 "Error", MB_OK | MB_ICONEXCLAMATION);
  RightClick({45, 140});
  Choose(menu->PlayItem());
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(played.empty());
}

TEST(NodeAt, HitsTheSquareAroundEachCentre) {
  struct Case {
    long long x, y;
    int level;
    int64_t number;
  } cases[] = {{45, 70, 1, 1}, {53, 78, 1, 1}, {37, 62, 1, 1}, {54, 70, 0, 0}, {45, 79, 0, 0},
               {135, 140, 2, 3}, {4500, 1750, 25, 100}, {0, 0, 0, 0}, {22, 70, 0, 0}};
  for (const Case& c : cases) {
    const std::optional<NodeAtPoint> node = NodeAt(c.x, c.y);
    EXPECT_EQ(node ? node->Level : 0, c.level) << c.x << "," << c.y;
    EXPECT_EQ(node ? node->Number : 0, c.number) << c.x << "," << c.y;
  }
}

}  // namespace

}  // namespace zandorim
