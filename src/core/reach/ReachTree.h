#pragma once
// ReachTree: the reachability graph of a build, held compactly, and the generation and
// classification of its levels.
//
// Every node has a position in the walk that classification makes (levels in order, each in
// Number order). A node is compared with the nodes before it: the first with an equal marking
// makes it EXIST, and before that, the first (oldest) ancestor that it covers turns the
// places where it is greater into ω and makes it UNBOUND, after which only the nodes after
// that ancestor are compared with its new marking. The tree finds the first equal marking
// through MarkingIndex and tests covering along the node's own ancestor chain only, which is
// where covering can succeed, so the result is that of comparing with every earlier node.
//
// Only open nodes (ANCESTOR, UNBOUND) are kept, 16 bytes each, with their parent, their
// marking in the index and the least token sum on their chain: a marking without ω covers
// another only when its token sum is larger, so a chain whose least sum is not smaller is not
// walked at all. EXIST and HANGS nodes are leaves: they need no storage of their own.

#include <array>
#include <cstdint>
#include <vector>

#include "reach/ChunkedArray.h"
#include "reach/CompiledNet.h"
#include "reach/GraphFile.h"
#include "reach/MarkingIndex.h"
#include "reach/ReachNode.h"

class ReachTree {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  explicit ReachTree(const CompiledNet& net);

  // Level 1: the initial node, ANCESTOR.
  void Start(const int16_t* initialMarking, GraphFileWriter* graph);
  // Level after level as read back for Continue: the nodes of the next level, in Number
  // order. Ancestors must name open nodes of the last level.
  struct LoadedNode {
    NodeCondition Condition = NodeCondition::Ancestor;
    int16_t Ancestor = 0;
  };
  void AddLoadedLevel(const std::vector<LoadedNode>& nodes, const std::vector<int16_t>& markings);

  // The number of nodes GenerateLevel would produce next: one per enabled transition of each
  // open node of the last level, or one HANGS node for an open node in which none is.
  uint64_t NextLevelSize() const;
  // Produces the next level from the last one, classifies it, and writes its records and
  // LinkRecords to the files that are given. The LinkRecords stand in the order in which a
  // level-by-level comparison finds them: by the level of the earlier node, then in the order
  // of the new nodes. Returns 1 when the last level had no open node
  // (nothing was expanded and the new level is empty), else 0.
  int16_t GenerateLevel(GraphFileWriter* graph, LinkFileWriter* links);

  int Levels() const { return static_cast<int>(levelStart_.size()); }
  uint64_t LastLevelSize() const { return nodes_ - levelStart_.back(); }
  // Whether the last level holds the open node at this position (0-based): for the ancestor
  // test of a level being read back.
  bool IsOpenInLastLevel(size_t index) const { return index < lastLevel_.size() && lastLevel_[index] != None; }
  bool HasOpenNodes() const {
    for (const uint32_t open : lastLevel_) {
      if (open != None) return true;
    }
    return false;
  }
  uint64_t Nodes() const { return nodes_; }
  uint64_t CountOf(NodeCondition condition) const { return counts_[static_cast<size_t>(condition)]; }
  const MarkingIndex& Markings() const { return index_; }
  size_t MemoryBytes() const;

 private:
  struct OpenNode {
    uint32_t Parent;     // index of the parent in open_, None for the initial node
    uint32_t MarkingId;  // in index_
    uint32_t Position;   // in the walk
    int32_t LeastSum;    // the least token sum of this node and its ancestors
  };
  struct Child {
    int16_t Transition;
    uint32_t Parent;     // in open_
    int16_t ParentNumber;
    uint64_t Hash;
    int32_t Sum;
    bool Omega;
  };
  // Classifies the child whose marking is in scratch_, records it and writes it.
  void ClassifyNode(const Child& child, GraphFileWriter* graph, LinkFileWriter* links);
  // The oldest ancestor on the chain from the parent that the marking covers and that comes
  // before the position, or None; sets greater_.
  uint32_t OldestCoveredAncestor(const Child& child, uint32_t before);
  void Emit(int16_t transition, NodeCondition condition, int16_t ancestor, const int16_t* marking,
            GraphFileWriter* graph);
  void Link(uint32_t existing, LinkFileWriter* links);
  int32_t SumOf(const int16_t* m) const;

  const CompiledNet& net_;
  int placeCount_;
  MarkingIndex index_;
  ChunkedArray<OpenNode> open_;
  std::vector<uint32_t> levelStart_;  // levelStart_[L - 1]: position of the first node of level L
  std::vector<uint32_t> lastLevel_;   // the last level's nodes: index in open_, None when closed
  std::vector<uint32_t> newLevel_;
  uint32_t nodes_ = 0;
  uint32_t number_ = 0;  // Number of the last node of the level being made
  std::array<uint64_t, 4> counts_{};
  std::vector<int16_t> scratch_, widened_;
  std::vector<uint8_t> greater_;
  std::vector<uint32_t> chain_;
  std::vector<LinkRecord> links_;  // of the level being made
};
