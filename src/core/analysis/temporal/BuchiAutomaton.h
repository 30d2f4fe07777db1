#pragma once
// BuchiAutomaton: a generalised Büchi automaton with its labels on the states, translated from
// an LTL formula by the tableau of Gerth, Peled, Vardi and Wolper: each state is a set of
// subformulas that must hold now (its label: the atoms and negated atoms among them) and a set
// that must hold next; a run reads a marking at each state it enters, and is accepting when it
// meets every acceptance set infinitely often, one set for each a U b (the states where b holds
// or a U b is not promised), so that no until is put off for ever.
//
// The tableau is chosen because it is small to write and check, works on the formula as it
// stands (no alternating automaton in between) and gives the state-labelled automaton the
// product with the net needs; the emptiness check takes the acceptance sets as they are, so
// no degeneralisation multiplies the states. The formula is rewritten first (LtlFormula), and
// states with the same label, acceptance, successors and start are merged afterwards.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/temporal/LtlFormula.h"

namespace zandorim {

struct BuchiState {
  uint64_t Positive = 0, Negative = 0;  // the atoms (bits) that must hold, and that must not
  uint64_t Accepting = 0;               // the acceptance sets (bits) the state belongs to
  bool Initial = false;
  std::vector<uint32_t> Successors;
};

struct BuchiAutomaton {
  std::vector<BuchiState> States;
  uint64_t AllSets = 0;  // every acceptance set, one bit each

  // Whether a marking whose atoms (bits) are these may be read entering the state.
  bool Admits(uint32_t state, uint64_t atoms) const {
    const BuchiState& s = States[state];
    return (s.Positive & ~atoms) == 0 && (s.Negative & atoms) == 0;
  }
};

// The automaton of the formula, or nullopt when it has more than 64 atoms or untils, or the
// tableau grows past a few thousand states.
std::optional<BuchiAutomaton> TranslateToBuchi(const LtlFormula& formula);

}  // namespace zandorim
