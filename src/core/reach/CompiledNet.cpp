/*
 * Compiles each transition's arc lists into two runs of one shared array, changes_: first every
 * valid place it touches, then only those whose Delta() is not 0. A rule finds its runs by start
 * index and length.
 */
#include "reach/CompiledNet.h"

#include <map>

#include "net/NetBuilder.h"

namespace zandorim {

CompiledNet::CompiledNet(const NetStructure& net)
    : placeCount_(net.PlaceCount), rules_(size_t(std::max<int>(net.TransitionCount, 0)) + 1) {
  for (int t = 1; t < static_cast<int>(rules_.size()); ++t) {
    Rule& rule = rules_[t];
    std::map<int, PlaceChange> touched;
    bool named = true;
    for (const bool input : {true, false}) {
      for (const PlaceWeight& arc : ArcWeights(input ? net.Inputs[t] : net.Outputs[t])) {
        if (arc.Place < 1 || arc.Place > placeCount_) {
          named = false;
          continue;
        }
        // Input and output arcs of one place meet in one entry, and the map keeps places
        // ascending.
        PlaceChange& c = touched[arc.Place];
        c.Place = arc.Place;
        (input ? c.Consume : c.Produce) = arc.Weight;
      }
    }
    // These are the cases Fire refuses in any marking.
    rule.Never = net.Inputs[t].empty() || !named;
    rule.First = static_cast<uint32_t>(changes_.size());
    for (const auto& [k, c] : touched) changes_.push_back(c);
    rule.Count = static_cast<uint32_t>(changes_.size()) - rule.First;
    rule.FirstChange = static_cast<uint32_t>(changes_.size());
    for (const auto& [k, c] : touched) {
      if (c.Delta() != 0) changes_.push_back(c);
    }
    rule.ChangeCount = static_cast<uint32_t>(changes_.size()) - rule.FirstChange;
  }
}

}  // namespace zandorim
