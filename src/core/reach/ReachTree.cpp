/*
 * Keeps the state of a reachability graph's walk and turns expanded children into classified
 * nodes. A level is opened by BeginLevel, filled node by node and closed by FinishLevel, whether
 * it comes from Start, from AddLoadedLevel or from Classify. For each child, Classify picks a
 * condition through the plain, ω or widened rule, then AddOpen stores it if it is open, and Emit
 * counts and writes it. The rules depend on nodes_, number_ and plainSeen_ standing just before
 * the node in hand, so positions, occurrences and links must be taken before Emit moves the
 * counters on.
 */
#include "reach/ReachTree.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "reach/TreeExpansion.h"

namespace zandorim {

namespace {

// Gaps of 0..254 are stored exactly; 255 means that the gap did not fit, and LeastSumOf then falls
// back on the level's least sum.
constexpr uint8_t GapUnknown = 255;

bool HoldsOmega(const int16_t* m, int placeCount) {
  for (int k = 1; k <= placeCount; ++k) {
    if (m[k] == Omega) return true;
  }
  return false;
}

}  // namespace

// The parameter is moved into invariants_, so noneGreater_ and plain_ read the member. This relies
// on invariants_ being declared before both in the class.
ReachTree::ReachTree(const CompiledNet& net, WorkerPool& pool, bool keepPositions, MarkingInvariants invariants)
    : net_(net),
      enabling_(net),
      pool_(pool),
      placeCount_(net.PlaceCount()),
      keepPositions_(keepPositions),
      invariants_(std::move(invariants)),
      noneGreater_(invariants_.NoneGreater),
      plain_(net.PlaceCount(), invariants_.OneTokenGroups),
      omega_(net.PlaceCount()),
      plainFirst_(16),
      chunks_(3),
      scratch_(size_t(net.PlaceCount()) + 1) {
  plain_.KeepBatchBuffers(true);  // a chunk's batch is small, and there are many
}

ReachTree::~ReachTree() = default;

// Reads open_, which holds no entries when noneGreater_ is set; ParentMarking chooses the right
// source. Slot 0 of m is not set for an ω marking.
bool ReachTree::MarkingOf(uint32_t open, int16_t* m) const {
  uint32_t ref = open_[open].Ref;
  bool omega = false;
  // Detached and OmegaId are the same bit, so its meaning depends on where the value came from.
  // Only after ref has been replaced by the detached node's Marking does the top bit stand for ω.
  if (ref & Detached) {
    ref = detached_[ref & ~Detached].Marking;
    omega = (ref & OmegaId) != 0;
  }
  if (omega) {
    const int16_t* row = omega_.Row(ref & ~OmegaId);
    std::copy(row + 1, row + 1 + placeCount_, m + 1);
  } else {
    plain_.Decode(ref, m);
  }
  return omega;
}

// With noneGreater_ the open nodes of a level are exactly the first nodes of its new plain
// markings, so their ids are consecutive: firstId 40 and index 2 give marking 42.
bool ReachTree::ParentMarking(uint32_t firstId, size_t index, int16_t* m) const {
  if (!noneGreater_) return MarkingOf(lastFirstOpen_ + static_cast<uint32_t>(index), m);
  plain_.Decode(firstId + static_cast<uint32_t>(index), m);
  return false;
}

uint32_t ReachTree::ParentPlainId(uint32_t firstId, size_t index) const {
  return noneGreater_ ? firstId + static_cast<uint32_t>(index)
                      : PlainIdOf(lastFirstOpen_ + static_cast<uint32_t>(index));
}

// The marking must hold no ω, or the OmegaId bit would remain in the result.
uint32_t ReachTree::PlainIdOf(uint32_t open) const {
  const uint32_t ref = open_[open].Ref;
  return ref & Detached ? detached_[ref & ~Detached].Marking : ref;
}

// A node that is not detached was the first to carry plain marking ref, and ids follow the walk.
// With ref 7, markings 0..7 had been met up to and including it, so the count is 8 and an id of 8
// or more was first met later.
uint32_t ReachTree::PlainSeenAt(uint32_t open) const {
  const uint32_t ref = open_[open].Ref;
  return ref & Detached ? detached_[ref & ~Detached].PlainSeen : ref + 1;
}

// The fallback is the least sum over all open nodes of levels 1..level. It may lie below the
// chain's own least but not above it, so a climb that relies on it can go too far but cannot stop
// too early.
int32_t ReachTree::LeastSumOf(uint32_t open, int32_t sum, int level) const {
  const uint8_t gap = leastGap_[open];
  return gap != GapUnknown ? sum - gap : levelLeast_[size_t(level) - 1];
}

// Must run before Emit, while number_ is still the node's 0-based index. The entries of open_,
// transition_ and leastGap_ are pushed together because one open-node index addresses all three.
void ReachTree::AddOpen(uint32_t index, uint32_t parent, uint32_t ref, int16_t transition, int32_t sum,
                        int32_t parentLeast) {
  if (keepPositions_) newOpen_.push_back(index);
  ++newOpenCount_;
  if (noneGreater_) return;  // its marking is the plain one numbered next: ref
  const int32_t least = parent == None ? sum : std::min(sum, parentLeast);
  open_.push_back({parent, ref});
  transition_.push_back(transition);
  // With sum 40 and a parent's least of 32 the gap is 8; with sum 260 and a least of 5 the gap of
  // 255 does not fit and is stored as unknown.
  leastGap_.push_back(sum - least < GapUnknown ? uint8_t(sum - least) : GapUnknown);
  newLevelLeast_ = std::min(newLevelLeast_, sum);
}

// Records plainSeen_ as it stands now, so the call belongs at the node's own place in the walk:
// PlainSeenAt later uses the count to tell markings met before the node from those met after it.
uint32_t ReachTree::DetachedRef(uint32_t marking) {
  detached_.push_back({marking, uint32_t(plainSeen_)});
  return Detached | uint32_t(detached_.size() - 1);
}

// Call before AddOpen and Emit, since the key reads open_.size() and the position reads nodes_.
// With 5 open nodes before it, an open node gets key 11 and a leaf gets 10. Calls come in walk
// order, so each list is sorted by key. The hash is used only when id is None.
uint32_t ReachTree::AddOmegaOccurrence(const int16_t* m, uint64_t hash, uint32_t id, bool open) {
  if (id == MarkingTable::None) {
    id = omega_.Insert(m, hash);
    // The outer vector grows with omega_, so that an id in the table is also the index of its
    // occurrence list.
    omegaOccurrences_.emplace_back();
  }
  omegaOccurrences_[id].push_back({2 * uint64_t(open_.size()) + (open ? 1 : 0), nodes_});
  occurrenceBytes_ += sizeof(Occurrence);
  return id;
}

const ReachTree::Occurrence* ReachTree::OmegaOccurrenceAfter(uint32_t id, uint32_t open) const {
  const std::vector<Occurrence>& all = omegaOccurrences_[id];
  // This is the key of the open node itself, so upper_bound skips it: for open node 5 it is 11,
  // and a leaf that follows directly has key 12.
  const uint64_t key = 2 * uint64_t(open) + 1;
  const auto next =
      std::upper_bound(all.begin(), all.end(), key, [](uint64_t k, const Occurrence& o) { return k < o.Key; });
  return next == all.end() ? nullptr : &*next;
}

// Pushing the start makes Levels() name the level being made from here on. number_ is not reset
// here.
void ReachTree::BeginLevel() {
  levelStart_.push_back(nodes_);
  newOpen_.clear();
  newOpenCount_ = 0;
  newFirstOpen_ = static_cast<uint32_t>(open_.size());
  newFirstId_ = static_cast<uint32_t>(plainSeen_);
}

void ReachTree::FinishLevel() {
  lastOpen_.swap(newOpen_);
  lastOpenCount_ = newOpenCount_;
  lastFirstOpen_ = newFirstOpen_;
  lastFirstId_ = newFirstId_;
  // Keeps a running minimum over the levels. A level that recorded no sum leaves newLevelLeast_ at
  // INT32_MAX and so repeats the previous value.
  levelLeast_.push_back(levelLeast_.empty() ? newLevelLeast_ : std::min(levelLeast_.back(), newLevelLeast_));
  newLevelLeast_ = INT32_MAX;
}

void ReachTree::Start(const int16_t* initialMarking, GraphFileWriter* graph) {
  int16_t* m = scratch_.data();
  std::copy(initialMarking + 1, initialMarking + 1 + placeCount_, m + 1);
  // An initial ω rules out the short form in which open nodes are mere plain ids, so the flag must
  // be cleared before AddOpen reads it.
  noneGreater_ = noneGreater_ && !HoldsOmega(m, placeCount_);
  BeginLevel();
  number_ = 1;
  const uint64_t hash = omega_.Hash(m);
  const int32_t sum = SumOf(m, placeCount_);
  if (HoldsOmega(m, placeCount_)) {
    const uint32_t id = AddOmegaOccurrence(m, hash, MarkingTable::None, true);
    AddOpen(0, None, DetachedRef(OmegaId | id), 0, sum, sum);
  } else {
    bool inserted = false;
    AddOpen(0, None, plain_.FindOrInsert(m, hash, inserted), 0, sum, sum);
    // Brings the count to 1, which agrees with PlainSeenAt for the initial node, whose plain id is
    // 0.
    ++plainSeen_;
    if (keepPositions_) plainFirst_.push_back(0);
  }
  nodes_ = 1;
  ++counts_[static_cast<size_t>(NodeCondition::Ancestor)];
  if (graph) GraphFileWriter::PutRecord(graph->NextRecord(), 0, NodeCondition::Ancestor, 0, 1, 1, m, placeCount_);
  FinishLevel();
}

// Row i of markings, placeCount_ + 1 slots wide, belongs to nodes[i]. All rows are checked before
// anything is stored, so a level that breaks the invariants adds nothing. Once refused_ is set,
// later calls return at once.
void ReachTree::AddLoadedLevel(const std::vector<LoadedNode>& nodes, const std::vector<int16_t>& markings) {
  const size_t stride = size_t(placeCount_) + 1;
  // Markings with ω do not arise where no marking is greater than another; elsewhere they
  // are held apart from the packed store, which relies on the invariants.
  for (size_t i = 0; i < nodes.size() && !refused_; ++i) {
    const int16_t* m = markings.data() + i * stride;
    refused_ = HoldsOmega(m, placeCount_) ? noneGreater_ : !invariants_.Keeps(m);
  }
  if (refused_) return;
  BeginLevel();
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int16_t* m = markings.data() + i * stride;
    const uint64_t hash = omega_.Hash(m);
    const bool open = IsOpen(nodes[i].Condition);
    uint32_t marking;
    bool first = false;  // the first node of a plain marking
    if (HoldsOmega(m, placeCount_)) {
      marking = OmegaId | AddOmegaOccurrence(m, hash, omega_.Find(m, hash), open);
    } else {
      marking = plain_.FindOrInsert(m, hash, first);
      if (first) {
        ++plainSeen_;
        if (keepPositions_) plainFirst_.push_back(uint32_t(nodes_));
      }
    }
    // ParentMarking counts ids on from the level's first, so the match must hold both ways. If ids
    // 10, 11 and 12 were new and the node of 11 were a leaf, the second open node would be read as
    // 11 instead of 12.
    if (noneGreater_ && first != open) {
      // Open nodes are the first of their markings there, in the order the markings are numbered.
      refused_ = true;
      return;
    }
    if (open && noneGreater_) {
      AddOpen(static_cast<uint32_t>(i), None, marking, 0, 0, 0);
    } else if (open) {
      const uint32_t parent = levelStart_.size() > 1 ? OpenNodeOfLastLevel(nodes[i].Parent) : None;
      const int32_t sum = SumOf(m, placeCount_);
      int32_t parentLeast = sum;
      if (parent != None) {
        MarkingOf(parent, scratch_.data());
        // BeginLevel has already counted the level being read, so the parent's level is Levels() -
        // 1.
        parentLeast = LeastSumOf(parent, SumOf(scratch_.data(), placeCount_), Levels() - 1);
      }
      AddOpen(static_cast<uint32_t>(i), parent, first ? marking : DetachedRef(marking), 0, sum, parentLeast);
    }
    ++counts_[static_cast<size_t>(nodes[i].Condition)];
    ++nodes_;
  }
  FinishLevel();
}

