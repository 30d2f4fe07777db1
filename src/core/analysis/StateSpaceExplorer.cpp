#include "analysis/StateSpaceExplorer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "analysis/stubborn/StubbornSets.h"
#include "reach/LimitReached.h"
#include "reach/OneTokenGroups.h"
#include "reach/ReachNode.h"
#include "reach/SemiflowBounds.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

namespace {

constexpr uint64_t MostMarkings = PackedMarkings::MostMarkings;
constexpr uint32_t ProgressEvery = 1u << 14;
// The fewest markings of a batch worth handing to the threads.
constexpr uint32_t ParallelFrom = 256;
// The most the successors of one batch may take before they are looked up: a batch of a wide
// net, where each parent may have thousands of children of thousands of places, is smaller.
constexpr uint64_t SuccessorBytes = uint64_t(512) << 20;

// Writes the fields of the places that t changes into row, a copy of the packed row of the
// marking m, and returns the successor's hash, updated from the parent's. A successor whose
// counts the layout cannot hold is also kept whole in wide.
inline uint64_t WriteSuccessor(const CompiledNet& net, const PackedLayout& layout, const std::vector<int16_t>& m, int t,
                               uint64_t hash, uint8_t* row, std::vector<int16_t>& wide) {
  bool fits = true;
  for (const PlaceChange& c : net.Changes(t)) {
    const int16_t before = m[size_t(c.Place)];
    const auto after = int16_t(before + c.Delta());
    hash += MarkingHashTerm(c.Place, after) - MarkingHashTerm(c.Place, before);
    if (layout.Fits(c.Place, after))
      layout.Set(row, c.Place, after);
    else
      fits = false;
  }
  if (!fits) {
    const size_t at = wide.size();
    wide.insert(wide.end(), m.begin(), m.end());
    net.Apply(wide.data() + at, t);
  }
  return hash;
}

}  // namespace

Result<> ExplorationOutcome(ExplorationEnd end, uint64_t markingsMet, int placeCount) {
  switch (end) {
    case ExplorationEnd::Complete:
    case ExplorationEnd::Stopped: return {};
    case ExplorationEnd::Unbounded: return Failed(ResultCode::NotSupported, "the net is unbounded");
    case ExplorationEnd::OmegaMarking: return Failed(ResultCode::NotSupported, "the initial marking holds ω");
    case ExplorationEnd::MemoryLimit:
      return Failed(ResultCode::Limit, "the reachability graph does not fit in the memory limit (" +
                                           std::to_string(markingsMet) + " markings met)");
    case ExplorationEnd::TooManyMarkings:
      return Failed(ResultCode::Limit, "the reachability graph has more markings than can be numbered");
    case ExplorationEnd::TooManyPlaces:
      return Failed(ResultCode::Limit, "the analysis handles nets of at most " + std::to_string(MaxAnalysedNodes) +
                                           " places; this net has " + std::to_string(placeCount));
  }
  return {};
}

// The successors one task made, in order (a cache line of its own, as tasks fill them at once).
struct alignas(64) StateSpaceExplorer::Part {
  std::vector<uint8_t> Rows;
  std::vector<uint64_t> Hashes;
  std::vector<int16_t> Transitions;
  std::vector<int16_t> Wide;  // successors that do not fit the layout, P + 1 slots each
  std::vector<uint64_t> Candidates;  // the enabling index's scratch
  std::vector<int32_t> Marked;       // the places the marking being expanded marks
  std::vector<int32_t> Enabled;      // with stubborn sets: the marking's enabled transitions
  StubbornSets::Scratch Stubborn;
  uint64_t EnabledSeen = 0;          // with stubborn sets: the enabled transitions met
};

StateSpaceExplorer::StateSpaceExplorer(const NetStructure& net, ExplorerOptions options)
    : StateSpaceExplorer(net, std::move(options),
                         PlaceSemiflows(NetMatrix(net), DefaultSemiflowRowLimit, EngineSemiflowWork)) {}

