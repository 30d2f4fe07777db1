#include "analysis/equation/TrapConstraints.h"

namespace zandorim {

namespace {

// A count the solver gives as zero, give or take its rounding.
constexpr double Empty = 1e-6;

}  // namespace

PlaceSet EmptiedMarkedTrap(const NetMatrix& matrix, const std::vector<double>& marking) {
  PlaceSet empty;
  for (int p = 1; p <= matrix.PlaceCount() && size_t(p) < marking.size(); ++p)
    if (marking[size_t(p)] < Empty) empty.push_back(p);
  if (empty.empty() || !ContainsMarkedTrap(matrix, empty)) return {};
  return LargestTrapWithin(matrix, empty);
}

MarkingBound TrapHoldsAToken(const PlaceSet& trap) {
  MarkingBound bound;
  for (const int p : trap) bound.Terms.push_back({p, -1});
  bound.Most = -1;
  return bound;
}

}  // namespace zandorim