// Turns a node's index among all nodes of the level into its rank among the open ones: with open
// nodes at 0, 3 and 7, index 3 gives lastFirstOpen_ + 1. The index must be that of an open node,
// and lastOpen_ is filled only with keepPositions_.
uint32_t ReachTree::OpenNodeOfLastLevel(uint32_t index) const {
  const auto at = std::lower_bound(lastOpen_.begin(), lastOpen_.end(), index);
  return lastFirstOpen_ + static_cast<uint32_t>(at - lastOpen_.begin());
}

uint64_t ReachTree::NextLevelSize() const {
  const size_t tasks = std::min<size_t>(lastOpenCount_, size_t(pool_.Threads()) * 8);
  std::vector<uint64_t> sizes(tasks, 0);
  pool_.Run(tasks, [&](size_t task) {
    std::vector<int16_t> row(size_t(placeCount_) + 1);
    std::vector<int32_t> marked;
    std::vector<uint64_t> scratch = enabling_.MakeScratch();
    // The bounds share the nodes out without gaps or overlap: 10 nodes in 4 tasks give 0-2, 2-5,
    // 5-7 and 7-10, ends excluded. With no open node there are no tasks, and the size is 0.
    for (size_t i = lastOpenCount_ * task / tasks, end = lastOpenCount_ * (task + 1) / tasks; i < end; ++i) {
      LastLevelMarking(i, row.data());
      uint64_t enabled = 0;
      enabling_.ForEachEnabledGathering(row.data(), marked, scratch, [&](int) { ++enabled; });
      sizes[task] += std::max<uint64_t>(enabled, 1);
    }
  });
  uint64_t size = 0;
  for (const uint64_t s : sizes) size += s;
  return size;
}

