#pragma once
// ObservedElements: the query-aware side of the reductions. The places and transitions a
// property reads are observed, and so are the input places of an observed transition (its
// enabling is read through them); no rule removes, merges or moves in time what is observed.
// A property that asks whether the marking is dead observes everything.
//
// After the reduction each property is asked of the reduced net under its numbers: an
// observed transition removed as dead is never enabled, so asking for it reads false.

#include <vector>

#include "analysis/Formula.h"
#include "analysis/reduce/ReductionNet.h"

namespace zandorim {

void ObserveProperties(const std::vector<Property>& properties, ReductionNet& net);

// Whether every place and transition the properties name is one of the net's: a property
// naming another is not renumbered, and the net is not reduced for it.
bool NamesOnlyElementsOf(const std::vector<Property>& properties, int places, int transitions);

// The property under the reduced net's numbers.
Property RenumberedProperty(const Property& property, const ReducedNet& reduced);

}  // namespace zandorim
