#pragma once
// The strongly connected components of a graph held as arrays, found by Tarjan's algorithm
// with a stack of its own instead of recursion, so that paths of millions of nodes are
// walked without exhausting the call stack.
//
// A graph is anything with Nodes(), EdgeStart(v) (the successors of v are the targets of
// edges EdgeStart(v) .. EdgeStart(v + 1) - 1) and EdgeTarget(e). Components are reported as
// they are completed, which is in reverse topological order: every edge that leaves a
// component leads to one reported before it. A component is terminal when no edge leaves it.

#include <cstdint>
#include <span>
#include <vector>

struct ComponentResult {
  std::vector<uint32_t> Component;  // per node, numbered in the order reported
  uint32_t Count = 0;
};

// onComponent(number, members, components) is called once per component with its members
// (in no particular order) and the component numbers given so far (members carry theirs);
// returning false stops the search, leaving the rest unnumbered (UINT32_MAX).
template <typename Graph, typename OnComponent>
ComponentResult FindComponents(const Graph& graph, OnComponent&& onComponent) {
  constexpr uint32_t None = UINT32_MAX;
  const uint32_t n = static_cast<uint32_t>(graph.Nodes());
  ComponentResult result;
  result.Component.assign(n, None);
  std::vector<uint32_t> order(n, 0), low(n, 0);  // 0: not yet visited
  std::vector<uint32_t> open;                      // visited, in no completed component yet
  struct Frame {
    uint32_t Node;
    uint64_t Next;  // the next edge to follow
  };
  std::vector<Frame> frames;
  uint32_t counter = 0;
  for (uint32_t root = 0; root < n; ++root) {
    if (order[root] != 0) continue;
    order[root] = low[root] = ++counter;
    open.push_back(root);
    frames.push_back({root, graph.EdgeStart(root)});
    while (!frames.empty()) {
      Frame& top = frames.back();
      const uint32_t v = top.Node;
      if (top.Next < graph.EdgeStart(v + 1)) {
        const uint32_t w = graph.EdgeTarget(top.Next++);
        if (order[w] == 0) {
          order[w] = low[w] = ++counter;
          open.push_back(w);
          frames.push_back({w, graph.EdgeStart(w)});
        } else if (result.Component[w] == None && order[w] < low[v]) {
          low[v] = order[w];
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty() && low[v] < low[frames.back().Node]) low[frames.back().Node] = low[v];
      if (low[v] != order[v]) continue;
      size_t first = open.size();
      do --first;
      while (open[first] != v);
      const uint32_t number = result.Count++;
      for (size_t i = first; i < open.size(); ++i) result.Component[open[i]] = number;
      const std::span<const uint32_t> members(open.data() + first, open.size() - first);
      if (!onComponent(number, members, result.Component)) return result;
      open.resize(first);
    }
  }
  return result;
}
