/*
 * Finds the structurally bounded places by trying cheap proofs before a costly elimination. The
 * marks start from the P-semiflow cover; if some place is left unmarked, a weight of one on every
 * place is tried, and only when that fails too are the rows built and solved.
 */
#include "analysis/StructuralBounds.h"

#include <algorithm>

#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

bool StructuralBoundedness::AllBounded() const {
  for (size_t p = 1; p < Bounded.size(); ++p) {
    if (!Bounded[p]) return false;
  }
  return true;
}

StructuralBoundedness StructurallyBoundedPlaces(const NetMatrix& net, const SemiflowSet& placeSemiflows,
                                                size_t rowLimit) {
  StructuralBoundedness result;
  result.Bounded = placeSemiflows.Covered;
  // Places beyond the end of the cover start unmarked, so indices 1 to P exist for the writes
  // below.
  result.Bounded.resize(size_t(net.PlaceCount()) + 1, 0);
  if (result.AllBounded()) return result;
  // Weighing every place 1 does when no transition gives more tokens than it takes.
  bool subconservative = true;
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    int change = 0;
    for (const WeightedArc& c : net.Changes(t)) change += c.Weight;
    subconservative = subconservative && change <= 0;
  }
  if (subconservative) {
    std::fill(result.Bounded.begin() + 1, result.Bounded.end(), 1);
    return result;
  }
  // Rows 0..P-1 the places, then one slack row per transition: y·C + s = 0, s >= 0.
  const int places = net.PlaceCount();
  std::vector<SparseRow> rows(size_t(places + net.TransitionCount()));
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    // A transition t1 that takes 2 from p1 and gives 1 to p2 puts -2 in row 0, 1 in row 1 and 1 in
    // its slack row; y = (1, 2) then solves it with slack 0.
    for (const WeightedArc& c : net.Changes(t)) rows[size_t(c.Node) - 1].emplace_back(t, c.Weight);
    rows[size_t(places + t - 1)].emplace_back(t, 1);
  }
  const EliminationResult solutions = MinimalSemiflowSolutions(rows, rowLimit);
  result.End = solutions.End;
  for (const SparseRow& solution : solutions.Solutions) {
    for (const auto& [unknown, weight] : solution) {
      // Unknowns from P upwards are slacks and mark no place.
      if (unknown < places) result.Bounded[size_t(unknown) + 1] = 1;
    }
  }
  return result;
}

}  // namespace zandorim
