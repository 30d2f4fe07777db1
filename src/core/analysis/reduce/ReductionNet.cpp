#include "analysis/reduce/ReductionNet.h"

#include <algorithm>

#include "net/NetBuilder.h"

namespace zandorim {

namespace {

std::optional<std::vector<ReductionArc>> ArcsOf(const NetList& list, int placeCount) {
  std::vector<ReductionArc> arcs;
  for (const PlaceWeight& w : ArcWeights(list)) {
    if (w.Place < 1 || w.Place > placeCount) return std::nullopt;
    arcs.push_back({w.Place, w.Weight});
  }
  return arcs;
}

}  // namespace

std::optional<ReductionNet> ReductionNet::From(const NetStructure& net) {
  ReductionNet r;
  const int places = net.PlaceCount, transitions = net.TransitionCount;
  r.Initial.assign(size_t(places) + 1, 0);
  r.PlaceRemoved.assign(size_t(places) + 1, 0);
  r.PlaceObserved.assign(size_t(places) + 1, 0);
  for (int p = 1; p <= places; ++p) {
    if (net.Places[size_t(p) - 1].Value == Omega) return std::nullopt;
    r.Initial[size_t(p)] = net.Places[size_t(p) - 1].Value;
  }
  r.Transitions.resize(size_t(transitions) + 1);
  r.TransitionsRead = transitions;
  for (int t = 1; t <= transitions; ++t) {
    std::optional<std::vector<ReductionArc>> pre = ArcsOf(net.Inputs[size_t(t)], places);
    std::optional<std::vector<ReductionArc>> post = ArcsOf(net.Outputs[size_t(t)], places);
    if (!pre || !post || pre->empty()) return std::nullopt;
    r.Transitions[size_t(t)] = {std::move(*pre), std::move(*post), {t}, false, false};
  }
  return r;
}

int64_t ReductionNet::WeightIn(const std::vector<ReductionArc>& arcs, int place) {
  const auto it = std::lower_bound(arcs.begin(), arcs.end(), place,
                                   [](const ReductionArc& a, int p) { return a.Place < p; });
  return it != arcs.end() && it->Place == place ? it->Weight : 0;
}

std::vector<int> ReductionNet::Consumers(int place) const {
  std::vector<int> found;
  for (int t = 1; t <= TransitionSlots(); ++t)
    if (!Transitions[size_t(t)].Removed && PreWeight(t, place) > 0) found.push_back(t);
  return found;
}

std::vector<int> ReductionNet::Producers(int place) const {
  std::vector<int> found;
  for (int t = 1; t <= TransitionSlots(); ++t)
    if (!Transitions[size_t(t)].Removed && PostWeight(t, place) > 0) found.push_back(t);
  return found;
}

int ReductionNet::LivePlaces() const { return int(std::count(PlaceRemoved.begin() + 1, PlaceRemoved.end(), 0)); }

int ReductionNet::LiveTransitions() const {
  return int(std::count_if(Transitions.begin() + 1, Transitions.end(),
                           [](const ReductionTransition& t) { return !t.Removed; }));
}

void ReductionNet::RemovePlace(int place) {
  PlaceRemoved[size_t(place)] = 1;
  const auto at = [place](const ReductionArc& a) { return a.Place == place; };
  for (ReductionTransition& t : Transitions) {
    std::erase_if(t.Pre, at);
    std::erase_if(t.Post, at);
  }
}

int ReductionNet::AddTransition(ReductionTransition t) {
  Transitions.push_back(std::move(t));
  return TransitionSlots();
}

std::optional<ReducedNet> BuildReducedNet(const ReductionNet& net) {
  ReducedNet reduced;
  reduced.NewPlace.assign(size_t(net.PlaceCount()) + 1, 0);
  reduced.Fires.emplace_back();
  NetBuilder builder(NetCapacity::Analysis);  // the reduced net is only ever analysed
  for (int p = 1; p <= net.PlaceCount(); ++p)
    if (!net.PlaceRemoved[size_t(p)]) reduced.NewPlace[size_t(p)] = builder.AddPlace(net.Initial[size_t(p)]);
  for (int t = 1; t <= net.TransitionSlots(); ++t) {
    const ReductionTransition& rule = net.Transitions[size_t(t)];
    if (rule.Removed) continue;
    const int made = builder.AddTransition();
    for (const ReductionArc& a : rule.Pre) builder.AddInput(made, reduced.NewPlace[size_t(a.Place)], a.Weight);
    for (const ReductionArc& a : rule.Post) builder.AddOutput(made, reduced.NewPlace[size_t(a.Place)], a.Weight);
    reduced.Fires.push_back(rule.Fires);
  }
  reduced.NewTransition.assign(size_t(net.TransitionsRead) + 1, 0);
  for (size_t made = 1; made < reduced.Fires.size(); ++made)
    if (reduced.Fires[made].size() == 1) reduced.NewTransition[size_t(reduced.Fires[made][0])] = int(made);
  Result<std::unique_ptr<NetStructure>> finished = builder.Finish();
  if (!finished) return std::nullopt;
  reduced.Net = std::move(finished).Value();
  return reduced;
}

std::vector<int> OriginalSequence(const ReducedNet& reduced, const std::vector<int>& sequence) {
  std::vector<int> original;
  for (const int t : sequence)
    original.insert(original.end(), reduced.Fires[size_t(t)].begin(), reduced.Fires[size_t(t)].end());
  return original;
}

}  // namespace zandorim
