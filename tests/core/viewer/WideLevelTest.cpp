// Levels wider than the 16 bits of Number and Ancestor: parents resolved from the order of the
// records, the nodes found and drawn beyond number 32767, and files being written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "GeneratedNets.h"
#include "ParentsByFiring.h"
#include "TestFiles.h"
#include "draw/RecordingPainter.h"
#include "net/NetFile.h"
#include "viewer/GraphIndex.h"
#include "viewer/InspectNode.h"

namespace zandorim {

namespace {

// A node of a tree as a build writes it, with the numbers it really has.
struct TreeNode {
  int16_t Level = 0;
  int64_t Number = 0;
  int64_t Parent = 0;    // the number the index should give as Ancestor
  int16_t Transition = 0;
  int16_t Condition = 0;
  int64_t Stored = -1;   // the Ancestor field when it is not the parent's low 16 bits
};

constexpr int16_t Ancestor = 0, Exist = 1, Hangs = 2, Unbound = 3;

// Grows a tree level by level: children(level, parent number) gives the transitions of a
// parent's children (none: one HANGS marker), condition(level, number) each child's condition.
class TreeMaker {
 public:
  std::vector<TreeNode> Nodes{{1, 1, 0, 0, Ancestor}};

  template <typename Children, typename Condition>
  void AddLevel(Children children, Condition condition) {
    const int16_t level = static_cast<int16_t>(Nodes.back().Level + 1);
    std::vector<int64_t> open;
    for (const TreeNode& node : Nodes)
      if (node.Level == level - 1 && (node.Condition == Ancestor || node.Condition == Unbound)) open.push_back(node.Number);
    int64_t number = 0;
    for (const int64_t parent : open) {
      const std::vector<int16_t> transitions = children(level, parent);
      if (transitions.empty()) {
        Nodes.push_back({level, ++number, parent, 0, Hangs});
        continue;
      }
      for (const int16_t t : transitions) {
        ++number;
        Nodes.push_back({level, number, parent, t, condition(level, number)});
      }
    }
  }