StateSpaceExplorer::StateSpaceExplorer(const NetStructure& net, ExplorerOptions options, const SemiflowSet& flows)
    : options_(std::move(options)),
      compiled_(net),
      enabling_(compiled_),
      placeCount_(std::max<int>(net.PlaceCount, 0)),
      initial_(net.InitialCounts()),
      emptyHash_(MarkingHash(std::vector<int16_t>(size_t(placeCount_) + 1, 0).data(), placeCount_)),
      store_(compiled_, OneTokenGroups(flows, initial_), SemiflowBounds(flows, initial_)),
      sumChange_(size_t(compiled_.TransitionCount()) + 1, 0),
      largest_(initial_),
      smallest_(initial_),
      everEnabled_(size_t(compiled_.TransitionCount()) + 1, 0),
      scratch_(size_t(placeCount_) + 1, 0),
      ancestor_(size_t(placeCount_) + 1, 0) {
  bool sumCanGrow = false;
  for (int t = 1; t <= compiled_.TransitionCount(); ++t) {
    for (const PlaceChange& c : compiled_.Changes(t)) {
      sumChange_[size_t(t)] += c.Delta();
      largestGain_ = std::max(largestGain_, c.Delta());
    }
    sumCanGrow |= sumChange_[size_t(t)] > 0;
  }
  watch_ = options_.WatchUnbounded && sumCanGrow;
  // Places weighed by P-semiflows keep a weighted sum: when they are all weighed, no marking
  // is greater than another, and the chain need not be kept.
  if (flows.CoversAll()) watch_ = false;
}

// Defaulted here, where Part is a complete type, since destroying parts_ needs that.
StateSpaceExplorer::~StateSpaceExplorer() = default;

// A 32-bit summary of the marked places, in which places 32 apart share a bit: 1 and 33 both set
// bit 1. A bit missing here proves a place empty; a set bit does not prove which place is marked.
uint32_t StateSpaceExplorer::SupportOf(const int16_t* m) const {
  uint32_t support = 0;
  for (int k = 1; k <= placeCount_; ++k)
    if (m[k] != 0) support |= 1u << (k & 31);
  return support;
}

std::vector<int16_t> StateSpaceExplorer::Marking(uint32_t id) const {
  std::vector<int16_t> m(size_t(placeCount_) + 1, 0);
  store_.Decode(id, m.data());
  return m;
}

// True when one more firing could lift some place past MaxTokens: with a largest gain of 3, a
// place that has held MaxTokens - 2 is near.
bool StateSpaceExplorer::NearTokenCap() const {
  if (largestGain_ <= 0) return false;
  for (int k = 1; k <= placeCount_; ++k)
    if (largest_[size_t(k)] > MaxTokens - largestGain_) return true;
  return false;
}

ExplorationEnd StateSpaceExplorer::Explore() {
  if (placeCount_ > MaxAnalysedNodes) return ExplorationEnd::TooManyPlaces;
  if (std::find(initial_.begin() + 1, initial_.end(), Omega) != initial_.end()) return ExplorationEnd::OmegaMarking;
  int32_t sum = 0;
  for (int k = 1; k <= placeCount_; ++k) sum += initial_[size_t(k)];
  largestSum_ = sum;
  end_ = ExplorationEnd::Complete;
  WorkerPool serial(1);
  std::unique_ptr<WorkerPool> threads;
  try {
    bool inserted = false;
    store_.Packed().FindOrInsert(initial_.data(), MarkingHash(initial_.data(), placeCount_), inserted);
    if (!Record(0, None, 0, store_.Packed().Packed(0), sum)) return end_;
    // More threads take larger batches, so that they meet less often, up to two batches'
    // worth, so that the successors of a batch stay small beside the markings.
    const uint64_t batch = uint64_t(std::max<uint32_t>(options_.BatchMarkings, 1)) * uint64_t(std::clamp(options_.Threads, 1, 2));
    for (uint32_t first = 0; first < store_.Count();) {
      const auto last = uint32_t(std::min<uint64_t>(store_.Count(), uint64_t(first) + ParentsInBatch(batch)));
      WorkerPool* pool = &serial;
      if (options_.Threads > 1 && last - first >= std::min(ParallelFrom, options_.BatchMarkings)) {
        if (!threads) threads = std::make_unique<WorkerPool>(options_.Threads);
        pool = threads.get();
        ranOnThreads_ = true;
      }
      while (!MakeSuccessors(first, last, *pool)) {
      }
      if (store_.Packed().Count() + hashes_.size() > MostMarkings) {
        end_ = ExplorationEnd::TooManyMarkings;
        break;
      }
      ids_.resize(hashes_.size());
      store_.Packed().FindOrInsertPacked({rows_.data(), hashes_.data(), nullptr, hashes_.size()}, ids_.data(), *pool);
      if (!TakeIn(first, last)) break;
      first = last;
    }
  } catch (const LimitReached&) {
    // The store's numbering is the only limit it can meet here, and the loop checks its room
    // before every batch: this edge only keeps a missed check from leaving the core.
    end_ = ExplorationEnd::TooManyMarkings;
  } catch (const std::bad_alloc&) {
    end_ = ExplorationEnd::MemoryLimit;
  }
  // The chain's sums and the batch are needed no more: their memory goes to whatever follows.
  sum_.clear();
  leastSum_.clear();
  support_.clear();
  parent_.clear();
  std::vector<uint8_t>().swap(rows_);
  std::vector<uint64_t>().swap(hashes_);
  std::vector<uint32_t>().swap(ids_);
  std::vector<int16_t>().swap(transitions_);
  parts_.clear();
  return end_;
}

