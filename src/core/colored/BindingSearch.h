#pragma once
// BindingSearch: the bindings of a transition's variables under which its guard holds. The
// variables are those of its arcs and guard. A conjunct of the guard that equates a variable
// with a colour term of variables bound before it fixes that variable, which is then computed
// rather than tried colour by colour; every other conjunct is checked as soon as its variables
// are bound, so that a failing choice is cut before the variables after it are tried.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/Result.h"
#include "colored/ColouredNet.h"

namespace zandorim {

class BindingSearch {
 public:
  BindingSearch(const ColouredNet& net, int transition);

  // Calls `visit` with each binding that satisfies the guard, in an order fixed by the net,
  // until it returns false. Limit, and no more visits, once more than `mostTries` colours have
  // been tried.
  Result<> Run(uint64_t mostTries, const std::function<bool(const Binding&)>& visit);

  const std::vector<int>& Variables() const { return order_; }

 private:
  struct Step {
    int Variable = 0;
    const Term* Fixer = nullptr;      // the colour term it equals, or null: tried in turn
    std::vector<const Term*> Checks;  // the conjuncts whose last variable is this one
  };
  void Plan(const std::vector<const Term*>& conjuncts);
  bool Passes(const Step& step) const;
  bool Descend(size_t depth, const std::function<bool(const Binding&)>& visit);

  const ColouredNet& net_;
  std::vector<int> order_;
  std::vector<Step> steps_;
  std::vector<const Term*> constantChecks_;  // conjuncts without variables
  Binding binding_;
  uint64_t tries_ = 0, mostTries_ = 0;
};

}  // namespace zandorim
