#pragma once
// SiphonsAndTraps: the minimal siphons and traps of a net.
//
// A siphon is a non-empty set of places S whose every input transition is also an output
// transition (•S ⊆ S•): once S holds no token it never gains one again. A trap is a
// non-empty set S with S• ⊆ •S: once S holds a token it always holds one. Every union of
// siphons is a siphon, so each set of places contains a largest siphon (and a largest trap),
// found by removing the places that break the rule until none does.
//
// The minimal ones are enumerated by partitioning the search: for the places allowed (A) and
// those required (R), take a siphon m inside A holding R that is minimal among those, report
// it when no smaller siphon at all lies inside it, and search on in the parts "A without
// q1", "A without q2, R with q1", ... for the places q1, q2, ... of m outside R. The parts
// are disjoint and miss only the siphons that contain m, so every minimal siphon is found
// exactly once. Their number can grow exponentially with the net: the search stops at a limit
// and says so.
//
// A siphon that contains a trap marked in the initial marking can never be emptied. When
// every minimal siphon (hence every siphon) does, an ordinary net never reaches a marking in
// which no transition is enabled, and a free-choice net is live.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zandorim {

class NetMatrix;

using PlaceSet = std::vector<int>;  // place numbers, ascending

struct PlaceSetList {
  std::vector<PlaceSet> Sets;  // by size, then by their places
  bool LimitReached = false;   // more may exist
};

inline constexpr size_t DefaultSiphonLimit = 200;

PlaceSetList MinimalSiphons(const NetMatrix& net, size_t limit = DefaultSiphonLimit);
PlaceSetList MinimalTraps(const NetMatrix& net, size_t limit = DefaultSiphonLimit);

// The largest siphon or trap among the places; empty when there is none.
PlaceSet LargestSiphonWithin(const NetMatrix& net, const PlaceSet& places);
PlaceSet LargestTrapWithin(const NetMatrix& net, const PlaceSet& places);

// The largest trap inside the set holds a token (or ω) in the initial marking.
bool ContainsMarkedTrap(const NetMatrix& net, const PlaceSet& places);

}  // namespace zandorim
