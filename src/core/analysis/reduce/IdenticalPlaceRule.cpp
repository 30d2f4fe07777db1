/*
 * Groups places by a signature of initial count and arcs, and removes the unobserved duplicates in
 * each group. The signatures are taken once, before any removal; each describes just its own
 * place, so removing another place does not make it stale. The map holds the current
 * representative of each signature.
 */
#include "analysis/reduce/IdenticalPlaceRule.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace zandorim {

namespace {

// A place's initial count and its arcs: (transition, taken, put) for each transition touching it.
using PlaceSignature = std::pair<int64_t, std::vector<std::tuple<int, int64_t, int64_t>>>;

std::vector<PlaceSignature> Signatures(const ReductionNet& net) {
  std::vector<PlaceSignature> signatures(size_t(net.PlaceCount()) + 1);
  for (int p = 1; p <= net.PlaceCount(); ++p) signatures[size_t(p)].first = net.Initial[size_t(p)];
  for (int t = 1; t <= net.TransitionSlots(); ++t) {
    const ReductionTransition& rule = net.Transitions[size_t(t)];
    if (rule.Removed) continue;
    for (const ReductionArc& a : rule.Pre) signatures[size_t(a.Place)].second.emplace_back(t, a.Weight, net.PostWeight(t, a.Place));
    // A place on both sides already got its entry from the input loop. If transition 4 takes 1 and
    // puts 2 back, the entry is (4, 1, 2); if it only puts 2, it is (4, 0, 2).
    for (const ReductionArc& a : rule.Post)
      if (net.PreWeight(t, a.Place) == 0) signatures[size_t(a.Place)].second.emplace_back(t, 0, a.Weight);
  }
  for (PlaceSignature& s : signatures) std::sort(s.second.begin(), s.second.end());
  return signatures;
}

}  // namespace

RuleFigures RemoveIdenticalPlaces(ReductionNet& net) {
  RuleFigures figures{"identical places"};
  const std::vector<PlaceSignature> signatures = Signatures(net);
  std::map<PlaceSignature, int> kept;
  for (int p = 1; p <= net.PlaceCount(); ++p) {
    // A place without arcs is left to the other rules: it constrains nothing.
    if (net.PlaceRemoved[size_t(p)] || signatures[size_t(p)].second.empty()) continue;
    const auto [at, fresh] = kept.emplace(signatures[size_t(p)], p);
    if (fresh) continue;
    const bool observed = net.PlaceObserved[size_t(p)];
    // Two observed places both stay, and the earlier one goes on representing the signature.
    if (observed && net.PlaceObserved[size_t(at->second)]) continue;
    net.RemovePlace(observed ? at->second : p);
    // The representative was just removed, so the observed place takes over; otherwise later twins
    // would be compared with a place that is gone.
    if (observed) at->second = p;
    ++figures.Places;
  }
  return figures;
}

}  // namespace zandorim
