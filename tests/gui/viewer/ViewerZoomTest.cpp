// Zooming the viewer: the popup "&Zoom" with its hints, its keys and Ctrl + wheel, the point
// kept in place, "fit to window", the pixels of marks, bands and labels, and inspection at
// every scale.

#include <gtest/gtest.h>

#include <cstring>

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "DskWindow.h"
#include "GraphRecords.h"
#include "GuiTest.h"
#include "NodeDescription.h"
#include "NodeInfoPane.h"
#include "ReachWindow.h"
#include "StatLine.h"
#include "StatusHintTable.h"
#include "SystemFont.h"
#include "TestFiles.h"
#include "ZanAcc.h"
#include "ZanState.h"
#include "ZoomMenu.h"
#include "viewer/ScaledGraphDrawing.h"

namespace zandorim {

namespace {

// LightGrey fills ancestor nodes while marks are large enough to have a frame. On the smaller
// squares MarkGrey and MarkGreen replace the pale grey and the bright green; blue and red are the
// same at both sizes.
const QColor LightGrey(192, 192, 192), MarkGrey(128, 128, 128), MarkGreen(0, 160, 0);

// The initial node, three nodes of level 2 (EXIST, HANGS, UNBOUND), and below them four of level 3.
std::vector<ReachNode> SmallGraph() {
  return {GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0}), GraphNode(2, 1, 1, 1, NodeCondition::Exist, {0, 1, 0}),
          GraphNode(2, 2, 1, 3, NodeCondition::Hangs, {0, 0, 1}),    GraphNode(2, 3, 1, 2, NodeCondition::Unbound, {1, 0, -1}),
          GraphNode(3, 1, 3, 1, NodeCondition::Ancestor, {1, 1, -1}), GraphNode(3, 2, 3, 1, NodeCondition::Ancestor, {1, 1, -1}),
          GraphNode(3, 3, 3, 1, NodeCondition::Ancestor, {1, 1, -1}), GraphNode(3, 4, 3, 2, NodeCondition::Exist, {1, 0, -1})};
}

// A level of 3000 nodes: the first half EXIST, the second UNBOUND.
std::vector<ReachNode> HalfAndHalf() {
  // The initial node takes index 0, so a node of level 2 is found at the index equal to its
  // number. The marking carries n too, which makes each description differ from its neighbours'.
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  for (int16_t n = 1; n <= 3000; ++n)
    nodes.push_back(GraphNode(2, n, 1, 1, n <= 1500 ? NodeCondition::Exist : NodeCondition::Unbound, {0, n, 0}));
  return nodes;
}

// Opens a graph at normal size and lets tests change the scale by keys, wheel, menu or directly.
// ClientOf goes from a node to the screen and PictureAt from the screen back to the unscaled
// picture, so expectations can be written without fixed pixel positions.
class ViewerZoomTest : public testing::Test {
 protected:
  ViewerZoomTest() {
    auto net = std::make_unique<NetStructure>();
    net->PlaceCount = 3;
    state.Graph.CurrentNet = std::move(net);
  }

