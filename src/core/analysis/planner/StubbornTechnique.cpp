/*
 * Runs a stubborn-set search for each open property that is not a place bound, and one more for
 * the deadlock examination. Both entry points build their search options from the examination's
 * memory and thread limits and a deadline. An undecided search changes nothing: the answer stays
 * open, or the returned string is empty.
 */
#include "analysis/planner/StubbornTechnique.h"

#include "analysis/stubborn/ReducedSearch.h"

namespace zandorim {

namespace {

ReducedSearchOptions ReducedOptions(const ExaminationOptions& options, const Deadline& deadline) {
  ReducedSearchOptions reduced;
  reduced.MemoryLimit = options.MemoryLimit;
  reduced.Threads = options.Threads;
  reduced.Deadline = deadline;
  return reduced;
}

const char* Word(Verdict v) { return v == Verdict::True ? "TRUE" : "FALSE"; }

}  // namespace

void DecideByStubbornSets(const NetStructure& net, const std::vector<Property>& properties,
                          const ExaminationOptions& options, const Deadline& deadline,
                          std::vector<PlannedAnswer>& answers) {
  size_t open = 0;
  for (size_t i = 0; i < properties.size(); ++i)
    open += !answers[i].Decided && properties[i].Kind != PropertyKind::PlaceBound;
  for (size_t i = 0; i < properties.size() && !deadline.Passed(); ++i) {
    if (answers[i].Decided || properties[i].Kind == PropertyKind::PlaceBound) continue;
    // The count above uses the same filter as this loop, so the divisor is at least 1 here. With
    // three open formulas the fractions are 1/3, 1/2 and 1.
    const Deadline share = deadline.Share(1.0 / double(open--));
    const ReducedVerdict verdict = PropertyByStubbornSets(net, properties[i], ReducedOptions(options, share));
    if (verdict.Truth == Verdict::Undecided) continue;
    answers[i] = {true, Word(verdict.Truth), std::string(ExplicitTechnique) + " " + StubbornTechnique, -1};
  }
}

std::string DeadlockByStubbornSets(const NetStructure& net, const ExaminationOptions& options,
                                   const Deadline& deadline) {
  const ReducedVerdict verdict = DeadlockByStubbornSets(net, ReducedOptions(options, deadline));
  return verdict.Truth == Verdict::Undecided ? std::string() : Word(verdict.Truth);
}

}  // namespace zandorim
