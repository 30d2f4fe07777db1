#pragma once
// ReachTree: the reachability graph of a build, held compactly, and the generation and
// classification of its levels.
//
// Every node has a position in the walk that classification makes (levels in order, each in
// Number order). A node is compared with the nodes before it: the first with an equal marking
// makes it EXIST, and before that, the first (oldest) ancestor that it covers turns the
// places where it is greater into ω and makes it UNBOUND, after which only the nodes after
// that ancestor are compared with its new marking. The tree finds the first equal marking
// through its index and tests covering along the node's own ancestor chain only, which is
// where covering can succeed, so the result is that of comparing with every earlier node.
//
// A level is made in chunks of parents. The children of a chunk, their hashes and sums and
// the oldest ancestor each covers are worked out on all threads (they only read what earlier
// levels left); then the markings without ω are looked up and inserted as one batch, in walk
// order, and the chunk is classified and written in walk order on the caller's thread. So
// every result, byte for byte, is the same for any number of threads.
//
// Markings without ω ("plain") are numbered in the order first met, so that comparing the
// number of an equal marking with the count of plain markings met up to an ancestor says
// which came first, without keeping a position for every marking. A marking without ω is
// first met at an ANCESTOR node, and a node's ancestors hold ω only where it does. Markings
// with ω are held apart, with every node that carries them, each under a key that orders it
// against the open nodes.
//
// Only open nodes (ANCESTOR, UNBOUND) are kept: their parent, their marking, the transition
// that made them and a byte for the least token sum on their chain. A marking covers another
// only when it holds tokens (or ω) wherever the other holds tokens, and, without ω, only when
// its sum is larger; so the chain of a parent is climbed once for all its children (undoing
// transitions, where there is no ω) and only as far as a larger sum is left. EXIST and HANGS
// nodes are leaves: they need no storage of their own.
//
// When the net's invariants say that no reachable marking is greater than another
// (MarkingInvariants), no child covers an ancestor and none holds ω: the chains are never
// climbed, and of the open nodes only those of the last level are kept, as their markings'
// ids, for the next level's expansion. The packed store takes the invariants' one-token groups.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "base/BackgroundJob.h"
#include "base/WorkerPool.h"
#include "reach/ChunkedArray.h"
#include "reach/CompiledNet.h"
#include "reach/EnablingIndex.h"
#include "reach/GraphFile.h"
#include "reach/LimitReached.h"
#include "reach/MarkingInvariants.h"
#include "reach/MarkingTable.h"
#include "reach/PackedMarkings.h"
#include "reach/ReachNode.h"

namespace zandorim {

class ReachTree {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  // keepPositions: the first node of every marking is kept, which the LinkRecords name, and
  // the Number of every open node of the last level, which the records name as parents.
  // invariants: what holds in every marking reachable from the initial one Start is given.
  ReachTree(const CompiledNet& net, WorkerPool& pool, bool keepPositions = true, MarkingInvariants invariants = {});
  ~ReachTree();

  // Level 1: the initial node, ANCESTOR.
  void Start(const int16_t* initialMarking, GraphFileWriter* graph);
  // Level after level as read back for Continue: the nodes of the next level, in Number
  // order, each with the index of its parent, an open node of the last level.
  struct LoadedNode {
    NodeCondition Condition = NodeCondition::Ancestor;
    uint32_t Parent = 0;  // 0-based, within the last level; not used for level 1
  };
  // A level holding a marking that breaks the invariants, or (where no marking is greater
  // than another) open nodes that are not the first of their markings, is refused, and so is
  // every level after it.
  void AddLoadedLevel(const std::vector<LoadedNode>& nodes, const std::vector<int16_t>& markings);
  // Some level read back was refused: only a tree without invariants can take the file.
  bool RefusedALoadedLevel() const { return refused_; }

