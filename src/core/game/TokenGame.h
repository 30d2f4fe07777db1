#pragma once
// TokenGame: firing a net by hand. The game plays on a marking of its own, which starts as the
// net's initial marking (the token counts of the place nodes) and changes only by firing with
// the net's rule (NetStructure::Fire: ω stays ω); the net itself is never changed.
//
// The history is the run of transitions fired from the initial marking, with the marking
// after each. Back and Forward walk it; firing after going back drops the steps ahead, as in
// a browser. Reset goes back to the initial marking and forgets the history.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/NetStructure.h"

namespace zandorim {

// The tokens of places 1..P, index 0 unused (as PlaceMarking, but as long as the net needs).
using GameMarking = std::vector<int16_t>;

struct GameStep {
  int16_t Transition = 0;
  GameMarking After;
};

struct RandomRunResult {
  int Fired = 0;          // transitions fired
  bool Deadlock = false;  // the run stopped because nothing was enabled
};

class TokenGame {
 public:
  // The most steps the history keeps; firing beyond it is refused.
  static constexpr size_t MaxSteps = 100000;

  // The net must outlive the game and stay unchanged while it is played.
  explicit TokenGame(const NetStructure& net);

  const NetStructure& Net() const { return net_; }
  const GameMarking& InitialMarking() const { return initial_; }
  const GameMarking& Marking() const { return step_ == 0 ? initial_ : history_[step_ - 1].After; }

  bool IsEnabled(int t) const;
  // The transitions enabled at the current marking, ascending.
  std::vector<int16_t> Enabled() const;
  bool IsDeadlock() const { return Enabled().empty(); }

  // Fires t when it is enabled; false (and nothing changed) otherwise.
  bool Fire(int t);
  // Fires t and then makes the given places ω: a step of a path of the tree, where ω arose
  // because the marking grew beyond an ancestor's. False when t is not enabled.
  bool FireWidening(int t, std::span<const int16_t> omegaPlaces);

  bool CanGoBack() const { return step_ > 0; }
  bool CanGoForward() const { return step_ < history_.size(); }
  bool Back();
  bool Forward();
  void Reset();

  // Fires up to steps transitions, each chosen evenly among the enabled ones by a generator
  // started from seed, and stops early at a deadlock. The same net, marking and seed give the
  // same run on every machine.
  RandomRunResult RandomRun(int steps, uint32_t seed);

  // Every step of the history, also those ahead of the current one.
  const std::vector<GameStep>& History() const { return history_; }
  // How many steps of the history lead to the current marking.
  size_t Step() const { return step_; }
  // The transitions fired up to the current marking: "t3 t1 t4".
  std::string HistoryText() const;

 private:
  bool Push(int t, std::span<const int16_t> omegaPlaces);

  const NetStructure& net_;
  GameMarking initial_;
  std::vector<GameStep> history_;
  size_t step_ = 0;
};

// The net's initial marking, from the token counts of its place nodes.
GameMarking InitialMarkingOf(const NetStructure& net);
// Fire on a marking of places 1..P.
bool FireOn(const NetStructure& net, GameMarking& m, int t);
// Why t cannot fire in m, in words ("p2 holds 0 tokens and t3 takes 1"); empty when it can.
std::string WhyNotEnabled(const NetStructure& net, const GameMarking& m, int t);
// The counts of places 1..P separated by blanks, ω as "w": "1 0 w".
std::string MarkingLine(const GameMarking& m);

}  // namespace zandorim
