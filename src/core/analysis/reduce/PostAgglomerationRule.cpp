#include "analysis/reduce/PostAgglomerationRule.h"

#include "analysis/reduce/Agglomeration.h"

namespace zandorim {

namespace {

bool FiresFreely(const ReductionNet& net, int f) {
  const ReductionTransition& rule = net.Transitions[size_t(f)];
  if (rule.Pre.size() != 1) return false;
  for (const ReductionArc& a : rule.Post)
    if (net.PlaceObserved[size_t(a.Place)]) return false;
  return true;
}

}  // namespace

RuleFigures AgglomerateAfter(ReductionNet& net) {
  RuleFigures figures{"post-agglomeration"};
  for (int p = 1; p <= net.PlaceCount(); ++p) {
    const std::optional<PlaceSides> sides = AgglomerableSides(net, p);
    if (!sides) continue;
    bool free = true;
    for (const int f : sides->Consumers) free = free && FiresFreely(net, f);
    if (free) Agglomerate(net, p, *sides, figures);
  }
  return figures;
}

}  // namespace zandorim
