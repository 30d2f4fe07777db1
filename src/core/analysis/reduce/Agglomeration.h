#pragma once
// Agglomeration: what the two agglomeration rules share. A place p, empty at the start and
// unobserved, between the transitions H that put one token into it and the transitions F that
// take one from it (no transition in both) is removed, and each pair h, f becomes one
// transition h;f: h's inputs (and f's, for what f takes besides p), f's outputs and h's
// others. The net never grows: one side must be a single transition, or both sides small.

#include <vector>

#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

struct PlaceSides {
  std::vector<int> Producers, Consumers;  // H and F
};

// H and F of the place when it can be agglomerated at all: empty at the start, unobserved,
// one token a side's arc, no transition on both sides, none observed, and no more merged
// transitions than there were.
std::optional<PlaceSides> AgglomerableSides(const ReductionNet& net, int place);

// Replaces H and F by their pairs and removes the place; false (and nothing changed) when a
// merged transition's weights would pass what a place can hold.
bool Agglomerate(ReductionNet& net, int place, const PlaceSides& sides, RuleFigures& figures);

}  // namespace zandorim
