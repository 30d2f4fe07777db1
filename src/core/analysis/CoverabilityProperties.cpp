// The verdicts the coverability tree decides exactly, for nets with ω: a transition can fire
// in some reachable marking exactly when it is enabled in some marking of the tree (ω never
// blocks), a place is unbounded exactly when it becomes ω, and the counts of the other places
// in the tree's markings are the counts they reach.

#include <algorithm>
#include <memory>

#include "analysis/GlobalProperties.h"
#include "reach/CompiledNet.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

// Why the coverability tree was left unfinished, as the problem of the properties goes on.
// Why the tree is unfinished, in words that follow the exploration's own ("...; ...").
Failure UnfinishedTree(const BuildSummary& summary, bool overLimit) {
  if (overLimit) return Failed(ResultCode::Limit, "; the coverability tree does not fit in the memory limit");
  if (summary.Stop == BuildStop::OutOfMemory)
    return Failed(ResultCode::OutOfMemory, "; memory ran out while the coverability tree was built");
  if (summary.Stop == BuildStop::Stopped) return Failed(ResultCode::Stopped, "; the coverability tree was stopped");
  return Failed(ResultCode::Limit, "; the coverability tree reached the last level a build can hold");
}

// What the markings of a tree show: the transitions enabled in some of them, and each place's
// largest count (ω where it is unbounded) and smallest.
struct TreeFigures {
  std::vector<uint8_t> Enabled;  // per transition 1..T
  std::vector<int16_t> Largest, Smallest;  // per place 1..P
};

TreeFigures FiguresOf(const std::vector<std::vector<int16_t>>& markings, const CompiledNet& compiled, int P, int T) {
  TreeFigures f{std::vector<uint8_t>(size_t(T) + 1, 0), std::vector<int16_t>(size_t(P) + 1, 0),
                std::vector<int16_t>(size_t(P) + 1, MaxTokens)};
  for (const std::vector<int16_t>& m : markings) {
    for (int t = 1; t <= T; ++t) f.Enabled[size_t(t)] |= compiled.IsEnabled(m.data(), t) ? 1 : 0;
    for (int k = 1; k <= P; ++k) {
      const int16_t v = m[size_t(k)];
      int16_t& largest = f.Largest[size_t(k)];
      if (largest != Omega) largest = v == Omega ? Omega : std::max(largest, v);
      if (v != Omega) f.Smallest[size_t(k)] = std::min(f.Smallest[size_t(k)], v);
    }
  }
  return f;
}

// The transitions no node of the complete tree enables. One that never fires is not live,
// whatever else the tree leaves open.
void SetDeadTransitions(const std::vector<uint8_t>& enabled, const std::vector<int16_t>& initial,
                        GlobalProperties& p) {
  for (size_t t = 1; t < enabled.size(); ++t)
    if (!enabled[t]) p.DeadTransitions.push_back(int(t));
  p.QuasiLive = p.DeadTransitions.empty() ? Verdict::True : Verdict::False;
  if (p.DeadTransitions.empty()) return;
  p.Live = Verdict::False;
  p.NonLiveTransitions = p.DeadTransitions;
  p.LivenessWitness.Found = true;
  p.LivenessWitness.Marking = initial;
  p.LivenessWitness.Transition = p.DeadTransitions.front();
}

}  // namespace

void AnalyseOnCoverabilityTree(const NetStructure& net, const GlobalPropertiesOptions& options,
                               GlobalProperties& p) {
  p.Coverability = true;
  // The tree's nodes hold markings of the editor's size.
  if (net.PlaceCount > MaxNetNodes || net.TransitionCount > MaxNetNodes) {
    p.Outcome = Failed(ResultCode::Limit, p.Problem() + "; the coverability tree takes at most " +
                                              std::to_string(MaxNetNodes) + " places and transitions");
    return;
  }
  auto copy = std::make_unique<NetStructure>(net);  // the build takes its initial marking into the net
  ReachBuild build(*copy, ReachBuildOptions{});
  bool overLimit = false;
  const BuildSummary summary = build.Run([&](int) {
    const ExplorerProgress progress{build.Nodes(), build.Nodes(), build.Nodes(), build.MemoryBytes()};
    overLimit = options.MemoryLimit != 0 && progress.MemoryBytes > options.MemoryLimit;
    return !overLimit && (!options.Progress || options.Progress(progress));
  });
  p.TreeComplete = summary.Complete;
  if (!p.TreeComplete) {
    const Failure unfinished = UnfinishedTree(summary, overLimit);
    p.Outcome = Failed(unfinished.Code, p.Problem() + unfinished.Message);
  }

  const int P = std::max<int>(net.PlaceCount, 0), T = std::max<int>(net.TransitionCount, 0);
  const std::vector<std::vector<int16_t>> markings = build.Markings();
  const TreeFigures figures = FiguresOf(markings, CompiledNet(*copy), P, T);
  const std::vector<uint8_t>& enabled = figures.Enabled;
  const std::vector<int16_t>& largest = figures.Largest;
  const std::vector<int16_t>& smallest = figures.Smallest;

  for (int k = 1; k <= P; ++k)
    if (largest[size_t(k)] == Omega) p.UnboundedPlaces.push_back(k);
  if (!p.UnboundedPlaces.empty()) p.Bounded = p.Safe = Verdict::False;
  const bool allEnabled = std::all_of(enabled.begin() + 1, enabled.end(), [](uint8_t e) { return e != 0; });
  if (allEnabled) p.QuasiLive = Verdict::True;
  if (!p.TreeComplete) return;

  p.Bounds = largest;
  p.Bounds[0] = 0;
  if (p.UnboundedPlaces.empty()) {
    p.Bounded = Verdict::True;
    p.Safe = std::all_of(largest.begin() + 1, largest.end(), [](int16_t v) { return v <= 1; }) ? Verdict::True
                                                                                               : Verdict::False;
  }
  for (int k = 1; k <= P; ++k) {
    if (largest[size_t(k)] == 0) p.DeadPlaces.push_back(k);
    if (largest[size_t(k)] != Omega && largest[size_t(k)] == smallest[size_t(k)]) p.StablePlaces.push_back(k);
  }
  p.StableMarking = p.StablePlaces.empty() ? Verdict::False : Verdict::True;
  SetDeadTransitions(enabled, markings.front(), p);
}

}  // namespace zandorim
