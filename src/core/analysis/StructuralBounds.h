#pragma once
// StructuralBounds: the places that stay bounded whatever the initial marking.
//
// Place p is structurally bounded exactly when some non-negative weighting y of the places
// with y[p] > 0 has y·C <= 0 (no firing raises the weighted sum). With one slack unknown per
// transition that makes up the difference, these are the semiflows of C extended by the
// identity, and the places weighed by some minimal one are the structurally bounded places.
// A place covered by a P-semiflow is one of them, so a net whose places are all covered
// needs no further work, and neither does a net whose every transition takes at least as many
// tokens as it gives (weighing every place 1).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "structure/FarkasElimination.h"

namespace zandorim {

class NetMatrix;
struct SemiflowSet;

struct StructuralBoundedness {
  std::vector<uint8_t> Bounded;  // per place 1..P; index 0 unused
  EliminationEnd End = EliminationEnd::Complete;  // else places not marked may still be bounded

  bool AllBounded() const;
};

StructuralBoundedness StructurallyBoundedPlaces(const NetMatrix& net, const SemiflowSet& placeSemiflows,
                                                size_t rowLimit);

}  // namespace zandorim