  ReachWindow& Open(const std::vector<ReachNode>& nodes) {
    dir.Write("net.grp", GraphRecords(nodes));
    viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("Reachability graph :  net.NET"), dir.File("net.grp"));
    viewer->show();
    viewer->resize(800, 700);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    // The key tests need the window active, as shortcuts and Alt mnemonics work only in the active
    // window.
    EXPECT_TRUE(Activate(viewer.get()));
    QApplication::processEvents();
    return Pane();
  }

  ReachWindow& Pane() { return viewer->GraphPane(); }
  QWindow* Handle() { return viewer->windowHandle(); }
  QPoint InWindow(QPoint client) { return Pane().viewport()->mapTo(viewer.get(), client); }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Handle(), key, modifiers);
    QApplication::processEvents();
  }
  void Wheel(QPoint client, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at = InWindow(client);
    // Built by hand to set the angle delta and the modifiers: 120 units are one notch, and
    // negative values turn the wheel towards the user. The event needs the position both in the
    // window and on the screen.
    QWheelEvent wheel(at, Handle()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Handle(), &wheel);
    QApplication::processEvents();
  }
  // Moves the pointer onto the client point from elsewhere, so that it is a move.
  void PointAt(QPoint client) {
    QTest::mouseMove(Handle(), InWindow(client + QPoint(3, 3)));
    QTest::mouseMove(Handle(), InWindow(client));
    QApplication::processEvents();
  }
  QImage Shown() { return Pane().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The client point of a node's centre at the pane's scale.
  QPoint ClientOf(int level, int number) {
    // Two formulas, because the drawing differs. An enlarged view is the picture with its pixels
    // widened, so the centre is simply multiplied: level 2 node 3 at scale 2 is at (270, 280). At
    // other scales ScaledLayout decides where the mark goes. The scroll position is in pixels of
    // the scaled view and comes off last.
    const GraphScale scale = Pane().Scale();
    const ScaledLayout layout(scale);
    const QPoint shown = scale.Enlarges() ? QPoint(int(NodeX(number) * scale.X), int(NodeY(level) * scale.Y))
                                          : QPoint(int(layout.CentreX(number)), int(layout.CentreY(level)));
    return shown - Pane().ScrollPosition();
  }
  // The picture point (at normal size) shown at the client point.
  QPointF PictureAt(QPoint client) {
    // The reverse way: the scroll position is added and the scale divided out. With scroll 100,
    // client x 400 and scale 0.5 this gives picture x 1000.
    const QPoint scroll = Pane().ScrollPosition();
    return {(scroll.x() + client.x()) / Pane().Scale().X, (scroll.y() + client.y()) / Pane().Scale().Y};
  }

  TempDir dir;
  ZanState state;
  QWidget owner;
  std::unique_ptr<DskWindow> viewer;
};

TEST_F(ViewerZoomTest, ZoomPopupBesidePrintHintsEveryItemInTheStatusLine) {
  Open(SmallGraph());
  QMenu& zoom = viewer->ZoomPopup();
  EXPECT_EQ(viewer->menuBar()->actions().at(1), zoom.menuAction());
  EXPECT_EQ(zoom.title(), "&Zoom");
  QStringList texts;
  for (QAction* item : zoom.actions()) texts << item->text();
  // The part after the tab is what Qt shows in the key column. The spelling counts here, as the
  // whole text is compared.
  EXPECT_EQ(texts, QStringList({"Zoom &In \t+", "Zoom &Out \t-", "&Normal Size \tCtrl+0", "&Fit to Window \t*"}));

  StatLine line(nullptr, HintPopups{});
  viewer->SetMenuHints([&line](const MenuSelection& selection) { line.ShowMenuHint(selection); });
  const auto shown = [&line] { return line.ShownRow() ? QString::fromUtf8(StatusHintTable[*line.ShownRow()].Text) : "<none>"; };
  // Alt+Z opens the popup by its mnemonic with the first item already selected, so that item's
  // hint is due before an arrow key is pressed.
  Key(Qt::Key_Z, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
  EXPECT_EQ(shown(), "  Enlarge the view of the reachability graph");
  const QStringList hints = {"  Reduce the view of the reachability graph to show more of it",
                             "  Show the reachability graph at its normal size",
                             "  Show the whole reachability graph in the window"};
  for (const QString& hint : hints) {
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Down);
    EXPECT_EQ(shown(), hint);
  }
  QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
  EXPECT_EQ(shown(), "  Zoom the view of the reachability graph in and out");  // back on the title
  // The first Escape closes the popup but leaves the title selected in the menu bar; a second is
  // needed to leave the menu, and the line then goes back to row 0.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&line] { return line.ShownRow() == 0; }));
  // Walking over the items must only show hints and not carry out a command.
  EXPECT_TRUE(Pane().Scale().IsNormal());
}

