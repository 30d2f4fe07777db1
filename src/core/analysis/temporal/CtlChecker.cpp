#include "analysis/temporal/CtlChecker.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zandorim {

namespace {

enum class CtlOp : uint8_t { Atom, Not, And, Or, EX, AX, EU, EG };
constexpr uint32_t TrueAtom = UINT32_MAX;  // an atom that always holds

struct CtlNode {
  CtlOp Op = CtlOp::Atom;
  uint32_t Atom = 0;               // the predicate's node in the formula
  std::vector<uint32_t> Operands;  // EU: p, q
};

// The formula in terms of the operators the walk knows; nullopt for a formula that is no CTL.
class CtlForm {
 public:
  explicit CtlForm(const Formula& f) : f_(f) {}

  std::optional<uint32_t> Build(uint32_t n) {
    const FormulaNode& node = f_.Node(n);
    if (!f_.HasTemporal(n)) return Add({CtlOp::Atom, n, {}});
    switch (node.Kind) {
      case FormulaKind::Not: return Unary(CtlOp::Not, n);
      case FormulaKind::And:
      case FormulaKind::Or: {
        std::vector<uint32_t> operands;
        for (const uint32_t c : node.Children) {
          const std::optional<uint32_t> o = Build(c);
          if (!o) return std::nullopt;
          operands.push_back(*o);
        }
        return Add({node.Kind == FormulaKind::And ? CtlOp::And : CtlOp::Or, 0, std::move(operands)});
      }
      case FormulaKind::Implies:
      case FormulaKind::Equivalent:
      case FormulaKind::Xor: return Binary(node);
      case FormulaKind::ExistsPath:
      case FormulaKind::AllPaths: return Quantified(node.Kind == FormulaKind::ExistsPath, node.Children[0]);
      default: return std::nullopt;  // a temporal operator outside a quantifier
    }
  }

  std::vector<CtlNode> Nodes;

 private:
  uint32_t Add(CtlNode node) {
    Nodes.push_back(std::move(node));
    return uint32_t(Nodes.size() - 1);
  }
  uint32_t Not(uint32_t a) { return Add({CtlOp::Not, 0, {a}}); }
  uint32_t And(uint32_t a, uint32_t b) { return Add({CtlOp::And, 0, {a, b}}); }
  uint32_t Or(uint32_t a, uint32_t b) { return Add({CtlOp::Or, 0, {a, b}}); }
  uint32_t True() { return Add({CtlOp::Atom, TrueAtom, {}}); }

  std::optional<uint32_t> Unary(CtlOp op, uint32_t n) {
    const std::optional<uint32_t> a = Build(f_.Node(n).Children[0]);
    if (!a) return std::nullopt;
    return Add({op, 0, {*a}});
  }

  std::optional<uint32_t> Binary(const FormulaNode& node) {
    const std::optional<uint32_t> a = Build(node.Children[0]), b = Build(node.Children[1]);
    if (!a || !b) return std::nullopt;
    if (node.Kind == FormulaKind::Implies) return Or(Not(*a), *b);
    const uint32_t same = Or(And(*a, *b), And(Not(*a), Not(*b)));
    return node.Kind == FormulaKind::Equivalent ? same : Not(same);
  }

  std::optional<uint32_t> Quantified(bool exists, uint32_t path) {
    const FormulaNode& node = f_.Node(path);
    if (!IsTemporal(node.Kind)) return Build(path);  // a quantifier over a state formula
    if (node.Kind == FormulaKind::ExistsPath || node.Kind == FormulaKind::AllPaths) return Build(path);
    std::vector<uint32_t> operands;
    for (const uint32_t c : node.Children) {
      const std::optional<uint32_t> o = Build(c);
      if (!o) return std::nullopt;
      operands.push_back(*o);
    }
    const uint32_t p = operands[0];
    switch (node.Kind) {
      case FormulaKind::Next: return Add({exists ? CtlOp::EX : CtlOp::AX, 0, {p}});
      case FormulaKind::Finally:
        return exists ? Add({CtlOp::EU, 0, {True(), p}}) : Not(Add({CtlOp::EG, 0, {Not(p)}}));
      case FormulaKind::Globally:
        return exists ? Add({CtlOp::EG, 0, {p}}) : Not(Add({CtlOp::EU, 0, {True(), Not(p)}}));
      case FormulaKind::Until: {
        const uint32_t q = operands[1];
        if (exists) return Add({CtlOp::EU, 0, {p, q}});
        const uint32_t notQ = Not(q);
        return Not(Or(Add({CtlOp::EU, 0, {notQ, And(Not(p), notQ)}}), Add({CtlOp::EG, 0, {notQ}})));
      }
      default: return std::nullopt;
    }
  }

