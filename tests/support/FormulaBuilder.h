#pragma once
// FormulaBuilder: the formulas of the tests, built bottom up; each call adds a node and
// returns its number, and the last node added is the root.

#include <cstdint>
#include <vector>

#include "analysis/Formula.h"

namespace zandorim {

struct FormulaBuilder {
  Formula F;

  uint32_t Tokens(std::vector<int> places) { return F.Add({FormulaKind::TokenCount, 0, std::move(places), {}}); }
  uint32_t Constant(int64_t value) { return F.Add({FormulaKind::Constant, value, {}, {}}); }
  uint32_t Fireable(std::vector<int> transitions) {
    return F.Add({FormulaKind::Fireable, 0, std::move(transitions), {}});
  }
  uint32_t Of(FormulaKind kind, std::vector<uint32_t> children = {}) {
    return F.Add({kind, 0, {}, std::move(children)});
  }
  // The tokens of one place compared with a constant: Compare(FormulaKind::IntegerLess, 2, 3) is p2 < 3.
  uint32_t Compare(FormulaKind kind, int place, int64_t value) {
    const uint32_t left = Tokens({place});
    return Of(kind, {left, Constant(value)});
  }
};

}  // namespace zandorim
