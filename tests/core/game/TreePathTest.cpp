// Paths of the reachability tree read back from its GraphFile: every node's path replays by
// Fire from the initial marking to the node's marking, and where ω arose it names the
// ancestor the marking grew beyond.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "GraphRecords.h"
#include "PumpNet.h"
#include "TestFiles.h"
#include "game/TreePath.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

std::unique_ptr<NetStructure> Net(const char* text) {
  auto net = ParseNetText(text).ValueOr(nullptr);
  EXPECT_NE(net, nullptr) << text;
  return net;
}

std::string Build(NetStructure& net, const TempDir& dir, int levels = 8) {
  const std::string graph = dir.File("net.grp");
  const BuildSummary summary =
      ReachBuild(net, {BuildMode::ToLevel, levels, graph, dir.File("net.lph"), false}).Run();
  EXPECT_TRUE(MadeAGraph(summary.Stop));
  return graph;
}

// Every node of the file, in file order.
std::vector<ReachNode> Nodes(const std::string& graph) {
  std::vector<ReachNode> nodes;
  GraphFileReader reader(graph);
  while (const auto record = reader.NextRecord()) DecodeNode(record, nodes.emplace_back());
  return nodes;
}

GameMarking Places(const ReachNode& node, int placeCount) {
  GameMarking m(node.Marking.begin(), node.Marking.begin() + placeCount + 1);
  m[0] = 0;
  return m;
}

// What the path of each node must show, checked without the code that made it.
void ExpectSoundPath(const NetStructure& net, const std::string& graph, const std::vector<ReachNode>& nodes,
                     const ReachNode& target) {
  SCOPED_TRACE("level " + std::to_string(target.Level) + " node " + std::to_string(target.Number));
  const Result<TreePath> path = PathToNode(graph, net, target.Level, target.Number);
  ASSERT_TRUE(path) << path.Error().Message;
  ASSERT_EQ(path->Nodes.size(), size_t(target.Level));
  EXPECT_EQ(path->Nodes.back().Marking, Places(target, net.PlaceCount));
  EXPECT_EQ(path->Nodes.front().Marking, InitialMarkingOf(net));
  // Each node's parent is the one its record names.
  for (size_t i = 1; i < path->Nodes.size(); ++i) {
    const PathNode& node = path->Nodes[i];
    const auto record = std::find_if(nodes.begin(), nodes.end(), [&](const ReachNode& n) {
      return n.Level == node.Level && n.Number == node.Number;
    });
    ASSERT_NE(record, nodes.end());
    EXPECT_EQ(record->Ancestor, path->Nodes[i - 1].Number);
    EXPECT_EQ(record->Transition, node.Transition);
  }
  // The replay by Fire, with ω where the path says it arose, reaches every marking of the
  // path; where ω arose, the count firing gave is above the covered ancestor's.
  TokenGame game(net);
  for (size_t i = 1; i < path->Nodes.size(); ++i) {
    const PathNode& node = path->Nodes[i];
    if (node.Transition == 0) {
      EXPECT_TRUE(game.IsDeadlock());
      continue;
    }
    GameMarking fired = game.Marking();
    ASSERT_TRUE(FireOn(net, fired, node.Transition));
    ASSERT_TRUE(game.FireWidening(node.Transition, node.NewOmega));
    EXPECT_EQ(game.Marking(), node.Marking);
    if (node.NewOmega.empty()) continue;
    EXPECT_EQ(node.Fired, fired);
    ASSERT_GE(node.CoveredLevel, 1);
    ASSERT_LT(node.CoveredLevel, node.Level);
    const PathNode& covered = path->Nodes[size_t(node.CoveredLevel) - 1];
    EXPECT_EQ(covered.Number, node.CoveredNumber);
    for (const int16_t k : node.NewOmega) {
      EXPECT_NE(fired[size_t(k)], Omega);
      EXPECT_GT(fired[size_t(k)], covered.Marking[size_t(k)]) << "p" << k;
    }
  }
  TokenGame played(net);
  ASSERT_TRUE(PlayPath(played, *path));
  EXPECT_EQ(played.Marking(), path->Nodes.back().Marking);
  EXPECT_EQ(played.History().size(), path->Sequence().size());
}

TEST(TreePath, EveryNodeOfRandomTreesReplaysToItsMarking) {
  std::mt19937 random(1919);
  TempDir dir;
  for (int round = 0; round < 150; ++round) {
    std::unique_ptr<NetStructure> net = RandomNet(random);
    const std::string graph = Build(*net, dir, 6);
    const std::vector<ReachNode> nodes = Nodes(graph);
    if (nodes.size() > 400) continue;
    for (const ReachNode& node : nodes) ExpectSoundPath(*net, graph, nodes, node);
    if (HasFailure()) FAIL() << "round " << round << ":\n" << FormatNetText(*net);
  }
}

