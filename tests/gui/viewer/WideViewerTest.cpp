// The viewer on a tree whose third level is wider than 16 bits can number: the nodes past
// number 32767 are scrolled to, pointed at and described from their records.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "DskWindow.h"
#include "GeneratedNets.h"
#include "NodeInfoPane.h"
#include "ReachWindow.h"
#include "TestFiles.h"
#include "ZanState.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"

namespace zandorim {

namespace {

class WideViewerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    ASSERT_EQ(BuildWideTwoTokensTree(dir_->File("wide.grp"), dir_->File("wide.lph")).Nodes, 49960u);
  }
  static void TearDownTestSuite() { delete dir_; }

  WideViewerTest() { state.Graph.CurrentNet = ParseNetText(TwoTokensNetText(182)).ValueOr(nullptr); }

  void Open() {
    viewer = std::make_unique<DskWindow>(&owner, state, QStringLiteral("Reachability graph :  wide.NET"),
                                         dir_->File("wide.grp"));
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    viewer->resize(800, 700);
    QApplication::processEvents();
  }
  void MoveTo(QPoint client) {
    QWidget& viewport = *viewer->GraphPane().viewport();
    QTest::mouseMove(viewer->windowHandle(), viewport.mapTo(viewer.get(), client));
    QApplication::processEvents();
  }

  static TempDir* dir_;
  ZanState state;
  QWidget owner;
  std::unique_ptr<DskWindow> viewer;
};
TempDir* WideViewerTest::dir_ = nullptr;

// The record of a node, and the description the pane gives of it: the Ancestor as resolved.
struct StoredNode {
  std::vector<uint8_t> bytes;
  GraphRecord Record() const { return GraphRecord(bytes.data()); }
};

StoredNode RecordAt(const std::string& file, uint64_t index) {
  StoredNode node{std::vector<uint8_t>(NodeRecordSize)};
  std::FILE* in = std::fopen(file.c_str(), "rb");
  EXPECT_NE(in, nullptr);
  EXPECT_EQ(fseeko(in, static_cast<off_t>(index * NodeRecordSize), SEEK_SET), 0);
  EXPECT_EQ(std::fread(node.bytes.data(), 1, NodeRecordSize, in), NodeRecordSize);
  std::fclose(in);
  return node;
}

TEST_F(WideViewerTest, NodesPastSixteenBitsAreScrolledToAndDescribedFromTheirRecords) {
  Open();
  EXPECT_EQ(viewer->CountStrip().text(), "49,960 nodes, 4 levels");
  ReachWindow& pane = viewer->GraphPane();
  const QSize page = pane.viewport()->size();
  EXPECT_EQ(pane.horizontalScrollBar()->maximum(), 33124 * 45 + 45 - page.width());
  // Level 3 begins after the 183 records of levels 1 and 2, level 4 after its 33124. The
  // parents of the last nodes of level 4 are the open nodes 32941, 32942 and 33124 of level 3.
  struct Case { int level; int number; uint64_t record; int ancestor; };
  for (const Case& c : {Case{3, 32767, 183 + 32766, 181}, Case{3, 32768, 183 + 32767, 181},
                        Case{3, 33124, 183 + 33123, 182}, Case{4, 16651, 33307 + 16650, 32941},
                        Case{4, 16653, 33307 + 16652, 33124}}) {
    const QPoint centre(c.number * 45, c.level * 70);
    pane.horizontalScrollBar()->setValue(centre.x() - page.width() / 2);
    pane.verticalScrollBar()->setValue(std::max(0, centre.y() - page.height() / 2));
    MoveTo({1, 1});
    viewer->TextPane().clear();
    MoveTo(centre - pane.ScrollPosition() + QPoint(8, -8));
    const StoredNode stored = RecordAt(dir_->File("wide.grp"), c.record);
    const GraphRecord record = stored.Record();
    ASSERT_EQ(record.Level(), c.level);
    ASSERT_EQ(record.Number(), static_cast<int16_t>(c.number));
    ASSERT_EQ(record.Ancestor(), static_cast<int16_t>(c.ancestor));
    QString marking;
    for (int k = 1; k <= 183; ++k) marking += QStringLiteral(" %1").arg(record.Slot(k));
    const char* const names[] = {"ANCESTOR", "EXIST", "HANGS", "UNBOUND"};
    EXPECT_EQ(viewer->TextPane().toPlainText(),
              QStringLiteral("Condition: %1\nLevel %2   Transition %3\nAncestor = %4\n%5\nNumber in level = %6")
                  .arg(names[record.Condition()])
                  .arg(c.level)
                  .arg(record.Transition())
                  .arg(c.ancestor)
                  .arg(marking)
                  .arg(c.number))
        << "level " << c.level << " node " << c.number;
    // Its circle is on the screen where the layout puts it.
    const QImage shown = pane.viewport()->grab().toImage();
    const QColor fill = shown.pixelColor(centre - pane.ScrollPosition());
    EXPECT_EQ(fill, record.Condition() == 1 ? QColor(Qt::green) : record.Condition() == 2 ? QColor(Qt::blue)
                                                                                           : QColor(192, 192, 192));
  }
}

}  // namespace

}  // namespace zandorim
