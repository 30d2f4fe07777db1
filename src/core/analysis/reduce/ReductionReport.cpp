#include "analysis/reduce/ReductionReport.h"

namespace zandorim {

namespace {

std::string Counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::string Size(int places, int transitions) {
  return Counted(places, "place", "places") + ", " + Counted(transitions, "transition", "transitions");
}

}  // namespace

std::string ReductionReportText(const ReductionOutcome& outcome) {
  std::string text = "Structural reductions (keeping deadlocks): " + Size(outcome.PlacesBefore, outcome.TransitionsBefore) +
                     " -> " + Size(outcome.PlacesAfter, outcome.TransitionsAfter) + "\n";
  if (outcome.Rules.empty()) text += "  the net has ω, a transition without input places or an arc naming no place\n";
  for (const RuleFigures& rule : outcome.Rules) text += "  " + rule.Rule + ": " + Size(rule.Places, rule.Transitions) + "\n";
  return text;
}

}  // namespace zandorim
