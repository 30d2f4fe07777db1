#pragma once
// SymbolicStateSpace: the reachable markings of a net as a decision diagram, built by
// saturation in the variable order of ChooseVariableOrder, and the contest's StateSpace
// figures of it, exact at any size.
//
// Orientation: the variable order is tried first as ChooseVariableOrder gives it, then upside
// down, then both settled (VariableOrder.h), each within a budget of nodes made that grows
// fourfold every round (a million nodes first); the first to finish gives the answer. The
// result does not depend on the machine's speed, and the time lost is at most a small multiple
// of the best order's.
//
// Time: the deadline of the options holds for the build and for every question asked of the
// space after it; passing it is a failure (Limit), never a figure.
//
// Memory: the limit is shared out once: an eighth to the operation caches (fixed from the
// start), the rest to the nodes and their unique table. When the nodes would pass their
// share the build stops with a failure (OutOfMemory), never with a figure.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/Result.h"
#include "symbolic/BigCount.h"
#include "symbolic/LocalStates.h"
#include "symbolic/Mdd.h"
#include "symbolic/MddCounting.h"
#include "symbolic/MddSets.h"
#include "symbolic/OperationCache.h"
#include "symbolic/Saturation.h"
#include "symbolic/SymbolicNet.h"
#include "symbolic/VariableOrder.h"

namespace zandorim {

struct SymbolicOptions {
  size_t MemoryLimit = 0;         // bytes; 0: no limit
  size_t CollectionInterval = 0;  // collect after this many new nodes (tests); 0: as the store decides
  bool Flipped = false;           // the variable order upside down
  size_t NodeBudget = 0;          // nodes the build may make; 0: no budget
  // BuildSymbolicStateSpace: the largest budget a round may have; 0: the rounds go on until
  // memory stops both orientations.
  size_t LargestNodeBudget = 0;
  // Every operation on the diagrams stops once it passes (MddTimeUp), without an answer.
  zandorim::Deadline Deadline{};
  bool Settled = false;  // the variable order settled by swaps of neighbours
};

struct StateSpaceFigures {
  BigCount States;
  BigCount Transitions;  // pairs of a reachable marking and a transition enabled in it
  int64_t MaxTokenInPlace = 0;
  int64_t MaxTokenPerMarking = 0;
  // What it took.
  int Levels = 0;
  size_t Nodes = 0;      // of the reachable set's diagram
  size_t PeakNodes = 0;  // live in the store at the most
  size_t Collections = 0;
};

// The engine: the node store, its caches and the net's local states, kept together so that
// the reachable set can be asked more than one question.
class SymbolicStateSpace {
 public:
  SymbolicStateSpace(const SymbolicNet& net, const SymbolicOptions& options);

  // Builds the reachable set; a failure when memory, the token cap or the budget stops it.
  Result<> Build();
  bool BudgetExhausted() const { return budgetExhausted_; }
  MddId Reachable() const { return reachable_; }
  Result<StateSpaceFigures> Figures();

  Mdd& Store() { return mdd_; }
  MddSets& Sets() { return sets_; }
  LocalStates& States() { return states_; }
  Saturation& Saturator() { return saturation_; }
  // The cache of the operations on events (firing, saturation), for more of them.
  OperationCache& EventCache() { return fireCache_; }
  MddCounting& Counting() { return counting_; }
  const VariableOrder& Order() const { return order_; }

 private:
  VariableOrder order_;
  size_t cacheBytes_;
  Mdd mdd_;
  OperationCache setCache_;
  OperationCache fireCache_;
  MddSets sets_;
  LocalStates states_;
  Saturation saturation_;
  MddCounting counting_;
  MddId reachable_ = MddEmpty;
  bool budgetExhausted_ = false;
};

// The space built in the orientation that finishes first (see above), or the failure that
// stopped both.
Result<std::unique_ptr<SymbolicStateSpace>> BuildSymbolicStateSpace(const SymbolicNet& net,
                                                                    const SymbolicOptions& options);

// Runs f, turning the engine's stops into failures.
template <typename F>
auto GuardedBySymbolicLimits(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const MddMemoryExhausted& e) {
    return Failed(ResultCode::OutOfMemory, e.what());
  } catch (const SymbolicLimitReached& e) {
    return Failed(ResultCode::Limit, e.what());
  } catch (const MddTimeUp& e) {
    return Failed(ResultCode::Limit, e.what());
  }
}

// The figures of a net in one call.
Result<StateSpaceFigures> SymbolicStateSpaceFigures(const SymbolicNet& net, const SymbolicOptions& options);

}  // namespace zandorim