TEST(TreePath, EveryNodeOfTheExamplesReplaysToItsMarking) {
  for (const char* name : {"worked-example.net", "unbounded.net", "producer-consumer.net", "philosophers.net"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<NetStructure> net = ReadNetFile(Example(name).string()).ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    TempDir dir;
    const std::string graph = Build(*net, dir, 10);
    const std::vector<ReachNode> nodes = Nodes(graph);
    for (const ReachNode& node : nodes) ExpectSoundPath(*net, graph, nodes, node);
  }
}

// Where ω arose, on the unbounded nets of the classification's examples.
struct OmegaCase {
  const char* name;
  const char* net;
  int level;
  std::vector<int16_t> marking;  // the node asked for, found by its marking in that level
  std::vector<int16_t> sequence;
  int omegaAt;                   // the level at which ω arose last on the path
  std::vector<int16_t> newOmega;
  int coveredLevel;
};

const OmegaCase kOmegaCases[] = {
    // t1 takes p1's token and puts one into p1 and one into p2: (1, 1) exceeds the root.
    {"PumpExceedsTheRoot", "NET 2 1 1 0 p1 | p1 p2 |", 2, {1, -1}, {1}, 2, {2}, 1},
    // ω passed on: level 3 is (1, w) again, made EXIST; ω arose at level 2.
    {"OmegaPassedOnNamesWhereItArose", "NET 2 1 1 0 p1 | p1 p2 |", 3, {1, -1}, {1, 1}, 2, {2}, 1},
    // Ancestors (1, 1, 0) at level 1 and (1, 0, 0) at level 2, then (1, 1, 1): only the
    // oldest covered ancestor counts, so p3 becomes ω and p2 keeps its count.
    {"OldestCoveredAncestorCounts", "NET 3 2 1 1 0 p1 p2 | p1 | p1 | p1 p2 p3 |", 3, {1, 1, -1}, {1, 2}, 3, {3}, 1},
    // The example net: t1 pumps p2, then t2 moves a token on to p3, which exceeds the root.
    {"SecondPlaceOfTheExample", "NET 3 2 1 0 0 p1 | p1 p2 | p2 | p3 |", 3, {1, -1, -1}, {1, 2}, 3, {3}, 1},
};

class OmegaOriginTest : public testing::TestWithParam<OmegaCase> {};

TEST_P(OmegaOriginTest, NamesTheAncestorTheMarkingGrewBeyond) {
  const OmegaCase& c = GetParam();
  auto net = Net(c.net);
  TempDir dir;
  const std::string graph = Build(*net, dir, 4);
  std::vector<int16_t> wanted = c.marking;
  wanted.insert(wanted.begin(), 0);
  int number = 0;
  for (const ReachNode& node : Nodes(graph))
    if (node.Level == c.level && Places(node, net->PlaceCount) == wanted && number == 0) number = node.Number;
  ASSERT_NE(number, 0);
  const Result<TreePath> path = PathToNode(graph, *net, c.level, number);
  ASSERT_TRUE(path) << path.Error().Message;
  EXPECT_EQ(path->Sequence(), c.sequence);
  const PathNode& arose = path->Nodes[size_t(c.omegaAt) - 1];
  EXPECT_EQ(arose.NewOmega, c.newOmega);
  EXPECT_EQ(arose.CoveredLevel, c.coveredLevel);
  EXPECT_EQ(arose.CoveredNumber, 1);
  for (size_t i = size_t(c.omegaAt); i < path->Nodes.size(); ++i) EXPECT_TRUE(path->Nodes[i].NewOmega.empty());
}

INSTANTIATE_TEST_SUITE_P(Classification, OmegaOriginTest, testing::ValuesIn(kOmegaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TreePath, TextGivesTheSequenceTheMarkingsAndWhereOmegaArose) {
  auto net = Net(PumpNet);
  TempDir dir;
  const std::string graph = Build(*net, dir, 4);
  const Result<TreePath> path = PathToNode(graph, *net, 3, 2);
  ASSERT_TRUE(path) << path.Error().Message;
  EXPECT_EQ(PathText(*path), PumpPathText);
}

// A GraphFile that cannot give the path: a clear reason, and the kind of failure.
struct BadFileCase {
  const char* name;
  std::vector<ReachNode> nodes;
  int level;
  int number;
  ResultCode code;
  const char* message;  // a part of the message
};

// The net p1 -> t1 -> p2, µ = (1, 0): levels (1, 0), (0, 1), HANGS (0, 1).
const std::vector<ReachNode> kChain = {
    GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0}),
    GraphNode(2, 1, 1, 1, NodeCondition::Ancestor, {0, 1}),
    GraphNode(3, 1, 1, 0, NodeCondition::Hangs, {0, 1}),
};

