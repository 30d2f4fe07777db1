// The viewer's Find menu driven by its keys and dialogs: the node found is marked (pixels),
// in view and described; what is not found is said. And the divider between the panes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "DskWindow.h"
#include "FindDialogs.h"
#include "GraphRecords.h"
#include "GuiTest.h"
#include "NodeFinder.h"
#include "NodeInfoPane.h"
#include "NodeMark.h"
#include "PaneDivider.h"
#include "ReachWindow.h"
#include "ScriptedAnswerer.h"
#include "StatLine.h"
#include "StatusHintTable.h"
#include "TestFiles.h"
#include "ZanAcc.h"
#include "ZanState.h"

namespace zandorim {

namespace {

const QColor LightGrey(192, 192, 192);

// WideAndDeepGraph (tests/support): the root, 300 nodes on level 2 (every third HANGS, place 2
// holding the number), and an UNBOUND chain on levels 3..30 (place 1 the level, place 3 ω).
class NodeFinderTest : public testing::Test {
 protected:
  NodeFinderTest() {
    auto net = std::make_unique<NetStructure>();
    net->PlaceCount = 3;
    for (int i = 1; i <= 3; ++i) net->Places.push_back({0, "p" + std::to_string(i)});
    state.Graph.CurrentNet = std::move(net);
    dir.Write("net.grp", GraphRecords(WideAndDeepGraph()));
    viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("Reachability graph :  net.NET"), dir.File("net.grp"));
    viewer->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    EXPECT_TRUE(Activate(viewer.get()));
  }

