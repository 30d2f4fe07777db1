#include "symbolic/SymbolicProperties.h"

namespace zandorim {

namespace {

bool HasDeadlock(SymbolicStateSpace& space) {
  MddId dead = space.Reachable();
  for (size_t e = 0; e < space.States().Events().size() && dead != MddEmpty; ++e)
    dead = space.Sets().Difference(dead, space.Saturator().Enabled(dead, int(e)));
  return dead != MddEmpty;
}

bool IsQuasiLive(SymbolicStateSpace& space, int transitionCount) {
  for (int t = 0; t < transitionCount; ++t) {
    const int event = space.States().EventOf(t);
    if (event < 0 || space.Saturator().Enabled(space.Reachable(), event) == MddEmpty) return false;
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

}  // namespace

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
