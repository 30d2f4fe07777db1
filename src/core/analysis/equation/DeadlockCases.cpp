/*
 * Describes the dead markings by listing, for each transition, the ways it can be disabled and
 * then requiring one way for every transition at once. Dead picks the form with the fewest cases,
 * and AllOfCases combines the transitions within the case limit.
 */
#include "analysis/equation/DeadlockCases.h"

namespace zandorim {

namespace {

bool InputsNeverPassTheirWeights(const std::vector<WeightedArc>& inputs, const std::vector<int64_t>& mostTokens) {
  for (const WeightedArc& arc : inputs) {
    const int64_t most = mostTokens[size_t(arc.Node)];
    // A negative entry means no known bound, so the merged form cannot be used.
    if (most < 0 || most > arc.Weight) return false;
  }
  return true;
}

std::vector<MarkingCase> Dead(const std::vector<WeightedArc>& inputs, const std::vector<int64_t>& mostTokens,
                              size_t mostCases) {
  if (inputs.size() == 1) return {MarkingCase{{{{inputs[0].Node, 1}}, inputs[0].Weight - 1}}};
  if (InputsNeverPassTheirWeights(inputs, mostTokens)) {
    // With weights 1 and 2 this gives m1 + m2 <= 2: as m1 <= 1 and m2 <= 2, only the enabling
    // marking reaches 3.
    MarkingBound together;
    for (const WeightedArc& arc : inputs) {
      together.Terms.push_back({arc.Node, 1});
      together.Most += arc.Weight;
    }
    --together.Most;
    return {MarkingCase{together}};
  }
  std::vector<std::vector<MarkingCase>> choices;
  for (const WeightedArc& arc : inputs) choices.push_back({MarkingCase{{{{arc.Node, 1}}, arc.Weight - 1}}});
  return AnyOfCases(choices, mostCases);
}

}  // namespace

std::vector<MarkingCase> DeadlockCases(const NetMatrix& matrix, const std::vector<int64_t>& mostTokens,
                                       size_t mostCases) {
  std::vector<std::vector<MarkingCase>> transitions;
  for (int t = 1; t <= matrix.TransitionCount(); ++t) {
    // One transition that is always enabled leaves no dead marking, hence no case.
    if (matrix.Inputs(t).empty()) return {};
    transitions.push_back(Dead(matrix.Inputs(t), mostTokens, mostCases));
  }
  return AllOfCases(std::move(transitions), mostCases);
}

}  // namespace zandorim