  ReachWindow& Pane() { return viewer->GraphPane(); }
  QString PaneText() { return viewer->TextPane().toPlainText(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
    EXPECT_TRUE(Activate(viewer.get()));  // back from a dialog
    QTest::keyClick(viewer->windowHandle(), Qt::Key(key), modifiers);
    QApplication::processEvents();
  }
  // Replaces the text of the dialog's focused box with the text, key by key.
  static void Type(QWidget* modal, const QString& text) {
    // Ctrl+A selects what the dialog offers, so the first key replaces it. toLatin1 gives 0 for a
    // character outside Latin-1, so patterns here must write w rather than ω.
    QTest::keyClick(modal->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) QTest::keyClick(modal->windowHandle(), c.toLatin1());
  }
  // Ctrl+G with the level and number typed into the dialog.
  void GoTo(int level, int number) {
    // Set before the key that opens the dialog, because the callback has to fill it in and close
    // it while it is up. Typing goes to the focused box, so Tab is needed between level and
    // number.
    WhenModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<GoToNodeDialog*>(modal);
      EXPECT_NE(dialog, nullptr);
      EXPECT_EQ(modal->windowTitle(), "Go to Node");
      EXPECT_EQ(modal->parentWidget(), viewer.get());
      EXPECT_TRUE(HasDialogDecorationsOnly(modal));
      Type(modal, QString::number(level));
      QTest::keyClick(modal->windowHandle(), Qt::Key_Tab);
      Type(modal, QString::number(number));
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
    });
    Key(Qt::Key_G, Qt::ControlModifier);
  }
  // Ctrl+F with the pattern typed; a pattern the dialog refuses is cancelled after the message.
  void FindMarking(const QString& pattern) {
    WhenModal([&](QWidget* modal) {
      EXPECT_EQ(modal->windowTitle(), "Find Marking");
      Type(modal, pattern);
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
      if (modal->isVisible()) QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
    });
    Key(Qt::Key_F, Qt::ControlModifier);
  }
  // The node's place in the pane's client area, at the scale shown.
  QPoint Shown(uint64_t node) { return Pane().ShownCentre(node) - Pane().ScrollPosition(); }
  QImage Grab() { return Pane().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The node is marked, wholly in view with its mark drawn round its circle, and described.
  void ExpectFound(uint64_t node, std::optional<QColor> fill, const QString& text) {
    // A failed ASSERT returns from this helper only and the calling test goes on. The bounds check
    // comes before the pixel reads, which need points inside the grabbed image.
    ASSERT_EQ(Pane().MarkedNode(), node);
    const QPoint centre = Shown(node);
    const QImage shown = Grab();
    ASSERT_TRUE(shown.rect().contains(NodeMarkBounds(centre))) << "node " << node;
    if (fill) {
      EXPECT_EQ(shown.pixelColor(centre), *fill);
    }
    // Offsets on the ring itself. Of the offsets in the loop below, (-11, 0) lies within the ring
    // and (-14, 0) and (0, 14) just outside it, so a ring that is too thick, too small or too
    // large fails.
    for (const QPoint edge : {QPoint(-13, 0), QPoint(-12, 5), QPoint(13, -4), QPoint(0, 12), QPoint(6, -13)})
      EXPECT_EQ(shown.pixelColor(centre + edge), NodeMarkColour) << edge.x() << "," << edge.y();
    for (const QPoint inside : {QPoint(-11, 0), QPoint(10, 10), QPoint(-14, 0), QPoint(0, 14)})
      EXPECT_NE(shown.pixelColor(centre + inside), NodeMarkColour) << inside.x() << "," << inside.y();
    EXPECT_EQ(PaneText(), text);
  }

  TempDir dir;
  ZanState state;
  QWidget owner;
  // Declared last, so it is destroyed first: its parent owner would otherwise delete it as a child
  // while this pointer still held it.
  std::unique_ptr<DskWindow> viewer;
};

TEST_F(NodeFinderTest, FindMenuFollowsTheOthersWithHintsAndKeysOfItsOwn) {
  const QList<QAction*> bar = viewer->menuBar()->actions();
  ASSERT_GE(bar.size(), 2);
  EXPECT_EQ(bar.front()->text(), "&Print");
  EXPECT_EQ(bar.back()->text(), "F&ind");
  EXPECT_EQ(bar.back()->data().toInt(), CmFindMenu);
  QStringList texts;
  for (QAction* item : viewer->Finder().Menu().actions()) texts << item->text();
  EXPECT_EQ(texts, QStringList({"&Go to Node... \tCtrl+G", "Next &HANGS \tF8", "Next &UNBOUND \tF9",
                                "&Marking... \tCtrl+F", "Next M&arking \tF6"}));

  // Every item of the viewer's menu, and every popup, has a hint of its own; no two keys of
  // the viewer or of the program's accelerators are one.
  std::vector<QKeySequence> keys;
  // The list starts with the program's accelerators and grows by each item's shortcuts once they
  // are checked, so a clash is found with the program as well as between two menus of the viewer.
  for (const ZanAccelerator& accelerator : ZanAcc) keys.emplace_back(QString::fromUtf8(accelerator.Key));
  for (QAction* title : bar) {
    QList<QAction*> items{title};
    if (title->menu()) items += title->menu()->actions();
    for (QAction* item : items) {
      if (item->data().toInt() == CmPrint) continue;
      const auto row = std::find_if(std::begin(StatusHintTable), std::end(StatusHintTable),
                                    [&](const HintRow& r) { return r.Id == item->data().toInt(); });
      ASSERT_NE(row, std::end(StatusHintTable)) << item->text().toStdString();
      EXPECT_TRUE(QString::fromUtf8(row->Text).startsWith("  ")) << row->Text;
      for (const QKeySequence& key : item->shortcuts()) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key.toString().toStdString();
        keys.push_back(key);
      }
    }
  }
}

TEST_F(NodeFinderTest, BrowsingTheMenuSendsEachItemsHintAndTheClose) {
  std::vector<MenuSelection> hints;
  viewer->SetMenuHints([&](const MenuSelection& selection) { hints.push_back(selection); });
  Key(Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([&] { return viewer->Finder().Menu().isVisible(); }));
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  Key(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return !hints.empty() && hints.back().Flags == MenuClosedFlags; }));
  std::vector<int> ids;
  // Neighbouring repeats are folded, so an item may send its hint more than once; CmFindMenu stays
  // twice because other items came between.
  for (const MenuSelection& hint : hints)
    if (ids.empty() || ids.back() != hint.Item) ids.push_back(hint.Item);
  EXPECT_EQ(ids, std::vector<int>({CmFindMenu, CmGoToNode, CmNextHangs, CmNextUnbound, CmFindMenu, 0}));
}

