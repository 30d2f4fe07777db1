/*
 * Threads draw walk numbers from one shared counter, and each plays its walk on a marking of its
 * own: choose a transition, fire it, bring the enabled set up to date, look for goals. The marking
 * and the enabled set must agree before the next choice, since both the choice and the deadlock
 * test rely on the set. The smallest winning walk of each goal sits in an atomic that only goes
 * down, and a mutex guards replacing a finding together with its path.
 */
#include "analysis/walks/RandomWalks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <random>

#include "analysis/walks/EnabledSet.h"
#include "analysis/walks/GoalDistance.h"
#include "base/WorkerPool.h"
#include "reach/CompiledNet.h"

namespace zandorim {

namespace {

// Above the number of any walk that starts, so an unmet goal compares as won by a later walk and
// needs no case of its own.
constexpr uint64_t Unmet = UINT64_MAX;
constexpr int Candidates = 4;        // enabled transitions a leaning step compares
constexpr uint32_t UniformShare = 4;  // one leaning step in this many chooses uniformly instead
constexpr uint32_t CheckEvery = 64;   // steps between looks at the deadline and the other walks

std::vector<int16_t> InitialMarking(const NetStructure& net) {
  std::vector<int16_t> m(size_t(net.PlaceCount) + 1, 0);
  for (int k = 1; k <= net.PlaceCount; ++k) m[size_t(k)] = net.Places[size_t(k - 1)].Value;
  return m;
}

void Undo(const CompiledNet& net, int16_t* m, int t) {
  for (const PlaceChange& c : net.Changes(t))
    if (m[c.Place] != Omega) m[c.Place] = int16_t(m[c.Place] - c.Delta());
}

// What one thread walks with, kept from walk to walk.
struct Walker {
  Walker(const CompiledNet& net, const FiringDependents& dependents) : enabled(net, dependents) {}
  std::vector<int16_t> m;
  EnabledSet enabled;
  std::vector<int> path;
  std::mt19937_64 random;
};

class WalkRun {
 public:
  WalkRun(const NetStructure& net, const std::vector<WalkGoal>& goals, const WalkOptions& options)
      : net_(net), dependents_(net_), goals_(goals), options_(options), initial_(InitialMarking(net)),
        winners_(goals.size()), report_{std::vector<WalkFinding>(goals.size())} {
    for (auto& w : winners_) w.store(Unmet);
    for (const WalkGoal& g : goals) distances_.emplace_back(*g.Predicate, net_, g.Wanted);
  }

  WalkReport Run() {
    if (goals_.empty() || std::find(initial_.begin(), initial_.end(), Omega) != initial_.end()) return report_;
    const int threads = std::max(1, options_.Threads);
    WorkerPool pool(threads);
    pool.Run(size_t(threads), [this](size_t) { WalkWhileOpen(); });
    report_.Walks = walks_.load();
    report_.Steps = steps_.load();
    return report_;
  }

 private:
  // Whether walk w can still be the first to meet some goal.
  bool Open(uint64_t w) const {
    // A winner only ever falls, so an old value read here can at worst keep a walk going a little
    // longer.
    for (const auto& winner : winners_)
      if (winner.load(std::memory_order_relaxed) > w) return true;
    return false;
  }
  // With StaleWalks 100 and latest_ 300 the limit is 700, and walk 701 is the first that does not
  // start.
  bool Stale(uint64_t w) const { return options_.StaleWalks > 0 && w > options_.StaleWalks + 2 * latest_.load(); }
  void WalkWhileOpen() {
    Walker walker(net_, dependents_);
    for (;;) {
      const uint64_t w = next_.fetch_add(1);
      if (w >= options_.MostWalks || options_.Deadline.Passed() || !Open(w) || Stale(w)) return;
      walks_.fetch_add(1);
      Walk(w, walker);
    }
  }
  void Walk(uint64_t w, Walker& walker);
  int Choose(uint64_t w, Walker& walker);
  void LookForGoals(uint64_t w, Walker& walker);

