#pragma once
// The temporal tests' small nets, and their formulas built node by node:
//   FormulaBuilder b; b.E(b.F_(b.AtLeast(2, 1)));

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Formula.h"

namespace zandorim {

// p1 -> t1 -> p2 -> t2 -> p3, then dead.
inline constexpr const char* kChain = R"(NET 3 2  1 0 0
  p1 | p2 |
  p2 | p3 |)";

// Two processes (idle p1, p3; critical p2, p4) and the semaphore p5: no deadlock.
inline constexpr const char* kMutex = R"(NET 5 4  1 0 1 0 1
  p1 p5 | p2 |
  p2 | p1 p5 |
  p3 p5 | p4 |
  p4 | p3 p5 |)";

// t1 loops on p1; t2 leaves it for p2, where the net is dead.
inline constexpr const char* kLoopOrLeave = R"(NET 2 2  1 0
  p1 | p1 |
  p1 | p2 |)";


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