TEST_F(ViewerZoomTest, ZoomKeysCollideWithNoOtherKeyOfTheProgram) {
  QList<QKeySequence> taken;
  for (const ZanAccelerator& accelerator : ZanAcc) taken << QKeySequence(QString::fromUtf8(accelerator.Key), QKeySequence::PortableText);
  // Ctrl+1 to Ctrl+9, made by counting up from Key_1.
  for (int k = 0; k < 9; ++k) taken << QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + k));  // the editor's tools
  for (const char* key : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Alt+Left", "Alt+Right", "Alt+Home", "Ctrl+R"})
    taken << QKeySequence(QString::fromUtf8(key), QKeySequence::PortableText);
  QList<QKeySequence> zoomKeys;
  for (int command : {CmZoomIn, CmZoomOut, CmNormalSize, CmFitToWindow}) zoomKeys << ZoomKeys(command);
  EXPECT_EQ(zoomKeys.size(), 8);
  for (const QKeySequence& key : zoomKeys) {
    EXPECT_FALSE(taken.contains(key)) << key.toString().toStdString();
    // A key listed for two zoom commands would be ambiguous to Qt and trigger neither, so each may
    // occur once.
    EXPECT_EQ(zoomKeys.count(key), 1) << key.toString().toStdString();
  }
}

// One key press and the scale it must lead to. An expected scale of {} is the normal size, and
// ZoomedIn and ZoomedOut give the neighbouring steps.
struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int zoomedOutFirst;  // steps out before the key
  GraphScale expected;
};

const KeyCase kKeyCases[] = {
    {"Plus", Qt::Key_Plus, Qt::NoModifier, 0, ZoomedIn({})},
    {"EqualsOnThePlusKey", Qt::Key_Equal, Qt::NoModifier, 0, ZoomedIn({})},
    {"KeypadPlus", Qt::Key_Plus, Qt::KeypadModifier, 2, ZoomedOut({})},
    {"Minus", Qt::Key_Minus, Qt::NoModifier, 0, ZoomedOut({})},
    {"KeypadMinus", Qt::Key_Minus, Qt::KeypadModifier, 1, ZoomedOut(ZoomedOut({}))},
    {"CtrlZeroIsNormalSize", Qt::Key_0, Qt::ControlModifier, 3, {}},
    {"PlusTypedWithShift", Qt::Key_Plus, Qt::ShiftModifier, 0, ZoomedIn({})},
};

class ZoomKeyTest : public ViewerZoomTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ZoomKeyTest, ChangesTheScaleAndKeepsThePanesCentreInPlace) {
  Open(WideAndDeepGraph());
  const KeyCase& c = GetParam();
  for (int i = 0; i < c.zoomedOutFirst; ++i) Pane().ZoomOutAtCentre();
  // A third of the way along leaves room to scroll in both directions; at an edge the scroll range
  // would prevent the centre from staying in place.
  Pane().horizontalScrollBar()->setValue(Pane().horizontalScrollBar()->maximum() / 3);
  Pane().verticalScrollBar()->setValue(Pane().verticalScrollBar()->maximum() / 3);
  const QPoint centre = Pane().viewport()->rect().center();
  const QPointF before = PictureAt(centre);
  Key(c.key, c.modifiers);
  EXPECT_DOUBLE_EQ(Pane().Scale().X, c.expected.X);
  EXPECT_DOUBLE_EQ(Pane().Scale().Y, c.expected.Y);
  const QPointF after = PictureAt(centre);
  // Scroll positions are whole pixels of the view, so the point may shift by up to one of them. In
  // picture units that is 1 / scale, for example 2 at half size.
  EXPECT_NEAR(after.x(), before.x(), 1 / Pane().Scale().X);
  EXPECT_NEAR(after.y(), before.y(), 1 / Pane().Scale().Y);
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeyTest, testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerZoomTest, TheStarFitsTheTreeTypedWithShiftOrNot) {
  Open(WideAndDeepGraph());
  const QSize page = Pane().viewport()->size();
  // The fit is worked out from the size of the tree and not of the picture, which never gets
  // smaller than its fixed size.
  const GraphScale fit = FitScale(Pane().TreeSize().width(), Pane().TreeSize().height(), page.width(), page.height());
  for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    // Each round starts from normal size and a scrolled position. Without this the second round
    // would find the view already fitted and prove nothing.
    Key(Qt::Key_0, Qt::ControlModifier);
    Pane().verticalScrollBar()->setValue(100);
    Key(Qt::Key_Asterisk, modifiers);
    EXPECT_EQ(Pane().Scale(), fit);
    EXPECT_EQ(Pane().ScrollPosition(), QPoint(0, 0));
  }
}

