#pragma once
// ReductionNet: a net as the structural reductions rewrite it: weighted arcs a transition, the
// initial counts in 64 bits, places and transitions removed by flags (their numbers stay
// those of the net read, so that a formula's names hold until the end), merged transitions
// appended with the sequence of the net's transitions each stands for.
//
// Observed places and transitions are those the examination reads (ObservedElements): a rule
// never removes or merges them, and keeps their counts and enabling as they are in time.
// The reductions assume the contest's firing rule, which Fire shares on the nets taken here:
// every transition has input places and every arc names a place.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/NetStructure.h"

namespace zandorim {

struct ReductionArc {
  int Place = 0;
  int64_t Weight = 0;
  bool operator==(const ReductionArc&) const = default;
};

struct ReductionTransition {
  std::vector<ReductionArc> Pre, Post;  // by ascending place, weights at least 1
  std::vector<int> Fires;               // the net's transitions it fires, in order
  bool Removed = false;
  bool Observed = false;
};

// What one rule removed, for the report of `check --verbose`.
struct RuleFigures {
  std::string Rule;
  int Places = 0;
  int Transitions = 0;
};

class ReductionNet {
 public:
  // None for a net the rules cannot take: ω in the initial marking, an arc naming no place, or
  // a transition without input places (whose firing Fire and the contest see otherwise).
  static std::optional<ReductionNet> From(const NetStructure& net);

  int PlaceCount() const { return int(Initial.size()) - 1; }
  int TransitionSlots() const { return int(Transitions.size()) - 1; }
  int64_t PreWeight(int t, int place) const { return WeightIn(Transitions[size_t(t)].Pre, place); }
  int64_t PostWeight(int t, int place) const { return WeightIn(Transitions[size_t(t)].Post, place); }
  // The live transitions that take from the place, or put into it, in ascending order.
  std::vector<int> Consumers(int place) const;
  std::vector<int> Producers(int place) const;
  int LivePlaces() const;
  int LiveTransitions() const;
  void RemovePlace(int place);  // and its arcs
  int AddTransition(ReductionTransition t);

  std::vector<int64_t> Initial;  // index 1..P
  std::vector<uint8_t> PlaceRemoved, PlaceObserved;
  std::vector<ReductionTransition> Transitions;  // index 0 unused
  int TransitionsRead = 0;  // the net's own, slots 1..TransitionsRead; merged ones after them

 private:
  static int64_t WeightIn(const std::vector<ReductionArc>& arcs, int place);
};

// The reduced net as a net of the system: the places and transitions left, numbered in the
// order of the net read, and the maps between the two.
struct ReducedNet {
  std::unique_ptr<NetStructure> Net;
  std::vector<int> NewPlace;       // of each place read (index 1..P): its number here, 0 removed
  std::vector<int> NewTransition;  // of each transition read: its number here, 0 removed or merged
  std::vector<std::vector<int>> Fires;  // of each transition here (index 1..): the transitions read it fires
};

// None when a merged transition's weights pass what a net holds.
std::optional<ReducedNet> BuildReducedNet(const ReductionNet& net);

// A firing sequence of the reduced net as one of the net read: each merged transition fires
// the transitions it stands for.
std::vector<int> OriginalSequence(const ReducedNet& reduced, const std::vector<int>& sequence);

}  // namespace zandorim
