#pragma once
// The strongly connected components of a graph held as arrays, found by Tarjan's algorithm
// with a stack of its own instead of recursion, so that paths of millions of nodes are
// walked without exhausting the call stack.
//
// A graph is anything with Nodes(), EdgeStart(v) (the successors of v are the targets of
// edges EdgeStart(v) .. EdgeStart(v + 1) - 1) and EdgeTarget(e), with fewer than 2^31 nodes.
// Components are reported as they are completed, which is in reverse topological order:
// every edge that leaves a component leads to one reported before it. A component is terminal
// when no edge leaves it. One word a node says whether it is unvisited, its visiting order
// while it is open, and its component once that is complete; beside it the least order the
// node reaches. Following an edge touches those eight bytes of its target only, fetched
// ahead when the edge's source is visited.

#include <cstdint>
#include <span>
#include <vector>

namespace zandorim {

struct ComponentResult {
  std::vector<uint32_t> Component;  // per node, numbered in the order reported
  uint32_t Count = 0;
};

// onComponent(number, members, terminal) is called once per component with its members (in
// no particular order); returning false stops the search, leaving the rest of Component
// unnumbered (UINT32_MAX).
template <typename Graph, typename OnComponent>
ComponentResult FindComponents(const Graph& graph, OnComponent&& onComponent) {
  constexpr uint32_t Done = 0x80000000u;    // State: with the component number below it
  constexpr uint32_t Leaves = 0x80000000u;  // Low: an edge of the node leads into a completed component
  const uint32_t n = static_cast<uint32_t>(graph.Nodes());
  struct NodeState {
    uint32_t State = 0;  // 0 unvisited; visiting order; Done | component
    uint32_t Low = 0;    // the least visiting order reached, and Leaves
  };
  std::vector<NodeState> nodes(n);
  std::vector<uint32_t> open;  // visited, in no completed component yet
  struct Frame {
    uint32_t Node;
    uint32_t Followed;  // edges of the node followed so far
  };
  std::vector<Frame> frames;
  uint32_t counter = 0;
  ComponentResult result;
  // A node's edges are followed one after another: their targets' words are fetched together.
  const auto visit = [&](uint32_t v) {
    nodes[v].State = nodes[v].Low = ++counter;
    open.push_back(v);
    frames.push_back({v, 0});
    for (uint64_t e = graph.EdgeStart(v); e < graph.EdgeStart(v + 1); ++e) __builtin_prefetch(&nodes[graph.EdgeTarget(e)]);
  };
  bool stopped = false;
  for (uint32_t root = 0; root < n && !stopped; ++root) {
    if (nodes[root].State != 0) continue;
    visit(root);
    while (!frames.empty()) {
      Frame& top = frames.back();
      const uint32_t v = top.Node;
      const uint64_t edge = graph.EdgeStart(v) + top.Followed;
      if (edge < graph.EdgeStart(v + 1)) {
        ++top.Followed;
        const uint32_t w = graph.EdgeTarget(edge);
        const uint32_t s = nodes[w].State;
        if (s == 0) {
          visit(w);
        } else if (s & Done) {
          nodes[v].Low |= Leaves;
        } else if (s < (nodes[v].Low & ~Leaves)) {
          nodes[v].Low = s | (nodes[v].Low & Leaves);
        }
        continue;
      }
      frames.pop_back();
      const uint32_t low = nodes[v].Low & ~Leaves;
      if (low != nodes[v].State) {
        NodeState& parent = nodes[frames.back().Node];
        if (low < (parent.Low & ~Leaves)) parent.Low = low | (parent.Low & Leaves);
        continue;
      }
      // v roots a component, which its parent's does not belong to.
      if (!frames.empty()) nodes[frames.back().Node].Low |= Leaves;
      size_t first = open.size();
      do --first;
      while (open[first] != v);
      const uint32_t number = result.Count++;
      bool terminal = true;
      for (size_t i = first; i < open.size(); ++i) {
        nodes[open[i]].State = Done | number;
        terminal &= (nodes[open[i]].Low & Leaves) == 0;
      }
      const std::span<const uint32_t> members(open.data() + first, open.size() - first);
      if (!onComponent(number, members, terminal)) {
        stopped = true;
        break;
      }
      open.resize(first);
    }
  }
  result.Component.resize(n);
  for (uint32_t v = 0; v < n; ++v) result.Component[v] = (nodes[v].State & Done) ? nodes[v].State & ~Done : UINT32_MAX;
  return result;
}

}  // namespace zandorim