  // The number of nodes GenerateLevel would produce next: one per enabled transition of each
  // open node of the last level, or one HANGS node for an open node in which none is. Counted
  // on the pool (a wide net's levels are asked for it before each is made).
  uint64_t NextLevelSize() const;
  // Produces the next level from the last one, classifies it, and writes its records and
  // LinkRecords to the files that are given. The LinkRecords stand in the order in which a
  // level-by-level comparison finds them: by the level of the earlier node, then in the order
  // of the new nodes. Returns 1 when the last level had no open node (nothing was expanded
  // and the new level is empty), else 0. Throws std::bad_alloc when memory runs out, and
  // LimitReached when the memory of the tree passes its limit (or its markings could not be
  // numbered); the level is then incomplete.
  int16_t GenerateLevel(GraphFileWriter* graph, LinkFileWriter* links);
  // The most bytes the tree may take (0: no limit but the machine's).
  void SetMemoryLimit(size_t bytes) { memoryLimit_ = bytes; }
  // The most parents a task expands (0: the tree's own choice). Few make even narrow levels
  // in many chunks.
  void SetParentsPerTask(size_t parents) { parentsPerTask_ = parents; }

  int Levels() const { return static_cast<int>(levelStart_.size()); }
  // The most nodes the next level can have.
  uint64_t MostNodesNextLevel() const { return lastOpenCount_ * uint64_t(std::max(net_.TransitionCount(), 1)); }
  // Whether the next level, however large, can be numbered: the markings and open nodes are
  // counted in 32 bits (plain markings in 31), and so are the nodes of a level.
  bool RoomForNextLevel() const;
  // The index (0-based) of the first open node of the last level after the given index
  // (from the start for -1), or -1: for checking the parents of a level being read back
  // (with keepPositions only).
  int64_t NextOpenInLastLevel(int64_t after) const {
    const auto next = std::upper_bound(lastOpen_.begin(), lastOpen_.end(), after,
                                       [](int64_t a, uint32_t index) { return a < int64_t(index); });
    return next == lastOpen_.end() ? -1 : int64_t(*next);
  }
  bool HasOpenNodes() const { return lastOpenCount_ != 0; }
  uint64_t Nodes() const { return nodes_; }
  uint64_t CountOf(NodeCondition condition) const { return counts_[static_cast<size_t>(condition)]; }
  uint64_t DistinctMarkings() const { return plain_.Count() + omega_.Count(); }
  bool HasOmegaMarkings() const { return omega_.Count() > 0; }
  // Every distinct marking (indexed by place, slots 1..P; slot 0 means nothing): those without
  // ω in the order met, then those with ω in the order met.
  void ForEachMarking(const std::function<void(const int16_t* marking)>& visit) const;
  // The largest count of each place over every distinct marking (slots 1..P), ω where one
  // holds ω; worked out on the pool.
  std::vector<int16_t> LargestCounts() const;
  size_t MemoryBytes() const;

  struct Expansion;  // the children of a run of parents, worked out on one thread
  struct Chunk;      // the expansions of a chunk of parents, and its plain children

 private:
  // An open node: its parent (index in open_, None for the initial node) and its marking, a
  // plain id, or Detached + an index in detached_.
  struct OpenNode {
    uint32_t Parent;
    uint32_t Ref;
  };
  static constexpr uint32_t Detached = 0x80000000u;
  static constexpr uint32_t OmegaId = 0x80000000u;  // in DetachedNode::Marking: an id in omega_
  // An open node that is not the first node of a plain marking.
  struct DetachedNode {
    uint32_t Marking;    // a plain id, or OmegaId + an id in omega_
    uint32_t PlainSeen;  // the plain markings first met up to this node
  };
  // A node that carries a marking with ω: its key orders it against the open nodes (twice
  // the open nodes before it, and 1 more when it is open itself), and its position in the
  // walk names it in a LinkRecord.
  struct Occurrence {
    uint64_t Key;
    uint64_t Position;
  };

