// RemoveDeadParts: a place can be marked when it starts marked or some transition that can
// fire puts tokens there; a transition can fire only when each of its input places can be
// marked. The least such sets are found from the initial marking, one place at a time.

#include <algorithm>

#include "colored/Unfolding.h"

namespace zandorim {

namespace {

// For each transition, whether it may fire; for each place, whether it may be marked.
void FindLive(const UnfoldedNet& net, std::vector<char>& marked, std::vector<char>& fires) {
  std::vector<std::vector<int>> consumers(net.Places.size());
  std::vector<size_t> missing(net.Transitions.size());
  for (size_t t = 0; t < net.Transitions.size(); ++t) {
    missing[t] = net.Transitions[t].Inputs.size();
    for (const UnfoldedArc& arc : net.Transitions[t].Inputs) consumers[size_t(arc.Place)].push_back(int(t));
  }
  std::vector<int> newlyMarked;
  const auto fire = [&](size_t t) {
    fires[t] = 1;
    for (const UnfoldedArc& arc : net.Transitions[t].Outputs)
      if (!marked[size_t(arc.Place)]) marked[size_t(arc.Place)] = 1, newlyMarked.push_back(arc.Place);
  };
  for (size_t p = 0; p < net.Places.size(); ++p)
    if (net.Places[p].Tokens != 0) marked[p] = 1, newlyMarked.push_back(int(p));
  for (size_t t = 0; t < net.Transitions.size(); ++t)
    if (missing[t] == 0) fire(t);
  while (!newlyMarked.empty()) {
    const int p = newlyMarked.back();
    newlyMarked.pop_back();
    for (const int t : consumers[size_t(p)])
      if (--missing[size_t(t)] == 0) fire(size_t(t));
  }
}

}  // namespace

void RemoveDeadParts(UnfoldedNet& net) {
  std::vector<char> marked(net.Places.size(), 0), fires(net.Transitions.size(), 0);
  FindLive(net, marked, fires);
  std::vector<int> renumbered(net.Places.size(), -1);
  std::vector<UnfoldedPlace> places;
  for (size_t p = 0; p < net.Places.size(); ++p) {
    if (!marked[p]) continue;
    renumbered[p] = int(places.size());
    places.push_back(std::move(net.Places[p]));
  }
  std::vector<UnfoldedTransition> transitions;
  for (size_t t = 0; t < net.Transitions.size(); ++t) {
    if (!fires[t]) continue;
    UnfoldedTransition& kept = transitions.emplace_back(std::move(net.Transitions[t]));
    // A transition that may fire touches places that may be marked only.
    for (UnfoldedArc& arc : kept.Inputs) arc.Place = renumbered[size_t(arc.Place)];
    for (UnfoldedArc& arc : kept.Outputs) arc.Place = renumbered[size_t(arc.Place)];
  }
  net.RemovedPlaces += net.Places.size() - places.size();
  net.RemovedTransitions += net.Transitions.size() - transitions.size();
  net.Places = std::move(places);
  net.Transitions = std::move(transitions);
}

}  // namespace zandorim
