// The trees of small nets, node by node: generation order, conditions, ω and LinkRecords.

#include <gtest/gtest.h>

#include "GraphLines.h"
#include "ReachOracle.h"
#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

struct TreeCase {
  const char* name;
  const char* net;
  std::vector<std::string> graph;
  std::vector<LinkRecord> links;
  int levels;  // the last level produced, the empty one
};

const TreeCase kTreeCases[] = {
    {"ChainEndsInHangs", "NET 2 1  1 0  p1 | p2 |",
     {"1 1 0 0 ANCESTOR 1 0", "2 1 1 1 ANCESTOR 0 1", "3 1 0 1 HANGS 0 1"}, {}, 4},
    {"CycleRepeatsTheInitialMarking", "NET 2 2  1 0  p1 | p2 |  p2 | p1 |",
     {"1 1 0 0 ANCESTOR 1 0", "2 1 1 1 ANCESTOR 0 1", "3 1 2 1 EXIST 1 0"}, {{1, 1, 3, 1}}, 4},
    {"GrowthBecomesOmegaThenRepeats", "NET 2 1  1 0  p1 | p1 p2 |",
     {"1 1 0 0 ANCESTOR 1 0", "2 1 1 1 UNBOUND 1 w", "3 1 1 1 EXIST 1 w"}, {{2, 1, 3, 1}}, 4},
    {"SecondWayToAMarkingInOneLevelExists", "NET 2 2  1 0  p1 | p2 |  p1 | p2 |",
     {"1 1 0 0 ANCESTOR 1 0", "2 1 1 1 ANCESTOR 0 1", "2 2 2 1 EXIST 0 1", "3 1 0 1 HANGS 0 1"},
     {{2, 1, 2, 2}}, 4},
    // (0,2,0) covers (0,1,0) of the other branch, but none of its own ancestors.
    {"CoveringAnotherBranchIsNoGrowth", "NET 3 3  1 0 0  p1 | p2 |  p1 | p3 |  p3 | p2 p2 |",
     {"1 1 0 0 ANCESTOR 1 0 0", "2 1 1 1 ANCESTOR 0 1 0", "2 2 2 1 ANCESTOR 0 0 1", "3 1 0 1 HANGS 0 1 0",
      "3 2 3 2 ANCESTOR 0 2 0", "4 1 0 2 HANGS 0 2 0"},
     {}, 5},
    // (1,1,1) covers both (1,1,0) at level 1 and (1,0,0) at level 2: the oldest decides. At
    // level 4, (1,0,w) covers (1,0,0) only by its ω, which still makes it UNBOUND.
    {"OldestCoveredAncestorGivesOmega", "NET 3 2  1 1 0  p2 | |  p1 | p1 p2 p3 |",
     {"1 1 0 0 ANCESTOR 1 1 0", "2 1 1 1 ANCESTOR 1 0 0", "2 2 2 1 UNBOUND 1 w w", "3 1 2 1 UNBOUND 1 1 w",
      "3 2 1 2 EXIST 1 w w", "3 3 2 2 EXIST 1 w w", "4 1 1 1 UNBOUND 1 0 w", "4 2 2 1 EXIST 1 w w",
      "5 1 2 1 EXIST 1 1 w"},
     {{2, 2, 3, 2}, {2, 2, 3, 3}, {2, 2, 4, 2}, {3, 1, 5, 1}}, 6},
    // Nodes made UNBOUND are compared for equality within their level and with later levels.
    {"OmegaNodesStillRepeat", "NET 2 2  1 0  p1 | p1 p2 |  p1 | p1 p2 |",
     {"1 1 0 0 ANCESTOR 1 0", "2 1 1 1 UNBOUND 1 w", "2 2 2 1 EXIST 1 w", "3 1 1 1 EXIST 1 w",
      "3 2 2 1 EXIST 1 w"},
     {{2, 1, 2, 2}, {2, 1, 3, 1}, {2, 1, 3, 2}}, 4},
    // (1,0,1) covers the initial (1,0,0) two levels up although its parent (0,3,0) holds more
    // tokens than it: the climb up the chain passes larger sums and stops only below the least
    // sum of the rest of the chain.
    {"CoveringReachesPastALargerParent", "NET 3 2  1 0 0  p1 | p2 p2 p2 |  p2 p2 p2 | p1 p3 |",
     {"1 1 0 0 ANCESTOR 1 0 0", "2 1 1 1 ANCESTOR 0 3 0", "3 1 2 1 UNBOUND 1 0 w", "4 1 1 1 UNBOUND 0 3 w",
      "5 1 2 1 EXIST 1 0 w"},
     {{3, 1, 5, 1}}, 6},
    // At level 4, (0,3,0) covers its parent (0,2,0) and becomes (0,w,0). The first node with
    // that marking (level 3, number 1) comes before the covered ancestor, so it is not the one
    // repeated: only the nodes after the ancestor are, and the first of them is node 4 1.
    {"OmegaNodeRepeatsOnlyANodeAfterItsCoveredAncestor", "NET 3 4  1 0 0  p1 | p2 |  p1 | p3 |  p2 | p2 p2 |  p3 | p2 p2 |",
     {"1 1 0 0 ANCESTOR 1 0 0", "2 1 1 1 ANCESTOR 0 1 0", "2 2 2 1 ANCESTOR 0 0 1", "3 1 3 1 UNBOUND 0 w 0",
      "3 2 4 2 ANCESTOR 0 2 0", "4 1 3 1 EXIST 0 w 0", "4 2 3 2 EXIST 0 w 0"},
     {{3, 1, 4, 1}, {4, 1, 4, 2}}, 5},
    {"NoTransitionsGiveOneHangsNode", "NET 1 0  3", {"1 1 0 0 ANCESTOR 3", "2 1 0 1 HANGS 3"}, {}, 3},
    {"OutputsWithoutInputsNeverFire", "NET 1 1  0  | p1 |", {"1 1 0 0 ANCESTOR 0", "2 1 0 1 HANGS 0"}, {}, 3},
    {"OmegaInTheInitialMarkingStays", "NET 2 1  -1 0  p1 | p2 |",
     {"1 1 0 0 ANCESTOR w 0", "2 1 1 1 UNBOUND w w", "3 1 1 1 EXIST w w"}, {{2, 1, 3, 1}}, 4},
};

class TreeTest : public testing::TestWithParam<TreeCase> {};

TEST_P(TreeTest, EntireBuildWritesTheTree) {
  const TreeCase& c = GetParam();
  std::unique_ptr<NetStructure> net = ParseNetText(c.net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  TempDir dir;
  const ReachBuildOptions options{BuildMode::Entire, 0, dir.File("n.grp"), dir.File("n.lph"), false};
  const BuildSummary summary = ReachBuild(*net, options).Run();
  EXPECT_EQ(GraphLines(options.GraphFile, net->PlaceCount), c.graph);
  EXPECT_EQ(LinkRecords(options.LinkFile), c.links);
  EXPECT_EQ(summary.Levels, c.levels);
  EXPECT_TRUE(summary.Complete);
  EXPECT_EQ(summary.Nodes, c.graph.size());

  const ReachBuildOptions plain{BuildMode::Entire, 0, dir.File("o.grp"), dir.File("o.lph"), false};
  OracleBuild(*net, plain);
  EXPECT_EQ(ReadBytes(plain.GraphFile), ReadBytes(options.GraphFile));
  EXPECT_EQ(ReadBytes(plain.LinkFile), ReadBytes(options.LinkFile));
}

INSTANTIATE_TEST_SUITE_P(Nets, TreeTest, testing::ValuesIn(kTreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