uint64_t StateSpaceExplorer::ParentsInBatch(uint64_t batch) const {
  const uint64_t perParent =
      uint64_t(std::max(TransitionCount(), 1)) * (store_.Packed().Layout().RowBytes() + sizeof(uint64_t) + 2);
  return std::clamp<uint64_t>(SuccessorBytes / perParent, 1, batch);
}

// Each task expands a run of the markings, one after the other in transition order: the
// successor's packed row is its parent's with the changed places written again, its hash the
// parent's updated by them.
bool StateSpaceExplorer::MakeSuccessors(uint32_t first, uint32_t last, WorkerPool& pool) {
  const size_t parents = last - first;
  const size_t tasks = pool.Threads() == 1 ? 1 : std::min<size_t>(parents, size_t(pool.Threads()) * 4);
  childCount_.resize(parents);
  parentSum_.resize(parents);
  parts_.resize(std::max(parts_.size(), tasks));
  pool.Run(tasks, [&](size_t task) {
    ExpandMarkings(first, parents * task / tasks, parents * (task + 1) / tasks, parts_[task]);
  });
  if (WidenForSuccessors(tasks, pool)) return false;
  for (size_t task = 0; task < tasks; ++task) enabledSeen_ += std::exchange(parts_[task].EnabledSeen, 0);
  GatherSuccessors(tasks, pool);
  return true;
}

void StateSpaceExplorer::ExpandMarkings(uint32_t first, size_t from, size_t to, Part& part) {
  const PackedMarkings& packed = store_.Packed();
  const PackedLayout& layout = packed.Layout();
  const size_t rowBytes = layout.RowBytes();
  part.Rows.clear();
  part.Hashes.clear();
  part.Transitions.clear();
  part.Wide.clear();
  part.EnabledSeen = 0;
  if (part.Candidates.empty()) part.Candidates = enabling_.MakeScratch();
  std::vector<int16_t> m(size_t(placeCount_) + 1, 0);
  for (size_t i = from; i < to; ++i) {
    const auto id = uint32_t(first + i);
    const uint8_t* parentRow = packed.Packed(id);
    layout.Decode(parentRow, m.data());
    // Only the marked places count: for the sum, the hash (an empty place's term is in the
    // empty marking's hash) and the transitions that can be enabled.
    enabling_.MarkedPlaces(m.data(), part.Marked);
    uint64_t hash = emptyHash_;
    int32_t sum = 0;
    for (const int32_t k : part.Marked) {
      hash += MarkingHashTerm(k, m[size_t(k)]) - MarkingHashTerm(k, 0);
      sum += m[size_t(k)];
    }
    uint32_t count = 0;
    const auto fire = [&](int t) {
      ++count;
      const size_t at = part.Rows.size();
      part.Rows.insert(part.Rows.end(), parentRow, parentRow + rowBytes);
      part.Hashes.push_back(WriteSuccessor(compiled_, layout, m, t, hash, part.Rows.data() + at, part.Wide));
      part.Transitions.push_back(int16_t(t));
    };
    if (options_.Stubborn) {
      FireStubborn(m.data(), part, fire);
    } else {
      enabling_.ForEachEnabled(m.data(), part.Marked, part.Candidates, fire);
    }
    childCount_[i] = count;
    parentSum_[i] = sum;
  }
}

