#pragma once
// GraphFile contents for tests: nodes given by their fields, and their records.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "reach/GraphFile.h"

namespace zandorim {

// The node with the tokens of places 1, 2, ... in order (the rest 0).
inline ReachNode GraphNode(int16_t level, int16_t number, int16_t ancestor, int16_t transition,
                           NodeCondition condition, std::initializer_list<int16_t> places = {}) {
  ReachNode node;
  node.Level = level;
  node.Number = number;
  node.Ancestor = ancestor;
  node.Transition = transition;
  node.Condition = condition;
  int k = 1;
  for (int16_t tokens : places) node.Marking[k++] = tokens;
  return node;
}

// The GraphFile records of the nodes, one after the other.
inline std::vector<uint8_t> GraphRecords(const std::vector<ReachNode>& nodes, int placeCount = 3) {
  std::vector<uint8_t> bytes(nodes.size() * NodeRecordSize);
  for (size_t i = 0; i < nodes.size(); ++i) EncodeNode(nodes[i], placeCount, bytes.data() + i * NodeRecordSize);
  return bytes;
}

// A tree past 25 levels and 100 numbers: 300 children of the initial node (EXIST, every third
// HANGS), and below child 250 a chain of UNBOUND nodes down to level 30; place 2 of a child
// holds its number, place 1 of a chain node its level.
inline std::vector<ReachNode> WideAndDeepGraph() {
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0})};
  for (int16_t n = 1; n <= 300; ++n)
    nodes.push_back(GraphNode(2, n, 1, n, n % 3 ? NodeCondition::Exist : NodeCondition::Hangs, {0, n, 0}));
  for (int16_t l = 3; l <= 30; ++l)
    nodes.push_back(GraphNode(l, 1, l == 3 ? 250 : 1, l, NodeCondition::Unbound, {l, 0, -1}));
  return nodes;
}

}  // namespace zandorim
