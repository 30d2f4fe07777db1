#include "analysis/GlobalProperties.h"

#include <algorithm>

#include "analysis/StronglyConnectedComponents.h"

namespace zandorim {

namespace {

MarkingWitness WitnessOf(const StateSpaceExplorer& explorer, uint32_t id, int transition = 0) {
  MarkingWitness w;
  w.Found = true;
  w.Marking = explorer.Marking(id);
  w.Path = explorer.PathTo(id);
  w.Transition = transition;
  return w;
}

Verdict Of(bool value) { return value ? Verdict::True : Verdict::False; }

struct ExploredGraph {
  const StateSpaceExplorer& Explorer;
  uint64_t Nodes() const { return Explorer.Markings(); }
  uint64_t EdgeStart(uint32_t v) const { return Explorer.EdgeStart(v); }
  uint32_t EdgeTarget(uint64_t e) const { return Explorer.EdgeTarget(e); }
};

// Whether the initial marking can be reached from every marking, by sweeps over the edges in
// their stored order (a marking reaches it when one of its successors does), which read the
// arrays from start to end and a bit a marking; false also when the sweeps do not settle soon,
// in which case the components decide.
bool EveryMarkingReachesTheInitialOne(const StateSpaceExplorer& explorer) {
  constexpr int MostSweeps = 64;
  const uint64_t n = explorer.Markings();
  std::vector<uint64_t> reaches((n + 63) / 64, 0);
  const auto has = [&](uint64_t v) { return (reaches[v >> 6] >> (v & 63)) & 1; };
  reaches[0] = 1;
  uint64_t count = 1;
  for (int sweep = 0; sweep < MostSweeps; ++sweep) {
    const uint64_t before = count;
    // Ascending sweeps carry the news down paths into older markings at once, descending ones
    // up paths into newer ones.
    for (uint64_t i = 1; i < n; ++i) {
      const uint64_t v = sweep % 2 == 0 ? i : n - i;
      if (has(v)) continue;
      for (uint64_t e = explorer.EdgeStart(uint32_t(v)); e < explorer.EdgeStart(uint32_t(v) + 1); ++e) {
        if (has(explorer.EdgeTarget(e))) {
          reaches[v >> 6] |= uint64_t(1) << (v & 63);
          ++count;
          break;
        }
      }
    }
    if (count == n) return true;
    if (count == before) return false;
  }
  return false;
}

// Liveness, reversibility and home markings from the terminal components: every marking
// reaches one, none leaves one, so a transition is live exactly when it is enabled somewhere
// in every terminal component; the net is reversible exactly when the whole graph is one component; and
// the home markings are the markings of the terminal component when there is only one.
void AnalyseComponents(const StateSpaceExplorer& explorer, GlobalProperties& p) {
  const int T = explorer.TransitionCount();
  if (EveryMarkingReachesTheInitialOne(explorer)) {
    // One component: every transition that fires somewhere fires again from everywhere.
    p.Reversible = p.HomeMarking = Verdict::True;
    p.HomeMarkingCount = explorer.Markings();
    p.HomeMarkingExample = WitnessOf(explorer, 0);
    p.Live = Of(p.DeadTransitions.empty());
    p.NonLiveTransitions = p.DeadTransitions;
    if (!p.DeadTransitions.empty()) p.LivenessWitness = WitnessOf(explorer, 0, p.DeadTransitions.front());
    return;
  }
  constexpr uint32_t None = UINT32_MAX;
  std::vector<uint32_t> notLiveFrom(size_t(T) + 1, None);  // least marking t never fires after
  uint32_t terminal = 0, homeExample = None;
  uint64_t homeCount = 0;
  std::vector<int> unseen;  // the transitions not enabled in the component so far
  std::vector<int16_t> m(size_t(explorer.PlaceCount()) + 1, 0);
  const ComponentResult components = FindComponents(
      ExploredGraph{explorer}, [&](uint32_t, std::span<const uint32_t> members, bool isTerminal) {
        if (!isTerminal) return true;
        const uint32_t least = *std::min_element(members.begin(), members.end());
        if (terminal++ == 0) {
          homeExample = least;
          homeCount = members.size();
        }
        unseen.clear();
        for (int t = 1; t <= T; ++t) unseen.push_back(t);
        for (size_t i = 0; i < members.size() && !unseen.empty(); ++i) {
          explorer.Marking(members[i], m.data());
          std::erase_if(unseen, [&](int t) { return explorer.Compiled().IsEnabled(m.data(), t); });
        }
        for (const int t : unseen) notLiveFrom[size_t(t)] = std::min(notLiveFrom[size_t(t)], least);
        return true;
      });

  p.Live = Verdict::True;
  for (int t = 1; t <= T; ++t) {
    if (notLiveFrom[size_t(t)] == None) continue;
    p.NonLiveTransitions.push_back(t);
    if (p.Live == Verdict::True) {
      // A dead transition never fires from the initial marking itself.
      const bool dead = !explorer.EverEnabled()[size_t(t)];
      p.LivenessWitness = WitnessOf(explorer, dead ? 0 : notLiveFrom[size_t(t)], t);
    }
    p.Live = Verdict::False;
  }
  p.Reversible = Of(components.Count == 1);
  if (components.Count > 1) {
    const uint32_t home = components.Component[0];
    uint32_t v = 0;
    while (components.Component[v] == home) ++v;
    p.ReversibilityWitness = WitnessOf(explorer, v);
  }
  p.HomeMarking = Of(terminal == 1);
  if (terminal == 1) {
    p.HomeMarkingCount = homeCount;
    p.HomeMarkingExample = WitnessOf(explorer, homeExample);
  }
}

void AnalyseGraph(const StateSpaceExplorer& explorer, const GlobalPropertiesOptions& options, GlobalProperties& p) {
  p.Markings = explorer.Markings();
  p.Edges = explorer.Edges();
  p.Bounds = explorer.Largest();
  p.Bounds[0] = 0;
  for (int k = 1; k <= explorer.PlaceCount(); ++k) {
    p.MaxTokenInPlace = std::max<int32_t>(p.MaxTokenInPlace, p.Bounds[size_t(k)]);
    if (p.Bounds[size_t(k)] == 0) p.DeadPlaces.push_back(k);
    if (p.Bounds[size_t(k)] == explorer.Smallest()[size_t(k)]) p.StablePlaces.push_back(k);
  }
  p.MaxTokenPerMarking = explorer.LargestSum();
  p.Bounded = Verdict::True;
  p.Safe = Of(p.MaxTokenInPlace <= 1);
  p.Deadlock = Of(explorer.Deadlocks() > 0);
  p.DeadlockCount = explorer.Deadlocks();
  for (int t = 1; t <= explorer.TransitionCount(); ++t)
    if (!explorer.EverEnabled()[size_t(t)]) p.DeadTransitions.push_back(t);
  p.QuasiLive = Of(p.DeadTransitions.empty());
  p.StableMarking = Of(!p.StablePlaces.empty());
  // Components are numbered in 31 bits.
  if (options.Components && explorer.Markings() < (uint64_t(1) << 31)) AnalyseComponents(explorer, p);
}

}  // namespace

GlobalProperties AnalyseGlobalProperties(const NetStructure& net, const GlobalPropertiesOptions& options) {
  GlobalProperties p;
  for (int t = 1; t <= net.TransitionCount; ++t)
    if (net.Inputs[size_t(t)].empty()) p.Inert.push_back(t);
  ExplorerOptions explorerOptions;
  explorerOptions.KeepEdges = options.Components;
  explorerOptions.MemoryLimit = options.MemoryLimit;
  explorerOptions.Threads = options.Threads;
  explorerOptions.Progress = options.Progress;
  explorerOptions.Visit = options.Visit;
  StateSpaceExplorer explorer(net, explorerOptions);
  p.End = explorer.Explore();
  p.NearTokenCap = explorer.NearTokenCap();
  p.Parallel = explorer.RanOnThreads();
  if (explorer.Deadlocks() > 0 && p.End != ExplorationEnd::OmegaMarking) {
    p.Deadlock = Verdict::True;
    p.DeadlockCount = explorer.Deadlocks();
    p.DeadlockWitness = WitnessOf(explorer, explorer.FirstDeadlock());
  }
  p.Outcome = p.End == ExplorationEnd::Stopped
                  ? Failed(ResultCode::Stopped, "the exploration was stopped")
                  : ExplorationOutcome(p.End, explorer.Markings(), net.PlaceCount);
  if (p.End == ExplorationEnd::Complete) AnalyseGraph(explorer, options, p);
  if (p.End == ExplorationEnd::Unbounded) p.Bounded = p.Safe = Verdict::False;
  if (p.End == ExplorationEnd::Unbounded || p.End == ExplorationEnd::OmegaMarking)
    AnalyseOnCoverabilityTree(net, options, p);
  return p;
}

}  // namespace zandorim
