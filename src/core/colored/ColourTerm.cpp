/*
 * Evaluates term trees recursively under a binding, with one evaluator each for colours,
 * multisets, counts and truth values. They call one another: a guard may compare multisets, a
 * multiset may be scaled by a count, and a count may measure a multiset. Multisets pass between
 * them in one form, ascending by colour with counts above 0, which the merge in Sum and the
 * equality test of guards rely on. No result is cached, so each call walks its tree again.
 */
#include "colored/ColourTerm.h"

#include <algorithm>

namespace zandorim {

namespace {

// Counts stop here, far past what a place of a net holds, so that no product overflows; the
// import refuses such weights.
constexpr int64_t MostCount = int64_t(1) << 40;

// Two counts of 2^40 multiply to 2^80, which int64_t cannot hold; the builtin reports that and the
// cap is returned. 2^30 times 2^20 fits, but is clamped to 2^40 as well.
int64_t Capped(int64_t a, int64_t b, bool multiply) {
  int64_t result = 0;
  if (multiply ? __builtin_mul_overflow(a, b, &result) : __builtin_add_overflow(a, b, &result)) return MostCount;
  return std::clamp<int64_t>(result, 0, MostCount);
}

// Merges two ascending lists in one pass; sign is 1 to add and -1 to subtract. Taking {1: 2, 2: 5}
// from {1: 2, 3: 1} leaves {3: 1}: colour 1 falls to 0 and is dropped, and colour 2, absent from
// a, is skipped.
Multiset Sum(const Multiset& a, const Multiset& b, int64_t sign) {
  Multiset sum;
  sum.reserve(a.size() + b.size());
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
      sum.push_back(a[i++]);
    } else if (i == a.size() || b[j].first < a[i].first) {
      if (sign > 0) sum.push_back(b[j]);
      ++j;
    } else {
      const int64_t count = a[i].second + sign * b[j].second;
      if (count > 0) sum.emplace_back(a[i].first, count);
      ++i, ++j;
    }
  }
  return sum;
}

// The product of the components' multisets, each tuple's count the product of its parts'.
Multiset Product(const Term& tuple, const ColourSorts& sorts, const Binding& binding) {
  // Starts from the empty tuple, colour 0 once, and appends one component per round. With sizes 2
  // and 3, the parts {1: 2} and {0: 1, 2: 3} give {1: 2}, then {3: 2, 5: 6}. A component with an
  // empty multiset empties the whole product.
  Multiset product{{0, 1}};
  for (const Term& operand : tuple.Operands) {
    const Multiset part = EvaluateMultiset(operand, sorts, binding);
    const uint64_t size = sorts[operand.Sort].Size;
    Multiset next;
    next.reserve(product.size() * part.size());
    for (const auto& [colour, count] : product)
      for (const auto& [partColour, partCount] : part) next.emplace_back(colour * size + partColour, Capped(count, partCount, true));
    product = std::move(next);
  }
  return product;  // ascending: the first component is the most significant
}

bool Compare(TermKind kind, uint64_t a, uint64_t b) {
  switch (kind) {
    case TermKind::Equal: return a == b;
    case TermKind::NotEqual: return a != b;
    case TermKind::Less: return a < b;
    case TermKind::LessEqual: return a <= b;
    case TermKind::Greater: return a > b;
    case TermKind::GreaterEqual: return a >= b;
    default: return false;
  }
}

}  // namespace

// This test and the next rest on the order of TermKind: a new kind must be placed within its own
// group, or they misjudge it.
bool IsTruthTerm(TermKind kind) { return kind >= TermKind::True; }

bool IsCountTerm(TermKind kind) { return kind >= TermKind::Number && kind < TermKind::True; }

int64_t EvaluateCount(const Term& term, const ColourSorts& sorts, const Binding& binding) {
  const auto count = [&](size_t i) { return EvaluateCount(term.Operands[i], sorts, binding); };
  switch (term.Kind) {
    case TermKind::Number: return term.Value;
    case TermKind::Cardinality: {
      int64_t total = 0;
      for (const auto& entry : EvaluateMultiset(term.Operands[0], sorts, binding))
        total = Capped(total, entry.second, false);
      return total;
    }
    case TermKind::CardinalityOf: {
      const uint64_t colour = EvaluateColour(term.Operands[1], sorts, binding);
      for (const auto& [c, n] : EvaluateMultiset(term.Operands[0], sorts, binding))
        if (c == colour) return n;
      return 0;
    }
    case TermKind::RangeValue:
      // Colours count from the range's start: colour 2 of a range from 3 is the integer 5.
      return sorts[term.Operands[0].Sort].Start + int64_t(EvaluateColour(term.Operands[0], sorts, binding));
    case TermKind::Plus: return Capped(count(0), count(1), false);
    case TermKind::Minus: return std::max<int64_t>(0, count(0) - count(1));
    case TermKind::Times: return Capped(count(0), count(1), true);
    default: return 0;
  }
}