template <class Fire>
void StateSpaceExplorer::FireStubborn(const int16_t* m, Part& part, Fire&& fire) const {
  if (part.Stubborn.In.empty()) part.Stubborn = options_.Stubborn->MakeScratch();
  part.Enabled.clear();
  enabling_.ForEachEnabled(m, part.Marked, part.Candidates, [&part](int t) { part.Enabled.push_back(t); });
  part.EnabledSeen += part.Enabled.size();
  options_.Stubborn->Reduce(m, part.Enabled, part.Stubborn);
  for (const int32_t t : part.Enabled) fire(t);
}

bool StateSpaceExplorer::WidenForSuccessors(size_t tasks, WorkerPool& pool) {
  bool widen = false;
  PackedLayout wider = store_.Packed().Layout();
  for (size_t task = 0; task < tasks; ++task) {
    const Part& part = parts_[task];
    for (size_t w = 0; w < part.Wide.size(); w += size_t(placeCount_) + 1) {
      wider = wider.Widened(part.Wide.data() + w);
      widen = true;
    }
  }
  if (widen) store_.Packed().Widen(wider, pool);
  return widen;
}

void StateSpaceExplorer::GatherSuccessors(size_t tasks, WorkerPool& pool) {
  const size_t rowBytes = store_.Packed().Layout().RowBytes();
  size_t children = 0;
  std::vector<size_t> start(tasks + 1, 0);
  for (size_t task = 0; task < tasks; ++task) {
    children += parts_[task].Hashes.size();
    start[task + 1] = children;
  }
  if (tasks == 1) {
    // One task made them in place: they only change hands.
    Part& part = parts_[0];
    part.Rows.resize(children * rowBytes + PackedLayout::Padding);
    rows_.swap(part.Rows);
    hashes_.swap(part.Hashes);
    transitions_.swap(part.Transitions);
    return;
  }
  rows_.resize(children * rowBytes + PackedLayout::Padding);
  hashes_.resize(children);
  transitions_.resize(children);
  pool.Run(tasks, [&](size_t task) {
    const Part& part = parts_[task];
    std::copy(part.Rows.begin(), part.Rows.end(), rows_.begin() + long(start[task] * rowBytes));
    std::copy(part.Hashes.begin(), part.Hashes.end(), hashes_.begin() + long(start[task]));
    std::copy(part.Transitions.begin(), part.Transitions.end(), transitions_.begin() + long(start[task]));
  });
}

bool StateSpaceExplorer::TakeIn(uint32_t first, uint32_t last) {
  const size_t rowBytes = store_.Packed().Layout().RowBytes();
  size_t child = 0;
  for (uint32_t id = first; id < last; ++id) {
    if (options_.KeepEdges) edgeStart_.push_back(edges_);
    const uint32_t count = childCount_[id - first];
    mostChildren_ = std::max(mostChildren_, count);
    for (const size_t end = child + count; child < end; ++child) {
      const int t = transitions_[child];
      everEnabled_[size_t(t)] = 1;
      const uint32_t target = ids_[child];
      if (target == store_.Count() &&
          !Record(target, id, t, rows_.data() + child * rowBytes, parentSum_[id - first] + sumChange_[size_t(t)]))
        return false;
      if (options_.KeepEdges) targets_.push_back(target);
      ++edges_;
    }
    ++expanded_;
    if (options_.KeepEdges && id + 1 == store_.Count()) edgeStart_.push_back(edges_);
    if (count == 0 && deadlocks_++ == 0) firstDeadlock_ = id;
    if (count == 0 && options_.StopAtDeadlock) {
      end_ = ExplorationEnd::Stopped;
      return false;
    }
    // Every ProgressEvery parents, and sooner where wide markings with many children make each
    // parent costly.
    workSinceProgress_ += uint64_t(count + 1) * uint64_t(1 + placeCount_ / 1024);
    const bool due = (id & (ProgressEvery - 1)) == ProgressEvery - 1 || workSinceProgress_ >= 64 * ProgressEvery;
    if (due) {
      workSinceProgress_ = 0;
      if (!CheckProgress()) return false;
    }
  }
  return true;
}

