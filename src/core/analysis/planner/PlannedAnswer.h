#pragma once
// PlannedAnswer: where the planner stands with one property of an examination: decided (its
// value and the techniques that decided it) or open, with what the techniques so far learnt.

#include <cstdint>
#include <string>

#include "base/Techniques.h"  // the techniques' names

namespace zandorim {

struct PlannedAnswer {
  bool Decided = false;
  std::string Value;       // TRUE, FALSE or the bound
  std::string Techniques;  // as the line names them, e.g. "LP_APPROX"
  int64_t Ceiling = -1;    // a place bound the state equation proved, not yet reached
};

}  // namespace zandorim
