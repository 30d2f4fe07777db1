#pragma once
// The global properties from the reachable set's diagram, under NetStructure::Fire (a
// transition that is never enabled is dead):
//   Deadlock: some reachable marking enables no transition (the set minus each transition's
//             enabled part is not empty);
//   OneSafe: no place ever holds more than one token;
//   QuasiLive: every transition is enabled in some reachable marking;
//   StableMarking: some place holds the same count in every reachable marking (the values a
//             level takes in the set agree on the place);
//   Liveness: from every reachable marking, every transition can still be enabled: for each
//             transition, the reachable markings that can reach one enabling it (backward
//             saturation from its enabled part) are all the reachable ones. That is a fixpoint
//             a transition, so it is asked on its own.

#include "base/Result.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim {

struct SymbolicVerdicts {
  bool Deadlock = false;
  bool OneSafe = false;
  bool QuasiLive = false;
  bool StableMarking = false;
};

// On a space that was built; a failure when memory runs out.
Result<SymbolicVerdicts> SymbolicGlobalVerdicts(SymbolicStateSpace& space, int transitionCount);
Result<bool> SymbolicLiveness(SymbolicStateSpace& space, int transitionCount);

}  // namespace zandorim