bool StateSpaceExplorer::CheckProgress() {
  const ExplorerProgress progress{store_.Count(), expanded_, edges_, MemoryBytes(), EnabledSeen()};
  if (options_.MemoryLimit != 0 && progress.MemoryBytes > options_.MemoryLimit) {
    end_ = ExplorationEnd::MemoryLimit;
    return false;
  }
  if (options_.Progress && !options_.Progress(progress)) {
    end_ = ExplorationEnd::Stopped;
    return false;
  }
  return true;
}

bool StateSpaceExplorer::Record(uint32_t id, uint32_t parent, int t, const uint8_t* row, int32_t sum) {
  store_.Record(t);
  const PackedLayout& layout = store_.Packed().Layout();
  // The other places have the parent's tokens, which largest_ and smallest_ have already seen.
  for (const PlaceChange& c : compiled_.Changes(t)) {
    const int16_t tokens = layout.Get(row, c.Place);
    largest_[size_t(c.Place)] = std::max(largest_[size_t(c.Place)], tokens);
    smallest_[size_t(c.Place)] = std::min(smallest_[size_t(c.Place)], tokens);
  }
  largestSum_ = std::max(largestSum_, sum);
  const bool decode = watch_ || options_.Visit;
  if (decode) layout.Decode(row, scratch_.data());
  if (watch_) {
    const uint32_t support = SupportOf(scratch_.data());
    if (parent != None && CoversAncestor(scratch_.data(), sum, support, parent)) {
      covering_ = id;
      end_ = ExplorationEnd::Unbounded;
      return false;
    }
    parent_.push_back(parent);
    sum_.push_back(sum);
    // The least sum from the initial marking down to this one: sums 3, 5, 2, 4 give 3, 3, 2, 2. It
    // lets CoversAncestor stop early.
    leastSum_.push_back(parent == None ? sum : std::min(sum, leastSum_[parent]));
    support_.push_back(support);
  }
  if (store_.Count() >= MostMarkings) {
    end_ = ExplorationEnd::TooManyMarkings;
    return false;
  }
  if (options_.Visit && !options_.Visit(scratch_.data(), id)) {
    end_ = ExplorationEnd::Stopped;
    return false;
  }
  return true;
}

// A greater marking holds tokens wherever the smaller one does and has a larger sum; the
// chain above an ancestor whose least sum is not below the new sum holds no smaller marking.
bool StateSpaceExplorer::CoversAncestor(const int16_t* m, int32_t sum, uint32_t support, uint32_t parent) {
  for (uint32_t a = parent; a != None && leastSum_[a] < sum; a = parent_[a]) {
    // Two cheap tests spare the decode. The sums must differ strictly, so the >= per place below
    // does prove a greater marking and not an equal one.
    if (sum_[a] >= sum || (support_[a] & ~support) != 0) continue;
    store_.Decode(a, ancestor_.data());
    bool covers = true;
    for (int k = 1; k <= placeCount_ && covers; ++k) covers = m[k] >= ancestor_[size_t(k)];
    if (covers) {
      covered_ = a;
      return true;
    }
  }
  return false;
}

// The batch's buffers are counted at their largest rather than as they stand: what they take
// depends on the threads, which must not change where a limit stops.
size_t StateSpaceExplorer::MemoryBytes() const {
  return store_.MemoryBytes() + parent_.MemoryBytes() + sum_.MemoryBytes() + leastSum_.MemoryBytes() +
         support_.MemoryBytes() + edgeStart_.MemoryBytes() + targets_.MemoryBytes() + BatchBytes();
}

// On several threads a batch holds the successors of twice BatchMarkings parents: each in the
// buffers of the task that made it (grown by doubling) and once more gathered, with its hash and
// transition, and the store's grouping of them by shard. The most successors a marking had so
// far stand for every parent's.
size_t StateSpaceExplorer::BatchBytes() const {
  const size_t rowBytes = store_.Packed().Layout().RowBytes();
  const size_t perChild = 3 * (rowBytes + sizeof(uint64_t) + sizeof(int16_t)) + 32;
  return 2 * size_t(std::max<uint32_t>(options_.BatchMarkings, 1)) * mostChildren_ * perChild;
}

}  // namespace zandorim