  const Formula& f_;
};

// The values of the operators at markings, found on demand.
class LocalWalk {
 public:
  LocalWalk(StateGraph& graph, const Formula& f, const std::vector<CtlNode>& nodes)
      : graph_(graph), f_(f), nodes_(nodes), values_(nodes.size()), onStack_(nodes.size()),
        m_(size_t(graph.PlaceCount()) + 1, 0) {}

  bool Holds(uint32_t n, uint32_t s) {
    const uint8_t known = Known(n, s);
    if (known == True || known == False) return known == True;
    const bool value = Evaluate(n, s);
    Set(n, s, value ? uint8_t(True) : uint8_t(False));
    return value;
  }

 private:
  enum : uint8_t { Unknown = 0, True = 1, False = 2, Searching = 3 };

  uint8_t Known(uint32_t n, uint32_t s) const { return s < values_[n].size() ? values_[n][s] : uint8_t(Unknown); }
  void Set(uint32_t n, uint32_t s, uint8_t value) {
    if (s >= values_[n].size()) values_[n].resize(std::max<size_t>(graph_.Markings(), s + 1), Unknown);
    values_[n][s] = value;
  }

  bool Evaluate(uint32_t n, uint32_t s) {
    const CtlNode& node = nodes_[n];
    const std::vector<uint32_t>& o = node.Operands;
    switch (node.Op) {
      case CtlOp::Atom:
        if (node.Atom == TrueAtom) return true;
        graph_.Marking(s, m_.data());
        return f_.Holds(node.Atom, m_.data(), graph_.Net());
      case CtlOp::Not: return !Holds(o[0], s);
      case CtlOp::And:
        for (const uint32_t c : o)
          if (!Holds(c, s)) return false;
        return true;
      case CtlOp::Or:
        for (const uint32_t c : o)
          if (Holds(c, s)) return true;
        return false;
      case CtlOp::EX:
      case CtlOp::AX: return Next(node.Op == CtlOp::EX, o[0], s);
      case CtlOp::EU: return Search(n, s, o[0], o[1]);
      case CtlOp::EG: return Search(n, s, o[0], std::nullopt);
    }
    return false;
  }

  bool Next(bool exists, uint32_t p, uint32_t s) {
    const StateGraph::Range r = graph_.Successors(s);
    if (r.Count == 0) return !exists;  // a deadlock has no next marking
    for (uint64_t e = r.First; e < r.First + r.Count; ++e)
      if (Holds(p, graph_.EdgeAt(e).Target) == exists) return exists;
    return !exists;
  }

  // E[p U q] (with q) or EG p (without): a depth-first walk through markings with p that
  // stops at a marking with q, or, for EG, at a cycle or a deadlock. Found, the markings on
  // the walk's stack hold; not found, every marking walked fails.
  bool Search(uint32_t n, uint32_t s, uint32_t p, std::optional<uint32_t> q) {
    struct Frame {
      uint32_t State;
      uint64_t Edge, End;
    };
    std::vector<Frame> stack;
    std::vector<uint32_t> walked;
    // By marking, only for EG: kept by the operator from walk to walk and cleared as the walk
    // leaves, since a walk may ask about a few markings of a graph of millions.
    std::vector<uint8_t>& onStack = onStack_[n];
    const auto enter = [&](uint32_t v) -> std::optional<bool> {  // a verdict for the walk, or go on
      const uint8_t known = Known(n, v);
      if (known == True) return true;
      if (known == False) return std::nullopt;
      if (known == Searching) {
        if (!q && v < onStack.size() && onStack[v]) return true;  // a cycle through p
        return std::nullopt;                                     // walked already, in vain
      }
      if (q && Holds(*q, v)) return true;
      if (!Holds(p, v)) {
        Set(n, v, False);
        return std::nullopt;
      }
      const StateGraph::Range r = graph_.Successors(v);
      if (!q && r.Count == 0) return true;  // a maximal path that ends
      Set(n, v, Searching);
      walked.push_back(v);
      if (!q) {
        if (v >= onStack.size()) onStack.resize(std::max<size_t>(graph_.Markings(), v + 1), 0);
        onStack[v] = 1;
      }
      stack.push_back({v, r.First, r.First + r.Count});
      return std::nullopt;
    };
    bool found = false;
    std::vector<uint32_t> popped;  // in the order the walk left them
    if (const std::optional<bool> first = enter(s)) found = *first;
    while (!found && !stack.empty()) {
      Frame& top = stack.back();
      if (top.Edge == top.End) {
        if (!q) onStack[top.State] = 0;
        popped.push_back(top.State);
        stack.pop_back();
        continue;
      }
      const uint32_t target = graph_.EdgeAt(top.Edge++).Target;
      if (const std::optional<bool> verdict = enter(target)) found = *verdict;
    }
    if (!q)
      for (const Frame& frame : stack) onStack[frame.State] = 0;
    if (found) {
      for (const Frame& frame : stack) Set(n, frame.State, True);
      SettleLeft(n, popped);
    } else {
      for (const uint32_t v : walked) Set(n, v, found ? uint8_t(Unknown) : uint8_t(False));
      for (const Frame& frame : stack) Set(n, frame.State, True);
    }
    return found || Known(n, s) == True;
  }

