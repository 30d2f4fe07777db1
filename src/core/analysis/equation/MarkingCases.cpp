/*
 * Translates a formula, or its negation, into a list of alternative cases, each a set of linear
 * bounds that hold together. CaseBuilder walks the formula from the root, turns comparisons and
 * enabledness into bounds, and joins them with AnyOfCases and AllOfCases. An empty list means that
 * no marking fits, and a single case without bounds means that nothing is excluded. Where the case
 * limit is met the result widens, admitting extra markings instead of losing some.
 */
#include "analysis/equation/MarkingCases.h"

#include <algorithm>
#include <map>

namespace zandorim {

namespace {

using Cases = std::vector<MarkingCase>;

const Cases Always{MarkingCase{}};
const Cases Never{};

// A linear integer of a marking: Constant plus the coefficient of each place.
struct Linear {
  std::map<int, int64_t> Coefficients;
  int64_t Constant = 0;
};

// Terms <= most, with the bounds that need no solver settled here: markings are not negative.
Cases Bound(const std::map<int, int64_t>& coefficients, int64_t most) {
  MarkingBound bound;
  bool anyPositive = false, anyNegative = false;
  for (const auto& [place, c] : coefficients) {
    // Coefficients that cancelled out, as in m1 - m1, are dropped so that they neither become
    // terms nor count as a sign.
    if (c == 0) continue;
    bound.Terms.push_back({place, c});
    (c > 0 ? anyPositive : anyNegative) = true;
  }
  // With no positive coefficient the sum is at most 0, so -m1 <= 0 holds everywhere; with no
  // negative one it is at least 0, so m1 <= -1 holds nowhere. A sum without terms is settled by
  // one of these two tests.
  if (!anyPositive && most >= 0) return Always;
  if (!anyNegative && most < 0) return Never;
  bound.Most = most;
  return {MarkingCase{bound}};
}

std::map<int, int64_t> Negated(std::map<int, int64_t> coefficients) {
  for (auto& entry : coefficients) entry.second = -entry.second;
  return coefficients;
}

// Carries the wanted truth value down the tree instead of negating finished cases. A widened list
// contains too many markings, so its complement would leave out markings that belong. It keeps
// references only, so the formula and the matrix must outlive it.
class CaseBuilder {
 public:
  CaseBuilder(const Formula& formula, const NetMatrix& matrix, size_t most)
      : formula_(formula), matrix_(matrix), most_(most) {}

  Cases Of(uint32_t n, bool holds) const;

 private:
  Linear LinearOf(uint32_t n) const;
  Cases Comparison(const FormulaNode& node, bool holds) const;
  Cases Enabled(const std::vector<int>& transitions, bool holds) const;
  Cases Connective(const FormulaNode& node, bool holds) const;