TEST_F(ViewerZoomTest, CtrlWheelZoomsAboutTheNodeUnderThePointerAndAPlainWheelScrolls) {
  const std::vector<ReachNode> tree = WideAndDeepGraph();
  Open(tree);
  // Node 40 of level 2 at client (300, 30): the scroll ranges leave room to keep it there
  // down to a third (below that the whole height fits the pane).
  Pane().horizontalScrollBar()->setValue(40 * 45 - 300);
  // The node's centre is at (1800, 140) in the picture; with scroll (1500, 110) it appears at
  // client (300, 30).
  Pane().verticalScrollBar()->setValue(140 - 30);
  const QPoint pointer(300, 30);
  const ReachNode& node = tree[40];
  // A delta of 240 counts as two steps. The scale goes one step out, two more out, one in, two in
  // to normal size, and one further in, which is the ZoomedIn({}) expected after the loop.
  for (int delta : {-120, -240, 120, 240, 120}) {
    Wheel(pointer, delta, Qt::ControlModifier);
    // Clearing first makes sure the description comes from the hit test at the new scale and was
    // not left from the step before.
    viewer->TextPane().clear();
    PointAt(pointer);
    ASSERT_EQ(viewer->TextPane().toPlainText(), DescriptionOf(node)) << delta << " to " << Pane().Scale().X;
  }
  EXPECT_DOUBLE_EQ(Pane().Scale().X, ZoomedIn({}).X);

  const QPoint scroll = Pane().ScrollPosition();
  const GraphScale scale = Pane().Scale();
  // Without Ctrl the same notch scrolls: the scale stays and the view moves down.
  Wheel(pointer, -120, Qt::NoModifier);
  EXPECT_EQ(Pane().Scale(), scale);
  EXPECT_GT(Pane().ScrollPosition().y(), scroll.y());
}

TEST_F(ViewerZoomTest, MenuItemsChosenWithKeysFitTheWholeTreeAndComeBackToNormalSize) {
  Open(WideAndDeepGraph());
  // Counts the Down presses from the first item, which is selected when the popup opens: 1 is zoom
  // out, 2 normal size, 3 fit to window.
  const auto choose = [this](int downs) {
    Key(Qt::Key_Z, Qt::AltModifier);
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    for (int i = 0; i < downs; ++i) QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Down);
    QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
  };
  choose(3);
  const QSize page = Pane().viewport()->size();
  EXPECT_EQ(Pane().Scale(), FitScale(Pane().TreeSize().width(), Pane().TreeSize().height(), page.width(), page.height()));
  EXPECT_EQ(Pane().ScrollPosition(), QPoint(0, 0));
  EXPECT_LE(ViewExtent(Pane().TreeSize().width(), Pane().Scale().X), page.width());
  EXPECT_LE(ViewExtent(Pane().TreeSize().height(), Pane().Scale().Y), page.height());
  // The whole tree is in sight: the initial node, the last of level 2 and the end of the chain.
  const QImage shown = Shown();
  EXPECT_EQ(shown.pixelColor(ClientOf(1, 1)), MarkGrey);
  EXPECT_EQ(shown.pixelColor(ClientOf(30, 1)), QColor(Qt::red));
  const QPoint last = ClientOf(2, 300);
  ASSERT_TRUE(shown.rect().contains(last));
  // Only "not white" is asked for, as the pixel at the last node's place need not be a plain mark
  // colour at the fitted scale.
  EXPECT_NE(shown.pixelColor(last), QColor(Qt::white));

  choose(1);
  // Height 1 on both sides fits without any reduction, so only the width counts. One step out from
  // the fitted view has to be below even that scale.
  EXPECT_LT(Pane().Scale().X, FitScale(Pane().TreeSize().width(), 1, page.width(), 1).X);
  choose(2);
  EXPECT_TRUE(Pane().Scale().IsNormal());
  EXPECT_TRUE(Shown() == Pane().Render(QRect(Pane().ScrollPosition(), page)));
}

