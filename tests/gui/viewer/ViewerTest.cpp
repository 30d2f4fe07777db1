/*
 * Tests the graph viewer by writing graph records to a temporary net.grp, opening a DskWindow on
 * it and reading back pane geometry, picture pixels and the text shown for the node under the
 * mouse. The fixture owns the net, the parent widget and the window, and a test writes its graph
 * before opening the window. Expected positions follow from one grid: a node's centre lies at
 * number × 45 across and level × 70 down in the picture, and the scroll position is subtracted to
 * get a client point. Mouse moves go through the real window, so layout, scrolling, hit test and
 * text pane are exercised together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include "DskWindow.h"
#include "GraphPicturePainter.h"
#include "GraphRecords.h"
#include "GuiTest.h"
#include "NodeDescription.h"
#include "NodeInfoPane.h"
#include "PaneDivider.h"
#include "ReachWindow.h"
#include "TestFiles.h"
#include "ZanState.h"
#include "viewer/GraphPicture.h"
#include "viewer/LoadAndDrawGraph.h"

namespace zandorim {

namespace {

const QColor LightGrey(192, 192, 192);

// The graph of the examples: the initial node, three nodes of level 2 (the third centred at
// (135, 140), produced by t2 from node 1), a node of level 3 numbered 4, and a far node.
std::vector<ReachNode> ExampleGraph() {
  // The numbers are level, number in level, ancestor and transition, followed by the condition and
  // the marking. A marking entry of -1 is shown as w in the text pane.
  return {GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0}),
          GraphNode(2, 1, 1, 1, NodeCondition::Exist, {0, 1, 0}),
          GraphNode(2, 2, 1, 3, NodeCondition::Hangs, {0, 0, 1}),
          GraphNode(2, 3, 1, 2, NodeCondition::Unbound, {1, 0, -1}),
          GraphNode(3, 1, 3, 1, NodeCondition::Ancestor, {1, 1, -1}),
          GraphNode(3, 2, 3, 1, NodeCondition::Ancestor, {1, 1, -1}),
          GraphNode(3, 3, 3, 1, NodeCondition::Ancestor, {1, 1, -1}),
          GraphNode(3, 4, 1, 2, NodeCondition::Exist, {1, 0, -1}),
          GraphNode(25, 90, 1, 5, NodeCondition::Hangs, {3, 3, 3})};
}

class ViewerTest : public testing::Test {
 protected:
  ViewerTest() {
    auto net = std::make_unique<NetStructure>();
    // Three places match the three entries of the example markings; the text pane prints as many
    // entries as the net has places.
    net->PlaceCount = 3;
    state.Graph.CurrentNet = std::move(net);
  }

  void WriteGraph(const std::vector<ReachNode>& nodes) { dir.Write("net.grp", GraphRecords(nodes)); }

  DskWindow& Open() {
    viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("Reachability graph :  net.NET"),
                                         dir.File("net.grp"));
    viewer->show();
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // that return void.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    return *viewer;
  }
  // Opened large enough for the graph pane to show the example nodes unscrolled.
  DskWindow& OpenLarge() {
    Open().resize(800, 700);
    // Lets the resize reach the panes before a test maps client points to window points.
    QApplication::processEvents();
    return *viewer;
  }

  QWidget& Viewport() { return *viewer->GraphPane().viewport(); }
  // Moves the mouse to a point of the graph pane, in its client coordinates.
  void MoveTo(QPoint client) {
    // The event is sent to the top-level window, so the pane's client point is first mapped to
    // window coordinates; Qt then finds the widget below it.
    QTest::mouseMove(viewer->windowHandle(), Viewport().mapTo(viewer.get(), client));
    QApplication::processEvents();
  }
  QString PaneText() { return viewer->TextPane().toPlainText(); }
  void ScrollTo(int x, int y) {
    viewer->GraphPane().horizontalScrollBar()->setValue(x);
    viewer->GraphPane().verticalScrollBar()->setValue(y);
  }
  // Reads the picture itself, not the screen, so the coordinates do not depend on the scroll
  // position or the window size.
  QColor PictureAt(int x, int y) { return viewer->GraphPane().GraphPicture().pixelColor(x, y); }

  TempDir dir;
  ZanState state;
  QWidget owner;
  // Must stay below owner: members are destroyed in reverse order, and the viewer has to leave its
  // parent before the parent deletes its children.
  std::unique_ptr<DskWindow> viewer;
};

// The text for level 3 node 4 of ExampleGraph, whose centre is at (180, 210).
const QString ExampleText = QStringLiteral("Condition: EXIST\nLevel 3   Transition 2\nAncestor = 1\n 1 0 w\nNumber in level = 4");

TEST_F(ViewerTest, OpensAt30By50WithItsTitleAndAGrayedPrintMenu) {
  WriteGraph(ExampleGraph());
  DskWindow& window = Open();
  EXPECT_EQ(window.pos(), QPoint(30, 50));
  EXPECT_EQ(window.size(), QSize(600, 450));
  // The graph pane takes two thirds of the window, the text pane the rest.
  EXPECT_GE(window.GraphPane().height(), window.height() * 2 / 3 - window.menuBar()->height());
  EXPECT_EQ(window.windowTitle(), "Reachability graph :  net.NET");
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.parentWidget(), &owner);
  EXPECT_TRUE(StaysInFrontOf(&window, &owner));
  const QList<QAction*> menu = window.menuBar()->actions();
  ASSERT_GE(menu.size(), 2);  // the viewer's own menus follow
  EXPECT_EQ(menu[0]->text(), "&Print");
  EXPECT_EQ(menu[1]->text(), "&Zoom");
  EXPECT_EQ(menu[0]->data().toInt(), CmPrint);
  EXPECT_FALSE(menu[0]->isEnabled());
  EXPECT_TRUE(PaneText().isEmpty());
}

// The name becomes the test's suffix, so it must be unique and made of letters and digits. The
// sizes are those of the window; the client area is lower by what the menu bar takes.
struct LayoutCase {
  const char* name;
  int width, height;
};

class ViewerLayoutTest : public ViewerTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(ViewerLayoutTest, TextPaneKeepsItsHeightAndTheGraphPaneTakesTheRest) {
  WriteGraph(ExampleGraph());
  DskWindow& window = Open();
  window.resize(GetParam().width, GetParam().height);
  QApplication::processEvents();
  const QSize client = window.Client().size();
  const int h = window.TextPaneHeight();
  EXPECT_EQ(h, 18);  // the system font's 16 pixels and two borders
  // One row stays free between the panes, and the text pane's last row lies just below the client
  // area. With a client height of 400 and h = 18 the graph pane covers rows 0 to 276, row 277 is
  // free, and the text pane runs from 278 for 123 rows, to 401. A client lower than h + 105 gives
  // the graph pane height 0, not a negative one.
  const int graphHeight = std::max(0, client.height() - h - 105);
  EXPECT_EQ(window.GraphPane().geometry(), QRect(0, 0, client.width(), graphHeight));
  EXPECT_EQ(window.TextPane().geometry(), QRect(0, client.height() - h - 104, client.width(), h + 105));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewerLayoutTest,
                         testing::Values(LayoutCase{"AsOpened", 600, 450}, LayoutCase{"Short", 600, 300}, LayoutCase{"TallAndNarrow", 320, 700},
                                         LayoutCase{"Wide", 1000, 400}, LayoutCase{"TooLowForTheGraph", 400, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// The divider over the row between the panes moves that row where it is dragged; a resize
// then keeps the text pane's new height and gives the graph pane the rest.
TEST_F(ViewerTest, DraggingTheDividerMovesTheBoundaryAndAResizeKeepsTheTextPanesHeight) {
  WriteGraph(ExampleGraph());
  DskWindow& window = Open();
  ASSERT_TRUE(Activate(&window));
  const int h = window.TextPaneHeight();
  EXPECT_EQ(window.TextPaneShare(), h + 105);
  EXPECT_EQ(window.Divider().cursor().shape(), Qt::SplitVCursor);
  // Presses, moves by way of the halfway row and releases at toRow, all in client rows at the
  // middle of the width. The positions are mapped to the window when they are used.
  const auto drag = [&](int fromRow, int toRow) {
    const int x = window.Client().width() / 2;
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, window.Client().mapTo(&window, QPoint(x, fromRow)));
    QTest::mouseMove(window.windowHandle(), window.Client().mapTo(&window, QPoint(x, (fromRow + toRow) / 2)));
    QTest::mouseMove(window.windowHandle(), window.Client().mapTo(&window, QPoint(x, toRow)));
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, window.Client().mapTo(&window, QPoint(x, toRow)));
    QApplication::processEvents();
  };
  // Takes the expected height of the text pane; the graph pane gets what is left, down to nothing.
  const auto expectPanes = [&](int text) {
    const QSize client = window.Client().size();
    EXPECT_EQ(window.TextPane().geometry(), QRect(0, client.height() - text + 1, client.width(), text));
    EXPECT_EQ(window.GraphPane().geometry(), QRect(0, 0, client.width(), std::max(0, client.height() - text)));
  };

  const int row = window.Client().height() - (h + 105);  // the row between the panes
  // Dragging up by 60 rows adds 60 to the text pane: h + 105 becomes h + 165.
  drag(row, row - 60);
  expectPanes(h + 165);
  // The boundary moves by the distance dragged and does not jump to the pointer. From two rows
  // below the boundary to 40 rows below it is 38 rows down, so h + 165 becomes h + 127.
  drag(row - 60 + PaneDivider::Reach, row - 20);  // gripped two rows below the boundary
  expectPanes(h + 127);

  for (const QSize size : {QSize(800, 600), QSize(500, 250)}) {
    window.resize(size);
    QApplication::processEvents();
    expectPanes(h + 127);
  }
  window.showMaximized();
  QApplication::processEvents();
  // Maximizing may take effect later than the call, so the test waits for a height that the 250
  // rows of the last resize cannot give.
  ASSERT_TRUE(WaitFor([&] { return window.Client().height() > 600; }));
  expectPanes(h + 127);

  // The text pane keeps one line at least; the graph pane may be dragged away to nothing.
  const int now = window.Client().height() - (h + 127);
  drag(now, window.Client().height() + 40);
  expectPanes(h);
  // The text pane is at its minimum h here, so the boundary is at height - h. Dragging it to row
  // -30 would ask for 30 rows more than there are; the share stops at the client height.
  drag(window.Client().height() - h, -30);
  expectPanes(window.Client().height());
}

TEST_F(ViewerTest, PictureShowsTheNodeAt135By140WithItsLineAndLabel) {
  WriteGraph(ExampleGraph());
  Open();
  // This is the centre of level 2 node 3. Its mark spans columns 127 to 142, that is 135 - 8 up to
  // but not including 135 + 8: two of frame at the left, then the fill from 129.
  EXPECT_EQ(PictureAt(135, 140), QColor(Qt::red));
  EXPECT_EQ(PictureAt(129, 140), QColor(Qt::red));
  EXPECT_EQ(PictureAt(128, 140), QColor(Qt::black));  // the frame is two pixels wide
  EXPECT_EQ(PictureAt(127, 140), QColor(Qt::black));
  EXPECT_EQ(PictureAt(126, 140), QColor(Qt::white));
  EXPECT_EQ(PictureAt(143, 140), QColor(Qt::white));  // right bound excluded
  // The line runs from (45, 78), the bottom of the initial node, to (135, 132), the top of this
  // one. It falls 54 rows over 90 columns, which gives row 105 at column 90 and row 123 at column
  // 120.
  EXPECT_EQ(PictureAt(90, 105), QColor(Qt::black));   // the middle of the line to (45, 78)
  EXPECT_EQ(PictureAt(120, 123), QColor(Qt::black));
  // The label "t2" at (93, 105): black text on white, nothing left of it.
  const QImage label = viewer->GraphPane().GraphPicture().copy(93, 105, 16, 16);
  int black = 0;
  for (int y = 0; y < label.height(); ++y)
    for (int x = 0; x < label.width(); ++x) black += label.pixelColor(x, y) == Qt::black;
  EXPECT_GT(black, 10);
}

TEST_F(ViewerTest, ConditionsComeOutGreyGreenBlueRed) {
  WriteGraph(ExampleGraph());
  Open();
  EXPECT_EQ(PictureAt(45, 70), LightGrey);
  EXPECT_EQ(PictureAt(45, 140), QColor(Qt::green));
  EXPECT_EQ(PictureAt(90, 140), QColor(Qt::blue));
  EXPECT_EQ(PictureAt(135, 140), QColor(Qt::red));
  // Down the middle column: white, two rows of frame, then the fill.
  int top = 62;
  while (PictureAt(45, top) == Qt::white) ++top;
  // The outline's first row may be 62 or 63, so the rows below are checked relative to the one
  // found.
  EXPECT_LE(top, 63);
  EXPECT_EQ(PictureAt(45, top), QColor(Qt::black));
  EXPECT_EQ(PictureAt(45, top + 1), QColor(Qt::black));
  EXPECT_EQ(PictureAt(45, top + 2), LightGrey);
}

TEST_F(ViewerTest, MissingGraphFileGivesAWhitePicture) {
  Open();
  // A missing file leaves the normal picture size, filled with white, and a place where a node
  // could be then describes nothing.
  QImage white(GraphPictureWidth, GraphPictureHeight, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_TRUE(viewer->GraphPane().GraphPicture() == white);
  MoveTo({45, 70});
  EXPECT_TRUE(PaneText().isEmpty());
}

TEST_F(ViewerTest, PointingAtANodeDescribesItAndEmptyPictureKeepsTheText) {
  WriteGraph(ExampleGraph());
  OpenLarge();
  MoveTo({180, 210});
  EXPECT_EQ(PaneText(), ExampleText);
  // Twenty pixels right of and thirty below the centre is off the mark; the last description stays
  // instead of being cleared.
  MoveTo({200, 240});
  EXPECT_EQ(PaneText(), ExampleText);
  MoveTo({45, 70});
  EXPECT_THAT(PaneText().toStdString(), testing::StartsWith("Condition: ANCESTOR\nLevel 1   Transition 0\n"));
}

TEST_F(ViewerTest, HitsEightPixelsFromTheCentreAndMissesNine) {
  WriteGraph(ExampleGraph());
  OpenLarge();
  // The first miss comes while the pane is still empty, so it can show that nothing was described.
  // After the hit, the miss at 135 - 9 must leave the earlier node's text.
  MoveTo({180 + 9, 210 + 9});
  EXPECT_TRUE(PaneText().isEmpty());
  MoveTo({180 + 8, 210 + 8});
  EXPECT_EQ(PaneText(), ExampleText);
  MoveTo({135 - 9, 140});
  EXPECT_EQ(PaneText(), ExampleText);
  MoveTo({135 - 8, 140});
  EXPECT_THAT(PaneText().toStdString(), testing::StartsWith("Condition: UNBOUND\n"));
}

TEST_F(ViewerTest, MarkingLineFollowsTheNetsPlaceCount) {
  WriteGraph(ExampleGraph());
  OpenLarge();
  // The count is changed with the window already open, which shows that it is read when a node is
  // pointed at. Places beyond the three stored entries print as 0; with a count of 1 only the
  // first entry is printed.
  state.Graph.CurrentNet->PlaceCount = 5;
  MoveTo({180, 210});
  EXPECT_EQ(PaneText(), QStringLiteral("Condition: EXIST\nLevel 3   Transition 2\nAncestor = 1\n 1 0 w 0 0\nNumber in level = 4"));
  state.Graph.CurrentNet->PlaceCount = 1;
  MoveTo({45, 140});
  EXPECT_EQ(PaneText(), QStringLiteral("Condition: EXIST\nLevel 2   Transition 1\nAncestor = 1\n 0\nNumber in level = 1"));
}

TEST_F(ViewerTest, ScrollingMovesThePictureAndTheHitTest) {
  WriteGraph(ExampleGraph());
  OpenLarge();
  ReachWindow& pane = viewer->GraphPane();
  const QSize page = pane.viewport()->size();
  // The largest scroll value puts the picture's last column at the right edge of the page, so a
  // wider page has a shorter range.
  EXPECT_EQ(pane.horizontalScrollBar()->maximum(), GraphPictureWidth - page.width());
  EXPECT_EQ(pane.verticalScrollBar()->maximum(), GraphPictureHeight - page.height());
  EXPECT_EQ(pane.horizontalScrollBar()->singleStep(), 16);
  EXPECT_EQ(pane.verticalScrollBar()->singleStep(), 16);
  EXPECT_EQ(pane.horizontalScrollBar()->pageStep(), page.width());
  EXPECT_EQ(pane.verticalScrollBar()->pageStep(), page.height());

  // The node of level 25 numbered 90 lies at (4050, 1750), at the far end of the picture.
  const QPoint scroll(GraphPictureWidth - page.width(), GraphPictureHeight - page.height());
  ScrollTo(scroll.x(), scroll.y());
  EXPECT_EQ(pane.ScrollPosition(), scroll);
  const QPoint client = QPoint(4050, 1750) - scroll;
  MoveTo(client);
  EXPECT_THAT(PaneText().toStdString(), testing::StartsWith("Condition: HANGS\nLevel 25   Transition 5\n"));
  const QImage shown = pane.viewport()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(client), QColor(Qt::blue));

  // Scrolled back, the same client point lies on empty picture.
  ScrollTo(0, 0);
  // Cleared because pointing at empty picture keeps the old text, which would hide the result.
  viewer->TextPane().clear();
  MoveTo(client);
  EXPECT_TRUE(PaneText().isEmpty());
}

TEST_F(ViewerTest, EveryNodeOfATreePastTheFirstLevelsAndNumbersIsScrolledToAndDescribed) {
  const std::vector<ReachNode> tree = WideAndDeepGraph();
  WriteGraph(tree);
  OpenLarge();
  // One initial node, 300 on level 2 and one on each of the 28 levels below make 329.
  EXPECT_EQ(viewer->CountStrip().text(), "329 nodes, 30 levels");
  ReachWindow& pane = viewer->GraphPane();
  const QSize page = pane.viewport()->size();
  // The picture grows with the tree: 300 columns of 45 and a margin of 45 give 13545 across, 30
  // rows of 70 and a margin of 50 give 2150 down.
  EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 300 * 45 + 45 - page.width());
  EXPECT_EQ(pane.verticalScrollBar()->maximum(), 30 * 70 + 50 - page.height());
  for (size_t i = 0; i < tree.size(); ++i) {
    const QPoint centre(tree[i].Number * 45, tree[i].Level * 70);
    // Centres the node in the page where it can; near the left and top edges the scroll position
    // stays at 0 and the node is off centre.
    ScrollTo(std::max(0, centre.x() - page.width() / 2), std::max(0, centre.y() - page.height() / 2));
    MoveTo({1, 1});  // a move to the same point would be no move
    viewer->TextPane().clear();
    MoveTo(centre - pane.ScrollPosition());
    ASSERT_EQ(PaneText(), DescriptionOf(tree[i])) << "node " << i;
    // Descriptions are checked for all nodes, pixels for a sample: every 37th node and the last,
    // ten of the 329.
    if (i % 37 == 0 || i + 1 == tree.size()) {
      // QImage's comparison also looks at the format, so the grab is converted to that of the
      // rendered picture.
      const QImage shown = pane.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
      EXPECT_TRUE(shown == pane.Render(QRect(pane.ScrollPosition(), shown.size()))) << "node " << i;
      const QColor fill = shown.pixelColor(centre - pane.ScrollPosition());
      // Indexed by the value of NodeCondition: ancestor, exist, hangs, unbound.
      const QColor want[] = {LightGrey, Qt::green, Qt::blue, Qt::red};
      EXPECT_EQ(fill, want[static_cast<int>(tree[i].Condition)]) << "node " << i;
    }
  }
}

TEST_F(ViewerTest, PaneShowsTheSamePixelsAsTheWholePictureAndItsFirstPartAsReadAndDrawnOnce) {
  std::vector<ReachNode> graph = ExampleGraph();
  for (const ReachNode& node : WideAndDeepGraph())
    if (node.Level > 3) graph.push_back(node);  // lines crossing the picture's lower edge
  // The added nodes start again at level 4, after the example's node of level 25, so the records
  // are put back in order of level. The stable sort leaves nodes of one level in the order they
  // were added.
  std::stable_sort(graph.begin(), graph.end(), [](const ReachNode& a, const ReachNode& b) { return a.Level < b.Level; });
  WriteGraph(graph);
  OpenLarge();
  // The reference: the whole file drawn in a single pass on a white image of the fixed size.
  // Whatever falls outside that image is cut off, as the picture's first part must show it.
  QImage once(GraphPictureWidth, GraphPictureHeight, QImage::Format_RGB32);
  once.fill(Qt::white);
  GraphPicturePainter painter(once);
  LoadAndDrawGraph(dir.File("net.grp"), painter);
  const QImage picture = viewer->GraphPane().GraphPicture();
  EXPECT_TRUE(picture == once);

  for (const QPoint asked : {QPoint(0, 0), QPoint(37, 101), QPoint(3500, 1500)}) {
    ScrollTo(asked.x(), asked.y());
    QApplication::processEvents();
    const QPoint scroll = viewer->GraphPane().ScrollPosition();
    // Makes sure the scroll bars did not shorten the requested position, which would quietly
    // compare another part.
    EXPECT_EQ(scroll, asked);
    const QImage shown = viewer->GraphPane().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == viewer->GraphPane().Render(QRect(scroll, shown.size())));
    // The fixed-size picture ends before the scrollable area does. A page more than 300 rows high
    // scrolled to row 1500 passes row 1800, and QImage::copy would fill the rest with pixels that
    // are not the graph's.
    if (scroll.x() + shown.width() <= GraphPictureWidth && scroll.y() + shown.height() <= GraphPictureHeight) {
      EXPECT_TRUE(shown == picture.copy(QRect(scroll, shown.size())));
    }
  }
}

TEST_F(ViewerTest, GraphPaneShowsThePointingHandWithItsTipAsHotSpot) {
  Open();
  const QCursor cursor = Viewport().cursor();
  EXPECT_EQ(cursor.hotSpot(), QPoint(6, 0));
  const QImage hand = cursor.pixmap().toImage();
  ASSERT_EQ(hand.size(), QSize(32, 32));
  // The hot spot is a pixel of the black outline at the fingertip. Two rows below it is the white
  // inside of the hand, and the corner beside it is transparent.
  EXPECT_EQ(hand.pixelColor(6, 0), QColor(Qt::black));
  EXPECT_EQ(hand.pixelColor(6, 2), QColor(Qt::white));
  EXPECT_EQ(hand.pixelColor(0, 0).alpha(), 0);
}

}  // namespace

}  // namespace zandorim
