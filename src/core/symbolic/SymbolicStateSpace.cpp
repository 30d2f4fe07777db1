/*
 * Builds a net's reachable set as a decision diagram and reads its figures. Build must succeed
 * before Figures is asked, since both work on the reachable_ root held by the object.
 * BuildSymbolicStateSpace makes a new engine for each attempt, going through four variants of the
 * variable order under a growing node budget. Engine exceptions become failed Results, and running
 * out of budget is kept apart so that the search can go on.
 */
#include "symbolic/SymbolicStateSpace.h"

#include <algorithm>

namespace zandorim {

namespace {

constexpr size_t DefaultCacheBytes = size_t(64) << 20;
constexpr size_t LargestCacheBytes = size_t(1) << 30;
constexpr size_t FirstNodeBudget = size_t(1) << 20;

// With a limit of 4 GiB the caches get 512 MiB; from 8 GiB on they stay at 1 GiB and the nodes get
// the rest.
size_t CacheBytesFor(size_t memoryLimit) {
  if (memoryLimit == 0) return DefaultCacheBytes;
  return std::min(memoryLimit / 8, LargestCacheBytes);
}

}  // namespace

// Members are initialised in the order the class declares them, and later ones are built from
// earlier ones, so that declaration order matters. A limit of 0 is passed on as 0 because
// subtracting the cache share from it would wrap round.
SymbolicStateSpace::SymbolicStateSpace(const SymbolicNet& net, const SymbolicOptions& options)
    : order_(options.Flipped ? Flipped(ChooseVariableOrder(net, options.Settled))
                             : ChooseVariableOrder(net, options.Settled)),
      cacheBytes_(CacheBytesFor(options.MemoryLimit)),
      mdd_(int(order_.Levels.size()), options.MemoryLimit == 0 ? 0 : options.MemoryLimit - cacheBytes_),
      setCache_(mdd_, cacheBytes_ / 2),
      fireCache_(mdd_, cacheBytes_ / 2),
      sets_(mdd_, setCache_),
      states_(net, order_),
      saturation_(mdd_, sets_, states_, fireCache_),
      counting_(mdd_, states_) {
  mdd_.SetCollectionInterval(options.CollectionInterval);
  mdd_.SetNodeBudget(options.NodeBudget);
  mdd_.SetDeadline(options.Deadline);
}

Result<> SymbolicStateSpace::Build() {
  try {
    return GuardedBySymbolicLimits([&]() -> Result<> {
      // A repeated Build first gives up its hold on the old root, so that protections do not pile
      // up.
      if (reachable_ != MddEmpty) mdd_.Unprotect(reachable_);
      reachable_ = MddEmpty;
      const MddId initial = saturation_.Initial();
      reachable_ = saturation_.Reachable(initial);
      mdd_.Protect(reachable_);
      // The budget is for the build alone. Later questions may make nodes too, and
      // GuardedBySymbolicLimits does not catch MddBudgetExhausted.
      mdd_.SetNodeBudget(0);
      return {};
    });
  } catch (const MddBudgetExhausted& e) {
    budgetExhausted_ = true;
    return Failed(ResultCode::Limit, e.what());
  }
}

Result<StateSpaceFigures> SymbolicStateSpace::Figures() {
  return GuardedBySymbolicLimits([&]() -> Result<StateSpaceFigures> {
    StateSpaceFigures figures;
    figures.States = counting_.Count(reachable_);
    figures.Transitions = counting_.CountEnabledByEach(reachable_);
    figures.MaxTokenInPlace = counting_.MaxTokenInPlace(reachable_);
    figures.MaxTokenPerMarking = counting_.MaxTokenPerMarking(reachable_);
    figures.Levels = mdd_.Levels();
    figures.Nodes = counting_.NodeCount(reachable_);
    figures.PeakNodes = mdd_.PeakNodes();
    figures.Collections = mdd_.Collections();
    return figures;
  });
}

Result<std::unique_ptr<SymbolicStateSpace>> BuildSymbolicStateSpace(const SymbolicNet& net,
                                                                    const SymbolicOptions& options) {
  if (options.NodeBudget != 0) {
    auto space = std::make_unique<SymbolicStateSpace>(net, options);
    if (Result<> built = space->Build(); !built) return built.Error();
    return space;
  }
  bool stopped[4] = {false, false, false, false};  // by memory, each order and orientation
  const size_t largest = options.LargestNodeBudget;
  const size_t first = largest == 0 ? FirstNodeBudget : std::min(FirstNodeBudget, largest);
  // Every variant gets the same budget before it grows: 1,048,576 nodes, then 4,194,304, and so
  // on. Each attempt's space is destroyed before the next is made, so two diagrams never share the
  // memory.
  for (size_t budget = first; largest == 0 || budget <= largest; budget *= 4) {
    for (int way = 0; way < 4; ++way) {
      if (stopped[way]) continue;
      SymbolicOptions tried = options;
      // Ways 0 and 1 are the plain order and its flip, 2 and 3 the settled order and its flip.
      tried.Flipped = way % 2 == 1;
      tried.Settled = way >= 2;
      tried.NodeBudget = budget;
      auto space = std::make_unique<SymbolicStateSpace>(net, tried);
      Result<> built = space->Build();
      if (built) return space;
      // This has to come before the code is looked at: an exhausted budget is reported as Limit,
      // just like the deadline, but only the budget is worth another round.
      if (space->BudgetExhausted()) continue;
      if (built.Code() != ResultCode::OutOfMemory) return built.Error();  // the token cap, the deadline
      // More budget cannot help a variant that ran out of memory, so later rounds skip it.
      stopped[way] = true;
      if (std::all_of(std::begin(stopped), std::end(stopped), [](bool s) { return s; })) return built.Error();
    }
  }
  return Failed(ResultCode::Limit, "the decision diagram made more than " + std::to_string(largest) +
                                       " nodes in either orientation of each variable order it tries");
}

Result<StateSpaceFigures> SymbolicStateSpaceFigures(const SymbolicNet& net, const SymbolicOptions& options) {
  Result<std::unique_ptr<SymbolicStateSpace>> space = BuildSymbolicStateSpace(net, options);
  if (!space) return space.Error();
  return (*space)->Figures();
}

}  // namespace zandorim