// Fitted, the tree is in sight whole, though the picture (never less than 4500 × 1800) goes on
// beyond it: Find marks a node without scrolling, even one whose mark the picture's left edge
// cuts. Here: 66 nodes on level 2 and a chain down to level 10, HANGS on levels 2 and 8 at
// number 1.
TEST_F(ViewerZoomTest, FindingANodeOfAFittedTreeScrollsNothing) {
  std::vector<ReachNode> tree{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  for (int16_t n = 1; n <= 66; ++n)
    tree.push_back(GraphNode(2, n, 1, n, n == 1 ? NodeCondition::Hangs : NodeCondition::Exist));
  for (int16_t l = 3; l <= 10; ++l)
    tree.push_back(GraphNode(l, 1, 1, l, l == 8 ? NodeCondition::Hangs : NodeCondition::Ancestor));
  Open(tree);
  Key(Qt::Key_Asterisk);
  ASSERT_EQ(Pane().ScrollPosition(), QPoint(0, 0));
  // Without any scroll range the checks below would hold whatever Find did.
  ASSERT_GT(Pane().verticalScrollBar()->maximum(), 0);  // the picture reaches below the tree
  // Nodes are counted from 0 in file order. The initial node is 0 and level 2 takes 1 to 66, so
  // HANGS at its number 1 is node 1. Level 3 is node 67, and level 8 five further on is 72.
  for (const uint64_t hangs : {1u, 72u}) {
    Key(Qt::Key_F8);
    EXPECT_EQ(Pane().MarkedNode(), hangs);
    EXPECT_EQ(Pane().ScrollPosition(), QPoint(0, 0)) << "node " << hangs;
  }
}

TEST_F(ViewerZoomTest, ZoomedOutNodesAreMarksColouredByCondition) {
  Open(SmallGraph());
  Pane().SetScale({0.5, 0.5}, {});
  QImage shown = Shown();
  // Half size: circles of 8 pixels in the colours of normal size, framed.
  EXPECT_EQ(shown.pixelColor(ClientOf(1, 1)), LightGrey);
  EXPECT_EQ(shown.pixelColor(ClientOf(2, 1)), QColor(Qt::green));
  EXPECT_EQ(shown.pixelColor(ClientOf(2, 2)), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(ClientOf(2, 3)), QColor(Qt::red));
  // A circle 8 pixels wide begins 4 left of its centre, where the frame is; the fifth pixel is
  // already outside.
  EXPECT_EQ(shown.pixelColor(ClientOf(2, 3) - QPoint(4, 0)), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(ClientOf(2, 3) - QPoint(5, 0)), QColor(Qt::white));
  // A quarter: squares of 4 pixels in the stronger colours.
  Pane().SetScale({0.25, 0.25}, {});
  shown = Shown();
  for (const auto& [level, number, colour] : {std::tuple{1, 1, MarkGrey}, {2, 1, MarkGreen}, {2, 2, QColor(Qt::blue)},
                                              {2, 3, QColor(Qt::red)}, {3, 4, MarkGreen}}) {
    const QPoint centre = ClientOf(level, number);
    EXPECT_EQ(shown.pixelColor(centre), colour) << level << "," << number;
    // A square of 4 pixels covers -2 to +1 around the centre in both directions, so the corner at
    // -2 is coloured and the one at +2 is not.
    EXPECT_EQ(shown.pixelColor(centre + QPoint(-2, -2)), colour) << level << "," << number;
    EXPECT_EQ(shown.pixelColor(centre + QPoint(2, 2)), QColor(Qt::white)) << level << "," << number;
  }
}

TEST_F(ViewerZoomTest, AWideLevelIsABandColouredByItsConditions) {
  Open(HalfAndHalf());
  Pane().SetScale({1.0 / 64, 0.25}, {});  // 0.7 pixels a node: nodes 1500 | 1501 near x 1054
  const ScaledLayout layout(Pane().Scale());
  // Brings the change of colour to client column 400. View column 1040 then stands for node 1479
  // or so, still EXIST, and column 1070 for about node 1522, already UNBOUND.
  Pane().horizontalScrollBar()->setValue(1054 - 400);
  const QImage shown = Shown();
  const int top = int(layout.BandTop(2));
  for (int y = top; y < top + layout.BandHeight; ++y) {
    EXPECT_EQ(shown.pixelColor(QPoint(1040, y) - Pane().ScrollPosition()), MarkGreen) << y;
    EXPECT_EQ(shown.pixelColor(QPoint(1070, y) - Pane().ScrollPosition()), QColor(Qt::red)) << y;
  }
  EXPECT_EQ(shown.pixelColor(QPoint(1040, top - 1) - Pane().ScrollPosition()), QColor(Qt::white));
  // The band covers exactly BandHeight rows from its top; the rows directly above and below are
  // white.
  EXPECT_EQ(shown.pixelColor(QPoint(1040, top + layout.BandHeight) - Pane().ScrollPosition()), QColor(Qt::white));
  // Past the level's last node the band ends.
  Pane().horizontalScrollBar()->setValue(Pane().horizontalScrollBar()->maximum());
  const QImage end = Shown();
  // Node 3000 is at about view column 2109, since 3000 × 45 / 64 = 2109.4. It is the last coloured
  // column.
  const int last = int(layout.CentreX(3000)) - Pane().ScrollPosition().x();
  EXPECT_EQ(end.pixelColor(last, top), QColor(Qt::red));
  EXPECT_EQ(end.pixelColor(last + 1, top), QColor(Qt::white));
}

TEST_F(ViewerZoomTest, LabelsShowWhereTheyFitAndNotWhereTheyWouldTouch) {
  Open(WideAndDeepGraph());
  Pane().SetScale({0.5, 0.5}, {});
  const QImage shown = Shown();
  // Counts pure black only. The zero expected between levels 1 and 2, where lines fan out to 300
  // nodes, holds because lines at this scale are drawn in another colour; black there could only
  // come from a label.
  const auto blackIn = [&shown](QRect box) {
    int black = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) black += shown.pixelColor(x, y) == Qt::black;
    return black;
  };
  // The chain's labels "t3", "t4", ... beside its line; none between level 1 and the crowded level 2.
  EXPECT_GT(blackIn(QRect(0, 35 * 4 - 22, 30, 16)), 10);
  EXPECT_GT(blackIn(QRect(0, 35 * 5 - 22, 30, 16)), 10);
  // Levels are 35 rows apart at half size, so this strip is rows 48 to 63, between level 1 at 35
  // and level 2 at 70. Its full width is searched, as a label could be beside any of the lines.
  EXPECT_EQ(blackIn(QRect(0, 35 * 2 - 22, shown.width(), 16)), 0);
}

