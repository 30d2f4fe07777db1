#pragma once
// GraphIndex: what the viewer keeps of a GraphFile. It holds the five fields of every node (ten
// bytes a node, not the record's 2012), grouped by level and found by level and number, and
// reads a node's marking from the file, at its record's offset, only when the node is
// inspected. The file stays open for that while the index lives.
//
// The file is read once, as the build wrote it: levels 1, 2, 3, ...; reading ends at the
// first record whose level is lower than the one before (it cannot belong to a well-formed
// file) and at the last whole record. A file that cannot be opened has no nodes.
//
// The picture continues the layout of every level and number: the node numbered n on level l
// is centred at (n × 45, l × 70), however far that is.

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw/Painter.h"
#include "viewer/DrawnNode.h"
#include "viewer/GraphDrawing.h"

// One level of the index: its nodes are First .. First + Count - 1 in reading order.
struct GraphLevelInfo {
  int Level = 0;
  uint64_t First = 0;
  uint64_t Count = 0;
  int64_t MaxNumber = 0;  // the highest Number of the level's nodes
};

// Counts of nodes by condition: ANCESTOR, EXIST, HANGS, UNBOUND, any other code.
using ConditionCounts = std::array<uint64_t, 5>;

class GraphIndex {
 public:
  static GraphIndex Read(const std::string& graphFile);

  uint64_t NodeCount() const { return nodes_.size(); }
  // Levels that hold at least one node.
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  // The highest level and number of any node, 0 when there is none.
  int MaxLevel() const { return levels_.empty() ? 0 : levels_.back().Level; }
  int MaxNumber() const { return maxNumber_; }
  const GraphNodeFields& Node(uint64_t index) const { return nodes_[index]; }

  // The levels in reading order, 0 <= i < LevelCount().
  GraphLevelInfo LevelAt(int i) const;
  // Where the picture places a node: x = Number × 45, its parent at Ancestor × 45.
  int64_t NumberOf(uint64_t index) const { return nodes_[index].Number; }
  int64_t AncestorOf(uint64_t index) const { return nodes_[index].Ancestor; }
  // The nodes [begin, end) of level i (reading order) whose Number lies in first..last; within
  // a level the Numbers rise with reading order.
  std::pair<uint64_t, uint64_t> NodesOfNumbers(int i, int64_t first, int64_t last) const;
  // How many of the nodes begin..end-1 (reading order) have each condition.
  ConditionCounts CountConditions(uint64_t begin, uint64_t end) const;

  // The node whose 17 × 17 square round its centre holds the picture point, edges included;
  // of two nodes at one place, the one read later.
  std::optional<uint64_t> Hit(long long px, long long py) const;
  // Draws, in reading order, every node whose circle, line or label reaches into the area.
  void Draw(Painter& painter, PictureBox area) const;
  // The node with its marking read from its record; nothing when the record cannot be read.
  std::optional<DrawnNode> Inspect(uint64_t index) const;

 private:
  struct LevelRun {
    int Level = 0;
    uint64_t First = 0;  // index of the level's first node
    uint64_t Count = 0;
    std::vector<uint32_t> ByNumber;  // node index by Number (0 and up); NoNode for none
  };
  static constexpr uint32_t NoNode = UINT32_MAX;

  const LevelRun* FindLevel(long long level) const;

  std::vector<GraphNodeFields> nodes_;
  std::vector<LevelRun> levels_;
  int maxNumber_ = 0;
  std::shared_ptr<std::FILE> file_;
};

// "945 nodes, 7 levels": thousands grouped with commas, "1 node", "1 level".
std::string GraphCountText(uint64_t nodes, int levels);
