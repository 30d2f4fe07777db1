#pragma once
// PlannedAnswer: where the planner stands with one property of an examination: decided (its
// value and the techniques that decided it) or open, with what the techniques so far learnt.

#include <cstdint>
#include <string>

namespace zandorim {

// The names the contest's lines give the techniques.
inline constexpr const char* LpTechnique = "LP_APPROX";
inline constexpr const char* ExplicitTechnique = "EXPLICIT";
inline constexpr const char* ReductionTechnique = "STRUCTURAL_REDUCTION";

struct PlannedAnswer {
  bool Decided = false;
  std::string Value;       // TRUE, FALSE or the bound
  std::string Techniques;  // as the line names them, e.g. "LP_APPROX"
  int64_t Ceiling = -1;    // a place bound the state equation proved, not yet reached
};

}  // namespace zandorim
