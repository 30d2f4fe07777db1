#pragma once
// PropertyCheck: the properties of an examination, answered while the state space is explored.
//
// Each new marking is shown to every open property: a marking that satisfies the predicate of
// an ExistsFinally property is its witness (true), one that violates an AllGlobally predicate
// its counterexample (false). What is still open when the whole graph has been seen is
// decided the other way; a bound is decided only then, or once it reaches the property's
// Ceiling (a bound proven by other means). Visit asks to stop once every property
// is decided, so an exploration for formulas ends as soon as it can.

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/GlobalProperties.h"
#include "net/NetStructure.h"
#include "reach/CompiledNet.h"

namespace zandorim {

struct PropertyAnswer {
  Verdict Truth = Verdict::Undecided;  // the formulas
  int64_t Bound = 0;                   // PlaceBound: the largest sum met so far
  bool Decided = false;
  uint32_t Marking = UINT32_MAX;  // the witness or counterexample, in the order of exploration
  std::string Reason;             // why it is not decided
};

class PropertyCheck {
 public:
  PropertyCheck(const NetStructure& net, const std::vector<Property>& properties);

  // Shows a marking to the open properties; false once every property is decided.
  bool Visit(const int16_t* m, uint32_t id);
  bool AllDecided() const { return open_ == 0; }
  size_t OpenCount() const { return open_; }
  // After the exploration: with the whole graph seen, the open properties are decided; else
  // they stay open with the reason.
  void Finish(bool wholeGraph, const std::string& reason);

  const std::vector<PropertyAnswer>& Answers() const { return answers_; }

 private:
  const std::vector<Property>& properties_;
  CompiledNet net_;
  std::vector<PropertyAnswer> answers_;
  size_t open_ = 0;
  bool hasBounds_ = false;
};

}  // namespace zandorim