TEST_F(NodeFinderTest, GoesToANodeByLevelAndNumberMarksAndDescribesItOrSaysThereIsNone) {
  // The root is node 0, so on level 2 a node's index equals its number. 150 divides by 3, which
  // makes it HANGS and blue, and its centre lies 150 * 45 = 6750 pixels across.
  GoTo(2, 150);
  ExpectFound(150, Qt::blue, "Condition: HANGS\nLevel 2   Transition 150\nAncestor = 1\n 0 150 0\nNumber in level = 150");
  EXPECT_GT(Pane().ScrollPosition().x(), 0);  // node 150 lies beyond the first page
  WhenModal([&](QWidget* modal) {  // the dialog offers the marked node
    auto* dialog = dynamic_cast<GoToNodeDialog*>(modal);
    EXPECT_TRUE(dialog && dialog->Level() == 2 && dialog->Number() == 150);
    QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
  });
  Key(Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Pane().MarkedNode(), 150u);

  ScriptedAnswerer answers;
  // Level 2 ends at number 300 and the graph at level 30, so both requests go one past the end;
  // the mark must stay on node 150.
  answers.expect("There is no node 301 on level 2.", "Find", MB_OK | MB_ICONEXCLAMATION);
  answers.expect("There is no node 1 on level 31.", "Find", MB_OK | MB_ICONEXCLAMATION);
  GoTo(2, 301);
  GoTo(31, 1);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(answers.owners(), std::vector<QWidget*>(2, viewer.get()));
  EXPECT_EQ(Pane().MarkedNode(), 150u);

  // Levels 3 to 30 hold one node each, from index 301 on, so level 30 is 301 + 27 = 328.
  GoTo(30, 1);
  ExpectFound(328, Qt::red, "Condition: UNBOUND\nLevel 30   Transition 30\nAncestor = 1\n 30 0 w\nNumber in level = 1");
  GoTo(1, 1);
  ExpectFound(0, LightGrey, "Condition: ANCESTOR\nLevel 1   Transition 0\nAncestor = 0\n 1 0 0\nNumber in level = 1");
}

TEST_F(NodeFinderTest, NextByConditionWalksOnFromTheMarkAndSaysWhenNoneIsLeft) {
  Key(Qt::Key_F8);
  EXPECT_EQ(Pane().MarkedNode(), 3u);
  Key(Qt::Key_F8);
  EXPECT_EQ(Pane().MarkedNode(), 6u);
  // Starts just before the last two HANGS nodes, 297 and 300, instead of pressing F8 through all
  // hundred.
  GoTo(2, 296);
  Key(Qt::Key_F8);
  ExpectFound(297, Qt::blue, "Condition: HANGS\nLevel 2   Transition 297\nAncestor = 1\n 0 297 0\nNumber in level = 297");
  Key(Qt::Key_F8);
  EXPECT_EQ(Pane().MarkedNode(), 300u);
  {
    // The answerer lives only for the search that finds nothing, so a message box from the keys
    // after it is not covered by this script.
    ScriptedAnswerer answers;
    answers.expect("No HANGS node after level 2, number 300. The next search starts at the first node.", "Find",
                   MB_OK | MB_ICONEXCLAMATION);
    Key(Qt::Key_F8);
    EXPECT_TRUE(answers.allAsked());
  }
  EXPECT_EQ(Pane().MarkedNode(), 300u);  // the mark stays where it was
  // The failed search left the mark on 300, yet this one begins at the first node and finds 3: the
  // restart is remembered apart from the mark.
  Key(Qt::Key_F8);
  EXPECT_EQ(Pane().MarkedNode(), 3u);

  // F9 goes on from the mark at 3 and passes the rest of level 2, which has no UNBOUND node; level
  // 3 begins at index 301.
  Key(Qt::Key_F9);
  ExpectFound(301, Qt::red, "Condition: UNBOUND\nLevel 3   Transition 3\nAncestor = 250\n 3 0 w\nNumber in level = 1");
  Key(Qt::Key_F9);
  EXPECT_EQ(Pane().MarkedNode(), 302u);
}

