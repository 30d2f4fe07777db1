#pragma once
// ColouredNet: a symmetric net as its file declares it, before unfolding: sorts, variables,
// places of a sort with an initial multiset, transitions with a guard, arcs with a multiset
// inscription of the place's sort. Places and transitions keep their file's ids and names.

#include <optional>
#include <string>
#include <vector>

#include "colored/ColourSort.h"
#include "colored/ColourTerm.h"

namespace zandorim {

struct ColourVariable {
  std::string Id, Name;
  int Sort = 0;
};

struct ColouredPlace {
  std::string Id, Name;
  int Sort = 0;
  std::optional<Term> Initial;  // a multiset term without variables; none: empty
};

struct ColouredTransition {
  std::string Id, Name;
  std::optional<Term> Guard;  // none: always true
};

struct ColouredArc {
  int Place = 0;       // index into Places
  int Transition = 0;  // index into Transitions
  bool Input = true;   // from the place into the transition
  Term Inscription;    // a multiset term of the place's sort
};

struct ColouredNet {
  ColourSorts Sorts;
  std::vector<ColourVariable> Variables;
  std::vector<ColouredPlace> Places;
  std::vector<ColouredTransition> Transitions;
  std::vector<ColouredArc> Arcs;
};

}  // namespace zandorim