  // The open node's marking into m (slots 1..P); whether it holds ω.
  bool MarkingOf(uint32_t open, int16_t* m) const;
  // The same for the open node at the index (0-based) in the last level.
  bool LastLevelMarking(size_t index, int16_t* m) const { return ParentMarking(lastFirstId_, index, m); }
  // The same for the parents of a chunk, firstId its ParentsFirstId.
  bool ParentMarking(uint32_t firstId, size_t index, int16_t* m) const;
  uint32_t ParentPlainId(uint32_t firstId, size_t index) const;  // of one without ω
  uint32_t PlainSeenAt(uint32_t open) const;
  uint32_t PlainIdOf(uint32_t open) const;  // of an open node without ω
  // The open node at the index (0-based) in the last level.
  uint32_t OpenNodeOfLastLevel(uint32_t index) const;
  // A lower bound of the least sum on the chain of an open node of the given level.
  int32_t LeastSumOf(uint32_t open, int32_t sum, int level) const;
  void Expand(uint32_t parentsFirstId, size_t firstParent, size_t endParent, bool counted, Expansion& out) const;
  // The children of the parent at index p of its level, its HANGS marking when it has none,
  // and the ancestors they cover.
  void ExpandParent(uint32_t parentsFirstId, size_t p, bool counted, Expansion& out) const;
  // A child for each transition enabled in the parent's row (packed as parentPacked, or null
  // when it holds ω); returns the largest sum of the children.
  int32_t AddChildren(const int16_t* row, int32_t sum, const uint8_t* parentPacked, bool counted,
                      Expansion& out) const;
  // The oldest ancestor each child of the expansion's last parent covers, climbing its chain
  // once.
  void FindCoverings(uint32_t open, const int16_t* row, int32_t sum, int32_t largestSum, int parentLevel,
                     Expansion& out) const;
  // The steps of GenerateLevel: the chunk the level before expanded for this one, if it still
  // fits; how the level is cut into chunks; the chunks made one after the other (on one
  // thread) or in turn (on more); the level's LinkRecords written in their order.
  struct LevelPlan;
  Chunk* TakeLead(bool counted);
  LevelPlan PlanLevel(bool counted, const Chunk* lead, bool inTurn) const;
  Chunk& MakeChunk(const LevelPlan& plan, size_t first, size_t end, size_t perTask, uint32_t parentsFirstId);
  Chunk& ChunkAt(const LevelPlan& plan, size_t made);
  Chunk* LeadOfNextLevel(const LevelPlan& plan);
  void MakeChunksInOrder(const LevelPlan& plan, GraphFileWriter* graph, LinkFileWriter* links);
  Chunk* MakeChunksInTurn(const LevelPlan& plan, Chunk* lead, BackgroundJob& walk, GraphFileWriter* graph,
                          LinkFileWriter* links);
  void WriteLevelLinks(LinkFileWriter& links);
  void ExpandChunk(Chunk& chunk);
  void ExpandTask(Chunk& chunk, size_t task) const;
  static void ShareEqualRows(Expansion& x, size_t rowBytes, bool counted);
  static PackedMarkings::PackedBatch PlainChildren(const Expansion& x);
  // Looks up (and inserts) the plain children of the chunk's expansions as one batch; expands
  // the next chunk, when given, beside it.
  void FindPlainChildren(Chunk& chunk, Chunk* next);
  // Widens the packed layout for the plain children of the chunk that it cannot hold; whether
  // it had to.
  bool WidenFor(const Chunk& chunk);
  // Classifies the chunk and writes it. Reads nothing that the expansion and the lookup of
  // the next chunk change (the packed store least of all), so that it can run beside them.
  void ClassifyChunk(const Chunk& chunk, GraphFileWriter* graph, LinkFileWriter* links);
  // Whether a level written to neither file is counted (CountChunk) rather than walked.
  bool Counted(const GraphFileWriter* graph, const LinkFileWriter* links) const;
  void Classify(const Chunk& chunk, size_t task, GraphFileWriter* graph, LinkFileWriter* links);
  // The children of one expansion as the walk takes them (ReachTree.cpp).
  struct ChildrenOf;
  // What the walk makes of a child: its condition and, when it is open, its marking's ref; or
  // that it covers an ancestor and is widened instead.
  struct ChildEnd {
    NodeCondition Condition;
    uint32_t Ref;
    bool Widen;
  };
  // The child c of the parent the children are at, open node parentOpen, Number parentNumber.
  void ClassifyChild(ChildrenOf& children, uint32_t c, uint32_t parentOpen, int16_t parentNumber,
                     GraphFileWriter* graph, LinkFileWriter* links);
  ChildEnd PlainChildEnd(uint32_t id, uint32_t covered, LinkFileWriter* links);
  ChildEnd OmegaChildEnd(const int16_t* m, uint64_t hash, uint32_t covered, LinkFileWriter* links);
  ChildEnd WidenedChildEnd(const int16_t* m, uint32_t covered, LinkFileWriter* links);
  void CountChunk(const Chunk& chunk);
  // Room for the nodes the classification of the chunk adds, so that it moves nothing the
  // expansion of the next chunk reads.
  void ReserveFor(const Chunk& chunk);
  void ChildMarking(const int16_t* parent, int transition, int16_t* child) const;
  // The parent and its ancestors, oldest first, that the children may cover: for a parent
  // without ω those whose sum is below the largest sum of its children, for one with ω all.
  void GatherPlainChain(uint32_t open, const int16_t* row, int32_t sum, int32_t largestSum, int level,
                        Expansion& x) const;
  void GatherOmegaChain(uint32_t open, const int16_t* row, Expansion& x) const;
  // Records a node carrying the ω marking (inserting it when new); returns its id.
  uint32_t AddOmegaOccurrence(const int16_t* m, uint64_t hash, uint32_t id, bool open);
  // The first node after the open node that carries the ω marking, or null.
  const Occurrence* OmegaOccurrenceAfter(uint32_t id, uint32_t open) const;
  // The open node at the index (0-based) in the level being made.
  void AddOpen(uint32_t index, uint32_t parent, uint32_t ref, int16_t transition, int32_t sum, int32_t parentLeast);
  uint32_t DetachedRef(uint32_t marking);
  void Emit(int16_t transition, NodeCondition condition, int16_t ancestor, const int16_t* marking,
            GraphFileWriter* graph);
  void Link(uint64_t existing);
  void CheckMemory() const;
  void BeginLevel();
  void FinishLevel();

