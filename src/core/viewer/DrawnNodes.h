#pragma once
// DrawnNodes: the nodes of GraphPicture that a point of it can reach, found by position.
//
// A node is pointed at when the picture point lies in the 17 × 17 square round its centre,
// edges included. Centres are 45 pixels apart within a level and levels 70 apart, so two
// squares never overlap, and only the nodes numbered 0 to 100 on levels 1 to 25 have a square
// that reaches into the picture. One cell per such position holds the last node read for it
// (the one a scan of every node in reading order would find last), however large the graph.

#include <cstdint>
#include <vector>

#include "viewer/DrawnNode.h"

namespace zandorim {

class DrawnNodes {
 public:
  static constexpr int FirstLevel = 1;
  static constexpr int LastLevel = 25;
  static constexpr int FirstNumber = 0;
  static constexpr int LastNumber = 100;

  DrawnNodes();

  // Whether a node of this level and number can ever be pointed at.
  static bool CanBeHit(int level, int number);
  // Keeps the node when it can be pointed at, replacing an earlier one at its position;
  // returns whether it was kept.
  bool Add(const DrawnNode& node);
  // The node whose square holds the picture point, or null.
  const DrawnNode* Hit(long long px, long long py) const;

  int Count() const { return static_cast<int>(nodes_.size()); }
  bool Empty() const { return nodes_.empty(); }

 private:
  static int CellOf(int level, int number);

  std::vector<DrawnNode> nodes_;
  std::vector<int32_t> cells_;  // index into nodes_ by position, -1 for none
};

}  // namespace zandorim
