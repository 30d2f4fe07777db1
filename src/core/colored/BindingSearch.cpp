/*
 * Enumerates a transition's bindings by depth-first backtracking, in an order of variables settled
 * once in the constructor. Construction gathers the arcs, variables and guard conjuncts, and Plan
 * turns them into steps, each with one variable and the checks that can be decided once it is
 * bound. Run resets the try count and walks the steps through Descend, which writes colours into
 * the shared binding_ and hands it to the visitor at full depth. Pointers into the net are kept,
 * so the net must outlive the search unchanged.
 */
#include "colored/BindingSearch.h"

#include <algorithm>

namespace zandorim {

namespace {

// Flattens nested Ands so that each part can be checked on its own; a True adds nothing and is
// dropped, while an Or or a Not stays whole.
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

bool Contains(const std::vector<int>& variables, int v) {
  return std::find(variables.begin(), variables.end(), v) != variables.end();
}

size_t Unbound(const std::vector<int>& variables, const std::vector<int>& bound) {
  return size_t(std::count_if(variables.begin(), variables.end(), [&](int v) { return !Contains(bound, v); }));
}

}  // namespace

BindingSearch::BindingSearch(const ColouredNet& net, int transition)
    : net_(net), binding_(net.Variables.size(), 0) {
  for (const ColouredArc& arc : net.Arcs) {
    if (arc.Transition != transition) continue;
    arcs_.push_back(&arc);
    CollectVariables(arc.Inscription, variables_);
  }
  std::vector<const Term*> conjuncts;
  if (const std::optional<Term>& guard = net.Transitions[size_t(transition)].Guard) {
    CollectVariables(*guard, variables_);
    Conjuncts(*guard, conjuncts);
  }
  Plan(conjuncts);
}

// The next variable to bind: one that a conjunct fixes from those already bound, else the one
// that leaves an input arc the fewest variables short, else the first.
BindingSearch::Step BindingSearch::NextStep(const std::vector<const Term*>& conjuncts, const std::vector<int>& left,
                                            const std::vector<int>& bound) const {
  for (const Term* c : conjuncts) {
    if (c->Kind != TermKind::Equal) continue;
    // Both ways round are tried, so x = y++ and y++ = x fix x alike once y is bound. x = x++ fixes
    // nothing, as x is still unbound on the other side.
    for (int side = 0; side < 2; ++side) {
      const Term& variable = c->Operands[size_t(side)];
      const Term& other = c->Operands[size_t(1 - side)];
      if (variable.Kind != TermKind::Variable || !IsColourTerm(other) || !Contains(left, int(variable.Value)) ||
          Unbound(VariablesOf(other), bound) != 0)
        continue;
      return Step{int(variable.Value), &other, {}, {}};
    }
  }
  int best = left.front();
  size_t fewest = SIZE_MAX;
  for (const ColouredArc* arc : arcs_) {
    if (!arc->Input) continue;
    const std::vector<int> variables = VariablesOf(arc->Inscription);
    const size_t unbound = Unbound(variables, bound);
    // An arc with nothing unbound has no variable to offer; on a tie the earlier arc wins.
    if (unbound == 0 || unbound >= fewest) continue;
    fewest = unbound;
    best = *std::find_if(variables.begin(), variables.end(), [&](int v) { return !Contains(bound, v); });
  }
  return Step{best, nullptr, {}, {}};
}

// The order of the variables, and each conjunct and input arc checked at its last variable.
void BindingSearch::Plan(const std::vector<const Term*>& conjuncts) {
  std::vector<int> left = variables_, bound;
  while (!left.empty()) {
    Step step = NextStep(conjuncts, left, bound);
    left.erase(std::find(left.begin(), left.end(), step.Variable));
    bound.push_back(step.Variable);
    steps_.push_back(std::move(step));
  }
  // steps_ is complete by now, so the references returned stay valid. A conjunct that fixes a
  // variable also lands in the Checks of that variable's step.
  const auto lastStep = [&](const std::vector<int>& variables) -> Step& {
    if (variables.empty()) return constant_;
    size_t last = 0;
    for (size_t i = 0; i < bound.size(); ++i)
      if (Contains(variables, bound[i])) last = i;
    return steps_[last];
  };
  for (const Term* c : conjuncts) lastStep(VariablesOf(*c)).Checks.push_back(c);
  for (const ColouredArc* arc : arcs_)
    if (arc->Input) lastStep(VariablesOf(arc->Inscription)).InputArcs.push_back(arc);
}

bool BindingSearch::Passes(const Step& step) const {
  return std::all_of(step.Checks.begin(), step.Checks.end(),
                     [&](const Term* c) { return EvaluateGuard(*c, net_.Sorts, binding_); }) &&
         std::all_of(step.InputArcs.begin(), step.InputArcs.end(),
                     [&](const ColouredArc* arc) { return (*allows_)(*arc, binding_); });
}

Result<> BindingSearch::Run(uint64_t mostTries, const Visit& visit, const ArcCheck& allows) {
  tries_ = 0;
  mostTries_ = mostTries;
  visit_ = &visit;
  allows_ = &allows;
  // A false from Descend means that the visitor stopped or that the tries ran out; the count tells
  // them apart, and a visitor's stop is a success.
  if (Passes(constant_) && !Descend(0) && tries_ > mostTries_)
    return Failed(ResultCode::Limit, "more than " + std::to_string(mostTries) + " colours tried for its bindings");
  return {};
}

// Binds the variable of step `depth` to each colour its step allows, and goes on; false once
// the tries are used up or the visitor wants no more.
bool BindingSearch::Descend(size_t depth) {
  if (depth == steps_.size()) return (*visit_)(binding_);
  const Step& step = steps_[depth];
  uint64_t& colour = binding_[size_t(step.Variable)];
  // A computed colour costs one try too: with x of 10 colours and y = x++, that makes 10 + 10 = 20
  // tries instead of 10 + 100 = 110. A failed check returns true, since it ends this branch and
  // not the search.
  if (step.Fixer) {
    colour = EvaluateColour(*step.Fixer, net_.Sorts, binding_);
    return ++tries_ <= mostTries_ && (!Passes(step) || Descend(depth + 1));
  }
  const uint64_t size = net_.Sorts[net_.Variables[size_t(step.Variable)].Sort].Size;
  for (uint64_t c = 0; c < size; ++c) {
    if (++tries_ > mostTries_) return false;
    colour = c;
    if (Passes(step) && !Descend(depth + 1)) return false;
  }
  return true;
}

}  // namespace zandorim