  // After the walk found what it sought: every marking it left had all its successors walked,
  // so it holds exactly when one of them leads to a marking that holds (on the walk's stack,
  // or known before). For EG too: a cycle through markings left only would have closed on the
  // stack and been found. That least fixpoint over the markings left settles each of them, so
  // that no later question walks them again.
  void SettleLeft(uint32_t n, const std::vector<uint32_t>& popped) {
    // The edges between the markings left, reversed, and those that hold at once; then what
    // holds is spread backwards, each edge once.
    std::unordered_map<uint32_t, uint32_t> index;
    for (uint32_t i = 0; i < popped.size(); ++i) index.emplace(popped[i], i);
    std::vector<std::pair<uint32_t, uint32_t>> reversed;  // (successor's index, marking)
    std::vector<uint32_t> holding;
    for (const uint32_t v : popped) {
      const StateGraph::Range r = graph_.Successors(v);  // expanded by the walk already
      for (uint64_t e = r.First; e < r.First + r.Count; ++e) {
        const uint32_t w = graph_.EdgeAt(e).Target;
        if (Known(n, w) == True) {
          holding.push_back(v);
          break;
        }
        if (const auto found = index.find(w); found != index.end()) reversed.emplace_back(found->second, v);
      }
    }
    std::sort(reversed.begin(), reversed.end());
    for (const uint32_t v : holding) Set(n, v, True);
    while (!holding.empty()) {
      const uint32_t w = holding.back();
      holding.pop_back();
      auto from = std::lower_bound(reversed.begin(), reversed.end(), std::pair<uint32_t, uint32_t>(index.at(w), 0));
      for (; from != reversed.end() && from->first == index.at(w); ++from)
        if (Known(n, from->second) == Searching) {
          Set(n, from->second, True);
          holding.push_back(from->second);
        }
    }
    for (const uint32_t v : popped)
      if (Known(n, v) == Searching) Set(n, v, False);
  }

  StateGraph& graph_;
  const Formula& f_;
  const std::vector<CtlNode>& nodes_;
  std::vector<std::vector<uint8_t>> values_;  // per operator, by marking
  std::vector<std::vector<uint8_t>> onStack_;  // per EG, by marking
  std::vector<int16_t> m_;
};

}  // namespace

bool IsCtl(const Formula& formula) { return !formula.Empty() && CtlForm(formula).Build(formula.Root()).has_value(); }

Result<bool> CheckCtl(StateGraph& graph, const Formula& formula) {
  if (!graph.Refusal().empty()) return Failed(ResultCode::NotSupported, graph.Refusal());
  CtlForm form(formula);
  const std::optional<uint32_t> root = formula.Empty() ? std::nullopt : form.Build(formula.Root());
  if (!root) return Failed(ResultCode::NotSupported, "the formula is no CTL formula");
  try {
    LocalWalk walk(graph, formula, form.Nodes);
    return walk.Holds(*root, 0);
  } catch (const StateGraphFull& full) {
    return full.Why;
  } catch (const std::bad_alloc&) {
    return Failed(ResultCode::OutOfMemory, "memory ran out while the formula was checked");
  }
}

}  // namespace zandorim
