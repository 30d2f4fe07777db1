#pragma once
// StateGraph: the reachability graph of a net as the temporal checks walk it, each marking
// expanded only when a check first asks for its successors, so that a formula decided near
// the initial marking costs only the markings it looked at. The markings are held once in a
// MarkingStore (numbered in the order met, 0 the initial marking); the successors of an
// expanded marking are kept, one edge for each enabled transition in transition order.
//
// The graph is shared by all the formulas of a net. When it would pass its memory limit, or a
// place comes so near MaxTokens that the cap could refuse a firing the net allows, it stops
// growing: Successors throws StateGraphFull, which the checks catch at their one edge (the
// walk is deep and iterative, and no partial answer can be kept).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/MarkingStore.h"
#include "base/Result.h"
#include "net/NetStructure.h"
#include "reach/ChunkedArray.h"
#include "reach/CompiledNet.h"

namespace zandorim {

class StubbornSets;
struct StubbornSetsScratch;

struct StateGraphFull {
  // Limit: the memory limit; NotSupported: the cap on a place, the numbering; Stopped: asked to
  Failure Why;
};

class StateGraph {
 public:
  struct Edge {
    uint32_t Target = 0;
    int32_t Transition = 0;
  };
  struct Range {
    uint64_t First = 0;
    uint32_t Count = 0;
  };

  // The net must outlive the graph; memoryLimit in bytes, 0 for none. With stubborn sets
  // (made for a next-free LTL formula, outliving the graph), a marking's successors are those
  // of its set, unless one of them was met no later than the marking itself: then it is
  // expanded in full. Every cycle has an edge to a marking numbered no higher than its
  // source, so every cycle of the reduced graph passes a marking expanded in full (the cycle
  // proviso of StubbornSets).
  StateGraph(const NetStructure& net, size_t memoryLimit, const StubbornSets* stubborn = nullptr);
  ~StateGraph();

  const CompiledNet& Net() const { return net_; }
  // Asked every few hundred expansions (from the thread that walks the graph); true stops the
  // walk as the memory limit does, with Stopped, leaving the graph as it was for later walks.
  void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
  int PlaceCount() const { return net_.PlaceCount(); }
  // Why no marking can be explored at all (ω in the initial marking, too many places), or empty.
  const std::string& Refusal() const { return refusal_; }

  uint64_t Markings() const { return store_.Count(); }
  uint64_t Expanded() const { return expanded_; }
  // m indexed by place (slots 1..P).
  void Marking(uint32_t id, int16_t* m) const { store_.Decode(id, m); }
  // The successors of the marking, expanding it first if needed; may throw StateGraphFull.
  Range Successors(uint32_t id);
  Edge EdgeAt(uint64_t e) const { return {targets_[e], transitions_[e]}; }
  bool IsDeadlock(uint32_t id) { return Successors(id).Count == 0; }

  size_t MemoryBytes() const;

 private:
  static constexpr uint64_t NotExpanded = UINT64_MAX;
  uint32_t Insert(const int16_t* m, int transition);
  void AddEdge(int t);
  // The edges of the marking id (decoded in m_): its stubborn set's, or all by the proviso.
  void ReducedSuccessors(uint32_t id);

  CompiledNet net_;
  std::string refusal_;
  MarkingStore store_;
  size_t memoryLimit_;
  std::function<bool()> stop_;
  int32_t largestGain_ = 0;  // the most tokens a firing adds to one place
  uint64_t expanded_ = 0;
  ChunkedArray<uint64_t> firstEdge_;  // per marking, NotExpanded until expanded
  ChunkedArray<uint32_t> edgeCount_;
  ChunkedArray<uint32_t> targets_;
  ChunkedArray<int32_t> transitions_;
  std::vector<int16_t> m_, next_;
  const StubbornSets* stubborn_;
  std::unique_ptr<StubbornSetsScratch> scratch_;
  std::vector<int32_t> enabled_;
};

}  // namespace zandorim
