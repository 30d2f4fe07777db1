#pragma once
// ReducedSearch: a deadlock or a reachability property decided on the graph reduced by
// stubborn sets (StubbornSets.h), which keeps that one verdict of the full graph.
//
// The exploration stops at the first dead marking, or the first marking that decides the
// property (a witness of EF φ, a counterexample of AG ψ), whose firing sequence from the
// initial marking comes with the verdict; a reduced graph explored whole decides the other
// way. Sets that leave out too little over the first markings stop the search (undecided).
// A net the explorer cannot treat alone (ω, unbounded, a limit, the time), a net with a
// transition without input places, and one that comes near the cap on a place's tokens
// leave the verdict undecided, for the full techniques to decide.

#include <cstdint>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/GlobalProperties.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

struct ReducedSearchOptions {
  size_t MemoryLimit = 0;  // bytes; 0: no limit
  int Threads = 1;
  zandorim::Deadline Deadline;
  bool Stubborn = true;  // false: the full graph, for comparison
  bool GiveUp = true;    // stop where the sets leave out too little (LeavesTooLittleOut)
};

struct ReducedVerdict {
  Verdict Truth = Verdict::Undecided;
  ExplorationEnd End = ExplorationEnd::Complete;
  uint64_t Markings = 0;  // met
  uint64_t Edges = 0;     // fired
  std::vector<int> Path;  // to the dead marking, the witness or the counterexample
};

// ReachabilityDeadlock: True with a path to a dead marking.
ReducedVerdict DeadlockByStubbornSets(const NetStructure& net, const ReducedSearchOptions& options);
// An ExistsFinally or AllGlobally property (any other stays undecided).
ReducedVerdict PropertyByStubbornSets(const NetStructure& net, const Property& property,
                                      const ReducedSearchOptions& options);

}  // namespace zandorim
