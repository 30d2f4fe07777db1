#pragma once
// VisibleTransitions: the transitions whose firing can change the value of an atom of a
// formula, for the stubborn sets of LTL without next: those that change the count of a place
// an atom counts, or of a place that a transition an atom asks about needs.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/stubborn/TransitionRelations.h"

namespace zandorim {

// Per transition (1..T), 1 when visible; nullopt when any firing can be (a deadlock atom).
std::optional<std::vector<uint8_t>> VisibleTransitions(const Formula& formula, uint32_t node,
                                                       const TransitionRelations& relations);

// Whether next occurs in the formula at or below the node.
bool HasNext(const Formula& formula, uint32_t node);

}  // namespace zandorim