std::vector<ReachNode> Changed(std::vector<ReachNode> nodes, size_t i, const std::function<void(ReachNode&)>& change) {
  change(nodes[i]);
  return nodes;
}

const BadFileCase kBadFiles[] = {
    {"Sound", kChain, 3, 1, ResultCode::Ok, ""},
    {"NoSuchLevel", kChain, 4, 1, ResultCode::Limit, "has no level 4 node 1: it holds levels 1 to 3"},
    {"NoSuchNumber", kChain, 2, 2, ResultCode::Limit, "has no level 2 node 2: that level holds 1 node"},
    {"LevelZero", kChain, 0, 1, ResultCode::Limit, "has no level 0 node 1"},
    {"Empty", {}, 1, 1, ResultCode::Limit, "it holds no node"},
    {"LevelSkipped", Changed(kChain, 2, [](ReachNode& n) { n.Level = 4; }), 3, 1, ResultCode::Damaged,
     "record 3 is at level 4 after level 2"},
    {"NumberOutOfOrder", Changed(kChain, 1, [](ReachNode& n) { n.Number = 2; }), 2, 1, ResultCode::Damaged,
     "record 2 is numbered 2 as node 1"},
    {"ParentMissing", Changed(kChain, 2, [](ReachNode& n) { n.Ancestor = 2; }), 3, 1, ResultCode::Damaged,
     "names parent 2, which level 2 does not hold"},
    {"UnknownCondition", Changed(kChain, 1, [](ReachNode& n) { n.Condition = NodeCondition(7); }), 2, 1,
     ResultCode::Damaged, "record 2 has the condition 7"},
    {"UnknownTransition", Changed(kChain, 1, [](ReachNode& n) { n.Transition = 5; }), 2, 1, ResultCode::Damaged,
     "names transition 5 of a net of 1"},
    {"NotWhatFiringGives", Changed(kChain, 1, [](ReachNode& n) { n.Marking[2] = 2; }), 2, 1, ResultCode::Damaged,
     "does not belong to the net: level 2 node 1 is not what firing t1 gives"},
    {"OtherInitialMarking", Changed(kChain, 0, [](ReachNode& n) { n.Marking[1] = 4; }), 2, 1, ResultCode::Damaged,
     "does not start at the net's initial marking"},
    {"HangsThatMoved", Changed(kChain, 2, [](ReachNode& n) { n.Marking[1] = 1; }), 3, 1, ResultCode::Damaged,
     "level 3 node 1 is HANGS but is not a copy of its parent"},
};

class BadGraphFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadGraphFileTest, SaysWhyThereIsNoPath) {
  const BadFileCase& c = GetParam();
  auto net = Net("NET 2 1 1 0 p1 | p2 |");
  TempDir dir;
  const std::string graph = dir.Write("net.grp", GraphRecords(c.nodes, 2));
  const Result<TreePath> path = PathToNode(graph, *net, c.level, c.number);
  EXPECT_EQ(path.Code(), c.code);
  if (!path) {
    EXPECT_NE(path.Error().Message.find(c.message), std::string::npos) << path.Error().Message;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, BadGraphFileTest, testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TreePath, MissingFileCannotBeRead) {
  auto net = Net("NET 1 1 1 p1 | |");
  const Result<TreePath> path = PathToNode("/nonexistent/net.grp", *net, 1, 1);
  EXPECT_EQ(path.Code(), ResultCode::CannotOpen);
  EXPECT_EQ(path.Error().Message, "cannot read /nonexistent/net.grp: No such file or directory");  // with the cause
}

TEST(TreePath, MarkerMissingIsDamage) {
  auto net = Net("NET 2 1 1 0 p1 | p2 |");
  std::vector<uint8_t> bytes = GraphRecords(kChain, 2);
  bytes[NodeRecordSize + 2010] = 0;
  TempDir dir;
  const Result<TreePath> path = PathToNode(dir.Write("net.grp", bytes), *net, 2, 1);
  EXPECT_EQ(path.Code(), ResultCode::Damaged);
  EXPECT_NE(path.Error().Message.find("record 2 has no end marker"), std::string::npos);
}

}  // namespace

}  // namespace zandorim