// Judges the form of the term, not its value: All over a sort of one colour yields a single colour
// but still fails here.
bool IsColourTerm(const Term& term) {
  switch (term.Kind) {
    case TermKind::Variable:
    case TermKind::Constant: return true;
    case TermKind::Successor:
    case TermKind::ElementOf: return IsColourTerm(term.Operands[0]);
    case TermKind::Tuple:
      return std::all_of(term.Operands.begin(), term.Operands.end(), [](const Term& t) { return IsColourTerm(t); });
    default: return false;
  }
}

uint64_t EvaluateColour(const Term& term, const ColourSorts& sorts, const Binding& binding) {
  switch (term.Kind) {
    case TermKind::Variable: return binding[size_t(term.Value)];
    case TermKind::Constant: return uint64_t(term.Value);
    case TermKind::Successor:
      return sorts.Shifted(term.Sort, EvaluateColour(term.Operands[0], sorts, binding), term.Value);
    case TermKind::ElementOf: return term.Colours[EvaluateColour(term.Operands[0], sorts, binding)];
    case TermKind::Tuple: {
      uint64_t colour = 0;
      // The same mixed radix as ColourSorts::Join, without a vector of parts; each operand's Sort
      // must be set, as it gives the radix.
      for (const Term& operand : term.Operands)
        colour = colour * sorts[operand.Sort].Size + EvaluateColour(operand, sorts, binding);
      return colour;
    }
    default: return 0;
  }
}

Multiset EvaluateMultiset(const Term& term, const ColourSorts& sorts, const Binding& binding) {
  switch (term.Kind) {
    case TermKind::All: {
      Multiset all(sorts[term.Sort].Size);
      for (uint64_t c = 0; c < all.size(); ++c) all[c] = {c, 1};
      return all;
    }
    case TermKind::ColourSet: {
      Multiset set;
      // The colours are copied in their stored order, so they must be ascending and distinct for
      // the result to be a valid Multiset.
      for (const uint64_t c : term.Colours) set.emplace_back(c, 1);
      return set;
    }
    case TermKind::NumberOf: {
      const int64_t times = term.Operands.size() > 1 ? EvaluateCount(term.Operands[1], sorts, binding) : term.Value;
      // Scaling by 0 would leave entries with a count of 0, which a Multiset must not hold, so the
      // result is empty instead.
      if (times <= 0) return {};
      Multiset scaled = EvaluateMultiset(term.Operands[0], sorts, binding);
      for (auto& entry : scaled) entry.second = Capped(entry.second, times, true);
      return scaled;
    }
    case TermKind::Add:
    case TermKind::Subtract: {
      Multiset sum = EvaluateMultiset(term.Operands[0], sorts, binding);
      for (size_t i = 1; i < term.Operands.size(); ++i)
        sum = Sum(sum, EvaluateMultiset(term.Operands[i], sorts, binding), term.Kind == TermKind::Add ? 1 : -1);
      return sum;
    }
    case TermKind::Tuple:
      if (!IsColourTerm(term)) return Product(term, sorts, binding);
      [[fallthrough]];
    default: return {{EvaluateColour(term, sorts, binding), 1}};
  }
}

bool EvaluateGuard(const Term& term, const ColourSorts& sorts, const Binding& binding) {
  const auto holds = [&](const Term& t) { return EvaluateGuard(t, sorts, binding); };
  switch (term.Kind) {
    case TermKind::True: return true;
    case TermKind::And: return std::all_of(term.Operands.begin(), term.Operands.end(), holds);
    case TermKind::Or: return std::any_of(term.Operands.begin(), term.Operands.end(), holds);
    case TermKind::Not: return !holds(term.Operands[0]);
    case TermKind::Imply: return !holds(term.Operands[0]) || holds(term.Operands[1]);
    case TermKind::Equal:
    case TermKind::NotEqual:
      // A side that is not a colour term may hold several colours or none, so whole multisets are
      // compared. The last == turns the answer round for NotEqual: differing sides give false ==
      // false, which is true.
      if (!IsColourTerm(term.Operands[0]) || !IsColourTerm(term.Operands[1]))
        return (EvaluateMultiset(term.Operands[0], sorts, binding) ==
                EvaluateMultiset(term.Operands[1], sorts, binding)) == (term.Kind == TermKind::Equal);
      [[fallthrough]];
    default:
      return Compare(term.Kind, EvaluateColour(term.Operands[0], sorts, binding),
                     EvaluateColour(term.Operands[1], sorts, binding));
  }
}

// `into` must be ascending on entry, since the place is found by binary search. Adding to a list
// that already has entries lets one list gather several terms, as BindingSearch does for its arcs
// and guard.
void CollectVariables(const Term& term, std::vector<int>& into) {
  if (term.Kind == TermKind::Variable) {
    const auto at = std::lower_bound(into.begin(), into.end(), int(term.Value));
    if (at == into.end() || *at != int(term.Value)) into.insert(at, int(term.Value));
  }
  for (const Term& operand : term.Operands) CollectVariables(operand, into);
}

}  // namespace zandorim
