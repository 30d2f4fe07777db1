/*
 * Runs the random walks with the deadlock predicate as their single goal, then replays the path
 * found to get its marking.
 */
#include "analysis/walks/DeadlockWalk.h"

#include "analysis/walks/WitnessReplay.h"

namespace zandorim {

MarkingWitness WalkToDeadlock(const NetStructure& net, const WalkOptions& options) {
  const Formula dead = DeadlockPredicate();
  const std::vector<WalkGoal> goals = {{&dead, true}};
  const WalkReport report = RunRandomWalks(net, goals, options);
  MarkingWitness witness;
  if (!report.Findings[0].Found) return witness;
  const CompiledNet compiled(net);
  // Found is set only after the replay yields a marking; otherwise the witness goes back empty.
  std::optional<std::vector<int16_t>> marking = ReplayWitness(net, compiled, report.Findings[0].Path, goals[0]);
  if (!marking) return witness;
  witness.Found = true;
  witness.Marking = std::move(*marking);
  witness.Path = report.Findings[0].Path;
  return witness;
}

}  // namespace zandorim
