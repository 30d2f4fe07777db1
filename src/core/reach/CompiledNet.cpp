#include "reach/CompiledNet.h"

#include <map>

CompiledNet::CompiledNet(const NetStructure& net)
    : placeCount_(net.PlaceCount), rules_(size_t(std::max<int>(net.TransitionCount, 0)) + 1) {
  for (int t = 1; t < static_cast<int>(rules_.size()); ++t) {
    Rule& rule = rules_[t];
    std::map<int, PlaceChange> touched;
    bool named = true;
    for (const NetList* list : {&net.Inputs[t], &net.Outputs[t]}) {
      for (const NetNode& arc : *list) {
        const int k = PlaceNumberOf(arc.Name);
        if (k < 1 || k > placeCount_) {
          named = false;
          continue;
        }
        PlaceChange& c = touched[k];
        c.Place = k;
        (list == &net.Inputs[t] ? c.Consume : c.Produce) += 1;
      }
    }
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
