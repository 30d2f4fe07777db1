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
// Only open nodes (ANCESTOR, UNBOUND) are kept, 24 bytes each: their parent, their marking in
// the index, their token sum and the least sum on their chain, and the places they hold
// tokens in (folded into 32 bits). A marking covers another only when it holds tokens (or ω)
// wherever the other holds tokens, and, without ω, only when its sum is larger; so the chain
// of a parent is climbed once for all its children and only as far as a larger sum is left,
// and most ancestors are passed over without looking at their markings. EXIST and HANGS
// nodes are leaves: they need no storage of their own.

#include <algorithm>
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
  // order, each with the index of its parent, an open node of the last level.
  struct LoadedNode {
    NodeCondition Condition = NodeCondition::Ancestor;
    uint32_t Parent = 0;  // 0-based, within the last level; not used for level 1
  };
  void AddLoadedLevel(const std::vector<LoadedNode>& nodes, const std::vector<int16_t>& markings);

  // The number of nodes GenerateLevel would produce next: one per enabled transition of each
  // open node of the last level, or one HANGS node for an open node in which none is.
  uint64_t NextLevelSize() const;
  // Produces the next level from the last one, classifies it, and writes its records and
  // LinkRecords to the files that are given. The LinkRecords stand in the order in which a
  // level-by-level comparison finds them: by the level of the earlier node, then in the order
  // of the new nodes. Returns 1 when the last level had no open node (nothing was expanded
  // and the new level is empty), else 0.
  int16_t GenerateLevel(GraphFileWriter* graph, LinkFileWriter* links);

  int Levels() const { return static_cast<int>(levelStart_.size()); }
  // The most nodes the next level can have: positions in the walk are 32-bit.
  uint64_t MostNodesNextLevel() const {
    uint64_t open = 0;
    for (const uint32_t node : lastLevel_) open += node != None ? 1 : 0;
    return open * uint64_t(std::max(net_.TransitionCount(), 1));
  }
  // The index (0-based) of the first open node of the last level after the given index
  // (from the start for -1), or -1: for checking the parents of a level being read back.
  int64_t NextOpenInLastLevel(int64_t after) const {
    for (size_t i = size_t(after + 1); i < lastLevel_.size(); ++i) {
      if (lastLevel_[i] != None) return int64_t(i);
    }
    return -1;
  }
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
    int32_t Sum;         // token sum, ω counted as its stored -1
    int32_t LeastSum;    // the least Sum of this node and its ancestors
    uint32_t Support;    // bit k % 32 for every place k holding tokens
  };
  struct Child {
    int16_t Transition;
    uint64_t Hash;
    int32_t Sum;
    int16_t* Marking;  // in childRows_
  };
  // Classifies a child of the parent, records it and writes it.
  void ClassifyNode(const Child& child, uint32_t parent, int16_t parentNumber, bool omega, GraphFileWriter* graph,
                    LinkFileWriter* links);
  // The oldest ancestor in chain_ that the marking covers and that comes before the position,
  // or None; sets greater_.
  uint32_t OldestCoveredAncestor(const Child& child, bool omega, uint32_t before);
  // Collects the parent and its ancestors whose sum is below the largest sum of its children
  // (all of them when the children hold ω), oldest first.
  void GatherChain(uint32_t parent, bool omega, int32_t largestSum);
  void AddOpen(uint32_t parent, uint32_t markingId, uint32_t position, const int16_t* m, int32_t sum);
  uint32_t SupportOf(const int16_t* m, bool countOmega) const;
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
  std::vector<int16_t> childRows_, widened_;
  std::vector<Child> children_;
  std::vector<uint8_t> greater_;
  struct ChainEntry {
    uint32_t Open;
    uint32_t Position;
    int32_t Sum;
    uint32_t Support;
  };
  std::vector<ChainEntry> chain_;
  std::vector<LinkRecord> links_;  // of the level being made
};
