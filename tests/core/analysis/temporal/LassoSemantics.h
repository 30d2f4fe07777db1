#pragma once
// The plain semantics of LTL on an ultimately periodic path, against which the tests judge the
// automata and the counterexamples.

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/Formula.h"

namespace zandorim {

// The positions of a lasso where a path formula holds: positions 0 .. n-1, the one after the
// last being loop; atom(node, i) says whether a state predicate holds at position i.
inline std::vector<bool> OnLasso(const Formula& f, uint32_t n, size_t length, size_t loop,
                                 const std::function<bool(uint32_t, size_t)>& atom) {
  const auto next = [&](size_t i) { return i + 1 == length ? loop : i + 1; };
  std::vector<bool> z(length);
  const FormulaNode& x = f.Node(n);
  if (!f.HasTemporal(n)) {
    for (size_t i = 0; i < length; ++i) z[i] = atom(n, i);
    return z;
  }
  std::vector<std::vector<bool>> c;
  for (const uint32_t child : x.Children) c.push_back(OnLasso(f, child, length, loop, atom));
  if (x.Kind == FormulaKind::Globally) z.assign(length, true);
  for (size_t round = 0; round < 2 * length + 1; ++round)
    for (size_t j = length; j-- > 0;) {
      switch (x.Kind) {
        case FormulaKind::Not: z[j] = !c[0][j]; break;
        case FormulaKind::And: z[j] = c[0][j] && c[1][j]; break;
        case FormulaKind::Or: z[j] = c[0][j] || c[1][j]; break;
        case FormulaKind::Implies: z[j] = !c[0][j] || c[1][j]; break;
        case FormulaKind::Next: z[j] = c[0][next(j)]; break;
        case FormulaKind::Finally: z[j] = c[0][j] || z[next(j)]; break;
        case FormulaKind::Globally: z[j] = c[0][j] && z[next(j)]; break;
        case FormulaKind::Until: z[j] = c[1][j] || (c[0][j] && z[next(j)]); break;
        default: break;
      }
    }
  return z;
}

}  // namespace zandorim
