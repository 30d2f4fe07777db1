#pragma once
// GraphIndex: what the viewer keeps of a GraphFile. Per node it holds the transition, the
// condition and the parent's number (eight bytes, not the record's 2012); a node's level and
// number follow from where its record stands. A node's marking is read from the file, at its
// record's offset, only when it is asked for; the file stays open for that while the index
// lives.
//
// The file is read once, as the build wrote it: levels 1, 2, 3, ..., each level in number
// order. Reading ends at the first record whose level is lower than the one before (it cannot
// belong to a well-formed file) and at the last whole record that the file holds when it is
// opened, so that a file a build is still writing is read as far as it is written.
//
// Number and Ancestor are 16-bit fields: in a level of more than 32767 nodes they keep the low
// 16 bits of a number. A node's number is its position in its level. Its parent is resolved
// from the order of the records: the children of one parent stand together, with rising
// transitions (a HANGS marker alone), the parents in the order of the open nodes (ANCESTOR,
// UNBOUND) of the level before, and every open node has a child. So a node's parent is the
// parent of the node before it, or the next open node of the level before, whichever has the
// low 16 bits the field holds. Where the parents of a level need no more than 16 bits, or the
// records do not follow these rules (a damaged file), the fields are taken as they stand, and
// a level whose numbers are not its positions keeps the numbers as stored.
//
// The picture continues the layout of every level and number: the node numbered n on level l
// is centred at (n × 45, l × 70), however far that is.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/Painter.h"
#include "reach/GraphFile.h"
#include "viewer/DrawnNode.h"
#include "viewer/GraphDrawing.h"

namespace zandorim {

// One level of the index: its nodes are the indices First .. First + Count - 1.
struct GraphLevel {
  int Level = 0;
  uint64_t First = 0;
  uint64_t Count = 0;
  // Nodes by condition: ANCESTOR, EXIST, HANGS, UNBOUND, and any other code last.
  std::array<uint64_t, 5> ByCondition{};
  // Numbers are the positions 1..Count and parents never go back: the nodes whose drawing
  // reaches into a run of columns are one run of the level, found without visiting the rest.
  bool Ordered = true;
};

// Node indices First .. Last - 1 (empty when Last <= First).
struct NodeRange {
  uint64_t First = 0;
  uint64_t Last = 0;
  bool Empty() const { return Last <= First; }
  uint64_t Size() const { return Empty() ? 0 : Last - First; }
};

class GraphIndex {
 public:
  static GraphIndex Read(const std::string& graphFile);
  // The index of records handed over one by one in file order (a null record ends them),
  // with no file to read markings from.
  static GraphIndex OfRecords(const std::function<GraphRecord()>& next);

  uint64_t NodeCount() const { return nodes_.size(); }
  // Levels that hold at least one node, in rising level order.
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  const std::vector<GraphLevel>& Levels() const { return levels_; }
  // The highest level and number of any node, 0 when there is none.
  int MaxLevel() const { return levels_.empty() ? 0 : levels_.back().Level; }
  int64_t MaxNumber() const { return maxNumber_; }
  // The index of the level that holds the node.
  size_t LevelOf(uint64_t index) const;
  // The node's fields, Number and Ancestor resolved to their full values.
  GraphNodeFields Node(uint64_t index) const;

  // The node numbered `number` on level `level`; of two nodes with one number (a damaged
  // file), the one read later.
  std::optional<uint64_t> NodeAt(long long level, long long number) const;
  // The node whose 17 × 17 square round its centre holds the picture point, edges included.
  std::optional<uint64_t> Hit(long long px, long long py) const;
  // The first node after `after` (in reading order) with the condition code; from the first
  // node when `after` is none.
  std::optional<uint64_t> NextWithCondition(std::optional<uint64_t> after, int16_t condition) const;

  // The nodes of the level (an index into Levels()) whose circle, line or label can reach
  // into the columns left .. right - 1 of the picture: a run of the level, the whole level
  // when it is not Ordered.
  NodeRange NodesReaching(size_t level, long long left, long long right) const;
  // The nodes of the level whose centre lies in the columns left .. right - 1 (for an Ordered
  // level exactly those; otherwise the whole level).
  NodeRange NodesCentredIn(size_t level, long long left, long long right) const;
  // Draws, in reading order, every node whose circle, line or label reaches into the area.
  void Draw(Painter& painter, PictureBox area) const;
  // How many of the nodes have each condition: ANCESTOR, EXIST, HANGS, UNBOUND, other.
  std::array<uint64_t, 5> CountConditions(NodeRange nodes) const;

  // The node with its marking read from its record; nothing when the record cannot be read.
  std::optional<DrawnNode> Inspect(uint64_t index) const;
  // The node's record as the file holds it now; false when it cannot be read.
  bool ReadRecord(uint64_t index, std::vector<uint8_t>& record) const;
  // Reads the records of the nodes from `first` on, in order and in large blocks, and hands
  // each to `visit` until it returns false or the nodes end; the index of the node it stopped
  // at, or nothing. A record that cannot be read ends the scan.
  std::optional<uint64_t> ScanRecords(uint64_t first,
                                      const std::function<bool(uint64_t index, GraphRecord record)>& visit) const;

  // The bytes the index keeps in memory.
  size_t MemoryBytes() const;

 private:
  struct IndexedNode {
    int16_t Transition = 0;
    int16_t Condition = 0;
    int32_t Ancestor = 0;
  };
  // A level whose numbers are not its positions keeps them as stored, and its nodes by number.
  struct StoredNumbers {
    std::vector<int16_t> Numbers;    // by node of the level
    std::vector<uint32_t> ByNumber;  // node index by Number (0 and up); NoNode for none
  };
  static constexpr uint32_t NoNode = UINT32_MAX;
  friend class GraphIndexReader;

  const GraphLevel* FindLevel(long long level) const;
  int64_t NumberOf(size_t level, uint64_t index) const;

  std::vector<IndexedNode> nodes_;
  std::vector<GraphLevel> levels_;
  std::vector<std::unique_ptr<StoredNumbers>> stored_;  // by level; null for a level in order
  int64_t maxNumber_ = 0;
  std::shared_ptr<std::FILE> file_;
};

// "945 nodes, 7 levels": thousands grouped with commas, "1 node", "1 level".
std::string GraphCountText(uint64_t nodes, int levels);

}  // namespace zandorim
