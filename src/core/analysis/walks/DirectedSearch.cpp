#include "analysis/walks/DirectedSearch.h"

#include <algorithm>
#include <queue>
#include <unordered_set>

#include "analysis/MarkingStore.h"
#include "analysis/walks/GoalDistance.h"
#include "reach/CompiledNet.h"

namespace zandorim {

namespace {

// The markings met, one row each in one array; the set holds row numbers, hashed and compared
// by their rows, so that a new marking is written as the next row before it is looked up.
class SearchMarkings {
 public:
  explicit SearchMarkings(int places)
      : width_(size_t(places) + 1), rows_(0, RowHash{this}, RowEqual{this}) {}

  int16_t* Next() {
    arena_.resize(arena_.size() + width_);
    return Row(uint32_t(arena_.size() / width_ - 1));
  }
  // Takes in the row Next wrote, with how it was reached; false (and forgets it) when met before.
  bool KeepNext(uint32_t parent, int transition) {
    const uint32_t id = uint32_t(arena_.size() / width_ - 1);
    if (!rows_.insert(id).second) {
      arena_.resize(arena_.size() - width_);
      return false;
    }
    parents_.push_back(parent);
    transitions_.push_back(transition);
    return true;
  }
  int16_t* Row(uint32_t id) { return arena_.data() + size_t(id) * width_; }
  const int16_t* Row(uint32_t id) const { return arena_.data() + size_t(id) * width_; }
  size_t Count() const { return parents_.size(); }
  std::vector<int> PathTo(uint32_t id) const {
    std::vector<int> path;
    for (; parents_[id] != UINT32_MAX; id = parents_[id]) path.push_back(transitions_[id]);
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  struct RowHash {
    const SearchMarkings* s;
    size_t operator()(uint32_t id) const { return size_t(MarkingHash(s->Row(id), int(s->width_) - 1)); }
  };
  struct RowEqual {
    const SearchMarkings* s;
    bool operator()(uint32_t a, uint32_t b) const { return std::equal(s->Row(a), s->Row(a) + s->width_, s->Row(b)); }
  };
  size_t width_;
  std::vector<int16_t> arena_;
  std::unordered_set<uint32_t, RowHash, RowEqual> rows_;
  std::vector<uint32_t> parents_;
  std::vector<int> transitions_;
};

class Search {
 public:
  Search(const NetStructure& net, const std::vector<WalkGoal>& goals, size_t target, const SearchOptions& options)
      : net_(net), goals_(goals), target_(target), options_(options), distance_(*goals[target].Predicate, net_,
                                                                                 goals[target].Wanted),
        markings_(net.PlaceCount), report_{std::vector<WalkFinding>(goals.size())} {}

  SearchReport Run(const NetStructure& net);

 private:
  using Entry = std::pair<int64_t, uint32_t>;  // distance, marking: nearest, then earliest
  // A new marking (the last row) shown to the goals and queued; false when the search is over.
  bool TakeIn(uint32_t id);
  // The successors of a marking; false when the search is over.
  bool Expand(uint32_t id);

  CompiledNet net_;
  const std::vector<WalkGoal>& goals_;
  size_t target_;
  const SearchOptions& options_;
  GoalDistance distance_;
  SearchMarkings markings_;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue_;
  SearchReport report_;
  bool heldBack_ = false;  // the cap held a transition back somewhere
  bool stopped_ = false;   // a limit, not the end of the markings
};

bool Search::TakeIn(uint32_t id) {
  const int16_t* m = markings_.Row(id);
  for (size_t g = 0; g < goals_.size(); ++g) {
    if (report_.Findings[g].Found || !goals_[g].Met(m, net_) || !CapHoldsNothingBack(m, net_)) continue;
    report_.Findings[g] = {true, 0, markings_.PathTo(id)};
  }
  if (report_.Findings[target_].Found) return false;
  queue_.push({distance_.Of(m), id});
  return true;
}

bool Search::Expand(uint32_t id) {
  if (!CapHoldsNothingBack(markings_.Row(id), net_)) heldBack_ = true;
  for (int t = 1; t <= net_.TransitionCount(); ++t) {
    if (!net_.IsEnabled(markings_.Row(id), t)) continue;
    if (markings_.Count() >= options_.MostMarkings) {
      stopped_ = true;
      return false;
    }
    int16_t* next = markings_.Next();
    const int16_t* m = markings_.Row(id);  // Next may have moved the rows
    std::copy(m, m + net_.PlaceCount() + 1, next);
    net_.Apply(next, t);
    if (markings_.KeepNext(id, t) && !TakeIn(uint32_t(markings_.Count() - 1))) return false;
  }
  return true;
}

SearchReport Search::Run(const NetStructure& net) {
  int16_t* first = markings_.Next();
  first[0] = 0;
  for (int k = 1; k <= net.PlaceCount; ++k) {
    first[k] = net.Places[size_t(k - 1)].Value;
    if (first[k] == Omega) return report_;
  }
  markings_.KeepNext(UINT32_MAX, 0);
  bool going = TakeIn(0);
  for (uint64_t expanded = 0; going && !queue_.empty(); ++expanded) {
    if (expanded % 256 == 255 && options_.Deadline.Passed()) {
      stopped_ = true;
      break;
    }
    const uint32_t id = queue_.top().second;
    queue_.pop();
    going = Expand(id);
  }
  report_.Markings = markings_.Count();
  report_.Complete = going && queue_.empty() && !stopped_ && !heldBack_;
  return report_;
}

}  // namespace

SearchReport RunDirectedSearch(const NetStructure& net, const std::vector<WalkGoal>& goals, size_t target,
                               const SearchOptions& options) {
  if (target >= goals.size()) return {std::vector<WalkFinding>(goals.size())};
  return Search(net, goals, target, options).Run(net);
}

size_t SearchBytesPerMarking(int places) {
  // the row, the set's node and bucket, the parent and transition, the queue's entry
  return 2 * (size_t(places) + 1) + 32 + 16 + 8 + 16;
}

}  // namespace zandorim