// Zoomed out, the node found is framed where it is shown, and the pane scrolls to it there.
TEST_F(NodeFinderTest, TheFoundNodeIsFramedWhereTheZoomShowsIt) {
  Key(Qt::Key_Minus);
  Key(Qt::Key_Minus);
  ASSERT_LT(Pane().Scale().X, 1.0);
  GoTo(2, 290);
  ExpectFound(290, std::nullopt, "Condition: EXIST\nLevel 2   Transition 290\nAncestor = 1\n 0 290 0\nNumber in level = 290");
  Key(Qt::Key_F9);
  ExpectFound(301, std::nullopt, "Condition: UNBOUND\nLevel 3   Transition 3\nAncestor = 250\n 3 0 w\nNumber in level = 1");
  EXPECT_LT(Pane().ShownCentre(301).x(), Pane().NodeCentre(301).x());
}

TEST_F(NodeFinderTest, AGraphWithoutTheConditionSaysSoFromTheFirstNode) {
  dir.Write("small.grp", GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0}),
                                       GraphNode(2, 1, 1, 1, NodeCondition::Exist, {1, 0, 0})}));
  // The new window is made before the assignment destroys the one from the fixture, so both share
  // the state and the owner for a moment.
  viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("small"), dir.File("small.grp"));
  viewer->show();
  ASSERT_TRUE(Activate(viewer.get()));
  ScriptedAnswerer answers;
  answers.expect("No UNBOUND node in the graph.", "Find", MB_OK | MB_ICONEXCLAMATION);
  answers.expect("No node in the graph has the marking p2=1.", "Find", MB_OK | MB_ICONEXCLAMATION);
  Key(Qt::Key_F9);
  FindMarking("p2=1");
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(Pane().MarkedNode(), std::nullopt);
  EXPECT_TRUE(PaneText().isEmpty());
}

TEST_F(NodeFinderTest, FindsMarkingsByPatternAgainWithF6AndRefusesPatternsItCannotRead) {
  // Two spaces, a capital P and blanks round the equals sign are all accepted. Only level 5 has
  // p1=5 with ω in p3, and its index is 298 + 5 = 303.
  FindMarking("p3=w  P1 = 5");
  ExpectFound(303, Qt::red, "Condition: UNBOUND\nLevel 5   Transition 5\nAncestor = 1\n 5 0 w\nNumber in level = 1");
  EXPECT_EQ(viewer->CountStrip().text(), "329 nodes, 30 levels");  // the count is back after the search

  ScriptedAnswerer answers;
  answers.expect("No node after level 5, number 1 has the marking p1=0 p3=0. The next search starts at the first node.",
                 "Find", MB_OK | MB_ICONEXCLAMATION);
  answers.expect("The net has no place \"p7\": its places are p1 to p3.", "Find", MB_OK | MB_ICONEXCLAMATION);
  answers.expect("Cannot read \"p2\": write each place with its count, as p3=2, or p3=w for ω.", "Find",
                 MB_OK | MB_ICONEXCLAMATION);
  // Nodes 1 to 300 match this pattern, but all lie before the mark at 303, and the chain beyond
  // has ω in p3, so nothing is found. The root has p1=1 and does not match, which is why F6 then
  // finds node 1.
  FindMarking("p1=0 p3=0");
  EXPECT_EQ(Pane().MarkedNode(), 303u);
  Key(Qt::Key_F6);  // the search after the end starts at the first node again
  EXPECT_EQ(Pane().MarkedNode(), 1u);
  Key(Qt::Key_F6);
  EXPECT_EQ(Pane().MarkedNode(), 2u);
  FindMarking("p7=1");
  FindMarking("p2");
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(Pane().MarkedNode(), 2u);
}

