/*
 * Evaluates weighted token sums over a marking and compares each with its recorded value.
 */
#include "reach/MarkingInvariants.h"

#include "net/NetStructure.h"

namespace zandorim {

std::optional<int64_t> MarkingInvariants::ValueIn(const WeightedSum& sum, const int16_t* m) {
  int64_t value = 0;
  for (const auto& [place, weight] : sum.Weights) {
    int64_t term = 0;
    // ω is tested before multiplying, since it is no count. An overflow gives nullopt too, which
    // Keeps treats as unequal.
    if (m[place] == Omega || __builtin_mul_overflow(weight, int64_t(m[place]), &term) ||
        __builtin_add_overflow(value, term, &value))
      return std::nullopt;
  }
  return value;
}

bool MarkingInvariants::Keeps(const int16_t* m) const {
  for (const WeightedSum& sum : Sums) {
    if (ValueIn(sum, m) != sum.Value) return false;
  }
  return true;
}

}  // namespace zandorim
