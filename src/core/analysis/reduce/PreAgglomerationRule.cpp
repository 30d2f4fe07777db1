#include "analysis/reduce/PreAgglomerationRule.h"

#include "analysis/reduce/Agglomeration.h"

namespace zandorim {

namespace {

bool WaitsFreely(const ReductionNet& net, int h) {
  const ReductionTransition& rule = net.Transitions[size_t(h)];
  if (rule.Post.size() != 1) return false;
  for (const ReductionArc& a : rule.Pre) {
    if (net.PlaceObserved[size_t(a.Place)]) return false;
    const std::vector<int> consumers = net.Consumers(a.Place);
    if (consumers.size() != 1) return false;
  }
  return true;
}

}  // namespace

RuleFigures AgglomerateBefore(ReductionNet& net) {
  RuleFigures figures{"pre-agglomeration"};
  for (int p = 1; p <= net.PlaceCount(); ++p) {
    const std::optional<PlaceSides> sides = AgglomerableSides(net, p);
    if (!sides || sides->Producers.size() != 1 || !WaitsFreely(net, sides->Producers[0])) continue;
    Agglomerate(net, p, *sides, figures);
  }
  return figures;
}

}  // namespace zandorim
