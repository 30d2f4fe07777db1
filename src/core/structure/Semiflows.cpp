/*
 * Sets up a net's token changes as sparse rows, lets the Farkas elimination solve them and turns
 * the solutions into semiflows. The place and transition variants differ in which side indexes the
 * rows; both end in FromSolutions, which renumbers the unknowns and records which nodes are
 * covered. SemiflowSum evaluates one flow in a marking.
 */
#include "structure/Semiflows.h"

#include "net/NetStructure.h"
#include "structure/NetMatrix.h"

namespace zandorim {

namespace {

SemiflowSet FromSolutions(EliminationResult result, int nodes) {
  SemiflowSet set;
  set.End = result.End;
  // Nodes count from 1 and the solver's unknowns from 0, so unknown 0 becomes node 1 and slot 0
  // stays unset.
  set.Covered.assign(size_t(nodes) + 1, 0);
  for (const SparseRow& solution : result.Solutions) {
    Semiflow flow;
    for (const auto& [unknown, weight] : solution) {
      flow.push_back({unknown + 1, weight});
      set.Covered[size_t(unknown) + 1] = 1;
    }
    set.Flows.push_back(std::move(flow));
  }
  return set;
}

}  // namespace

bool SemiflowSet::CoversAll() const {
  // Slot 0 is never set, so starting there would always give false.
  for (size_t i = 1; i < Covered.size(); ++i) {
    if (!Covered[i]) return false;
  }
  return true;
}

SemiflowSet PlaceSemiflows(const NetMatrix& net, size_t rowLimit, uint64_t workLimit) {
  // One row per place: what each transition adds to it.
  std::vector<SparseRow> rows(size_t(net.PlaceCount()));
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    // Walking t upwards leaves each place's row sorted by transition.
    for (const WeightedArc& c : net.Changes(t)) rows[size_t(c.Node) - 1].emplace_back(t, c.Weight);
  }
  return FromSolutions(MinimalSemiflowSolutions(rows, rowLimit, workLimit), net.PlaceCount());
}

SemiflowSet TransitionSemiflows(const NetMatrix& net, size_t rowLimit) {
  // One row per transition: what it adds to each place.
  std::vector<SparseRow> rows(size_t(net.TransitionCount()));
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    for (const WeightedArc& c : net.Changes(t)) rows[size_t(t) - 1].emplace_back(c.Node, c.Weight);
  }
  return FromSolutions(MinimalSemiflowSolutions(rows, rowLimit), net.TransitionCount());
}

std::optional<int64_t> SemiflowSum(const Semiflow& flow, const std::vector<int16_t>& marking) {
  int64_t sum = 0;
  for (const SemiflowTerm& term : flow) {
    const int16_t tokens = marking[size_t(term.Node)];
    // Omega is a marker, not a count, so it must be caught before it enters the sum.
    if (tokens == Omega) return std::nullopt;
    sum += term.Weight * tokens;
  }
  return sum;
}

}  // namespace zandorim
