/*
 * Computes, for a whole state graph, the markings where a CTL formula holds. The constructor
 * explores the graph and copies its successor lists; Holds then recurses over the formula,
 * evaluates parts without temporal operators marking by marking, and hands quantified parts to
 * Temporal, which gets its operands from Holds and runs a one-step test or a fixpoint. Results are
 * indexed by marking number. Nothing is cached between calls, and the graph must outlive the
 * object, since Holds reads markings from it.
 */
#include "CtlReference.h"

namespace zandorim {

CtlReference::CtlReference(StateGraph& graph) : graph_(graph) {
  // The bound is read again on each turn, so markings that Successors adds to the graph are
  // visited too.
  for (uint32_t s = 0; s < graph.Markings(); ++s) {
    const StateGraph::Range r = graph.Successors(s);
    std::vector<uint32_t> next;
    for (uint64_t e = r.First; e < r.First + r.Count; ++e) next.push_back(graph.EdgeAt(e).Target);
    successors_.push_back(std::move(next));
  }
}

// Some (or every) successor in z; a deadlock has none, so EX fails there and AX holds.
bool CtlReference::Pre(const std::vector<bool>& z, uint32_t s, bool exists) const {
  // One loop serves both quantifiers: with exists it stops at the first successor inside z,
  // without it at the first one outside.
  for (const uint32_t t : successors_[s])
    if (z[t] == exists) return exists;
  return !exists;
}

std::vector<bool> CtlReference::Until(const std::vector<bool>& p, const std::vector<bool>& q, bool exists) {
  std::vector<bool> z = q;
  for (bool grew = true; grew;) {
    grew = false;
    for (uint32_t s = 0; s < z.size(); ++s) {
      // The test for a deadlock is needed for AU: Pre without exists is true when there are no
      // successors, which would let a dead marking in though q never held.
      if (z[s] || !p[s] || successors_[s].empty() || !Pre(z, s, exists)) continue;
      z[s] = true;
      grew = true;
    }
  }
  return z;
}

std::vector<bool> CtlReference::Globally(const std::vector<bool>& p, bool exists) {
  std::vector<bool> z = p;
  for (bool shrank = true; shrank;) {
    shrank = false;
    for (uint32_t s = 0; s < z.size(); ++s) {
      // A dead marking where p holds stays, as its path ends there; Pre with exists would be false
      // and drop it.
      if (!z[s] || successors_[s].empty() || Pre(z, s, exists)) continue;
      z[s] = false;
      shrank = true;
    }
  }
  return z;
}

std::vector<bool> CtlReference::Temporal(const Formula& f, bool exists, uint32_t path) {
  const FormulaNode& node = f.Node(path);
  const size_t n = successors_.size();
  // A state formula under a quantifier speaks only of the marking itself, so the quantifier
  // changes nothing.
  if (!IsTemporal(node.Kind) || node.Kind == FormulaKind::ExistsPath || node.Kind == FormulaKind::AllPaths)
    return Holds(f, path);
  const std::vector<bool> p = Holds(f, node.Children[0]);
  switch (node.Kind) {
    case FormulaKind::Next: {
      std::vector<bool> z(n);
      for (uint32_t s = 0; s < n; ++s) z[s] = Pre(p, s, exists);
      return z;
    }
    // F p is computed as true U p.
    case FormulaKind::Finally: return Until(std::vector<bool>(n, true), p, exists);
    case FormulaKind::Globally: return Globally(p, exists);
    case FormulaKind::Until: return Until(p, Holds(f, node.Children[1]), exists);
    default: return {};
  }
}

std::vector<bool> CtlReference::Holds(const Formula& f, uint32_t node) {
  const FormulaNode& x = f.Node(node);
  const size_t n = successors_.size();
  std::vector<bool> z(n);
  if (!f.HasTemporal(node)) {
    // Places are numbered from 1, hence the extra entry at index 0.
    std::vector<int16_t> m(size_t(graph_.PlaceCount()) + 1, 0);
    for (uint32_t s = 0; s < n; ++s) {
      graph_.Marking(s, m.data());
      z[s] = f.Holds(node, m.data(), graph_.Net());
    }
    return z;
  }
  if (x.Kind == FormulaKind::ExistsPath || x.Kind == FormulaKind::AllPaths)
    return Temporal(f, x.Kind == FormulaKind::ExistsPath, x.Children[0]);
  std::vector<std::vector<bool>> c;
  for (const uint32_t child : x.Children) c.push_back(Holds(f, child));
  for (uint32_t s = 0; s < n; ++s) {
    switch (x.Kind) {
      case FormulaKind::Not: z[s] = !c[0][s]; break;
      case FormulaKind::And: z[s] = true; for (const auto& v : c) z[s] = z[s] && v[s]; break;
      case FormulaKind::Or: z[s] = false; for (const auto& v : c) z[s] = z[s] || v[s]; break;
      case FormulaKind::Implies: z[s] = !c[0][s] || c[1][s]; break;
      case FormulaKind::Equivalent: z[s] = c[0][s] == c[1][s]; break;
      case FormulaKind::Xor: z[s] = c[0][s] != c[1][s]; break;
      default: break;
    }
  }
  return z;
}

}  // namespace zandorim
