#include "analysis/stubborn/PredicateChangers.h"

namespace zandorim {

void PredicateChangers::Add(uint32_t n, bool want) {
  const FormulaNode& node = formula_.Node(n);
  const std::vector<uint32_t>& c = node.Children;
  switch (node.Kind) {
    case FormulaKind::True:
    case FormulaKind::False: return;
    case FormulaKind::Not: return Add(c[0], !want);
    // And to true, Or to false: the one child picked must change. And to false, Or to true:
    // whichever child changes first, so every child's changers.
    case FormulaKind::And:
      if (want) return AddFirstWith(node, false, true);
      for (const uint32_t child : c) Add(child, false);
      return;
    case FormulaKind::Or:
      if (!want) return AddFirstWith(node, true, false);
      for (const uint32_t child : c) Add(child, true);
      return;
    case FormulaKind::Xor:
    case FormulaKind::Equivalent:
      for (const uint32_t child : c) Add(child, !Holds(child));
      return;
    case FormulaKind::Implies:  // not a, or b
      if (want) {
        Add(c[0], false);
        Add(c[1], true);
      } else if (!Holds(c[0])) {
        Add(c[0], true);  // a must become true
      } else {
        Add(c[1], false);  // b must become false
      }
      return;
    case FormulaKind::Fireable:
      if (want) {
        for (const int t : node.Items) AddEnablers(t);
        return;
      }
      for (const int t : node.Items)
        if (net_.IsEnabled(m_, t)) return AddDisablers(t);
      return;
    case FormulaKind::Deadlock:
      if (!want) return;  // nothing fires in a dead marking
      for (int t = 1; t <= net_.TransitionCount(); ++t)
        if (net_.IsEnabled(m_, t)) return AddDisablers(t);
      return;
    case FormulaKind::IntegerLess:
    case FormulaKind::IntegerLessOrEqual:
    case FormulaKind::IntegerEqual:
    case FormulaKind::IntegerNotEqual:
    case FormulaKind::IntegerGreater:
    case FormulaKind::IntegerGreaterOrEqual: return AddComparison(node, want);
    default: addAll_(); return;
  }
}

// The first child whose value is value must take the value want.
void PredicateChangers::AddFirstWith(const FormulaNode& node, bool value, bool want) {
  for (const uint32_t child : node.Children)
    if (Holds(child) == value) return Add(child, want);
}

void PredicateChangers::AddComparison(const FormulaNode& node, bool want) {
  const uint32_t a = node.Children[0], b = node.Children[1];
  const int64_t left = formula_.Integer(a, m_, net_), right = formula_.Integer(b, m_, net_);
  // Which way the left side must go relative to the right one: smaller, larger, or either.
  enum { Smaller, Larger, Either } move = Either;
  switch (node.Kind) {
    case FormulaKind::IntegerLess:
    case FormulaKind::IntegerLessOrEqual: move = want ? Smaller : Larger; break;
    case FormulaKind::IntegerGreater:
    case FormulaKind::IntegerGreaterOrEqual: move = want ? Larger : Smaller; break;
    case FormulaKind::IntegerEqual:
      move = !want ? Either : left < right ? Larger : Smaller;
      break;
    default:  // not equal
      move = want ? Either : left < right ? Larger : Smaller;
      break;
  }
  if (move != Larger) {
    AddMovers(a, true);
    AddMovers(b, false);
  }
  if (move != Smaller) {
    AddMovers(a, false);
    AddMovers(b, true);
  }
}

void PredicateChangers::AddMovers(uint32_t n, bool smaller) {
  const FormulaNode& node = formula_.Node(n);
  switch (node.Kind) {
    case FormulaKind::Constant: return;
    case FormulaKind::TokenCount:
      for (const int k : node.Items)
        for (const int32_t t : smaller ? relations_.Lowering(k) : relations_.Raising(k)) add_(t);
      return;
    case FormulaKind::Sum:
      for (const uint32_t child : node.Children) AddMovers(child, smaller);
      return;
    case FormulaKind::Difference:
      for (size_t i = 0; i < node.Children.size(); ++i) AddMovers(node.Children[i], i == 0 ? smaller : !smaller);
      return;
    default: addAll_(); return;
  }
}

void PredicateChangers::AddEnablers(int t) {
  if (!net_.CanFire(t)) return;  // never enabled, whatever fires
  int scapegoat = 0;
  size_t fewest = SIZE_MAX;
  for (const PlaceChange& c : net_.Touched(t)) {
    const int v = m_[c.Place];
    if (v == Omega || v >= c.Consume) continue;
    size_t raisers = 0;
    for (const int32_t u : relations_.Raising(c.Place)) raisers += members_ == nullptr || !members_[u];
    if (raisers < fewest) {
      fewest = raisers;
      scapegoat = c.Place;
    }
  }
  // Disabled only by the cap on a place's tokens: any firing may lift that.
  if (scapegoat == 0) return addAll_();
  for (const int32_t u : relations_.Raising(scapegoat)) add_(u);
}

void PredicateChangers::AddDisablers(int t) {
  for (const PlaceChange& c : net_.Touched(t))
    if (c.Consume > 0)
      for (const int32_t u : relations_.Lowering(c.Place)) add_(u);
}

}  // namespace zandorim
