#pragma once
// WalkTechnique: what the random walks (RANDOM_WALK) and then the directed search
// (BEST_FIRST_SEARCH) decide of the open reachability formulas and of the deadlock
// examination, before the full exploration:
//
//   EF p is TRUE and AG p FALSE when a walk or the search meets a marking with p (not p),
//   a deadlock TRUE when one ends in a dead marking; each such firing sequence is fired again
//   with the net's firing rule before it counts (WitnessReplay);
//   EF p FALSE, AG p TRUE and no deadlock only when the search ran out of markings, having
//   seen the whole state space (EXPLICIT BEST_FIRST_SEARCH).
// The walks never decide a formula the other way: they see some markings, never all.
// A net with transitions without input places is left to the exploration, which refuses it
// (the contest fires those at will).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/planner/PlannedAnswer.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

// RandomWalkTechnique, DirectedSearchTechnique, CompleteSearchTechnique: base/Techniques.h.

// Where no time limit is set the walks and the search are short: a net small enough to be
// examined without one is explored quickly anyway.
struct WalkSettings {
  bool Walk = true;    // the random walks
  bool Search = true;  // the directed search after them
  uint64_t Seed = 0;
  int Threads = 1;
  uint32_t Depth = 1024;      // steps of the shortest walks
  uint64_t MostWalks = 64;    // where no time limit is set; with one, its share rules
  double MostSeconds = 10;    // for the walks, and again for the search, where none is set
  size_t MemoryLimit = 0;     // bytes, for the search's markings; 0: none
  size_t SearchMarkings = size_t(1) << 16;  // where no time limit is set
  uint64_t StaleWalks = 4096;  // with a time limit: the walks stop once they stopped finding
  double WalkShare = 0.2;      // of the time left after the equation, for the walks
  double SearchShare = 0.15;   // of the time left after the walks, for the search
};

// Decides what it can of the open formulas (EF and AG) of the properties into the answers.
// The deadline is the examination's: the walks and the search take their shares of it.
void DecideByWalks(const NetStructure& net, const std::vector<Property>& properties, const WalkSettings& settings,
                   const Deadline& deadline, std::vector<PlannedAnswer>& answers);

// The deadlock examination: decided (TRUE by a dead marking met, FALSE by a complete search)
// or not.
PlannedAnswer DeadlockByWalks(const NetStructure& net, const WalkSettings& settings, const Deadline& deadline);

}  // namespace zandorim
