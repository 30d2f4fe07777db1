#include "symbolic/SymbolicProperties.h"

#include "symbolic/BackwardSaturation.h"

namespace zandorim {

namespace {

bool HasDeadlock(SymbolicStateSpace& space) {
  return space.Sets().Difference(space.Reachable(), space.Saturator().EnabledByAny(space.Reachable())) != MddEmpty;
}

bool IsQuasiLive(SymbolicStateSpace& space, int transitionCount) {
  const std::vector<bool> enabled = space.Saturator().EventsEnabledIn(space.Reachable());
  for (int t = 0; t < transitionCount; ++t) {
    const int event = space.States().EventOf(t);
    if (event < 0 || !enabled[size_t(event)]) return false;
  }
  return true;
}

bool HasStablePlace(SymbolicStateSpace& space) {
  const std::vector<std::vector<bool>> used = space.Counting().UsedValues(space.Reachable());
  for (int level = 1; level <= space.States().Levels(); ++level) {
    const std::vector<bool>& values = used[size_t(level - 1)];
    for (size_t place = 0; place < space.States().Places(level).size(); ++place) {
      bool stable = true;
      int64_t count = -1;
      for (size_t v = 0; v < values.size() && stable; ++v) {
        if (!values[v]) continue;
        const int32_t tokens = space.States().Tokens(level, uint32_t(v))[place];
        stable = count < 0 || tokens == count;
        count = tokens;
      }
      if (stable) return true;
    }
  }
  return false;
}

// A deadlock ends every transition's chances, and the backward fixpoints are dearer than the
// forward questions, so those come first (quasi-liveness is checked before the shortcut
// through the initial marking needs it).
bool IsLive(SymbolicStateSpace& space, int transitionCount) {
  if (transitionCount == 0) return true;
  if (!IsQuasiLive(space, transitionCount) || HasDeadlock(space)) return false;
  BackwardSaturation backward(space.Store(), space.Sets(), space.States(), space.EventCache());
  const MddId reachable = space.Reachable();
  // Where every reachable marking can go back to the initial one, each transition enabled
  // somewhere is enabled again from everywhere: one fixpoint instead of one a transition.
  const MddId initial = space.Saturator().Initial();
  if (backward.CanReach(initial, reachable) == reachable) return true;
  for (int t = 0; t < transitionCount; ++t) {
    const MddId enabled = space.Saturator().Enabled(reachable, space.States().EventOf(t));
    if (backward.CanReach(enabled, reachable) != reachable) return false;
  }
  return true;
}

}  // namespace

Result<bool> SymbolicLiveness(SymbolicStateSpace& space, int transitionCount) {
  return GuardedBySymbolicLimits([&]() -> Result<bool> { return IsLive(space, transitionCount); });
}

Result<SymbolicVerdicts> SymbolicGlobalVerdicts(SymbolicStateSpace& space, int transitionCount) {
  return GuardedBySymbolicLimits([&]() -> Result<SymbolicVerdicts> {
    SymbolicVerdicts verdicts;
    verdicts.Deadlock = HasDeadlock(space);
    verdicts.OneSafe = space.Counting().MaxTokenInPlace(space.Reachable()) <= 1;
    verdicts.QuasiLive = IsQuasiLive(space, transitionCount);
    verdicts.StableMarking = HasStablePlace(space);
    return verdicts;
  });
}

}  // namespace zandorim