// Assumes that every new node could add to each store. The limits are strict because an id or
// index that reached the top bit would be read as a flag.
bool ReachTree::RoomForNextLevel() const {
  const auto Fits = [&](uint64_t most) {
    return plain_.Count() + most < Detached && omega_.Count() + most < OmegaId &&
           detached_.size() + most < Detached && open_.size() + most < None && most < None;
  };
  // The bound of one node per transition is quick; the level's exact size only where it is
  // not enough.
  return Fits(MostNodesNextLevel()) || Fits(NextLevelSize());
}

// Their plain ids, the parent they are at, and the next covering not yet met.
struct ReachTree::ChildrenOf {
  const Expansion& Of;
  const PackedLayout& Layout;
  const uint32_t* PlainIds;
  // Moves forward only, so the coverings must stand in child order and the children must be
  // visited in that order too.
  std::vector<Expansion::Covering>::const_iterator NextCovering;
  const Expansion::Parent* Parent = nullptr;
};

// The walk takes every child through here: kept in the loop of Classify, the one place that
// calls it.
[[gnu::always_inline]] inline void ReachTree::ClassifyChild(ChildrenOf& children, uint32_t c, uint32_t parentOpen,
                                                          int16_t parentNumber, GraphFileWriter* graph,
                                                          LinkFileWriter* links) {
  const Expansion& x = children.Of;
  const Expansion::Parent& parent = *children.Parent;
  const size_t stride = size_t(placeCount_) + 1;
  const bool omega = parent.Kind == Expansion::State::Omega;
  const Expansion::Child& child = x.children[c];
  const uint32_t row = parent.FirstRow + (c - parent.FirstChild);
  const Expansion::Covering* covering = nullptr;
  if (children.NextCovering != x.coverings.end() && children.NextCovering->Child == c)
    covering = &*children.NextCovering++;
  const uint32_t covered = covering ? covering->Covered : None;
  const int16_t* m = scratch_.data();
  // Without a graph file a plain child's row is not decoded and m points at leftover scratch. That
  // does no harm, as the plain rule goes by id and Emit reads the marking only when it writes.
  if (omega) {
    m = x.omegaRows.data() + size_t(row) * stride;
  } else if (graph) {
    const PackedLayout& layout = children.Layout;
    layout.Decode(x.plainRows.data() + size_t(x.plainSlot[row]) * layout.RowBytes(), scratch_.data());
  }
  ChildEnd end;
  if (!omega) {
    end = PlainChildEnd(children.PlainIds[x.plainSlot[row]], covered, links);
  } else {
    end = OmegaChildEnd(m, x.omegaHashes[row], covered, links);
  }
  int32_t sum = child.Sum;
  // The widened marking replaces the child's own, so its sum has to be taken afresh before AddOpen
  // uses it.
  if (end.Widen) {
    m = x.widenedRows.data() + size_t(covering->Widened) * stride;
    sum = SumOf(m, placeCount_);
    end = WidenedChildEnd(m, covered, links);
  }
  if (IsOpen(end.Condition)) {
    // Its index: Emit counts it next.
    AddOpen(static_cast<uint32_t>(number_), parentOpen, end.Ref, child.Transition, sum, parent.Least);
  }
  Emit(child.Transition, end.Condition, parentNumber, m, graph);
}

