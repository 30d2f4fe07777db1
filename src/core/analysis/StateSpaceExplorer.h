#pragma once
// StateSpaceExplorer: the reachability graph of a net under NetStructure::Fire, each marking
// once, explored breadth first from the initial marking.
//
// Markings are numbered in the order met (0 is the initial marking), which is breadth-first
// order, so the first marking met with a property lies at the least depth and its chain of
// first parents is a shortest firing sequence to it. Edges are kept compactly when asked for:
// the successors of marking i are Targets[EdgeStart[i] .. EdgeStart[i+1]), one for each
// enabled transition in transition order (so the transitions need not be kept).
//
// The markings are expanded a run of a few thousand at a time: their successors are made on
// the threads of a WorkerPool, looked up and numbered in one batch of the store (in the order
// of their parents, then of their transitions), and then taken in one by one in that order,
// so that the numbering and every figure are those of expanding one marking after another,
// for any number of threads.
//
// The explorer handles markings without ω. It also watches for unboundedness: a new marking
// that is strictly greater than one on its chain of first parents can be grown without end by
// repeating the firings between them (the test the coverability tree makes), so the
// exploration stops there with Unbounded and the coverability tree takes over. Every place
// that a strictly greater marking must hold tokens in is folded into 32 bits, and the least
// token sum along the chain says how far up a greater marking can still be found.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "analysis/MarkingStore.h"
#include "base/Result.h"
#include "base/WorkerPool.h"
#include "net/NetStructure.h"
#include "reach/ChunkedArray.h"
#include "reach/CompiledNet.h"
#include "reach/EnablingIndex.h"
#include "structure/Semiflows.h"

namespace zandorim {

class StubbornSets;

enum class ExplorationEnd : int8_t {
  Complete,         // every reachable marking was expanded
  Unbounded,        // a marking strictly greater than an earlier one on its path was met
  Stopped,          // the visitor or the progress callback asked to stop
  MemoryLimit,      // the exploration would pass the memory limit
  TooManyMarkings,  // markings are numbered in 32 bits
  OmegaMarking,     // the initial marking holds ω: only the coverability tree applies
  TooManyPlaces,    // more places than a net of the system holds (MaxAnalysedNodes)
};

// How an exploration ended: Ok for Complete and Stopped, else what stopped it short, in words
// (Limit for the memory, the numbering and the places; NotSupported for a net that needs the
// coverability tree).
Result<> ExplorationOutcome(ExplorationEnd end, uint64_t markingsMet, int placeCount);

struct ExplorerProgress {
  uint64_t Markings = 0;  // met so far
  uint64_t Expanded = 0;  // of those, expanded
  uint64_t Edges = 0;
  size_t MemoryBytes = 0;
  uint64_t Enabled = 0;  // with stubborn sets: the expanded markings' enabled transitions, of
                         // which Edges fired (without, Edges)
};

struct ExplorerOptions {
  bool KeepEdges = false;       // for the components: liveness, reversibility, home markings
  bool WatchUnbounded = true;   // stop at the first sign of unboundedness
  size_t MemoryLimit = 0;       // bytes; 0: no limit
  int Threads = 1;              // to expand markings on; the results are the same for any
  uint32_t BatchMarkings = 1u << 12;  // markings expanded together, twice as many on more threads
                                      // (any number gives the same results)
  // Not null: each marking fires only the enabled transitions of its stubborn set, a reduced
  // graph that keeps the verdict the sets are made for (StubbornSets.h); the figures are then
  // those of the reduced graph. The sets must outlive the exploration.
  const StubbornSets* Stubborn = nullptr;
  bool StopAtDeadlock = false;  // stop (Stopped) once a dead marking has been expanded
  // Called every few thousand markings; false stops the exploration.
  std::function<bool(const ExplorerProgress&)> Progress;
  // Called with each new marking (indexed by place) and its number; false stops the
  // exploration (for instance when every formula is decided).
  std::function<bool(const int16_t* marking, uint32_t id)> Visit;
};

class StateSpaceExplorer {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  // The net must stay alive and unchanged while the explorer lives. The initial marking is
  // that of the net's place nodes, as a build takes it.
  StateSpaceExplorer(const NetStructure& net, ExplorerOptions options);
  ~StateSpaceExplorer();
  StateSpaceExplorer(const StateSpaceExplorer&) = delete;
  StateSpaceExplorer& operator=(const StateSpaceExplorer&) = delete;

  ExplorationEnd Explore();

  const CompiledNet& Compiled() const { return compiled_; }
  int PlaceCount() const { return placeCount_; }
  int TransitionCount() const { return compiled_.TransitionCount(); }
  const std::vector<int16_t>& InitialMarking() const { return initial_; }

