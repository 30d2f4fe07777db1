// The components of small graphs: each case lists the edges and the expected partition, with
// the terminal components marked.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "analysis/StronglyConnectedComponents.h"

namespace zandorim {

namespace {

// Small directed graphs, given as edge lists, are packed into start and target arrays and handed
// to FindComponents, which numbers the components and reports each through a callback. The
// parameterised test gathers the reports into sets, so the order of members does not matter, and
// compares them with the partition in the case table. A last test runs one long path that ends in
// a cycle.
struct ListGraph {
  std::vector<uint64_t> Start;
  std::vector<uint32_t> Targets;
  ListGraph(uint32_t nodes, const std::vector<std::pair<uint32_t, uint32_t>>& edges) {
    std::vector<std::vector<uint32_t>> out(nodes);
    for (const auto& [a, b] : edges) out[a].push_back(b);
    for (const auto& list : out) {
      Start.push_back(Targets.size());
      Targets.insert(Targets.end(), list.begin(), list.end());
    }
    // One closing entry ends the last node's edges and makes Nodes() one less than the size. Edges
    // 0-1, 0-3 and 1-2 on four nodes give Start 0, 2, 3, 3, 3.
    Start.push_back(Targets.size());
  }
  uint64_t Nodes() const { return Start.size() - 1; }
  uint64_t EdgeStart(uint32_t v) const { return Start[v]; }
  uint32_t EdgeTarget(uint64_t e) const { return Targets[e]; }
};

using Partition = std::set<std::set<uint32_t>>;

struct ComponentCase {
  const char* name;
  uint32_t nodes;
  std::vector<std::pair<uint32_t, uint32_t>> edges;
  Partition components;
  Partition terminal;
};

// In CrossEdgeIntoAFinishedComponent a depth-first search that takes the edges in order finishes
// {1} before it enters 2, so the edge from 2 to 1 must not draw 1 into the cycle of 2 and 3.
const ComponentCase kCases[] = {
    {"OneNode", 1, {}, {{0}}, {{0}}},
    {"OneNodeWithALoop", 1, {{0, 0}}, {{0}}, {{0}}},
    {"Cycle", 4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}}, {{0, 1, 2, 3}}, {{0, 1, 2, 3}}},
    {"TwoTerminalComponents", 5, {{0, 1}, {0, 3}, {1, 2}, {2, 1}, {3, 4}, {4, 3}}, {{0}, {1, 2}, {3, 4}},
     {{1, 2}, {3, 4}}},
    {"ChainIntoACycle", 5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 2}}, {{0}, {1}, {2, 3, 4}}, {{2, 3, 4}}},
    {"CyclesJoinedBothWays", 6, {{0, 1}, {1, 0}, {1, 2}, {2, 3}, {3, 2}, {3, 4}, {4, 5}, {5, 4}, {5, 0}},
     {{0, 1, 2, 3, 4, 5}}, {{0, 1, 2, 3, 4, 5}}},
    {"CycleWithAnExit", 4, {{0, 1}, {1, 2}, {2, 0}, {2, 3}}, {{0, 1, 2}, {3}}, {{3}}},
    {"ExitFoundAfterTheCycleClosed", 5, {{0, 1}, {1, 0}, {1, 2}, {0, 3}, {3, 4}, {4, 3}}, {{0, 1}, {2}, {3, 4}},
     {{2}, {3, 4}}},
    {"CrossEdgeIntoAFinishedComponent", 4, {{0, 1}, {0, 2}, {2, 1}, {2, 3}, {3, 2}}, {{0}, {1}, {2, 3}}, {{1}}},
};

class ComponentsTest : public testing::TestWithParam<ComponentCase> {};

TEST_P(ComponentsTest, FindsThePartitionInReverseTopologicalOrder) {
  const ComponentCase& c = GetParam();
  const ListGraph graph(c.nodes, c.edges);
  std::vector<std::set<uint32_t>> reported;
  Partition terminal;
  const ComponentResult result =
      FindComponents(graph, [&](uint32_t number, std::span<const uint32_t> members, bool isTerminal) {
        // Numbers must run from 0 without a gap, since reported is indexed by component number
        // further down.
        EXPECT_EQ(number, reported.size());
        reported.emplace_back(members.begin(), members.end());
        if (isTerminal) terminal.emplace(members.begin(), members.end());
        return true;
      });
  EXPECT_EQ(Partition(reported.begin(), reported.end()), c.components);
  EXPECT_EQ(terminal, c.terminal);
  EXPECT_EQ(result.Count, c.components.size());
  for (uint32_t v = 0; v < c.nodes; ++v) EXPECT_TRUE(reported[result.Component[v]].count(v));
  // Every edge between components leads to one reported earlier.
  for (const auto& [a, b] : c.edges) EXPECT_LE(result.Component[b], result.Component[a]);
}

INSTANTIATE_TEST_SUITE_P(Graphs, ComponentsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Components, ALongPathNeedsNoDeepRecursion) {
  constexpr uint32_t n = 2'000'000;
  std::vector<std::pair<uint32_t, uint32_t>> edges;
  for (uint32_t v = 0; v + 1 < n; ++v) edges.push_back({v, v + 1});
  // This edge closes nodes n/2 to n - 1 into one cycle of 1,000,000. The 1,000,000 nodes before it
  // stay components of their own, which makes 1,000,001 in all.
  edges.push_back({n - 1, n / 2});
  const ListGraph graph(n, edges);
  uint32_t largest = 0;
  const ComponentResult result = FindComponents(graph, [&](uint32_t, std::span<const uint32_t> members, bool) {
    largest = std::max<uint32_t>(largest, uint32_t(members.size()));
    return true;
  });
  EXPECT_EQ(result.Count, n / 2 + 1);
  EXPECT_EQ(largest, n / 2);
}

}  // namespace

}  // namespace zandorim
