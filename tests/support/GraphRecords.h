#pragma once
// GraphFile contents for tests: nodes given by their fields, and their records.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "reach/GraphFile.h"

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
