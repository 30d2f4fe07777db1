#pragma once
// ReductionOracle: the reductions against the plain explorer on random nets small enough to
// explore: the reduced net reaches exactly the markings of the net read as far as the observed
// places and the enabling of the observed transitions show them, it has a dead marking
// exactly when the net read has one, and each of its firing sequences, mapped back, fires in
// the net read to a marking that agrees with it on every place left. Failures are reported as
// test failures, with the round.

#include <cstdint>
#include <vector>

#include "analysis/reduce/StructuralReduction.h"

namespace zandorim {

struct ReductionComparison {
  int Compared = 0;           // nets explored to the end and reduced
  int Reduced = 0;            // of those, nets the rules changed
  std::vector<int> RuleUses;  // of each rule, the nets it removed something from
};

ReductionComparison CompareReductions(int rounds, unsigned seed, const ReductionSettings& settings);

// The same on one net (with at most mostMarkings; more, and nothing is compared), once for
// each observation: placeSets[i] and transitionSets[i] observed.
ReductionComparison CompareReductionsOn(const NetStructure& read, const std::vector<std::vector<int>>& placeSets,
                                        const std::vector<std::vector<int>>& transitionSets, uint32_t mostMarkings,
                                        const ReductionSettings& settings);

}  // namespace zandorim