  CompiledNet net_;
  FiringDependents dependents_;
  const std::vector<WalkGoal>& goals_;
  std::vector<GoalDistance> distances_;
  const WalkOptions& options_;
  std::vector<int16_t> initial_;
  std::vector<std::atomic<uint64_t>> winners_;  // per goal, the smallest walk that met it
  std::mutex findingsMutex_;
  WalkReport report_;
  std::atomic<uint64_t> next_{0}, walks_{0}, steps_{0};
  std::atomic<uint64_t> latest_{0};  // the largest walk that met a goal first
};

void WalkRun::Walk(uint64_t w, Walker& walker) {
  // seed_seq keeps 32 bits of each value, so both 64-bit numbers go in as halves.
  std::seed_seq seed{uint32_t(options_.Seed), uint32_t(options_.Seed >> 32), uint32_t(w), uint32_t(w >> 32)};
  walker.random.seed(seed);
  walker.m = initial_;
  walker.enabled.Reset(walker.m.data());
  walker.path.clear();
  const uint64_t depth = uint64_t(options_.Depth) << (w % 4);
  uint64_t steps = 0;
  LookForGoals(w, walker);
  while (steps < depth && !walker.enabled.Empty()) {
    if (steps % CheckEvery == CheckEvery - 1 && (options_.Deadline.Passed() || !Open(w))) break;
    const int t = Choose(w, walker);
    net_.Apply(walker.m.data(), t);
    walker.enabled.Fired(walker.m.data(), t);
    walker.path.push_back(t);
    ++steps;
    LookForGoals(w, walker);
  }
  steps_.fetch_add(steps);
}

int WalkRun::Choose(uint64_t w, Walker& walker) {
  const std::vector<int>& enabled = walker.enabled.List();
  // The list must not be empty, or size() - 1 would wrap around; the loop in Walk sees to that.
  std::uniform_int_distribution<size_t> any(0, enabled.size() - 1);
  if (w % 2 == 0 || enabled.size() == 1 || walker.random() % UniformShare == 0) return enabled[any(walker.random)];
  // With 3 goals, walks 1, 3, 5 and 7 lean toward goals 0, 1, 2 and 0; halving w first gives every
  // goal its turn although only odd walks get here.
  const GoalDistance& distance = distances_[(w / 2) % distances_.size()];
  int best = 0;
  int64_t nearest = GoalDistance::Far + 1;
  for (int i = 0; i < Candidates; ++i) {
    // Each candidate is fired on the walker's own marking and taken back, while the enabled set
    // stays untouched, so the list drawn from remains valid. Draws may repeat, and a tie keeps the
    // earlier one.
    const int t = enabled[any(walker.random)];
    net_.Apply(walker.m.data(), t);
    const int64_t d = distance.Of(walker.m.data());
    Undo(net_, walker.m.data(), t);
    if (d < nearest) nearest = d, best = t;
  }
  return best;
}

void WalkRun::LookForGoals(uint64_t w, Walker& walker) {
  const int16_t* m = walker.m.data();
  for (size_t g = 0; g < goals_.size(); ++g) {
    if (winners_[g].load(std::memory_order_relaxed) <= w) continue;
    const bool met = goals_[g].IsDeadlock() ? walker.enabled.Empty() == goals_[g].Wanted : goals_[g].Met(m, net_);
    if (!met || !CapHoldsNothingBack(m, net_)) continue;
    const std::lock_guard<std::mutex> lock(findingsMutex_);
    // Asked again under the lock, because a smaller walk may have recorded its finding since the
    // first look.
    if (winners_[g].load() <= w) continue;
    winners_[g].store(w);
    report_.Findings[g] = {true, w, walker.path};
    if (w > latest_.load()) latest_.store(w);
  }
}

}  // namespace

WalkReport RunRandomWalks(const NetStructure& net, const std::vector<WalkGoal>& goals, const WalkOptions& options) {
  return WalkRun(net, goals, options).Run();
}

}  // namespace zandorim
