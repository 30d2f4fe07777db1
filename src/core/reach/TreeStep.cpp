/*
 * Replays one edge of the tree into fired and compares the stored node with it, sorting each
 * difference into an ω the build made or a fault.
 */
#include "reach/TreeStep.h"

#include <algorithm>

namespace zandorim {

TreeStep CheckStep(const CompiledNet& net, const int16_t* parent, int transition, bool hangs, const int16_t* node,
                   int16_t* fired) {
  const int P = net.PlaceCount();
  TreeStep step;
  std::copy(parent + 1, parent + P + 1, fired + 1);
  if (hangs) {
    if (!std::equal(node + 1, node + P + 1, parent + 1)) step.Fault = StepFault::HangsNotACopy;
    return step;
  }
  if (transition < 1 || transition > net.TransitionCount() || !net.Fire(fired, transition)) {
    step.Fault = StepFault::NotEnabled;
    return step;
  }
  for (int k = 1; k <= P; ++k) {
    if (node[k] == fired[k]) continue;
    if (node[k] != Omega) {
      step.Fault = StepFault::NotTheFiring;
      // Places before this one may already be listed; a faulty step reports none.
      step.NewOmega.clear();
      return step;
    }
    step.NewOmega.push_back(static_cast<int16_t>(k));
  }
  return step;
}

}  // namespace zandorim
