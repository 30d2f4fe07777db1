/*
 * Removes a place by fusing each transition that fills it with each one that empties it.
 * AgglomerableSides checks the conditions and returns the two sides, which Agglomerate then
 * expects for the same, unchanged net. The fused transitions are all built and checked before the
 * net is touched, so a refusal leaves it as it was.
 */
#include "analysis/reduce/Agglomeration.h"

#include <algorithm>
#include <map>

namespace zandorim {

namespace {

// Adds up the weights of arcs on the same place: if the first transition takes 2 tokens from q and
// the second takes 1, the fused one takes 3. The agglomerated place is left out, and the map
// yields the arcs in order of place.
std::vector<ReductionArc> Joined(const std::vector<ReductionArc>& a, const std::vector<ReductionArc>& b, int without) {
  std::map<int, int64_t> weights;
  for (const ReductionArc& arc : a) weights[arc.Place] += arc.Weight;
  for (const ReductionArc& arc : b) weights[arc.Place] += arc.Weight;
  weights.erase(without);
  std::vector<ReductionArc> joined;
  for (const auto& [place, weight] : weights) joined.push_back({place, weight});
  return joined;
}

bool Holdable(const std::vector<ReductionArc>& arcs) {
  return std::all_of(arcs.begin(), arcs.end(), [](const ReductionArc& a) { return a.Weight <= MaxTokens; });
}

}  // namespace

std::optional<PlaceSides> AgglomerableSides(const ReductionNet& net, int place) {
  if (net.PlaceRemoved[size_t(place)] || net.PlaceObserved[size_t(place)] || net.Initial[size_t(place)] != 0)
    return std::nullopt;
  PlaceSides sides{net.Producers(place), net.Consumers(place)};
  if (sides.Producers.empty() || sides.Consumers.empty()) return std::nullopt;
  const size_t h = sides.Producers.size(), f = sides.Consumers.size();
  // Two producers and two consumers pass, as 4 pairs replace 4 transitions; two and three do not,
  // as 6 would replace 5. With a single transition on one side the pairs are always fewer than the
  // transitions replaced.
  if (h > 1 && f > 1 && h * f > h + f) return std::nullopt;
  for (const int t : sides.Producers)
    if (net.Transitions[size_t(t)].Observed || net.PostWeight(t, place) != 1 || net.PreWeight(t, place) != 0)
      return std::nullopt;
  for (const int t : sides.Consumers)
    if (net.Transitions[size_t(t)].Observed || net.PreWeight(t, place) != 1 || net.PostWeight(t, place) != 0)
      return std::nullopt;
  return sides;
}

bool Agglomerate(ReductionNet& net, int place, const PlaceSides& sides, RuleFigures& figures) {
  std::vector<ReductionTransition> merged;
  for (const int h : sides.Producers) {
    for (const int f : sides.Consumers) {
      const ReductionTransition& first = net.Transitions[size_t(h)];
      const ReductionTransition& second = net.Transitions[size_t(f)];
      ReductionTransition both{Joined(first.Pre, second.Pre, place), Joined(first.Post, second.Post, place), first.Fires,
                               false, false};
      // The firings of the producer come before those of the consumer, so the list keeps the order
      // in which the fused transition stands for them.
      both.Fires.insert(both.Fires.end(), second.Fires.begin(), second.Fires.end());
      if (!Holdable(both.Pre) || !Holdable(both.Post)) return false;
      merged.push_back(std::move(both));
    }
  }
  for (const int t : sides.Producers) net.Transitions[size_t(t)].Removed = true;
  for (const int t : sides.Consumers) net.Transitions[size_t(t)].Removed = true;
  for (ReductionTransition& t : merged) net.AddTransition(std::move(t));
  net.RemovePlace(place);
  ++figures.Places;
  // One producer and three consumers give 1 + 3 - 3 = 1 transition fewer; two and two give 0.
  figures.Transitions += int(sides.Producers.size() + sides.Consumers.size() - merged.size());
  return true;
}

}  // namespace zandorim