// A child without ω: EXIST when its marking was met before, else ANCESTOR (first met here);
// to be widened instead when it covers an ancestor and its marking was not met before it.
[[gnu::always_inline]] inline ReachTree::ChildEnd ReachTree::PlainChildEnd(uint32_t id, uint32_t covered,
                                                                          LinkFileWriter* links) {
  // Must come before the EXIST test, since an equal marking met after the covered ancestor does
  // not prevent widening. If 8 plain markings had been met up to that ancestor, id 5 leads on to
  // EXIST and id 9 to widening.
  if (covered != None && (id == MarkingTable::None || id >= PlainSeenAt(covered))) return {{}, None, true};
  // The batch lookup numbers a chunk's markings before the walk reaches them, so having an id does
  // not mean having been met. Only ids below plainSeen_ have been passed; a new marking's id
  // equals plainSeen_, which keeps plainFirst_ indexed by id.
  if (id < plainSeen_) {
    if (links) Link(plainFirst_[id]);
    return {NodeCondition::Exist, None, false};
  }
  ++plainSeen_;
  if (keepPositions_) plainFirst_.push_back(uint32_t(nodes_));
  return {NodeCondition::Ancestor, id, false};
}

// A child with ω, found in the index of ω markings by its hash; the same rule.
[[gnu::always_inline]] inline ReachTree::ChildEnd ReachTree::OmegaChildEnd(const int16_t* m, uint64_t hash,
                                                                          uint32_t covered, LinkFileWriter* links) {
  const uint32_t id = omega_.Find(m, hash);
  // The front occurrence is the earliest. For covered node 5 the limit is 11: a first key of 8
  // gives EXIST, 12 gives widening. Nothing is recorded before this return, because the node will
  // carry the widened marking instead.
  if (covered != None && (id == MarkingTable::None || omegaOccurrences_[id].front().Key > 2 * uint64_t(covered) + 1))
    return {{}, None, true};
  const NodeCondition condition = id == MarkingTable::None ? NodeCondition::Ancestor : NodeCondition::Exist;
  if (condition == NodeCondition::Exist && links) Link(omegaOccurrences_[id].front().Position);
  // EXIST nodes are recorded as well, since a later widened child may find its equal marking at
  // one of them.
  const uint32_t held = AddOmegaOccurrence(m, hash, id, condition == NodeCondition::Ancestor);
  return {condition, condition == NodeCondition::Ancestor ? DetachedRef(OmegaId | held) : None, false};
}