  const CompiledNet& net_;
  EnablingIndex enabling_;  // tests only the transitions a marking's marked places feed
  WorkerPool& pool_;
  int placeCount_;
  bool keepPositions_;
  MarkingInvariants invariants_;
  bool noneGreater_;  // no open node but those of the last level is kept
  bool refused_ = false;
  size_t memoryLimit_ = 0;
  size_t parentsPerTask_ = 0;
  uint64_t childrenPerParent_ = 1;  // in the last level made, rounded up
  PackedMarkings plain_;  // markings without ω
  MarkingTable omega_;  // markings with ω
  std::vector<std::vector<Occurrence>> omegaOccurrences_;  // by id in omega_
  size_t occurrenceBytes_ = 0;
  ChunkedArray<uint32_t> plainFirst_;  // keepPositions_: the first position of each plain marking
  ChunkedArray<OpenNode> open_;
  ChunkedArray<int16_t> transition_;  // that made each open node; 0: not known (read back)
  ChunkedArray<uint8_t> leastGap_;  // Sum - LeastSum of each open node; 255: not known
  ChunkedArray<DetachedNode> detached_;
  std::vector<int32_t> levelLeast_;   // the least sum of the open nodes of levels 1..L
  int32_t newLevelLeast_ = INT32_MAX;
  std::vector<uint64_t> levelStart_;  // levelStart_[L - 1]: position of the first node of level L
  // The open nodes of the last level (and of the level being made): how many; with
  // keepPositions_ their indices (0-based) in it, which the records and the reading back need.
  // They are the open nodes from lastFirstOpen_ on, and, with noneGreater_, the plain markings
  // from lastFirstId_ on.
  std::vector<uint32_t> lastOpen_, newOpen_;
  size_t lastOpenCount_ = 0, newOpenCount_ = 0;
  uint32_t lastFirstOpen_ = 0, newFirstOpen_ = 0;
  uint32_t lastFirstId_ = 0, newFirstId_ = 0;
  uint64_t nodes_ = 0;
  uint64_t plainSeen_ = 0;  // the plain markings first met so far in the walk
  uint64_t number_ = 0;  // Number of the last node of the level being made
  std::array<uint64_t, 4> counts_{};
  std::vector<Chunk> chunks_;  // three, used in turn on more threads than one (two on a counted level)
  size_t chunksMade_ = 0;      // the next chunk is chunks_[chunksMade_ % chunks in turn]
  // The first chunk of the next level, expanded beside the last lookups of a counted level,
  // and the Levels() it is for; or null.
  Chunk* lead_ = nullptr;
  int leadLevel_ = 0;
  std::unique_ptr<BackgroundJob> walk_;  // classifies chunks, on more threads than one
  std::vector<int16_t> scratch_;  // the classification's
  std::vector<LinkRecord> links_;  // of the level being made
};

}  // namespace zandorim
