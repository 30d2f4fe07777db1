#include "analysis/stubborn/ReducedSearch.h"

#include "analysis/StateSpaceExplorer.h"
#include "analysis/stubborn/StubbornSets.h"

namespace zandorim {

namespace {

// Fire never fires a transition without input places, the contest fires it at will.
bool HasInertTransition(const NetStructure& net) {
  for (int t = 1; t <= net.TransitionCount; ++t)
    if (net.Inputs[size_t(t)].empty()) return true;
  return false;
}

// Sets that leave out less than a tenth of the enabled transitions, over the first markings,
// do not pay for their cost: the full graph is as small, and quicker to list.
bool LeavesTooLittleOut(const ExplorerProgress& p) {
  constexpr uint64_t Sample = 1 << 16;  // expanded markings
  return p.Expanded >= Sample && p.Edges * 10 > p.Enabled * 9;
}

ExplorerOptions OptionsFor(const ReducedSearchOptions& options, const StubbornSets& sets) {
  ExplorerOptions explorerOptions;
  explorerOptions.MemoryLimit = options.MemoryLimit;
  explorerOptions.Threads = options.Threads;
  explorerOptions.Stubborn = options.Stubborn ? &sets : nullptr;
  const bool giveUp = options.Stubborn && options.GiveUp;
  explorerOptions.Progress = [deadline = options.Deadline, giveUp](const ExplorerProgress& p) {
    return !deadline.Passed() && !(giveUp && LeavesTooLittleOut(p));
  };
  return explorerOptions;
}

// found: the marking that decides, or None; whenFound the verdict it gives.
ReducedVerdict Conclude(StateSpaceExplorer& explorer, ExplorationEnd end, uint32_t found, Verdict whenFound) {
  ReducedVerdict verdict;
  verdict.End = end;
  verdict.Markings = explorer.Markings();
  verdict.Edges = explorer.Edges();
  if (found != StateSpaceExplorer::None) {
    verdict.Truth = whenFound;
    verdict.Path = explorer.PathTo(found);
  } else if (end == ExplorationEnd::Complete && !explorer.NearTokenCap()) {
    verdict.Truth = whenFound == Verdict::True ? Verdict::False : Verdict::True;
  }
  return verdict;
}

}  // namespace

ReducedVerdict DeadlockByStubbornSets(const NetStructure& net, const ReducedSearchOptions& options) {
  if (HasInertTransition(net)) return {};
  const CompiledNet compiled(net);
  const TransitionRelations relations(compiled);
  const StubbornSets sets(relations);
  ExplorerOptions explorerOptions = OptionsFor(options, sets);
  explorerOptions.StopAtDeadlock = true;
  StateSpaceExplorer explorer(net, explorerOptions);
  const ExplorationEnd end = explorer.Explore();
  return Conclude(explorer, end, explorer.FirstDeadlock(), Verdict::True);
}

ReducedVerdict PropertyByStubbornSets(const NetStructure& net, const Property& property,
                                      const ReducedSearchOptions& options) {
  const bool exists = property.Kind == PropertyKind::ExistsFinally;
  if ((!exists && property.Kind != PropertyKind::AllGlobally) || !property.Unsupported.empty() ||
      property.Predicate.Empty() || property.Predicate.HasTemporal(property.Predicate.Root()) ||
      HasInertTransition(net))
    return {};
  // The goal: a marking where EF's predicate holds, or where AG's fails.
  Formula goal = property.Predicate;
  if (!exists) goal.Add({FormulaKind::Not, 0, {}, {property.Predicate.Root()}});
  const CompiledNet compiled(net);
  const TransitionRelations relations(compiled);
  const StubbornSets sets(relations, goal, goal.Root());
  ExplorerOptions explorerOptions = OptionsFor(options, sets);
  uint32_t found = StateSpaceExplorer::None;
  explorerOptions.Visit = [&](const int16_t* m, uint32_t id) {
    if (!goal.Holds(m, compiled)) return true;
    found = id;
    return false;
  };
  StateSpaceExplorer explorer(net, explorerOptions);
  const ExplorationEnd end = explorer.Explore();
  return Conclude(explorer, end, found, exists ? Verdict::True : Verdict::False);
}

}  // namespace zandorim
