#pragma once
// NetMatrix: the weighted arcs of a net, both ways round, for the structural analyses.
//
// Places and transitions are numbered from 1 as in NetStructure. An arc's weight is the
// number of names of its place in the transition's list, counted by place number as the
// firing rule counts them. An arc whose name denotes no place of the net (a number outside
// 1..PlaceCount) belongs to no place: it is left out of the matrix and counted in StrayArcs.

#include <cstdint>
#include <vector>

namespace zandorim {

class NetStructure;

struct WeightedArc {
  int Node = 0;    // the place of a transition's arc, or the transition of a place's arc
  int Weight = 0;  // at least 1
};

class NetMatrix {
 public:
  explicit NetMatrix(const NetStructure& net);

  int PlaceCount() const { return placeCount_; }
  int TransitionCount() const { return transitionCount_; }

  // Sorted by node number, one entry per node. Index 0 is unused.
  const std::vector<WeightedArc>& Inputs(int t) const { return inputs_[t]; }    // places -> t
  const std::vector<WeightedArc>& Outputs(int t) const { return outputs_[t]; }  // t -> places
  const std::vector<WeightedArc>& PlaceInputs(int p) const { return placeInputs_[p]; }    // t -> p
  const std::vector<WeightedArc>& PlaceOutputs(int p) const { return placeOutputs_[p]; }  // p -> t

  // The change transition t makes to place p when it fires: C[p][t] = O(t, p) - I(p, t).
  // Per transition, sorted by place, the places it changes only.
  const std::vector<WeightedArc>& Changes(int t) const { return changes_[t]; }

  // Initial marking per place (index 1..P); -1 is ω.
  const std::vector<int16_t>& Initial() const { return initial_; }
  int StrayArcs() const { return strayArcs_; }

 private:
  int placeCount_ = 0;
  int transitionCount_ = 0;
  std::vector<std::vector<WeightedArc>> inputs_, outputs_, placeInputs_, placeOutputs_, changes_;
  std::vector<int16_t> initial_;
  int strayArcs_ = 0;
};

}  // namespace zandorim
