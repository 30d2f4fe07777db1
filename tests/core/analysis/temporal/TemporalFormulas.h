#pragma once
// Formulas for the temporal tests, built node by node: F f; f.EF(f.Tokens(2, ">=", 1)).

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Formula.h"

namespace zandorim {

struct FormulaBuilder {
  Formula F;
  uint32_t Node(FormulaKind kind, std::vector<uint32_t> children = {}, std::vector<int> items = {}, int64_t value = 0) {
    return F.Add({kind, value, std::move(items), std::move(children)});
  }
  // tokens(place) >= n
  uint32_t AtLeast(int place, int64_t n) {
    const uint32_t tokens = Node(FormulaKind::TokenCount, {}, {place});
    const uint32_t constant = Node(FormulaKind::Constant, {}, {}, n);
    return Node(FormulaKind::IntegerGreaterOrEqual, {tokens, constant});
  }
  uint32_t Fireable(int t) { return Node(FormulaKind::Fireable, {}, {t}); }
  uint32_t Deadlock() { return Node(FormulaKind::Deadlock); }
  uint32_t Not(uint32_t a) { return Node(FormulaKind::Not, {a}); }
  uint32_t And(uint32_t a, uint32_t b) { return Node(FormulaKind::And, {a, b}); }
  uint32_t Or(uint32_t a, uint32_t b) { return Node(FormulaKind::Or, {a, b}); }
  uint32_t Implies(uint32_t a, uint32_t b) { return Node(FormulaKind::Implies, {a, b}); }
  uint32_t X(uint32_t a) { return Node(FormulaKind::Next, {a}); }
  uint32_t F_(uint32_t a) { return Node(FormulaKind::Finally, {a}); }
  uint32_t G(uint32_t a) { return Node(FormulaKind::Globally, {a}); }
  uint32_t U(uint32_t a, uint32_t b) { return Node(FormulaKind::Until, {a, b}); }
  uint32_t E(uint32_t path) { return Node(FormulaKind::ExistsPath, {path}); }
  uint32_t A(uint32_t path) { return Node(FormulaKind::AllPaths, {path}); }
};

}  // namespace zandorim