// A child widened to ω where it is greater than the ancestor it covers: EXIST when a node
// after that ancestor carries the widened marking, else UNBOUND.
ReachTree::ChildEnd ReachTree::WidenedChildEnd(const int16_t* m, uint32_t covered, LinkFileWriter* links) {
  const uint64_t hash = omega_.Hash(m);
  const uint32_t id = omega_.Find(m, hash);
  const Occurrence* later = id == MarkingTable::None ? nullptr : OmegaOccurrenceAfter(id, covered);
  // The position is read before AddOmegaOccurrence, which may move the list that later points
  // into; afterwards the pointer is only tested for null.
  if (later && links) Link(later->Position);
  const uint32_t held = AddOmegaOccurrence(m, hash, id, !later);
  if (later) return {NodeCondition::Exist, None, false};
  return {NodeCondition::Unbound, DetachedRef(OmegaId | held), false};
}

void ReachTree::Classify(const Chunk& chunk, size_t task, GraphFileWriter* graph, LinkFileWriter* links) {
  const Expansion& x = chunk.expansions[task];
  // Tasks hold PerTask parents each: with FirstParent 100 and PerTask 16, task 2 starts at parent
  // 132. Tasks must be classified in ascending order for the walk's counters to hold.
  const size_t firstParent = chunk.FirstParent + task * chunk.PerTask;
  const size_t stride = size_t(placeCount_) + 1;
  ChildrenOf children{x, chunk.layout, chunk.ids.data() + chunk.firstPlainChild[task], x.coverings.begin()};
  for (size_t i = 0; i < x.parents.size(); ++i) {
    const Expansion::Parent& parent = x.parents[i];
    const uint32_t parentOpen = lastFirstOpen_ + static_cast<uint32_t>(firstParent + i);  // without noneGreater_
    // Beyond 32767 the 16-bit field wraps.
    const auto parentNumber = static_cast<int16_t>(keepPositions_ ? lastOpen_[firstParent + i] + 1 : 0);
    if (parent.Children != 0) {
      children.Parent = &parent;
      for (uint32_t c = parent.FirstChild; c < parent.FirstChild + parent.Children; ++c)
        ClassifyChild(children, c, parentOpen, parentNumber, graph, links);
      continue;
    }
    // The HANGS marker carries its parent's marking, which the index already holds.
    const int16_t* m = x.hangsRows.data() + size_t(parent.FirstChild) * stride;
    if (parent.Kind == Expansion::State::Omega) {
      // The leaf shares its parent's id, so the hash of 0 is not looked at. A plain marking needs
      // no such entry, because its first meeting is already on record.
      AddOmegaOccurrence(m, 0, detached_[open_[parentOpen].Ref & ~Detached].Marking & ~OmegaId, false);
    }
    Emit(0, NodeCondition::Hangs, parentNumber, m, graph);
  }
}

