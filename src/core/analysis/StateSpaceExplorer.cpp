#include "analysis/StateSpaceExplorer.h"

#include <algorithm>
#include <new>

#include "reach/ReachNode.h"

namespace {

constexpr uint64_t MostMarkings = 0xFFFFFFF0u;
constexpr uint32_t ProgressEvery = 1u << 14;

std::vector<int16_t> InitialMarkingOf(const NetStructure& net) {
  std::vector<int16_t> m(size_t(std::max<int>(net.PlaceCount, 0)) + 1, 0);
  for (int k = 1; k <= net.PlaceCount; ++k)
    m[size_t(k)] = k <= int(net.Places.size()) ? net.Places[size_t(k) - 1].Value : net.Marking[size_t(k)];
  return m;
}

}  // namespace

std::string ExplorationProblem(ExplorationEnd end, uint64_t markingsMet, int placeCount) {
  switch (end) {
    case ExplorationEnd::Complete:
    case ExplorationEnd::Stopped: return {};
    case ExplorationEnd::Unbounded: return "the net is unbounded";
    case ExplorationEnd::OmegaMarking: return "the initial marking holds ω";
    case ExplorationEnd::MemoryLimit:
      return "the reachability graph does not fit in the memory limit (" + std::to_string(markingsMet) +
             " markings met)";
    case ExplorationEnd::TooManyMarkings: return "the reachability graph has more markings than can be numbered";
    case ExplorationEnd::TooManyPlaces:
      return "the analysis handles nets of at most " + std::to_string(MaxReachPlaces) + " places; this net has " +
             std::to_string(placeCount);
  }
  return {};
}

StateSpaceExplorer::StateSpaceExplorer(const NetStructure& net, ExplorerOptions options,
                                       std::unique_ptr<MarkingStore> store)
    : options_(std::move(options)),
      compiled_(net),
      placeCount_(std::max<int>(net.PlaceCount, 0)),
      initial_(InitialMarkingOf(net)),
      store_(store ? std::move(store) : MakeIndexedMarkingStore(placeCount_)),
      largest_(initial_),
      smallest_(initial_),
      everEnabled_(size_t(compiled_.TransitionCount()) + 1, 0),
      children_(size_t(compiled_.TransitionCount())),
      childRows_(size_t(compiled_.TransitionCount()) * (size_t(placeCount_) + 1)) {
  for (int t = 1; t <= compiled_.TransitionCount(); ++t) {
    int32_t gain = 0;
    for (const PlaceChange& c : compiled_.Changes(t)) {
      gain += c.Delta();
      largestGain_ = std::max(largestGain_, c.Delta());
    }
    sumCanGrow_ |= gain > 0;
  }
}

uint32_t StateSpaceExplorer::SupportOf(const int16_t* m) const {
  uint32_t support = 0;
  for (int k = 1; k <= placeCount_; ++k)
    if (m[k] != 0) support |= 1u << (k & 31);
  return support;
}