// A level wider than the 16 bits of a record's Number: 200 open nodes on level 2 with 170
// children each on level 3 (34,000 nodes). Node n of level 3 holds p1 = n / 1000, p2 = n % 1000;
// node 33333 is UNBOUND, the rest EXIST.
std::vector<ReachNode> WideLevelGraph() {
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {0, 0, 1})};
  for (int16_t n = 1; n <= 200; ++n) nodes.push_back(GraphNode(2, n, 1, n, NodeCondition::Ancestor, {0, 0, 1}));
  int n = 0;
  for (int16_t parent = 1; parent <= 200; ++parent)
    for (int16_t t = 1; t <= 170; ++t) {
      ++n;
      // The cast wraps past 32767: n = 32770 is stored as -32766. The test below still expects
      // 32770, so the number shown cannot be the stored one.
      nodes.push_back(GraphNode(3, static_cast<int16_t>(n), parent, t,
                                n == 33333 ? NodeCondition::Unbound : NodeCondition::Exist,
                                {static_cast<int16_t>(n / 1000), static_cast<int16_t>(n % 1000), 0}));
    }
  return nodes;
}

TEST_F(NodeFinderTest, FindsNodesNumberedPastSixteenBits) {
  dir.Write("wide.grp", GraphRecords(WideLevelGraph()));
  viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("wide"), dir.File("wide.grp"));
  viewer->show();
  ASSERT_TRUE(Activate(viewer.get()));
  // 1 root + 200 parents + 200 * 170 children = 34,201, with level 3 starting at index 201.
  ASSERT_EQ(Pane().Index().NodeCount(), 34201u);

  // Number 32770 is child 130 of parent 193, since 192 * 170 + 130 = 32,770, and its index is 201
  // + 32,769.
  GoTo(3, 32770);
  ExpectFound(201 + 32769, Qt::green,
              "Condition: EXIST\nLevel 3   Transition 130\nAncestor = 193\n 32 770 0\nNumber in level = 32770");
  // The centre is at 32770 * 45 = 1,474,650, so the pane must have scrolled to within about a page
  // of it; a wrapped number would lead elsewhere.
  EXPECT_GT(Pane().ScrollPosition().x(), 32767 * 45 - 1000);
  Key(Qt::Key_F9);
  ExpectFound(201 + 33332, Qt::red,
              "Condition: UNBOUND\nLevel 3   Transition 13\nAncestor = 197\n 33 333 0\nNumber in level = 33333");
  // A search through many markings counts them in the strip, under the wait cursor.
  struct PaintWatch : QObject {
    std::vector<QString> painted;
    std::vector<bool> waiting;
    // Returning false lets the label paint as usual. The cast holds only because the filter is
    // installed on a QLabel.
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        painted.push_back(static_cast<QLabel*>(watched)->text());
        waiting.push_back(QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
      }
      return false;
    }
  } watch;
  viewer->CountStrip().installEventFilter(&watch);
  // Puts the mark on the root so that the search runs through nearly the whole graph, to index
  // 34,100.
  GoTo(1, 1);
  watch.painted.clear();
  FindMarking("p1=33 p2=900");
  EXPECT_EQ(Pane().MarkedNode(), 201u + 33899);
  ASSERT_GE(watch.painted.size(), 2u);
  // Progress comes every 16,384 nodes: 1 + 16,384 = 16,385 and 1 + 2 * 16,384 = 32,769. A third
  // step would lie past the last node.
  EXPECT_EQ(watch.painted[0], "Searching: 16,385 of 34,201 nodes");
  EXPECT_EQ(watch.painted[1], "Searching: 32,769 of 34,201 nodes");
  EXPECT_TRUE(watch.waiting[0] && watch.waiting[1]);
  EXPECT_EQ(viewer->CountStrip().text(), "34,201 nodes, 3 levels");
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  viewer->CountStrip().removeEventFilter(&watch);
  EXPECT_TRUE(PaneText().endsWith(" 33 900 0\nNumber in level = 33900")) << PaneText().toStdString();
  ScriptedAnswerer answers;
  answers.expect("There is no node 34001 on level 3.", "Find", MB_OK | MB_ICONEXCLAMATION);
  GoTo(3, 34001);
  EXPECT_TRUE(answers.allAsked());
}

}  // namespace

}  // namespace zandorim