void ReachTree::Emit(int16_t transition, NodeCondition condition, int16_t ancestor, const int16_t* marking,
                     GraphFileWriter* graph) {
  ++number_;
  ++nodes_;
  ++counts_[static_cast<size_t>(condition)];
  if (graph) {
    // Numbers beyond 32767 keep their low 16 bits, as the record's 16-bit fields hold them.
    GraphFileWriter::PutRecord(graph->NextRecord(), transition, condition, ancestor,
                               static_cast<int16_t>(Levels()), static_cast<int16_t>(number_), marking,
                               placeCount_);
  }
}

// Counts the level starts at or below the position: with starts 0, 1 and 4, position 3 lies in
// level 2 and has Number 3. It runs before Emit, hence number_ + 1 for the new node.
void ReachTree::Link(uint64_t existing) {
  const auto level = std::upper_bound(levelStart_.begin(), levelStart_.end(), existing) - levelStart_.begin();
  const uint64_t number = existing - levelStart_[size_t(level) - 1] + 1;
  links_.push_back({static_cast<int16_t>(level), static_cast<int16_t>(number), static_cast<int16_t>(Levels()),
                    static_cast<int16_t>(number_ + 1)});
}

// Plain markings are all decoded into one buffer, so visit must copy what it wants to keep after
// it returns.
void ReachTree::ForEachMarking(const std::function<void(const int16_t* marking)>& visit) const {
  std::vector<int16_t> m(size_t(placeCount_) + 1, 0);
  for (uint32_t id = 0; id < plain_.Count(); ++id) {
    plain_.Decode(id, m.data());
    visit(m.data());
  }
  for (uint32_t id = 0; id < omega_.Count(); ++id) visit(omega_.Row(id));
}

