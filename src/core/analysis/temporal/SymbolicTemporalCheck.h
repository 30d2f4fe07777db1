#pragma once
// SymbolicTemporalCheck: the CTL properties the explicit checks left open, decided on the
// reachable set's decision diagram (SymbolicCtl), built once for all of them. A property that
// is no CTL keeps its answer; one that the diagram's limits (memory, the deadline, the node
// budget) stop keeps it too, with the diagram's reason added. Each formula has an equal share
// of the time left when its turn comes.

#include <cstddef>
#include <functional>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/temporal/TemporalCheck.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

struct SymbolicTemporalOptions {
  size_t MemoryLimit = 0;  // bytes; 0: no limit
  zandorim::Deadline Deadline;
  size_t LargestNodeBudget = 0;         // of the build, as SymbolicOptions has it
  std::vector<std::vector<int>> Units;  // the places' units (from 0), for the variable order
  // Called as soon as a property is decided, with its number and its answer.
  std::function<void(size_t property, const TemporalAnswer& answer)> Decided;
};

// Decides what it can of the open answers (Truth Undecided), in place.
void CheckTemporalSymbolically(const NetStructure& net, const std::vector<Property>& properties,
                               const SymbolicTemporalOptions& options, std::vector<TemporalAnswer>& answers);

}  // namespace zandorim
