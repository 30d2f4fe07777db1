/*
 * Counts the input and output lists of each transition into weighted arcs, and derives from them
 * the same arcs seen from the places and the net change of each firing. Everything is built in the
 * constructor; the accessors only hand it out.
 */
#include "structure/NetMatrix.h"

#include <algorithm>
#include <map>

#include "net/NetStructure.h"

namespace zandorim {

namespace {

// The arcs of one list, one entry per place, counted by place number.
std::vector<WeightedArc> Weigh(const NetList& list, int placeCount, int& stray) {
  // The ordered map merges repeated names and yields ascending places: names of places 3, 1, 3
  // give weight 1 for place 1 and weight 2 for place 3.
  std::map<int, int> weights;
  for (const NetNode& arc : list) {
    const int p = PlaceNumberOf(arc.Name);
    if (p < 1 || p > placeCount) {
      ++stray;
      continue;
    }
    ++weights[p];
  }
  std::vector<WeightedArc> arcs;
  arcs.reserve(weights.size());
  for (const auto& [p, w] : weights) arcs.push_back({p, w});
  return arcs;
}

}  // namespace

NetMatrix::NetMatrix(const NetStructure& net)
    : placeCount_(std::clamp<int>(net.PlaceCount, 0, MaxAnalysedNodes)),
      transitionCount_(std::clamp<int>(net.TransitionCount, 0, std::min<int>(MaxAnalysedNodes, int(net.Inputs.size()) - 1))),
      inputs_(size_t(transitionCount_) + 1),
      outputs_(size_t(transitionCount_) + 1),
      placeInputs_(size_t(placeCount_) + 1),
      placeOutputs_(size_t(placeCount_) + 1),
      changes_(size_t(transitionCount_) + 1),
      initial_(size_t(placeCount_) + 1, 0) {
  for (int p = 1; p <= placeCount_; ++p) {
    initial_[p] = p <= static_cast<int>(net.Places.size()) ? net.Places[p - 1].Value : int16_t(0);
  }
  for (int t = 1; t <= transitionCount_; ++t) {
    inputs_[t] = Weigh(net.Inputs[t], placeCount_, strayArcs_);
    outputs_[t] = Weigh(net.Outputs[t], placeCount_, strayArcs_);
    // As t rises, appending keeps each place's list sorted by transition.
    for (const WeightedArc& a : inputs_[t]) placeOutputs_[a.Node].push_back({t, a.Weight});
    for (const WeightedArc& a : outputs_[t]) placeInputs_[a.Node].push_back({t, a.Weight});
    std::map<int, int> change;
    for (const WeightedArc& a : inputs_[t]) change[a.Node] -= a.Weight;
    for (const WeightedArc& a : outputs_[t]) change[a.Node] += a.Weight;
    for (const auto& [p, c] : change) {
      // A place that gets back as many tokens as it gives has no entry here, though both its arcs
      // stay in the lists above.
      if (c != 0) changes_[t].push_back({p, c});
    }
  }
}

}  // namespace zandorim