std::vector<int16_t> ReachTree::LargestCounts() const {
  const size_t width = size_t(placeCount_) + 1;
  // Plain markings hold no ω: each task takes the largest counts of a run of them, on its own
  // until it is done (tasks writing side by side would share cache lines).
  constexpr size_t MarkingsPerTask = size_t(1) << 16;
  // Rounds up, so 65537 markings make two tasks, the second with a single marking. With no plain
  // markings there are no tasks and the counts start from zero.
  const size_t tasks = (plain_.Count() + MarkingsPerTask - 1) / MarkingsPerTask;
  std::vector<std::vector<int16_t>> largestOf(tasks);
  pool_.Run(tasks, [&](size_t task) {
    std::vector<int16_t> most(width, 0), m(width, 0);
    const size_t end = std::min(plain_.Count(), (task + 1) * MarkingsPerTask);
    for (size_t id = task * MarkingsPerTask; id < end; ++id) {
      plain_.Decode(uint32_t(id), m.data());
      for (size_t k = 1; k < width; ++k) most[k] = std::max(most[k], m[k]);
    }
    largestOf[task] = std::move(most);
  });
  std::vector<int16_t> largest(width, 0);
  for (const std::vector<int16_t>& most : largestOf)
    for (size_t k = 1; k < width; ++k) largest[k] = std::max(largest[k], most[k]);
  for (uint32_t id = 0; id < omega_.Count(); ++id) {
    const int16_t* m = omega_.Row(id);
    for (size_t k = 1; k < width; ++k)
      if (largest[k] != Omega) largest[k] = m[k] == Omega ? Omega : std::max(largest[k], m[k]);
  }
  return largest;
}

size_t ReachTree::MemoryBytes() const {
  // occurrenceBytes_ is a running total of the occurrences added, which spares a visit to every
  // list; it counts entries, not the lists' spare capacity.
  size_t bytes = plain_.MemoryBytes() + omega_.MemoryBytes() + occurrenceBytes_ +
                 omegaOccurrences_.capacity() * sizeof(std::vector<Occurrence>) + plainFirst_.MemoryBytes() +
                 open_.MemoryBytes() + transition_.MemoryBytes() + leastGap_.MemoryBytes() + detached_.MemoryBytes() +
                 (lastOpen_.capacity() + newOpen_.capacity()) * sizeof(uint32_t) +
                 (levelStart_.capacity() + levelLeast_.capacity()) * sizeof(uint64_t) +
                 scratch_.capacity() * sizeof(int16_t) + links_.capacity() * sizeof(LinkRecord);
  for (const Chunk& chunk : chunks_) bytes += chunk.MemoryBytes();
  return bytes;
}

}  // namespace zandorim
