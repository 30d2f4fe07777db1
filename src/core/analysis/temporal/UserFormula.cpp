#include "analysis/temporal/UserFormula.h"

#include <algorithm>
#include <deque>

#include "analysis/temporal/CtlChecker.h"
#include "analysis/temporal/LtlChecker.h"

namespace zandorim {

namespace {

bool HasQuantifier(const Formula& f, uint32_t n) {
  const FormulaKind kind = f.Node(n).Kind;
  if (kind == FormulaKind::AllPaths || kind == FormulaKind::ExistsPath) return true;
  for (const uint32_t child : f.Node(n).Children)
    if (HasQuantifier(f, child)) return true;
  return false;
}

// A CTL formula that a finite path shows, under negations: EF p and E [q U p] by a path (through
// markings with q, for the until) to a marking with p, EX p by one step to one; AG p and AX p
// by such a path to a marking without p. Found, such a path proves the verdict FoundProves.
struct ReachShape {
  uint32_t Target = 0;
  bool Sought = true;               // the path ends where Target is this
  std::optional<uint32_t> Through;  // the markings before the end all satisfy it
  bool OneStep = false;             // the end is a successor of the initial marking
  bool FoundProves = true;
};

std::optional<ReachShape> ReachShapeOf(const Formula& f) {
  uint32_t n = f.Root();
  bool negated = false;
  while (f.Node(n).Kind == FormulaKind::Not) {
    negated = !negated;
    n = f.Node(n).Children[0];
  }
  const FormulaKind quantifier = f.Node(n).Kind;
  if (quantifier != FormulaKind::ExistsPath && quantifier != FormulaKind::AllPaths) return std::nullopt;
  const bool exists = quantifier == FormulaKind::ExistsPath;
  const FormulaNode& path = f.Node(f.Node(n).Children[0]);
  for (const uint32_t c : path.Children)
    if (f.HasTemporal(c)) return std::nullopt;
  ReachShape shape{path.Children.empty() ? 0 : path.Children.back(), exists, std::nullopt, false, exists != negated};
  switch (path.Kind) {
    case FormulaKind::Finally: return exists ? std::optional(shape) : std::nullopt;
    case FormulaKind::Globally: return exists ? std::nullopt : std::optional(shape);
    case FormulaKind::Next: shape.OneStep = true; return shape;
    case FormulaKind::Until:
      if (!exists) return std::nullopt;
      shape.Through = path.Children[0];
      return shape;
    default: return std::nullopt;
  }
}

// The shortest firing sequence that the shape asks for, breadth first over the graph, or
// nullopt when there is none.
std::optional<std::vector<int>> ShortestPathTo(StateGraph& graph, const Formula& f, const ReachShape& shape) {
  std::vector<int16_t> m(size_t(graph.PlaceCount()) + 1, 0);
  const auto holds = [&](uint32_t id, uint32_t predicate) {
    graph.Marking(id, m.data());
    return f.Holds(predicate, m.data(), graph.Net());
  };
  const auto matches = [&](uint32_t id) { return holds(id, shape.Target) == shape.Sought; };
  const auto passes = [&](uint32_t id) { return !shape.Through || holds(id, *shape.Through); };
  constexpr uint32_t Unseen = UINT32_MAX;
  std::vector<uint32_t> parent(1, 0);
  std::vector<int> via(1, 0);
  const auto pathTo = [&](uint32_t id) {
    std::vector<int> path;
    for (; id != 0; id = parent[id]) path.push_back(via[id]);
    return std::vector<int>(path.rbegin(), path.rend());
  };
  if (!shape.OneStep && matches(0)) return std::vector<int>{};
  if (!passes(0)) return std::nullopt;
  std::deque<uint32_t> open{0};
  while (!open.empty()) {
    const uint32_t s = open.front();
    open.pop_front();
    const StateGraph::Range r = graph.Successors(s);
    for (uint64_t e = r.First; e < r.First + r.Count; ++e) {
      const StateGraph::Edge edge = graph.EdgeAt(e);
      if (shape.OneStep) {
        if (matches(edge.Target)) return std::vector<int>{edge.Transition};
        continue;
      }
      if (edge.Target >= parent.size()) {
        parent.resize(std::max<size_t>(graph.Markings(), edge.Target + 1), Unseen);
        via.resize(parent.size(), 0);
      }
      if (edge.Target == 0 || parent[edge.Target] != Unseen) continue;
      parent[edge.Target] = s;
      via[edge.Target] = edge.Transition;
      if (matches(edge.Target)) return pathTo(edge.Target);
      if (passes(edge.Target)) open.push_back(edge.Target);
    }
  }
  return std::nullopt;
}

Result<FormulaAnswer> CheckCtlWithPath(StateGraph& graph, const Formula& f) {
  const Result<bool> verdict = CheckCtl(graph, f);
  if (!verdict) return verdict.Error();
  FormulaAnswer answer{*verdict, std::nullopt};
  const std::optional<ReachShape> shape = ReachShapeOf(f);
  if (!shape || *verdict != shape->FoundProves) return answer;  // no marking of the kind exists
  try {
    if (std::optional<std::vector<int>> path = ShortestPathTo(graph, f, *shape))
      answer.Path = FormulaPath{std::move(*path), {}};
  } catch (const StateGraphFull&) {
    // The verdict stands; only its path did not fit.
  }
  return answer;
}

}  // namespace

Result<UserFormula> ClassifyFormula(Formula parsed) {
  if (parsed.Empty()) return Failed(ResultCode::WrongUse, "the formula is empty");
  if (IsCtl(parsed)) return UserFormula{std::move(parsed), TemporalLogic::Ctl};
  if (!HasQuantifier(parsed, parsed.Root())) parsed.Add({FormulaKind::AllPaths, 0, {}, {parsed.Root()}});
  if (IsLtl(parsed)) return UserFormula{std::move(parsed), TemporalLogic::Ltl};
  return Failed(ResultCode::NotSupported,
                "the formula is neither CTL (each temporal operator right under A or E) nor LTL (one A or E "
                "over temporal operators without quantifiers)");
}

Result<FormulaAnswer> CheckUserFormula(StateGraph& graph, const UserFormula& formula) {
  if (formula.Logic == TemporalLogic::Ctl) return CheckCtlWithPath(graph, formula.Tree);
  Result<LtlVerdict> verdict = CheckLtl(graph, formula.Tree);
  if (!verdict) return std::move(verdict).Error();
  FormulaAnswer answer{verdict->Holds, std::nullopt};
  if (!verdict->Path) return answer;
  // The deadlock's step of no transition can only repeat at the end: the path is the
  // transitions to the deadlock and that one step for ever.
  FormulaPath path{verdict->Path->Prefix, verdict->Path->Cycle};
  std::erase(path.Prefix, 0);
  if (std::find(path.Cycle.begin(), path.Cycle.end(), 0) != path.Cycle.end()) path.Cycle = {0};
  answer.Path = std::move(path);
  return answer;
}

}  // namespace zandorim