  const Formula& formula_;
  const NetMatrix& matrix_;
  size_t most_;
};

Linear CaseBuilder::LinearOf(uint32_t n) const {
  const FormulaNode& node = formula_.Node(n);
  Linear value;
  switch (node.Kind) {
    case FormulaKind::Constant: value.Constant = node.Value; break;
    case FormulaKind::TokenCount:
      // Adding instead of assigning makes a place listed twice count twice.
      for (const int p : node.Items) value.Coefficients[p] += 1;
      break;
    case FormulaKind::Sum:
    case FormulaKind::Difference:
      for (size_t i = 0; i < node.Children.size(); ++i) {
        const Linear child = LinearOf(node.Children[i]);
        // Only the children after the first are subtracted, so a difference of three reads a - b -
        // c.
        const int64_t sign = node.Kind == FormulaKind::Difference && i > 0 ? -1 : 1;
        value.Constant += sign * child.Constant;
        for (const auto& [p, c] : child.Coefficients) value.Coefficients[p] += sign * c;
      }
      break;
    default: break;
  }
  return value;
}

// left - right = d + c compared with 0; a comparison that does not hold is its opposite.
Cases CaseBuilder::Comparison(const FormulaNode& node, bool holds) const {
  Linear d = LinearOf(node.Children[0]);
  const Linear right = LinearOf(node.Children[1]);
  // Both sides move into one expression: for 3 <= m1, d is -m1 and c is 3, and the bound becomes
  // -m1 <= -3.
  for (const auto& [p, c] : right.Coefficients) d.Coefficients[p] -= c;
  const int64_t c = d.Constant - right.Constant;
  FormulaKind kind = node.Kind;
  if (!holds) {
    constexpr std::pair<FormulaKind, FormulaKind> opposite[] = {
        {FormulaKind::IntegerLess, FormulaKind::IntegerGreaterOrEqual},
        {FormulaKind::IntegerLessOrEqual, FormulaKind::IntegerGreater},
        {FormulaKind::IntegerEqual, FormulaKind::IntegerNotEqual}};
    for (const auto& [a, b] : opposite) {
      // The break keeps the second test from swapping the kind straight back.
      if (kind == a) { kind = b; break; }
      if (kind == b) { kind = a; break; }
    }
  }
  const auto below = [&](int64_t most) { return Bound(d.Coefficients, most - c); };         // d + c <= most
  // An upper bound is the only form a case has, so a lower one is negated: for m1 > 4, c is -4 and
  // the result is -m1 <= -5.
  const auto above = [&](int64_t least) { return Bound(Negated(d.Coefficients), c - least); };  // d + c >= least
  switch (kind) {
    // Token counts are whole numbers, so strictly less than 0 is the same as at most -1.
    case FormulaKind::IntegerLess: return below(-1);
    case FormulaKind::IntegerLessOrEqual: return below(0);
    case FormulaKind::IntegerGreater: return above(1);
    case FormulaKind::IntegerGreaterOrEqual: return above(0);
    case FormulaKind::IntegerEqual: return AllOfCases({below(0), above(0)}, most_);
    // Being unequal is a choice of two sides, as no single linear bound can leave out just one
    // value.
    case FormulaKind::IntegerNotEqual: return AnyOfCases({below(-1), above(1)}, most_);
    default: return Always;
  }
}

// Some transition enabled: every input place holds its weight. None enabled: each transition
// lacks tokens in some input place. A transition without input places is always enabled.
Cases CaseBuilder::Enabled(const std::vector<int>& transitions, bool holds) const {
  std::vector<Cases> parts;
  for (const int t : transitions) {
    // An unknown transition index gives no information, whichever truth value is wanted, so
    // nothing is excluded.
    if (t < 1 || t > matrix_.TransitionCount()) return Always;
    std::vector<Cases> places;
    for (const WeightedArc& arc : matrix_.Inputs(t)) {
      if (holds)
        places.push_back(Bound({{arc.Node, -1}}, -arc.Weight));
      else
        places.push_back(Bound({{arc.Node, 1}}, arc.Weight - 1));
    }
    // With no input places the empty conjunction gives Always and the empty disjunction gives
    // Never, which is right for a transition that is enabled in every marking.
    parts.push_back(holds ? AllOfCases(std::move(places), most_) : AnyOfCases(places, most_));
  }
  return holds ? AnyOfCases(parts, most_) : AllOfCases(std::move(parts), most_);
}

Cases CaseBuilder::Connective(const FormulaNode& node, bool holds) const {
  const std::vector<uint32_t>& c = node.Children;
  const auto both = [&](bool a, bool b) { return AllOfCases({Of(c[0], a), Of(c[1], b)}, most_); };
  switch (node.Kind) {
    case FormulaKind::Implies: return holds ? AnyOfCases({Of(c[0], false), Of(c[1], true)}, most_) : both(true, false);
    case FormulaKind::Equivalent:
    case FormulaKind::Xor: {
      // Equivalence that holds and exclusive or that fails both ask for equal truth values; the
      // other two combinations ask for different ones.
      const bool same = (node.Kind == FormulaKind::Equivalent) == holds;
      return same ? AnyOfCases({both(true, true), both(false, false)}, most_)
                  : AnyOfCases({both(true, false), both(false, true)}, most_);
    }
    default: break;
  }
  std::vector<Cases> parts;
  for (const uint32_t child : c) parts.push_back(Of(child, holds));
  // By De Morgan's laws a conjunction that fails is a disjunction of failing children, and the
  // reverse; the children were already built with the wanted value.
  const bool conjunction = (node.Kind == FormulaKind::And) == holds;
  return conjunction ? AllOfCases(std::move(parts), most_) : AnyOfCases(parts, most_);
}

Cases CaseBuilder::Of(uint32_t n, bool holds) const {
  const FormulaNode& node = formula_.Node(n);
  switch (node.Kind) {
    case FormulaKind::True: return holds ? Always : Never;
    case FormulaKind::False: return holds ? Never : Always;
    case FormulaKind::Not: return Of(node.Children[0], !holds);
    case FormulaKind::And:
    case FormulaKind::Or:
    case FormulaKind::Xor:
    case FormulaKind::Implies:
    case FormulaKind::Equivalent: return Connective(node, holds);
    case FormulaKind::IntegerLess:
    case FormulaKind::IntegerLessOrEqual:
    case FormulaKind::IntegerEqual:
    case FormulaKind::IntegerNotEqual:
    case FormulaKind::IntegerGreater:
    case FormulaKind::IntegerGreaterOrEqual: return Comparison(node, holds);
    case FormulaKind::Fireable: return Enabled(node.Items, holds);
    case FormulaKind::Deadlock: {
      std::vector<int> all;
      for (int t = 1; t <= matrix_.TransitionCount(); ++t) all.push_back(t);
      // A deadlock holds when no transition is enabled, hence the flipped value.
      return Enabled(all, !holds);
    }
    default: return Always;
  }
}

}  // namespace

Cases AnyOfCases(const std::vector<Cases>& parts, size_t most) {
  Cases all;
  for (const Cases& part : parts) {
    // One alternative without bounds already admits every marking, so the others add nothing.
    if (part.size() == 1 && part.front().empty()) return Always;
    all.insert(all.end(), part.begin(), part.end());
  }
  // Cutting the list to the limit would lose markings that belong to it, so too many cases become
  // no restriction at all.
  return all.size() > most ? Always : all;
}

Cases AllOfCases(std::vector<Cases> parts, size_t most) {
  // The smallest parts go first: an empty one ends the work at once, and single cases add their
  // bounds without multiplying the list, so more parts fit under the limit.
  std::sort(parts.begin(), parts.end(), [](const Cases& a, const Cases& b) { return a.size() < b.size(); });
  Cases all = Always;
  for (const Cases& part : parts) {
    if (part.empty()) return Never;
    // Leaving out a conjunct only widens the result. With a limit of 8 and parts of 2, 3 and 4
    // cases, the first two make 6 and the third is skipped, as 24 exceeds 8.
    if (all.size() * part.size() > most) continue;
    Cases next;
    for (const MarkingCase& a : all)
      for (const MarkingCase& b : part) {
        MarkingCase both = a;
        both.insert(both.end(), b.begin(), b.end());
        next.push_back(std::move(both));
      }
    all = std::move(next);
  }
  return all;
}

std::vector<MarkingCase> CasesOf(const Formula& formula, uint32_t node, bool holds, const NetMatrix& matrix,
                                 size_t mostCases) {
  // A limit of 0 is raised to 1, since otherwise even a single bound would be dropped when parts
  // are joined.
  return CaseBuilder(formula, matrix, std::max<size_t>(mostCases, 1)).Of(node, holds);
}

}  // namespace zandorim
