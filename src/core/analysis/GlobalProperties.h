#pragma once
// GlobalProperties: the behavioural properties of a net under NetStructure::Fire, each with
// its witness, from the reachability graph when the net is bounded and from the coverability
// tree when it is not.
//
// A transition without input places is never enabled under Fire: it is dead, so such a net
// is never quasi-live nor live; Inert lists these transitions so that every report can say so.
//
// On the reachability graph every property is decided. On the coverability tree (a net with
// ω in its initial marking, or a net found unbounded) only what the tree decides exactly is
// given: the unbounded places and the bounds of the others, safeness, the transitions that can
// fire somewhere (quasi-liveness), the places ever marked, the places whose count never
// changes; a net with a dead transition is not live. A deadlock met among the ω-free markings
// explored before unboundedness showed is a real one. Everything else is Undecided, never
// guessed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/StateSpaceExplorer.h"
#include "net/NetStructure.h"

namespace zandorim {

enum class Verdict : int8_t { False = 0, True = 1, Undecided = 2 };

// A reachable marking and a shortest firing sequence to it from the initial marking.
struct MarkingWitness {
  bool Found = false;
  std::vector<int16_t> Marking;  // indexed by place, slots 1..P
  std::vector<int> Path;         // transition numbers
  int Transition = 0;            // liveness: the transition that can never fire again
};

struct GlobalPropertiesOptions {
  bool Components = true;  // liveness, reversibility, home markings: keeps the graph's edges
  size_t MemoryLimit = 0;  // bytes; 0: no limit
  int Threads = 1;         // to explore on; every answer is the same for any number
  std::function<bool(const ExplorerProgress&)> Progress;
  std::function<bool(const int16_t* marking, uint32_t id)> Visit;  // each new marking
};

struct GlobalProperties {
  ExplorationEnd End = ExplorationEnd::Complete;  // how the exploration of the graph ended
  bool Coverability = false;   // the answers come from the coverability tree
  bool TreeComplete = false;   // ... and the tree was built whole
  Result<> Outcome;            // a failure: why properties are undecided; Ok when none is
  bool NearTokenCap = false;   // a place came near MaxTokens, where Fire refuses to go on
  bool Parallel = false;       // the exploration ran on more threads than one
  std::vector<int> Inert;      // transitions without input places

  // The reachability graph's figures (with End == Complete).
  uint64_t Markings = 0;
  uint64_t Edges = 0;  // enabled pairs of marking and transition
  int32_t MaxTokenInPlace = 0;
  int32_t MaxTokenPerMarking = 0;
  std::vector<int16_t> Bounds;  // per place 1..P; Omega when unbounded

  Verdict Bounded = Verdict::Undecided;
  Verdict Safe = Verdict::Undecided;
  Verdict Deadlock = Verdict::Undecided;
  uint64_t DeadlockCount = 0;
  MarkingWitness DeadlockWitness;
  bool DeadlockWalked = false;  // the witness is a random walk's, not a shortest sequence
  Verdict QuasiLive = Verdict::Undecided;
  std::vector<int> DeadTransitions;  // never enabled
  std::vector<int> DeadPlaces;       // never marked
  std::vector<int> UnboundedPlaces;
  Verdict Live = Verdict::Undecided;
  std::vector<int> NonLiveTransitions;
  MarkingWitness LivenessWitness;  // a marking from which Transition can never fire again
  Verdict Reversible = Verdict::Undecided;
  MarkingWitness ReversibilityWitness;  // a marking from which the initial one is unreachable
  Verdict HomeMarking = Verdict::Undecided;  // a marking reachable from every reachable one
  uint64_t HomeMarkingCount = 0;
  MarkingWitness HomeMarkingExample;
  Verdict StableMarking = Verdict::Undecided;  // some place keeps its count throughout
  std::vector<int> StablePlaces;

  // Outcome's words; empty when it is Ok.
  std::string Problem() const { return Outcome ? std::string() : Outcome.Error().Message; }
};

GlobalProperties AnalyseGlobalProperties(const NetStructure& net, const GlobalPropertiesOptions& options);

// Verdicts from the coverability tree; used by AnalyseGlobalProperties when the net has ω.
void AnalyseOnCoverabilityTree(const NetStructure& net, const GlobalPropertiesOptions& options,
                               GlobalProperties& properties);

}  // namespace zandorim
