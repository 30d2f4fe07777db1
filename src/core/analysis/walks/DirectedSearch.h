#pragma once
// DirectedSearch: a best-first search for the markings of a goal: the markings met are
// expanded nearest first, by the target goal's distance (GoalDistance), the earlier met first
// among equals, each marking once. Every new marking is shown to all the goals.
//
// It proves a goal reachable by the path to the first marking met that meets it. It proves a
// goal unreachable only by running out of markings to expand: then the whole state space was
// seen (Complete), and what it never met is met nowhere. A marking in which the cap on a place
// holds a transition back means that this system's state space may differ from the contest's,
// so such a search is never complete. The markings kept are bounded (MostMarkings): a search
// that would pass it stops, deciding only what it met.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/walks/RandomWalks.h"
#include "analysis/walks/WalkGoal.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

struct SearchOptions {
  size_t MostMarkings = size_t(1) << 22;
  zandorim::Deadline Deadline;
};

struct SearchReport {
  std::vector<WalkFinding> Findings;  // one a goal; Walk is 0
  bool Complete = false;              // every reachable marking was seen
  uint64_t Markings = 0;              // met
};

// Stops once the target goal is met (or every marking is seen, or a limit is reached). The
// initial marking is the net's place nodes'; one with ω is not searched.
SearchReport RunDirectedSearch(const NetStructure& net, const std::vector<WalkGoal>& goals, size_t target,
                               const SearchOptions& options);

// The bytes the search keeps for one marking of a net of the places, for a memory limit.
size_t SearchBytesPerMarking(int places);

}  // namespace zandorim