  // The figures of what was explored.
  uint64_t Markings() const { return store_.Count(); }
  uint64_t Expanded() const { return expanded_; }
  uint64_t Edges() const { return edges_; }
  uint64_t EnabledSeen() const { return options_.Stubborn ? enabledSeen_ : edges_; }
  // Per place (index 1..P): the largest and smallest count met.
  const std::vector<int16_t>& Largest() const { return largest_; }
  const std::vector<int16_t>& Smallest() const { return smallest_; }
  int32_t LargestSum() const { return largestSum_; }
  // Per transition (index 1..T): enabled in some expanded marking.
  const std::vector<uint8_t>& EverEnabled() const { return everEnabled_; }
  uint64_t Deadlocks() const { return deadlocks_; }
  uint32_t FirstDeadlock() const { return firstDeadlock_; }
  // A count came so near MaxTokens that the cap on a place may have refused a firing.
  bool NearTokenCap() const;
  // Some batch was expanded on more threads than one (a small graph never is).
  bool RanOnThreads() const { return ranOnThreads_; }
  // After Unbounded: the earlier marking and the greater one met after it.
  uint32_t CoveredMarking() const { return covered_; }
  uint32_t CoveringMarking() const { return covering_; }

  // The marking, indexed by place (slots 1..P; slot 0 is 0).
  std::vector<int16_t> Marking(uint32_t id) const;
  void Marking(uint32_t id, int16_t* m) const { store_.Decode(id, m); }
  // The transitions of a shortest firing sequence from the initial marking to the marking.
  std::vector<int> PathTo(uint32_t id) const { return store_.PathTo(id); }

  // With KeepEdges, after the exploration: the successors of an expanded marking.
  bool HasEdges() const { return options_.KeepEdges; }
  uint64_t EdgeStart(uint32_t id) const { return edgeStart_[id]; }
  uint32_t EdgeTarget(uint64_t edge) const { return targets_[edge]; }

  size_t MemoryBytes() const;

 private:
  struct Part;
  StateSpaceExplorer(const NetStructure& net, ExplorerOptions options, const SemiflowSet& flows);
  // Makes the successors of markings first .. last - 1 into the batch; false when some do not
  // fit the store's layout (which is then widened, and the batch must be made again).
  // How many of `batch` parents are expanded at once: as many as the successors' room holds.
  uint64_t ParentsInBatch(uint64_t batch) const;
  bool MakeSuccessors(uint32_t first, uint32_t last, WorkerPool& pool);
  // Its steps: a task's run of parents (first + from .. first + to - 1) expanded into its
  // part; the layout widened for the successors it cannot hold (whether it had to be); the
  // parts' successors gathered into the batch, in order.
  void ExpandMarkings(uint32_t first, size_t from, size_t to, Part& part);
  // With stubborn sets: fire(t) for the enabled transitions of the marking's stubborn set.
  template <class Fire>
  void FireStubborn(const int16_t* m, Part& part, Fire&& fire) const;
  bool WidenForSuccessors(size_t tasks, WorkerPool& pool);
  void GatherSuccessors(size_t tasks, WorkerPool& pool);
  // Takes in the successors in order: new markings, edges, deadlocks; false to stop.
  bool TakeIn(uint32_t first, uint32_t last);
  // After a new marking: its bounds, its sum, its place on the chain; false to stop.
  bool Record(uint32_t id, uint32_t parent, int t, const uint8_t* row, int32_t sum);
  bool CoversAncestor(const int16_t* m, int32_t sum, uint32_t support, uint32_t parent);
  uint32_t SupportOf(const int16_t* m) const;
  bool CheckProgress();
  size_t BatchBytes() const;
  bool ranOnThreads_ = false;
  uint32_t mostChildren_ = 0;  // the most successors of a marking expanded so far

  ExplorerOptions options_;
  CompiledNet compiled_;
  EnablingIndex enabling_;  // tests only the transitions a marking's marked places feed
  int placeCount_;
  uint64_t workSinceProgress_ = 0;  // children and parents taken in since progress was last told
  std::vector<int16_t> initial_;
  uint64_t emptyHash_;  // the hash of the marking with no tokens
  MarkingStore store_;
  // Watching for unboundedness: some transition adds more tokens than it takes, and some
  // place is weighed by no P-semiflow.
  bool watch_ = false;
  int32_t largestGain_ = 0;  // the most tokens a firing adds to one place
  std::vector<int32_t> sumChange_;  // per transition

  // Only while watching for unboundedness:
  ChunkedArray<uint32_t> parent_;
  ChunkedArray<int32_t> sum_, leastSum_;
  ChunkedArray<uint32_t> support_;
  // Only with KeepEdges:
  ChunkedArray<uint64_t> edgeStart_;
  ChunkedArray<uint32_t> targets_;

  uint64_t expanded_ = 0, edges_ = 0, deadlocks_ = 0, enabledSeen_ = 0;
  uint32_t firstDeadlock_ = None, covered_ = None, covering_ = None;
  std::vector<int16_t> largest_, smallest_;
  int32_t largestSum_ = 0;
  std::vector<uint8_t> everEnabled_;
  ExplorationEnd end_ = ExplorationEnd::Complete;

  // The batch: successors of a run of markings, in parent order, then transition order.
  std::vector<uint32_t> childCount_;  // per parent
  std::vector<int32_t> parentSum_;    // per parent
  std::vector<uint8_t> rows_;         // packed
  std::vector<uint64_t> hashes_;
  std::vector<int16_t> transitions_;
  std::vector<uint32_t> ids_;
  std::vector<Part> parts_;  // what each task made
  std::vector<int16_t> scratch_, ancestor_;
};

}  // namespace zandorim
