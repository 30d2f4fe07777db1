#include "colored/BindingSearch.h"

#include <algorithm>

namespace zandorim {

namespace {

void Conjuncts(const Term& guard, std::vector<const Term*>& into) {
  if (guard.Kind == TermKind::And) {
    for (const Term& operand : guard.Operands) Conjuncts(operand, into);
  } else if (guard.Kind != TermKind::True) {
    into.push_back(&guard);
  }
}

std::vector<int> VariablesOf(const Term& term) {
  std::vector<int> variables;
  CollectVariables(term, variables);
  return variables;
}

bool AllIn(const std::vector<int>& variables, const std::vector<int>& bound) {
  return std::all_of(variables.begin(), variables.end(),
                     [&](int v) { return std::find(bound.begin(), bound.end(), v) != bound.end(); });
}

}  // namespace

BindingSearch::BindingSearch(const ColouredNet& net, int transition)
    : net_(net), binding_(net.Variables.size(), 0) {
  std::vector<int> variables;
  for (const ColouredArc& arc : net.Arcs)
    if (arc.Transition == transition) CollectVariables(arc.Inscription, variables);
  std::vector<const Term*> conjuncts;
  if (const std::optional<Term>& guard = net.Transitions[size_t(transition)].Guard) {
    CollectVariables(*guard, variables);
    Conjuncts(*guard, conjuncts);
  }
  order_ = variables;  // ascending until Plan orders them
  Plan(conjuncts);
}

// The order of the variables: next a variable that a conjunct fixes from those already
// bound, else the first one left. Each conjunct is checked at its last variable.
void BindingSearch::Plan(const std::vector<const Term*>& conjuncts) {
  std::vector<int> left = order_, bound;
  while (!left.empty()) {
    Step step{left.front(), nullptr, {}};
    for (const Term* c : conjuncts) {
      if (c->Kind != TermKind::Equal || step.Fixer) continue;
      for (int side = 0; side < 2 && !step.Fixer; ++side) {
        const Term& variable = c->Operands[size_t(side)];
        const Term& other = c->Operands[size_t(1 - side)];
        if (variable.Kind != TermKind::Variable || !IsColourTerm(other)) continue;
        const int v = int(variable.Value);
        if (std::find(left.begin(), left.end(), v) == left.end() || !AllIn(VariablesOf(other), bound)) continue;
        step.Variable = v;
        step.Fixer = &other;
      }
    }
    left.erase(std::find(left.begin(), left.end(), step.Variable));
    bound.push_back(step.Variable);
    steps_.push_back(std::move(step));
  }
  order_ = bound;
  for (const Term* c : conjuncts) {
    const std::vector<int> variables = VariablesOf(*c);
    if (variables.empty()) {
      constantChecks_.push_back(c);
      continue;
    }
    size_t last = 0;
    for (size_t i = 0; i < order_.size(); ++i)
      if (std::find(variables.begin(), variables.end(), order_[i]) != variables.end()) last = i;
    steps_[last].Checks.push_back(c);
  }
}

bool BindingSearch::Passes(const Step& step) const {
  return std::all_of(step.Checks.begin(), step.Checks.end(),
                     [&](const Term* c) { return EvaluateGuard(*c, net_.Sorts, binding_); });
}

Result<> BindingSearch::Run(uint64_t mostTries, const std::function<bool(const Binding&)>& visit) {
  tries_ = 0;
  mostTries_ = mostTries;
  for (const Term* c : constantChecks_)
    if (!EvaluateGuard(*c, net_.Sorts, binding_)) return {};
  if (!Descend(0, visit) && tries_ > mostTries_)
    return Failed(ResultCode::Limit, "more than " + std::to_string(mostTries) + " colours tried for its bindings");
  return {};
}

// Binds the variable of step `depth` to each colour its step allows, and goes on; false once
// the tries are used up or the visitor wants no more.
bool BindingSearch::Descend(size_t depth, const std::function<bool(const Binding&)>& visit) {
  if (depth == steps_.size()) return visit(binding_);
  const Step& step = steps_[depth];
  uint64_t& colour = binding_[size_t(step.Variable)];
  if (step.Fixer) {
    colour = EvaluateColour(*step.Fixer, net_.Sorts, binding_);
    return ++tries_ <= mostTries_ && (!Passes(step) || Descend(depth + 1, visit));
  }
  const uint64_t size = net_.Sorts[net_.Variables[size_t(step.Variable)].Sort].Size;
  for (uint64_t c = 0; c < size; ++c) {
    if (++tries_ > mostTries_) return false;
    colour = c;
    if (Passes(step) && !Descend(depth + 1, visit)) return false;
  }
  return true;
}

}  // namespace zandorim