TEST(ZoomedLabels, TheBoundOfALabelsWidthHoldsForTheSystemFont) {
  const QFontMetrics metrics(SystemFont());
  // The bound is a fixed width per character, so it must hold for the real font at every length.
  // The longest labels here come from the limits of a 16-bit transition number: "t-32768" has
  // seven characters.
  for (const char* label : {"t0", "t8", "t88", "t-32768", "t32767", "t1000"})
    EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(label)), LabelCharWidth * int(std::strlen(label))) << label;
}

// A named scale, shared by the inspection tests and the tile tests. The name ends up in the test's
// name.
struct InspectCase {
  const char* name;
  GraphScale scale;
};

class InspectAtScaleTest : public ViewerZoomTest, public testing::WithParamInterface<InspectCase> {};

TEST_P(InspectAtScaleTest, PointingAtANodesMarkDescribesIt) {
  const std::vector<ReachNode> tree = SmallGraph();
  Open(tree);
  Pane().SetScale(GetParam().scale, {});
  for (const ReachNode& node : tree) {
    // Needed because a miss keeps the old text; the previous node's description would then be
    // compared instead.
    viewer->TextPane().clear();
    PointAt(ClientOf(node.Level, node.Number));
    EXPECT_EQ(viewer->TextPane().toPlainText(), DescriptionOf(node)) << node.Level << "," << node.Number;
  }
}

