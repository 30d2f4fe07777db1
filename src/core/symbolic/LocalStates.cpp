/*
 * Numbers the token tuples met on each level and tabulates what every event does to them. The
 * constructor registers the initial tuples first and then derives the events from the transitions.
 * Later, Fire answers from an event's table and calls Work on a miss, which may register a new
 * tuple through ValueOf; TopMoves collects Fire's answers for the events with their top at one
 * level. Since firing can add values, references into a level's States may go stale across a call.
 */
#include "symbolic/LocalStates.h"

#include <algorithm>

namespace zandorim {

size_t LocalStates::TupleHash::operator()(const std::vector<int32_t>& v) const {
  uint64_t h = 0xcbf29ce484222325ull;
  // Mixes a whole 32-bit count per step; the return folds the high half into the low one.
  for (const int32_t x : v) h = (h ^ uint32_t(x)) * 0x100000001b3ull;
  return size_t(h ^ (h >> 32));
}

LocalStates::LocalStates(const SymbolicNet& net, const VariableOrder& order) : placeCount_(net.PlaceCount), eventsWithTop_(order.Levels.size() + 1) {
  std::vector<int> levelOfPlace(size_t(net.PlaceCount), 0);
  for (size_t k = 0; k < order.Levels.size(); ++k) {
    Level level;
    level.Places = order.Levels[k];
    std::vector<int32_t> initial;
    for (const int p : level.Places) {
      levelOfPlace[size_t(p)] = int(k + 1);
      initial.push_back(net.Initial[size_t(p)]);
    }
    levels_.push_back(std::move(level));
    // The level must already be in levels_, where ValueOf looks it up; as its first tuple, the
    // initial one gets number 0.
    ValueOf(int(k + 1), std::move(initial));
  }
  // Runs after the loop above because AddEvent reads the finished levelOfPlace and the final
  // number of levels.
  for (size_t t = 0; t < net.Transitions.size(); ++t) AddEvent(net.Transitions[t], int(t), levelOfPlace);
}

void LocalStates::AddEvent(const SymbolicTransition& transition, int index, const std::vector<int>& levelOfPlace) {
  if (transition.Never || transition.Arcs.empty()) {
    // The -1 keeps this vector aligned with the transition indices.
    eventOfTransition_.push_back(-1);
    return;
  }
  // Top starts below and Bottom above every level, so the first arc sets both. Arcs on levels 2
  // and 5 give Top 5, Bottom 2 and four effects, those of levels 3 and 4 without arcs.
  SymbolicEvent event{index, 0, int(levels_.size()) + 1};
  for (const SymbolicArc& arc : transition.Arcs) {
    event.Top = std::max(event.Top, levelOfPlace[size_t(arc.Place)]);
    event.Bottom = std::min(event.Bottom, levelOfPlace[size_t(arc.Place)]);
  }
  std::vector<Effect> effects(size_t(event.Top - event.Bottom + 1));
  for (const SymbolicArc& arc : transition.Arcs) {
    const int level = levelOfPlace[size_t(arc.Place)];
    const std::vector<int>& places = levels_[size_t(level - 1)].Places;
    const size_t position = size_t(std::find(places.begin(), places.end(), arc.Place) - places.begin());
    effects[size_t(level - event.Bottom)].Arcs.emplace_back(position, arc);
  }
  eventOfTransition_.push_back(int(events_.size()));
  eventsWithTop_[size_t(event.Top)].push_back(int(events_.size()));
  events_.push_back(event);
  effects_.push_back(std::move(effects));
}

uint32_t LocalStates::ValueOf(int level, std::vector<int32_t> tokens) {
  Level& l = levels_[size_t(level - 1)];
  // The key is copied, so tokens is still whole when it moves into States; the number is the size
  // before that push, hence its index there.
  const auto [it, added] = l.Index.try_emplace(tokens, uint32_t(l.States.size()));
  if (added) l.States.push_back(std::move(tokens));
  return it->second;
}

int64_t LocalStates::Fire(int event, int level, uint32_t value) {
  const SymbolicEvent& e = events_[size_t(event)];
  if (level < e.Bottom || level > e.Top) return value;
  Effect& effect = effects_[size_t(event)][size_t(level - e.Bottom)];
  if (effect.Arcs.empty()) return value;
  // -2 means not worked out yet, while -1 is a known answer: not enabled.
  if (value < effect.Next.size() && effect.Next[value] != -2) return effect.Next[value];
  return Work(effect, level, value);
}

int64_t LocalStates::Work(Effect& effect, int level, uint32_t value) {
  // A copy, because the arcs change it and ValueOf may reallocate States.
  std::vector<int32_t> tokens = Tokens(level, value);
  int64_t next = 0;
  for (const auto& [position, arc] : effect.Arcs) {
    if (tokens[position] < arc.Consume) {
      next = -1;
      break;
    }
    // Worked in 64 bits so that the cap is tested before narrowing; a throw leaves the table entry
    // unset.
    const int64_t after = int64_t(tokens[position]) - arc.Consume + arc.Produce;
    if (after > MaxTokens)
      throw SymbolicLimitReached("a place would hold more than " + std::to_string(MaxTokens) +
                                 " tokens, the most this workbench lets a place hold");
    tokens[position] = int32_t(after);
  }
  // Still 0 means that no arc blocked the event; only then is the new tuple registered.
  if (next == 0) next = ValueOf(level, std::move(tokens));
  if (effect.Next.size() <= value) effect.Next.resize(size_t(value) + 1, -2);
  effect.Next[value] = next;
  return next;
}

const std::vector<LocalStates::Move>& LocalStates::TopMoves(int level, uint32_t value) {
  Level& l = levels_[size_t(level - 1)];
  if (l.TopMovesKnown.size() <= value) l.TopMovesKnown.resize(size_t(value) + 1, false), l.TopMoves.resize(size_t(value) + 1);
  if (!l.TopMovesKnown[value]) {
    std::vector<Move> moves;
    for (const int event : eventsWithTop_[size_t(level)]) {
      const int64_t next = Fire(event, level, value);
      if (next >= 0) moves.push_back({event, uint32_t(next)});
    }
    Level& again = levels_[size_t(level - 1)];  // Fire may have added values, never levels
    again.TopMoves[value] = std::move(moves);
    again.TopMovesKnown[value] = true;
  }
  // The reference holds until a call for a higher value makes this level's TopMoves grow.
  return levels_[size_t(level - 1)].TopMoves[value];
}

}  // namespace zandorim
