#pragma once
// LocalStates: the values of each variable and what the transitions do to them. A value of
// the variable at level k is a local state, the token counts of the level's places; values
// are numbered as they are met (0 is the initial marking's), so a variable's domain grows as
// the exploration finds new counts. A transition's event touches the levels of the places it
// takes from or puts into; on each it maps a value to the value after firing, or to none
// where the level's places do not enable it. The maps are worked out once per value and kept.
//
// A place that would hold more than MaxTokens stops the exploration (SymbolicLimitReached):
// the firing rule there is the cap's, not the net's.

#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "symbolic/SymbolicNet.h"
#include "symbolic/VariableOrder.h"

namespace zandorim {

class SymbolicLimitReached : public std::exception {
 public:
  explicit SymbolicLimitReached(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

struct SymbolicEvent {
  int Transition = 0;       // index into the net's transitions
  int Top = 0, Bottom = 0;  // the highest and lowest level it touches
};

class LocalStates {
 public:
  LocalStates(const SymbolicNet& net, const VariableOrder& order);

  int Levels() const { return int(levels_.size()); }
  int PlaceCount() const { return placeCount_; }
  int TransitionCount() const { return int(eventOfTransition_.size()); }
  const std::vector<int>& Places(int level) const { return levels_[size_t(level - 1)].Places; }
  size_t ValueCount(int level) const { return levels_[size_t(level - 1)].States.size(); }
  // The token counts of the level's places (in the order of Places) in a value.
  const std::vector<int32_t>& Tokens(int level, uint32_t value) const {
    return levels_[size_t(level - 1)].States[value];
  }

  const std::vector<SymbolicEvent>& Events() const { return events_; }
  // The events whose top level is this one.
  const std::vector<int>& EventsWithTop(int level) const { return eventsWithTop_[size_t(level)]; }
  // The event of each transition, or -1 for a transition that is never enabled.
  int EventOf(int transition) const { return eventOfTransition_[size_t(transition)]; }

  // Whether the event changes or tests the level's values (a level between its top and bottom
  // may be neither).
  bool Touches(int event, int level) const {
    const SymbolicEvent& e = events_[size_t(event)];
    return level >= e.Bottom && level <= e.Top && !effects_[size_t(event)][size_t(level - e.Bottom)].Arcs.empty();
  }
  // The value after firing the event on the level, or -1 where it is not enabled there; a
  // level the event does not touch keeps its value.
  int64_t Fire(int event, int level, uint32_t value);

  // The events with this top level enabled on the level's places in a value, each with the
  // value after it: what the saturation of a node at the level fires on the value.
  struct Move {
    int Event = 0;
    uint32_t Next = 0;
  };
  const std::vector<Move>& TopMoves(int level, uint32_t value);

 private:
  struct TupleHash {
    size_t operator()(const std::vector<int32_t>& v) const;
  };
  struct Level {
    std::vector<int> Places;
    std::vector<std::vector<int32_t>> States;
    std::unordered_map<std::vector<int32_t>, uint32_t, TupleHash> Index;
    std::vector<std::vector<Move>> TopMoves;  // per value, once worked out
    std::vector<bool> TopMovesKnown;
  };
  struct Effect {
    std::vector<std::pair<size_t, SymbolicArc>> Arcs;  // position among the level's places, arc
    std::vector<int64_t> Next;                        // per value; -2 not yet worked out
  };

  uint32_t ValueOf(int level, std::vector<int32_t> tokens);
  int64_t Work(Effect& effect, int level, uint32_t value);
  void AddEvent(const SymbolicTransition& transition, int index, const std::vector<int>& levelOfPlace);

  int placeCount_ = 0;
  std::vector<Level> levels_;
  std::vector<SymbolicEvent> events_;
  std::vector<std::vector<int>> eventsWithTop_;  // index: level
  std::vector<int> eventOfTransition_;
  // effects_[e][level - Bottom]: the event's map on the level; no arcs where it touches none.
  std::vector<std::vector<Effect>> effects_;
};

}  // namespace zandorim
