/*
 * Puts a checked formula's verdict and deciding path into words; an empty cycle marks a finite
 * sequence.
 */
#include "analysis/temporal/FormulaAnswerText.h"

#include <algorithm>

namespace zandorim {

const char* LogicName(TemporalLogic logic) { return logic == TemporalLogic::Ctl ? "CTL" : "LTL"; }

const char* VerdictWord(bool holds) { return holds ? "TRUE" : "FALSE"; }

const char* PathRole(bool holds) { return holds ? "Witness" : "Counterexample"; }

std::string FormulaPathText(const FormulaPath& path, const NetNames& names) {
  std::string text = FiringSequenceText(path.Prefix, names);
  if (path.Cycle.empty()) return text;
  // Transition 0 is the deadlock's repeated step, so a cycle of zeros alone has no transition to
  // name.
  if (std::all_of(path.Cycle.begin(), path.Cycle.end(), [](int t) { return t == 0; }))
    return text + ", then the deadlock for ever";
  return text + ", then for ever: " + FiringSequenceText(path.Cycle, names);
}

}  // namespace zandorim
