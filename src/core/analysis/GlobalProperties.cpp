#include "analysis/GlobalProperties.h"

#include <algorithm>

#include "analysis/StronglyConnectedComponents.h"

namespace {

MarkingWitness WitnessOf(const StateSpaceExplorer& explorer, uint32_t id, int transition = 0) {
  MarkingWitness w;
  w.Found = true;
  const int16_t* row = explorer.Marking(id);
  w.Marking.assign(row, row + explorer.PlaceCount() + 1);
  w.Marking[0] = 0;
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

// Liveness, reversibility and home markings from the terminal components: every marking
// reaches one, none leaves one, so a transition is live exactly when every terminal component
// has an edge of it; the net is reversible exactly when the whole graph is one component; and
// the home markings are the markings of the terminal component when there is only one.
void AnalyseComponents(const StateSpaceExplorer& explorer, GlobalProperties& p) {
  const int T = explorer.TransitionCount();
  constexpr uint32_t None = UINT32_MAX;
  std::vector<uint32_t> seenIn(size_t(T) + 1, None);  // the last component with an edge of t
  std::vector<uint32_t> notLiveFrom(size_t(T) + 1, None);  // least marking t never fires after
  uint32_t terminal = 0, homeExample = None;
  uint64_t homeCount = 0;
  const ComponentResult components =
      FindComponents(ExploredGraph{explorer}, [&](uint32_t number, std::span<const uint32_t> members,
                                                  const std::vector<uint32_t>& component) {
        bool leaves = false;
        for (const uint32_t v : members) {
          for (uint64_t e = explorer.EdgeStart(v); e < explorer.EdgeStart(v + 1); ++e) {
            leaves |= component[explorer.EdgeTarget(e)] != number;
            seenIn[size_t(explorer.EdgeTransition(e))] = number;
          }
        }
        if (leaves) return true;
        const uint32_t least = *std::min_element(members.begin(), members.end());
        if (terminal++ == 0) {
          homeExample = least;
          homeCount = members.size();
        }
        for (int t = 1; t <= T; ++t)
          if (seenIn[size_t(t)] != number) notLiveFrom[size_t(t)] = std::min(notLiveFrom[size_t(t)], least);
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
  if (options.Components) AnalyseComponents(explorer, p);
}

}  // namespace

GlobalProperties AnalyseGlobalProperties(const NetStructure& net, const GlobalPropertiesOptions& options) {
  GlobalProperties p;
  for (int t = 1; t <= net.TransitionCount; ++t)
    if (net.Inputs[size_t(t)].empty()) p.Inert.push_back(t);
  ExplorerOptions explorerOptions;
  explorerOptions.KeepEdges = options.Components;
  explorerOptions.MemoryLimit = options.MemoryLimit;
  explorerOptions.Progress = options.Progress;
  explorerOptions.Visit = options.Visit;
  StateSpaceExplorer explorer(net, explorerOptions);
  p.End = explorer.Explore();
  p.NearTokenCap = explorer.NearTokenCap();
  if (explorer.Deadlocks() > 0 && p.End != ExplorationEnd::OmegaMarking) {
    p.Deadlock = Verdict::True;
    p.DeadlockCount = explorer.Deadlocks();
    p.DeadlockWitness = WitnessOf(explorer, explorer.FirstDeadlock());
  }
  p.Problem = ExplorationProblem(p.End, explorer.Markings(), net.PlaceCount);
  if (p.End == ExplorationEnd::Stopped) p.Problem = "the exploration was stopped";
  if (p.End == ExplorationEnd::Complete) AnalyseGraph(explorer, options, p);
  if (p.End == ExplorationEnd::Unbounded) p.Bounded = p.Safe = Verdict::False;
  if (p.End == ExplorationEnd::Unbounded || p.End == ExplorationEnd::OmegaMarking)
    AnalyseOnCoverabilityTree(net, options, p);
  return p;
}
