#pragma once
// The plain semantics of LTL on an ultimately periodic path, against which the tests judge the
// automata and the counterexamples.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/temporal/StateGraph.h"
#include "reach/CompiledNet.h"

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

// The markings along a path of the graph from its first marking: the prefix, then the cycle
// once; a step 0 stays in a dead marking. Each step is checked with the firing rule, and the
// walk stops at the first that is not enabled.
inline std::vector<std::vector<int16_t>> ReplayedMarkings(const StateGraph& graph, const CompiledNet& compiled,
                                                          int placeCount, const std::vector<int>& prefix,
                                                          const std::vector<int>& cycle) {
  std::vector<std::vector<int16_t>> markings(1, std::vector<int16_t>(size_t(placeCount) + 1, 0));
  graph.Marking(0, markings[0].data());
  std::vector<int> steps = prefix;
  steps.insert(steps.end(), cycle.begin(), cycle.end());
  for (const int t : steps) {
    std::vector<int16_t> m = markings.back();
    if (t == 0) {
      for (int u = 1; u <= compiled.TransitionCount(); ++u) EXPECT_FALSE(compiled.IsEnabled(m.data(), u));
    } else if (!compiled.Fire(m.data(), t)) {
      ADD_FAILURE() << "t" << t << " is not enabled";
      break;
    }
    markings.push_back(m);
  }
  return markings;
}

}  // namespace zandorim
