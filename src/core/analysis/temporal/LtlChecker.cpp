#include "analysis/temporal/LtlChecker.h"

#include <optional>

#include "analysis/temporal/LtlFormula.h"

namespace zandorim {

namespace {

// The markings of the graph with the atoms of one formula, a deadlock repeating itself.
class NetSystem : public LabelledSystem {
 public:
  NetSystem(StateGraph& graph, const Formula& f, const std::vector<uint32_t>& atoms)
      : graph_(graph), f_(f), atoms_(atoms), m_(size_t(graph.PlaceCount()) + 1, 0) {}

  uint64_t Atoms(uint32_t s) override {
    if (s < known_.size() && known_[s]) return values_[s];
    if (s >= known_.size()) {
      known_.resize(std::max<size_t>(graph_.Markings(), s + 1), 0);
      values_.resize(known_.size(), 0);
    }
    graph_.Marking(s, m_.data());
    uint64_t bits = 0;
    for (size_t i = 0; i < atoms_.size(); ++i)
      if (f_.Holds(atoms_[i], m_.data(), graph_.Net())) bits |= uint64_t(1) << i;
    known_[s] = 1;
    values_[s] = bits;
    return bits;
  }

  void Successors(uint32_t s, std::vector<std::pair<uint32_t, int>>& out) override {
    out.clear();
    const StateGraph::Range r = graph_.Successors(s);
    for (uint64_t e = r.First; e < r.First + r.Count; ++e) {
      const StateGraph::Edge edge = graph_.EdgeAt(e);
      out.emplace_back(edge.Target, edge.Transition);
    }
    if (out.empty()) out.emplace_back(s, 0);
  }

 private:
  StateGraph& graph_;
  const Formula& f_;
  const std::vector<uint32_t>& atoms_;
  std::vector<uint8_t> known_;
  std::vector<uint64_t> values_;
  std::vector<int16_t> m_;
};

// The path formula below the quantifier, whether the quantifier is A, and whether the formula
// is its negation (an odd number of nots above it).
struct Quantified {
  uint32_t Path;
  bool Universal;
  bool Negated;
};

std::optional<Quantified> QuantifiedOf(const Formula& f) {
  if (f.Empty()) return std::nullopt;
  uint32_t n = f.Root();
  bool negated = false;
  while (f.Node(n).Kind == FormulaKind::Not) {
    negated = !negated;
    n = f.Node(n).Children[0];
  }
  const FormulaKind kind = f.Node(n).Kind;
  if (kind != FormulaKind::AllPaths && kind != FormulaKind::ExistsPath) return std::nullopt;
  return Quantified{f.Node(n).Children[0], kind == FormulaKind::AllPaths, negated};
}

}  // namespace

bool IsLtl(const Formula& formula) {
  const std::optional<Quantified> q = QuantifiedOf(formula);
  return q && LtlFormula::Of(formula, q->Path, false).has_value();
}

// A f fails, and not A f holds, when some path satisfies not f; E f holds, and not E f
// fails, when some path satisfies f. So the search is for a path of not f under A, of f
// under E, and a path found decides the formula as the quantifier and the nots say.
Result<LtlVerdict> CheckLtl(StateGraph& graph, const Formula& formula) {
  if (!graph.Refusal().empty()) return Failed(ResultCode::NotSupported, graph.Refusal());
  const std::optional<Quantified> q = QuantifiedOf(formula);
  const std::optional<LtlFormula> sought = q ? LtlFormula::Of(formula, q->Path, q->Universal) : std::nullopt;
  if (!sought) return Failed(ResultCode::NotSupported, "the formula is no LTL formula");
  const std::optional<BuchiAutomaton> automaton = TranslateToBuchi(*sought);
  if (!automaton) return Failed(ResultCode::NotSupported, "the formula's automaton would be too large");
  try {
    NetSystem system(graph, formula, sought->Atoms());
    LtlVerdict verdict;
    verdict.Path = AcceptingLasso(system, *automaton);
    const bool foundDecides = q->Universal == q->Negated;
    verdict.Holds = verdict.Path ? foundDecides : !foundDecides;
    return verdict;
  } catch (const StateGraphFull& full) {
    return full.Why;
  } catch (const std::bad_alloc&) {
    return Failed(ResultCode::OutOfMemory, "memory ran out while the formula was checked");
  }
}

}  // namespace zandorim
