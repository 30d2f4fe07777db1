#pragma once
// BindingSearch: the bindings of a transition's variables under which its guard holds and
// each input arc takes tokens its caller allows (the unfolding allows the places that can be
// marked). The variables are those of its arcs and guard. A conjunct of the guard that equates
// a variable with a colour term of variables bound before it fixes that variable, which is then
// computed rather than tried colour by colour; every other conjunct, and every input arc, is
// checked as soon as its variables are bound, so that a failing choice is cut before the
// variables after it are tried. Variables that complete an input arc soonest are bound first.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Result.h"
#include "colored/ColouredNet.h"

namespace zandorim {

class BindingSearch {
 public:
  using Visit = std::function<bool(const Binding&)>;
  using ArcCheck = std::function<bool(const ColouredArc&, const Binding&)>;

  BindingSearch(const ColouredNet& net, int transition);

  // Calls `visit` with each binding under which the guard holds and `allows` every input arc,
  // until it returns false. Limit, and no more visits, once more than `mostTries` colours have
  // been tried.
  Result<> Run(uint64_t mostTries, const Visit& visit, const ArcCheck& allows);

  // The transition's variables, ascending.
  const std::vector<int>& Variables() const { return variables_; }
  // The transition's arcs.
  const std::vector<const ColouredArc*>& Arcs() const { return arcs_; }

 private:
  struct Step {
    int Variable = 0;
    const Term* Fixer = nullptr;                 // the colour term it equals, or null: tried in turn
    std::vector<const Term*> Checks;             // the conjuncts whose last variable is this one
    std::vector<const ColouredArc*> InputArcs;   // the input arcs whose last variable is this one
  };
  void Plan(const std::vector<const Term*>& conjuncts);
  Step NextStep(const std::vector<const Term*>& conjuncts, const std::vector<int>& left,
                const std::vector<int>& bound) const;
  bool Passes(const Step& step) const;
  bool Descend(size_t depth);

  const ColouredNet& net_;
  std::vector<int> variables_;
  std::vector<const ColouredArc*> arcs_;
  std::vector<Step> steps_;
  Step constant_;  // the conjuncts and input arcs without variables
  Binding binding_;
  uint64_t tries_ = 0, mostTries_ = 0;
  const Visit* visit_ = nullptr;
  const ArcCheck* allows_ = nullptr;
};

}  // namespace zandorim
