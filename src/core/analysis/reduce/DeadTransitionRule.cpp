/*
 * Finds the places that can never receive a first token, then removes the transitions that need
 * one from them. EmptySiphon starts with all initially empty places and strikes some out until a
 * full pass changes nothing. The result is computed once, before any removal, and serves both the
 * transitions and the places.
 */
#include "analysis/reduce/DeadTransitionRule.h"

namespace zandorim {

namespace {

bool TakesFrom(const ReductionTransition& t, const std::vector<uint8_t>& places) {
  for (const ReductionArc& a : t.Pre)
    if (places[size_t(a.Place)]) return true;
  return false;
}

// The largest siphon within the places empty at the start: a place leaves it while some
// transition outside the siphon's reach can mark it.
std::vector<uint8_t> EmptySiphon(const ReductionNet& net) {
  std::vector<uint8_t> siphon(size_t(net.PlaceCount()) + 1, 0);
  for (int p = 1; p <= net.PlaceCount(); ++p) siphon[size_t(p)] = !net.PlaceRemoved[size_t(p)] && net.Initial[size_t(p)] == 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (const ReductionTransition& t : net.Transitions) {
      // A transition that takes from the set cannot fire while the set is empty, so it is no
      // reason to strike out its outputs. If only p1 is marked, t1 moves p1 to p2, and t2 and t3
      // pass tokens between p3 and p4, then p2 is struck out while p3 and p4 stay, and t2 and t3
      // are dead.
      if (t.Removed || TakesFrom(t, siphon)) continue;
      for (const ReductionArc& a : t.Post) {
        changed |= siphon[size_t(a.Place)] != 0;
        siphon[size_t(a.Place)] = 0;
      }
    }
  }
  return siphon;
}

}  // namespace

RuleFigures RemoveDeadTransitions(ReductionNet& net) {
  RuleFigures figures{"dead transitions (empty siphons)"};
  const std::vector<uint8_t> siphon = EmptySiphon(net);
  for (size_t t = 1; t < net.Transitions.size(); ++t) {
    ReductionTransition& rule = net.Transitions[t];
    if (rule.Removed || !TakesFrom(rule, siphon)) continue;
    rule.Removed = true;
    ++figures.Transitions;
  }
  for (int p = 1; p <= net.PlaceCount(); ++p) {
    if (!siphon[size_t(p)] || net.PlaceObserved[size_t(p)]) continue;
    net.RemovePlace(p);
    ++figures.Places;
  }
  return figures;
}

}  // namespace zandorim