  GraphIndex Index() const {
    std::vector<uint8_t> record(NodeRecordSize);
    size_t next = 0;
    return GraphIndex::OfRecords([&]() {
      if (next == Nodes.size()) return GraphRecord();
      const TreeNode& node = Nodes[next++];
      ReachNode fields;
      fields.Level = node.Level;
      fields.Number = static_cast<int16_t>(node.Number);
      fields.Ancestor = static_cast<int16_t>(node.Stored >= 0 ? node.Stored : node.Parent);
      fields.Transition = node.Transition;
      fields.Condition = static_cast<NodeCondition>(node.Condition);
      EncodeNode(fields, 3, record.data());
      return GraphRecord(record.data());
    });
  }
};

std::vector<int16_t> Transitions(int from, int to) {
  std::vector<int16_t> ts;
  for (int t = from; t <= to; ++t) ts.push_back(static_cast<int16_t>(t));
  return ts;
}

struct WideCase {
  const char* name;
  std::function<void(TreeMaker&)> grow;
  std::vector<bool> ordered;  // by level
};

const WideCase kWideCases[] = {
    // 40000 nodes on level 3, every seventh open; their children name parents past 32767.
    {"PastSixteenBits",
     [](TreeMaker& tree) {
       tree.AddLevel([](int, int64_t) { return Transitions(1, 200); }, [](int, int64_t) { return Ancestor; });
       tree.AddLevel([](int, int64_t) { return Transitions(1, 200); },
                     [](int, int64_t n) { return n % 7 == 0 ? Unbound : Exist; });
       tree.AddLevel([](int, int64_t p) { return p % 3 == 0 ? std::vector<int16_t>{} : Transitions(2, 1 + int(p % 3)); },
                     [](int, int64_t) { return Exist; });
     },
     {true, true, true, true}},
    // 70000 nodes, parents past 65535 whose low bits come round again; dense, every node open.
    {"AroundTwice",
     [](TreeMaker& tree) {
       tree.AddLevel([](int, int64_t) { return Transitions(1, 350); }, [](int, int64_t) { return Ancestor; });
       tree.AddLevel([](int, int64_t) { return Transitions(1, 200); }, [](int, int64_t) { return Ancestor; });
       tree.AddLevel([](int, int64_t) { return std::vector<int16_t>{}; }, [](int, int64_t) { return Exist; });
     },
     {true, true, true, true}},
    // Two open nodes 65536 apart, nothing open between: same low bits. A child whose
    // transition does not rise above its brother's starts the next parent.
    {"SameLowBitsTellsByTransition",
     [](TreeMaker& tree) {
       tree.AddLevel([](int, int64_t) { return Transitions(1, 350); }, [](int, int64_t) { return Ancestor; });
       tree.AddLevel([](int, int64_t) { return Transitions(1, 200); },
                     [](int, int64_t n) { return n == 10 || n == 10 + 65536 ? Ancestor : Exist; });
       tree.AddLevel([](int, int64_t p) { return p == 10 ? Transitions(1, 3) : Transitions(2, 3); },
                     [](int, int64_t) { return Exist; });
     },
     {true, true, true, true}},
    // A damaged level: one child names a parent that is neither its brother's nor the next
    // open node; from there on the fields are taken as stored, and the level is not in order.
    {"DamagedParentEndsResolving",
     [](TreeMaker& tree) {
       tree.AddLevel([](int, int64_t) { return Transitions(1, 200); }, [](int, int64_t) { return Ancestor; });
       tree.AddLevel([](int, int64_t) { return Transitions(1, 200); }, [](int, int64_t) { return Ancestor; });
       tree.AddLevel([](int, int64_t) { return std::vector<int16_t>{}; }, [](int, int64_t) { return Exist; });
       for (TreeNode& node : tree.Nodes) {
         if (node.Level != 4 || node.Number < 33000) continue;
         node.Stored = node.Number == 33000 ? 5 : static_cast<int16_t>(node.Parent);
         node.Parent = node.Number == 33000 ? 5 : static_cast<int16_t>(node.Parent);
       }
     },
     {true, true, true, false}},
};

class WideLevelTest : public testing::TestWithParam<WideCase> {};

TEST_P(WideLevelTest, ParentsAndNumbersComeFromTheOrderOfTheRecords) {
  TreeMaker tree;
  GetParam().grow(tree);
  const GraphIndex index = tree.Index();
  ASSERT_EQ(index.NodeCount(), tree.Nodes.size());
  ASSERT_EQ(index.Levels().size(), GetParam().ordered.size());
  for (size_t l = 0; l < index.Levels().size(); ++l) EXPECT_EQ(index.Levels()[l].Ordered, GetParam().ordered[l]) << l;
  for (uint64_t i = 0; i < index.NodeCount(); ++i) {
    const TreeNode& want = tree.Nodes[i];
    const GraphNodeFields got = index.Node(i);
    ASSERT_EQ(got.Level, want.Level) << i;
    ASSERT_EQ(got.Number, want.Number) << i;
    ASSERT_EQ(got.Ancestor, want.Parent) << "level " << want.Level << " node " << want.Number;
    ASSERT_EQ(got.Transition, want.Transition) << i;
    ASSERT_EQ(index.NodeAt(want.Level, want.Number), i);
  }
}

INSTANTIATE_TEST_SUITE_P(Trees, WideLevelTest, testing::ValuesIn(kWideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every node of a wide level is found at its centre; a drawing of any area is the drawing of
// every node into it, and far along the level it visits only the nodes that reach into it.
TEST(WideLevel, FarColumnsAreFoundAndDrawnWithoutTheRestOfTheLevel) {
  TreeMaker tree;
  kWideCases[0].grow(tree);
  const GraphIndex index = tree.Index();
  const size_t level3 = 2;
  const GraphLevel& run = index.Levels()[level3];
  for (const int64_t n : {1LL, 32767LL, 32768LL, 39999LL, 40000LL})
    EXPECT_EQ(index.Hit(n * NodeColumnWidth + 8, 3 * NodeLevelHeight - 8), run.First + uint64_t(n) - 1) << n;
  EXPECT_FALSE(index.Hit(40001LL * NodeColumnWidth, 3 * NodeLevelHeight));

  for (const int first : {0, 20, 9000, 32760, 35000, 39990}) {
    const PictureBox area{first * NodeColumnWidth, NodeLevelHeight, first * NodeColumnWidth + 600, 5 * NodeLevelHeight};
    RecordingPainter drawn, every;
    index.Draw(drawn, area);
    every.SelectPen(GraphLinePen);
    for (uint64_t i = 0; i < index.NodeCount(); ++i) DrawGraphNodeIn(every, index.Node(i), area);
    ASSERT_EQ(drawn.Calls, every.Calls) << "from number " << first;
    EXPECT_GT(drawn.Calls.size(), 10u);
  }
  const long long left = 35000LL * NodeColumnWidth, right = left + 600;
  EXPECT_GT(index.NodesReaching(level3, left, right).First, run.First + 34000);
  const NodeRange centred = index.NodesCentredIn(level3, left, right);  // 35000..35013
  EXPECT_EQ(centred.First, run.First + 34999);
  EXPECT_EQ(centred.Size(), 14u);
}

// The tree of TwoTokensNetText(182), built to level 4.
class BuiltWideTree : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    net_ = ParseNetText(TwoTokensNetText(182)).ValueOr(nullptr).release();
    ASSERT_NE(net_, nullptr);
    summary_ = BuildWideTwoTokensTree(dir_->File("wide.grp"), dir_->File("wide.lph"));
  }
  static void TearDownTestSuite() {
    delete net_;
    delete dir_;
  }
  static std::string GraphFile() { return dir_->File("wide.grp"); }

  static TempDir* dir_;
  static NetStructure* net_;
  static BuildSummary summary_;
};
TempDir* BuiltWideTree::dir_ = nullptr;
NetStructure* BuiltWideTree::net_ = nullptr;
BuildSummary BuiltWideTree::summary_;

// Each node's marking is its parent's with its transition fired (a HANGS marker: the parent's
// own): the parents the index resolves are the ones the build fired from.
TEST_F(BuiltWideTree, EveryNodeIsItsParentFired) {
  ASSERT_EQ(summary_.Nodes, 1u + 182 + 33124 + 16653);
  const GraphIndex index = GraphIndex::Read(GraphFile());
  ASSERT_EQ(index.NodeCount(), summary_.Nodes);
  ASSERT_EQ(index.LevelCount(), 4);
  EXPECT_EQ(index.Levels()[2].Count, 33124u);
  EXPECT_EQ(index.MaxNumber(), 33124);
  const ParentCheck check = CheckParentsByFiring(index, *net_);
  EXPECT_EQ(check.Nodes, summary_.Nodes);
  EXPECT_EQ(check.Wrong, 0u) << "first at level " << index.Node(check.FirstWrong).Level << " node "
                             << index.Node(check.FirstWrong).Number;
  EXPECT_EQ(check.PastSixteenBits, 3u);  // below the open nodes 32941, 32942 and 33124 of level 3
}

// The pane's text of nodes past 32767, pointed at where the layout puts them, against their
// records.
TEST_F(BuiltWideTree, NodesPastSixteenBitsAreDescribedFromTheirRecords) {
  const GraphIndex index = GraphIndex::Read(GraphFile());
  std::vector<uint8_t> record;
  for (const auto& [level, number] : {std::pair{3, 32768}, {3, 33000}, {3, 33124}, {4, 16653}}) {
    const auto hit = index.Hit(number * NodeColumnWidth - 8, level * NodeLevelHeight + 8);
    ASSERT_TRUE(hit) << level << "/" << number;
    ASSERT_TRUE(index.ReadRecord(*hit, record));
    const GraphRecord stored(record.data());
    ASSERT_EQ(stored.Level(), level);
    ASSERT_EQ(stored.Number(), static_cast<int16_t>(number));
    const auto node = index.Inspect(*hit);
    ASSERT_TRUE(node);
    const std::string text = InspectNodeText(*node, net_->PlaceCount);
    std::string marking;
    for (int k = 1; k <= net_->PlaceCount; ++k) marking += " " + std::to_string(stored.Slot(k));
    const int64_t ancestor = index.Node(*hit).Ancestor;
    EXPECT_EQ(text, std::string("Condition: ") + std::string(ConditionText(stored.Condition())) + "\r\nLevel " +
                        std::to_string(level) + "   Transition " + std::to_string(stored.Transition()) +
                        "\r\nAncestor = " + std::to_string(ancestor) + "\r\n" + marking +
                        "\r\nNumber in level = " + std::to_string(number));
    EXPECT_EQ(static_cast<int16_t>(ancestor), stored.Ancestor());
  }
  EXPECT_EQ(index.Node(*index.NodeAt(4, 16653)).Ancestor, 33124);
}

// A file a build is still writing is read as far as it is written: every index read meanwhile
// holds whole records only, each as the finished file has it.
TEST_F(BuiltWideTree, AFileBeingWrittenIsReadUpToItsLastWholeRecord) {
  const GraphIndex whole = GraphIndex::Read(GraphFile());
  TempDir dir;
  const std::string growing = dir.File("growing.grp");
  std::FILE* out = std::fopen(growing.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::vector<uint64_t> seen;
  std::thread writer([&] {
    std::vector<uint8_t> block(1000 * NodeRecordSize + 1000);  // blocks end inside a record
    std::FILE* in = std::fopen(GraphFile().c_str(), "rb");
    for (size_t n; (n = std::fread(block.data(), 1, block.size(), in)) > 0;) {
      std::fwrite(block.data(), 1, n, out);
      std::fflush(out);
    }
    std::fclose(in);
  });
  for (int reads = 0; reads < 200; ++reads) {
    const GraphIndex partial = GraphIndex::Read(growing);
    seen.push_back(partial.NodeCount());
    for (uint64_t i = 0; i < partial.NodeCount(); i += 97) {
      const GraphNodeFields a = partial.Node(i), b = whole.Node(i);
      ASSERT_EQ(std::tie(a.Level, a.Number, a.Ancestor, a.Transition, a.Condition),
                std::tie(b.Level, b.Number, b.Ancestor, b.Transition, b.Condition));
    }
    if (partial.NodeCount() == whole.NodeCount()) break;
  }
  writer.join();
  std::fclose(out);
  EXPECT_EQ(GraphIndex::Read(growing).NodeCount(), whole.NodeCount());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace

}  // namespace zandorim