ExplorationEnd StateSpaceExplorer::Explore() {
  if (placeCount_ > MaxReachPlaces) return ExplorationEnd::TooManyPlaces;
  if (std::find(initial_.begin() + 1, initial_.end(), Omega) != initial_.end()) return ExplorationEnd::OmegaMarking;
  std::vector<int16_t> m = initial_;
  int32_t sum = 0;
  for (int k = 1; k <= placeCount_; ++k) sum += m[size_t(k)];
  largestSum_ = sum;
  end_ = ExplorationEnd::Complete;
  try {
    bool inserted = false;
    store_->FindOrInsert(m.data(), MarkingHash(m.data(), placeCount_), inserted);
    if (!Record(0, None, 0, m.data(), sum)) return end_;
    for (uint32_t id = 0; id < store_->Count(); ++id) {
      const int16_t* row = store_->Row(id);
      std::copy(row + 1, row + 1 + placeCount_, m.begin() + 1);
      if (!Expand(id, m.data())) break;
      if ((id & (ProgressEvery - 1)) == ProgressEvery - 1) {
        const ExplorerProgress progress{store_->Count(), expanded_, edges_, MemoryBytes()};
        if (options_.MemoryLimit != 0 && progress.MemoryBytes > options_.MemoryLimit) {
          end_ = ExplorationEnd::MemoryLimit;
          break;
        }
        if (options_.Progress && !options_.Progress(progress)) {
          end_ = ExplorationEnd::Stopped;
          break;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    end_ = ExplorationEnd::MemoryLimit;
  }
  // The chain's sums are needed no more: their memory goes to whatever follows.
  sum_.clear();
  leastSum_.clear();
  support_.clear();
  return end_;
}

// Makes the successors of marking id (held in m), one for each enabled transition, and then
// looks them up, their table entries loaded meanwhile.
bool StateSpaceExplorer::Expand(uint32_t id, int16_t* m) {
  if (options_.KeepEdges) edgeStart_.push_back(edges_);
  const uint64_t hash = MarkingHash(m, placeCount_);
  int32_t sum = 0;
  for (int k = 1; k <= placeCount_; ++k) sum += m[k];
  const size_t stride = size_t(placeCount_) + 1;
  size_t count = 0;
  for (int t = 1; t <= compiled_.TransitionCount(); ++t) {
    if (!compiled_.IsEnabled(m, t)) continue;
    everEnabled_[size_t(t)] = 1;
    Child& child = children_[count];
    int16_t* row = childRows_.data() + count * stride;
    ++count;
    std::copy(m + 1, m + 1 + placeCount_, row + 1);
    child = {int16_t(t), hash, sum};
    for (const PlaceChange& c : compiled_.Changes(t)) {
      const int16_t before = row[c.Place];
      row[c.Place] = int16_t(before + c.Delta());
      child.Hash += MarkingHashTerm(c.Place, row[c.Place]) - MarkingHashTerm(c.Place, before);
      child.Sum += c.Delta();
    }
    store_->Prefetch(child.Hash);
  }
  for (size_t i = 0; i < count; ++i) {
    const Child& child = children_[i];
    const int16_t* row = childRows_.data() + i * stride;
    bool inserted = false;
    const uint32_t target = store_->FindOrInsert(row, child.Hash, inserted);
    if (inserted) {
      for (const PlaceChange& c : compiled_.Changes(child.Transition)) {
        largest_[size_t(c.Place)] = std::max(largest_[size_t(c.Place)], row[c.Place]);
        smallest_[size_t(c.Place)] = std::min(smallest_[size_t(c.Place)], row[c.Place]);
      }
      if (!Record(target, id, child.Transition, row, child.Sum)) return false;
    }
    if (options_.KeepEdges) targets_.push_back(target);
    ++edges_;
  }
  ++expanded_;
  if (options_.KeepEdges && id + 1 == store_->Count()) edgeStart_.push_back(edges_);
  if (count == 0 && deadlocks_++ == 0) firstDeadlock_ = id;
  return true;
}

bool StateSpaceExplorer::Record(uint32_t id, uint32_t parent, int t, const int16_t* m, int32_t sum) {
  parent_.push_back(parent);
  parentTransition_.push_back(int16_t(t));
  largestSum_ = std::max(largestSum_, sum);
  if (!nearCap_ && largestGain_ > 0) {
    for (int k = 1; k <= placeCount_ && !nearCap_; ++k) nearCap_ = m[k] > MaxTokens - largestGain_;
  }
  if (options_.WatchUnbounded && sumCanGrow_) {
    const uint32_t support = SupportOf(m);
    if (parent != None && CoversAncestor(m, sum, support, parent)) {
      covering_ = id;
      end_ = ExplorationEnd::Unbounded;
      return false;
    }
    sum_.push_back(sum);
    leastSum_.push_back(parent == None ? sum : std::min(sum, leastSum_[parent]));
    support_.push_back(support);
  }
  if (store_->Count() >= MostMarkings) {
    end_ = ExplorationEnd::TooManyMarkings;
    return false;
  }
  if (options_.Visit && !options_.Visit(m, id)) {
    end_ = ExplorationEnd::Stopped;
    return false;
  }
  return true;
}

// A greater marking holds tokens wherever the smaller one does and has a larger sum; the
// chain above an ancestor whose least sum is not below the new sum holds no smaller marking.
bool StateSpaceExplorer::CoversAncestor(const int16_t* m, int32_t sum, uint32_t support, uint32_t parent) {
  for (uint32_t a = parent; a != None && leastSum_[a] < sum; a = parent_[a]) {
    if (sum_[a] >= sum || (support_[a] & ~support) != 0) continue;
    const int16_t* row = store_->Row(a);
    bool covers = true;
    for (int k = 1; k <= placeCount_ && covers; ++k) covers = m[k] >= row[k];
    if (covers) {
      covered_ = a;
      return true;
    }
  }
  return false;
}

std::vector<int> StateSpaceExplorer::PathTo(uint32_t id) const {
  std::vector<int> path;
  for (uint32_t v = id; v != None && v < parent_.size() && parent_[v] != None; v = parent_[v])
    path.push_back(parentTransition_[v]);
  std::reverse(path.begin(), path.end());
  return path;
}

size_t StateSpaceExplorer::MemoryBytes() const {
  return store_->MemoryBytes() + parent_.MemoryBytes() + parentTransition_.MemoryBytes() + sum_.MemoryBytes() +
         leastSum_.MemoryBytes() + support_.MemoryBytes() + edgeStart_.MemoryBytes() + targets_.MemoryBytes();
}
