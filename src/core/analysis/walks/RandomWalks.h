#pragma once
// RandomWalks: many short walks from the initial marking, each a run of firings chosen at
// random, looking for the markings of a set of goals (WalkGoal). A walk ends at a deadlock or
// after its steps; the next starts again from the initial marking.
//
//   Walk w of seed s draws from its own generator, seeded by (s, w) alone. Even walks choose
//   uniformly among the enabled transitions; odd ones lean toward goal (w / 2) mod goals:
//   most steps they fire the best of a few enabled transitions drawn at random, best by the
//   goal's distance after the firing (GoalDistance). Walk w makes Depth << (w mod 4) steps at
//   most, so that short and long walks take turns.
//   A goal's finding is the one of the smallest walk that meets it (its first marking there
//   that meets it), so the threads may run the walks in any order: a walk stops once every
//   goal was met by a smaller one, and none starts past MostWalks. Without a deadline the
//   findings are the same for any number of threads; a deadline may stop walks short.
// A finding proves a witness only: a marking reached. Walks never show that no marking is.

#include <cstdint>
#include <vector>

#include "analysis/walks/WalkGoal.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

struct WalkOptions {
  uint64_t Seed = 0;
  int Threads = 1;
  uint64_t MostWalks = 2048;
  uint32_t Depth = 1024;  // steps of the shortest walks
  // Above 0: no walk starts past this many walks beyond twice the latest walk that met a goal
  // first (the walks have stopped finding). The walks it stops depend on the threads' timing.
  uint64_t StaleWalks = 0;
  zandorim::Deadline Deadline;
};

struct WalkFinding {
  bool Found = false;
  uint64_t Walk = 0;      // the walk that met the goal first
  std::vector<int> Path;  // its firings from the initial marking to the marking met
};

struct WalkReport {
  std::vector<WalkFinding> Findings;  // one a goal
  uint64_t Walks = 0;                 // walks run (some stopped early)
  uint64_t Steps = 0;                 // firings made by all walks
};

// The initial marking is the net's place nodes'; a net whose initial marking holds ω is not
// walked (every goal stays unmet).
WalkReport RunRandomWalks(const NetStructure& net, const std::vector<WalkGoal>& goals, const WalkOptions& options);

}  // namespace zandorim