// "Tenth" has different scales for the two directions: nodes of a level are 4.5 pixels apart,
// closer than the eight pixels of reach at normal size would allow, so the hit test must follow
// the scale too.
INSTANTIATE_TEST_SUITE_P(Scales, InspectAtScaleTest,
                         testing::Values(InspectCase{"Twice", {2, 2}}, InspectCase{"Half", {0.5, 0.5}},
                                         InspectCase{"Quarter", {0.25, 0.25}}, InspectCase{"Tenth", {0.1, 0.25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerZoomTest, InABandThePointerDescribesANodeOfItsColumn) {
  const std::vector<ReachNode> tree = HalfAndHalf();
  Open(tree);
  Pane().SetScale({1.0 / 64, 0.25}, {});
  const ScaledLayout layout(Pane().Scale());
  for (int column : {10, 300, 700}) {
    viewer->TextPane().clear();
    PointAt({column, int(layout.CentreY(2))});
    const QString text = viewer->TextPane().toPlainText();
    ASSERT_TRUE(text.contains("Level 2   Transition 1")) << column;
    // The text has "= " twice, after the ancestor and after the number in level. Section -1 takes
    // what follows the last one, the number.
    const int number = text.section(QStringLiteral("= "), -1).toInt();
    // A column holds one or two nodes (64 / 45 = 1.42 on average), so no single number is
    // required: the node described must lie within a pixel of the pointer.
    EXPECT_LE(std::abs(layout.CentreX(number) - column), 1) << column;
    EXPECT_EQ(text, DescriptionOf(tree[static_cast<size_t>(number)]));
  }
}

class ZoomedTileTest : public ViewerZoomTest, public testing::WithParamInterface<InspectCase> {};

TEST_P(ZoomedTileTest, EveryPartOfTheViewShowsThePixelsOfTheWhole) {
  Open(WideAndDeepGraph());  // marks, lines, the chain's labels, bands
  Pane().SetScale(GetParam().scale, {});
  const QRect whole(0, 0, 900, 500);
  // The reference is one rendering of the whole area. Drawing a part must not depend on where the
  // part begins, or seams would show when the pane repaints only a piece; the odd offsets and the
  // strip one pixel wide test for that.
  const QImage all = Pane().Render(whole);
  for (const QRect part : {QRect(0, 0, 450, 250), QRect(37, 101, 300, 77), QRect(451, 13, 449, 487), QRect(5, 33, 1, 400)})
    EXPECT_TRUE(Pane().Render(part) == all.copy(part)) << part.x() << "," << part.y() << " " << part.width() << "x" << part.height();
}

INSTANTIATE_TEST_SUITE_P(Scales, ZoomedTileTest,
                         testing::Values(InspectCase{"Twice", {2, 2}}, InspectCase{"ThreeQuarters", {0.75, 0.75}},
                                         InspectCase{"Half", {0.5, 0.5}}, InspectCase{"Tenth", {0.1, 0.25}},
                                         InspectCase{"Bands", {1.0 / 64, 0.25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewerZoomTest, EnlargedEachPicturePixelBecomesABlock) {
  Open(SmallGraph());
  // Taken before the scale changes, as the normal-size pixels to compare with.
  const QImage picture = Pane().GraphPicture();
  Pane().SetScale({2, 2}, {});
  const QImage shown = Shown();
  // At scale 2 a pixel p covers 2p to 2p + (1, 1), and these two opposite corners must both have
  // its colour: (135, 140) fills (270, 280) to (271, 281). View points can be used as client
  // points because nothing has been scrolled.
  for (const QPoint p : {QPoint(135, 140), QPoint(128, 140), QPoint(93, 110), QPoint(45, 70), QPoint(200, 200)})
    for (const QPoint d : {QPoint(0, 0), QPoint(1, 1)}) EXPECT_EQ(shown.pixel(2 * p + d), picture.pixel(p)) << p.x() << "," << p.y();
  EXPECT_EQ(Pane().ShownSize(), Pane().PictureSize() * 2);
}

}  // namespace

}  // namespace zandorim
