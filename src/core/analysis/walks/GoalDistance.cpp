/*
 * Estimates how far a marking is from giving a predicate the wanted value, by recursion over the
 * formula tree. A negation flips the wanted value on the way down, so each kind of node handles
 * both cases. Leaves count tokens or transitions, inner nodes add or take the smallest; 0 means
 * the value is already there, Far that no estimate exists.
 */
#include "analysis/walks/GoalDistance.h"

#include <algorithm>

namespace zandorim {

namespace {

// Sums stop at Far, so one hopeless part keeps the whole sum at Far.
int64_t Add(int64_t a, int64_t b) { return std::min(GoalDistance::Far, a + b); }

// The comparison that holds where the node does not.
FormulaKind Opposite(FormulaKind kind) {
  switch (kind) {
    case FormulaKind::IntegerLess: return FormulaKind::IntegerGreaterOrEqual;
    case FormulaKind::IntegerLessOrEqual: return FormulaKind::IntegerGreater;
    case FormulaKind::IntegerEqual: return FormulaKind::IntegerNotEqual;
    case FormulaKind::IntegerNotEqual: return FormulaKind::IntegerEqual;
    case FormulaKind::IntegerGreater: return FormulaKind::IntegerLessOrEqual;
    default: return FormulaKind::IntegerLess;  // IntegerGreaterOrEqual
  }
}

// Relies on the comparison kinds standing together in the enum, from IntegerLess to
// IntegerGreaterOrEqual.
bool IsComparison(FormulaKind kind) {
  return kind >= FormulaKind::IntegerLess && kind <= FormulaKind::IntegerGreaterOrEqual;
}

}  // namespace

// The gap between the two sides: for x < y with x = 5 and y = 3 it is 5 - 3 + 1 = 3. Unwanted, the
// same node is measured as x >= y and gives 0.
int64_t GoalDistance::OfComparison(const FormulaNode& node, bool wanted, const int16_t* m) const {
  const int64_t x = predicate_.Integer(node.Children[0], m, net_);
  const int64_t y = predicate_.Integer(node.Children[1], m, net_);
  switch (wanted ? node.Kind : Opposite(node.Kind)) {
    case FormulaKind::IntegerLess: return std::max<int64_t>(0, x - y + 1);
    case FormulaKind::IntegerLessOrEqual: return std::max<int64_t>(0, x - y);
    case FormulaKind::IntegerEqual: return x > y ? x - y : y - x;
    case FormulaKind::IntegerNotEqual: return x == y ? 1 : 0;
    case FormulaKind::IntegerGreater: return std::max<int64_t>(0, y - x + 1);
    default: return std::max<int64_t>(0, y - x);  // IntegerGreaterOrEqual
  }
}

// One enabled transition is enough, so the smallest shortfall counts. A transition that consumes 3
// from a place holding 1 lacks 2, summed over its places; ω never lacks any. With no usable
// transition in the list the result is Far.
int64_t GoalDistance::ToEnable(const std::vector<int>& transitions, const int16_t* m) const {
  int64_t best = Far;
  for (const int t : transitions) {
    if (t < 1 || t > net_.TransitionCount() || !net_.CanFire(t)) continue;
    int64_t missing = 0;
    for (const PlaceChange& c : net_.Touched(t))
      if (m[c.Place] != Omega) missing += std::max(0, c.Consume - m[c.Place]);
    // Nothing missing and still not enabled: the cap on a place holds it back.
    if (missing == 0 && !net_.IsEnabled(m, t)) missing = 1;
    best = std::min(best, missing);
  }
  return best;
}

// Every enabled transition of the list must be stopped, so their costs add up; those not enabled
// cost nothing.
int64_t GoalDistance::ToDisable(const std::vector<int>& transitions, const int16_t* m) const {
  int64_t total = 0;
  for (const int t : transitions) {
    if (t < 1 || t > net_.TransitionCount() || !net_.IsEnabled(m, t)) continue;
    // Starving one input place is enough: with 5 tokens and 2 consumed, 5 - 2 + 1 = 4 must go.
    // Without a finite input place the cost stays Far.
    int64_t fewest = Far;
    for (const PlaceChange& c : net_.Touched(t))
      if (c.Consume > 0 && m[c.Place] != Omega) fewest = std::min<int64_t>(fewest, m[c.Place] - c.Consume + 1);
    total = Add(total, fewest);
  }
  return total;
}

int64_t GoalDistance::Enabled(const int16_t* m) const {
  int64_t count = 0;
  for (int t = 1; t <= net_.TransitionCount(); ++t) count += net_.IsEnabled(m, t) ? 1 : 0;
  return count;
}

int64_t GoalDistance::Of(uint32_t n, bool wanted, const int16_t* m) const {
  const FormulaNode& node = predicate_.Node(n);
  const std::vector<uint32_t>& c = node.Children;
  const auto of = [&](size_t i, bool w) { return Of(c[i], w, m); };
  if (IsComparison(node.Kind)) return OfComparison(node, wanted, m);
  switch (node.Kind) {
    case FormulaKind::True: return wanted ? 0 : Far;
    case FormulaKind::False: return wanted ? Far : 0;
    case FormulaKind::Not: return of(0, !wanted);
    case FormulaKind::And:
    case FormulaKind::Or: {
      // All children must take the wanted value of an and, or the opposite of an or's.
      const bool all = (node.Kind == FormulaKind::And) == wanted;
      // With children at 2 and 3, a wanted and gives 5 and a wanted or gives 2; unwanted, the two
      // swap roles.
      int64_t d = all ? 0 : Far;
      for (size_t i = 0; i < c.size(); ++i) d = all ? Add(d, of(i, wanted)) : std::min(d, of(i, wanted));
      return d;
    }
    case FormulaKind::Xor:
    case FormulaKind::Equivalent: {
      const bool differ = (node.Kind == FormulaKind::Xor) == wanted;
      // Takes the cheaper of the two value pairs that fit: true with false or false with true when
      // they must differ, equal values otherwise.
      return std::min(Add(of(0, true), of(1, !differ)), Add(of(0, false), of(1, differ)));
    }
    case FormulaKind::Implies:
      return wanted ? std::min(of(0, false), of(1, true)) : Add(of(0, true), of(1, false));
    case FormulaKind::Fireable: return wanted ? ToEnable(node.Items, m) : ToDisable(node.Items, m);
    case FormulaKind::Deadlock: {
      // A dead marking enables nothing, so the number of enabled transitions serves as the
      // distance.
      if (wanted) return Enabled(m);
      std::vector<int> all(size_t(net_.TransitionCount()));
      for (int t = 1; t <= net_.TransitionCount(); ++t) all[size_t(t - 1)] = t;
      return ToEnable(all, m);
    }
    default: return Far;  // temporal operators: the walks never take such a predicate
  }
}

}  // namespace zandorim
