/*
 * Expands markings on demand and keeps their edges as ranges in two parallel arrays. Successors
 * decodes a marking into m_, AddEdge fires each chosen transition into next_, and Insert numbers
 * the result, so m_ must stay untouched until the expansion ends. The range is written to
 * firstEdge_ last: if Insert throws part way, the marking still counts as not expanded, the edges
 * already appended belong to no marking, and a later call begins a new range.
 */
#include "analysis/temporal/StateGraph.h"

#include <algorithm>

#include "analysis/stubborn/StubbornSets.h"
#include "structure/NetMatrix.h"
#include "reach/OneTokenGroups.h"
#include "structure/Semiflows.h"
#include "reach/ReachNode.h"

namespace zandorim {

namespace {

// Runs in the constructor's initialiser list, before refusal_ is set, so the place limit is tested
// here too and spares a refused net the semiflow computation.
std::vector<PackedLayout::Group> GroupsOf(const NetStructure& net, const std::vector<int16_t>& initial) {
  if (net.PlaceCount > MaxAnalysedNodes) return {};
  return OneTokenGroups(PlaceSemiflows(NetMatrix(net), DefaultSemiflowRowLimit, EngineSemiflowWork), initial);
}

}  // namespace

struct StubbornSetsScratch {
  StubbornSets::Scratch Sets;
};

StateGraph::StateGraph(const NetStructure& net, size_t memoryLimit, const StubbornSets* stubborn)
    : net_(net), store_(net_, GroupsOf(net, net.InitialCounts())), memoryLimit_(memoryLimit), stubborn_(stubborn) {
  if (stubborn_) scratch_ = std::make_unique<StubbornSetsScratch>(StubbornSetsScratch{stubborn_->MakeScratch()});
  m_ = net.InitialCounts();
  next_ = m_;
  for (int t = 1; t <= net_.TransitionCount(); ++t)
    for (const PlaceChange& c : net_.Changes(t)) largestGain_ = std::max(largestGain_, c.Delta());
  if (net.PlaceCount > MaxAnalysedNodes)
    refusal_ = "the analysis handles nets of at most " + std::to_string(MaxAnalysedNodes) + " places";
  else if (std::find(m_.begin() + 1, m_.end(), Omega) != m_.end())
    refusal_ = "the initial marking holds ω";
  else
    Insert(m_.data(), 0);
}

// Defined here because unique_ptr needs the complete StubbornSetsScratch to delete it, and the
// header only declares that type.
StateGraph::~StateGraph() = default;

uint32_t StateGraph::Insert(const int16_t* m, int transition) {
  // One more firing must stay within the cap: with a largest gain of 2, a place may hold MaxTokens
  // - 2 but not MaxTokens - 1. A net that never adds tokens skips the test.
  for (int k = 1; k <= PlaceCount(); ++k)
    if (largestGain_ > 0 && m[k] > MaxTokens - largestGain_)
      throw StateGraphFull{Failed(ResultCode::NotSupported, "a place comes near " + std::to_string(MaxTokens) +
                                                                " tokens, the most this workbench lets a place hold")};
  if (store_.Count() + 1 >= PackedMarkings::MostMarkings)
    throw StateGraphFull{Failed(ResultCode::NotSupported, "the reachability graph has more markings than can be numbered")};
  bool inserted = false;
  const uint32_t id = store_.Packed().FindOrInsert(m, MarkingHash(m, PlaceCount()), inserted);
  // The three grow by one for each new marking, so that an id indexes them all.
  if (inserted) {
    store_.Record(transition);
    firstEdge_.push_back(NotExpanded);
    edgeCount_.push_back(0);
  }
  return id;
}

StateGraph::Range StateGraph::Successors(uint32_t id) {
  if (firstEdge_[id] != NotExpanded) return {firstEdge_[id], edgeCount_[id]};
  // Tested once in 1024 expansions. A throw leaves expanded_ as it was, so the next unexpanded
  // marking is tested again, while expanded ones are still answered above.
  if (memoryLimit_ != 0 && (expanded_ & 1023) == 0 && MemoryBytes() > memoryLimit_)
    throw StateGraphFull{Failed(ResultCode::Limit, "the reachability graph does not fit in the memory limit (" +
                                                       std::to_string(store_.Count()) + " markings met)")};
  if (stop_ && (expanded_ & 255) == 0 && stop_())
    throw StateGraphFull{Failed(ResultCode::Stopped, "the check was stopped")};
  store_.Decode(id, m_.data());
  const uint64_t first = targets_.size();
  if (stubborn_) {
    ReducedSuccessors(id);
  } else {
    for (int t = 1; t <= net_.TransitionCount(); ++t)
      if (net_.IsEnabled(m_.data(), t)) AddEdge(t);
  }
  const auto count = uint32_t(targets_.size() - first);
  firstEdge_[id] = first;
  edgeCount_[id] = count;
  ++expanded_;
  return {first, count};
}

void StateGraph::AddEdge(int t) {
  std::copy(m_.begin(), m_.end(), next_.begin());
  net_.Apply(next_.data(), t);
  targets_.push_back(Insert(next_.data(), t));
  transitions_.push_back(t);
}

void StateGraph::ReducedSuccessors(uint32_t id) {
  std::vector<int32_t> all;
  for (int t = 1; t <= net_.TransitionCount(); ++t)
    if (net_.IsEnabled(m_.data(), t)) all.push_back(t);
  enabled_ = all;
  stubborn_->Reduce(m_.data(), enabled_, scratch_->Sets);
  bool proviso = false;
  for (const int32_t t : enabled_) {
    AddEdge(t);
    proviso |= targets_[targets_.size() - 1] <= id;
  }
  if (!proviso || enabled_.size() == all.size()) return;
  // A successor met no later than this marking may close a cycle: the rest fire too.
  size_t taken = 0;
  // Walks both lists in step, which needs enabled_ in the order of all. With all = 1, 3, 5, 8 and
  // enabled_ = 3, 8, the edges already made are 3 and 8, and this adds 1 and 5.
  for (const int32_t t : all) {
    if (taken < enabled_.size() && enabled_[taken] == t) {
      ++taken;
      continue;
    }
    AddEdge(t);
  }
}

size_t StateGraph::MemoryBytes() const {
  return store_.MemoryBytes() + firstEdge_.MemoryBytes() + edgeCount_.MemoryBytes() + targets_.MemoryBytes() +
         transitions_.MemoryBytes();
}

}  // namespace zandorim
