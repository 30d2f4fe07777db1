#pragma once
// The structural promises of a net that no file and no edit may break, checked by the fuzz
// targets and by the damaged-input tests alike: the counts agree with the name lists, the
// names run p1..pP and t1..tT, every arc names a place of the net, and no arc list lies
// beyond the last transition.

#include <string>

#include "net/NetStructure.h"

namespace zandorim {

// The first broken promise, in words, or an empty text when the net keeps them all.
inline std::string NetInconsistency(const NetStructure& net) {
  if (net.PlaceCount < 0 || net.PlaceCount > MaxNetNodes) return "place count out of range";
  if (net.TransitionCount < 0 || net.TransitionCount > MaxNetNodes) return "transition count out of range";
  if (static_cast<size_t>(net.PlaceCount) != net.Places.size()) return "place count differs from the place list";
  if (static_cast<size_t>(net.TransitionCount) != net.Transitions.size())
    return "transition count differs from the transition list";
  for (int i = 1; i <= net.PlaceCount; ++i) {
    if (net.Places[i - 1].Name != PlaceName(i)) return "place " + std::to_string(i) + " is misnamed";
    if (net.Places[i - 1].Value < Omega) return "place " + std::to_string(i) + " holds a negative count";
  }
  for (int t = 1; t <= net.TransitionCount; ++t) {
    if (net.Transitions[t - 1].Name != TransitionName(t)) return "transition " + std::to_string(t) + " is misnamed";
  }
  for (int t = 1; t <= MaxNetNodes; ++t) {
    for (const NetList* list : {&net.Inputs[t], &net.Outputs[t]}) {
      if (t > net.TransitionCount && !list->empty()) return "arcs of transition " + std::to_string(t) + " beyond the count";
      for (const NetNode& arc : *list) {
        const int k = PlaceNumberOf(arc.Name);
        if (k < 1 || k > net.PlaceCount) return "arc " + arc.Name + " of t" + std::to_string(t) + " names no place";
      }
    }
  }
  if (!net.Inputs[0].empty() || !net.Outputs[0].empty()) return "arcs at transition 0";
  return {};
}

}  // namespace zandorim
