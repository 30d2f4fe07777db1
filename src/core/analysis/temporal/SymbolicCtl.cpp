/*
 * Works out, bottom up, the set of reachable markings for each subformula and tests the initial
 * marking against the root's set. CtlSets::Of memoises and holds each result; Work picks the set
 * operation, Quantified turns path operators into Ex, Eu and Eg, and Comparison filters the
 * reachable diagram by a weighted token sum. Eg can trigger a collection in the store, so a set
 * needed across such a call has to be in held_ first. Complements are taken within the reachable
 * set, so no result leaves it.
 */
#include "analysis/temporal/SymbolicCtl.h"

#include <unordered_map>

#include "analysis/temporal/CtlChecker.h"
#include "symbolic/BackwardSaturation.h"

namespace zandorim {

namespace {

constexpr MddId Unknown = UINT32_MAX;  // a subformula whose set is not worked out yet

// An integer of a marking as a sum of weighted token counts and a constant.
struct LinearForm {
  std::vector<int64_t> Weights;  // per place, from 0
  int64_t Constant = 0;
};

// The sum belongs to the key because one node can be reached with different partial sums from
// above, and each may keep other elements.
struct FilterKey {
  MddId Node;
  int64_t Sum;
  bool operator==(const FilterKey&) const = default;
};
struct FilterKeyHash {
  size_t operator()(const FilterKey& k) const {
    return size_t((uint64_t(k.Node) * 0x9e3779b97f4a7c15ull) ^ (uint64_t(k.Sum) * 0xc2b2ae3d27d4eb4full));
  }
};

// The sets of the subformulas, each made once and held (pinned) while the formula is decided.
class CtlSets {
 public:
  CtlSets(SymbolicStateSpace& space, const Formula& f)
      : space_(space), mdd_(space.Store()), sets_(space.Sets()), f_(f), pin_(mdd_, held_),
        backward_(mdd_, sets_, space.States(), space.EventCache()), reachable_(space.Reachable()) {
    // Indexed by node number, so every subformula must be numbered no higher than the root.
    memo_.assign(f.Empty() ? 0 : f.Root() + 1, Unknown);
  }

  MddId Of(uint32_t n) {
    if (memo_[n] == Unknown) memo_[n] = Hold(Work(n));
    return memo_[n];
  }

 private:
  MddId Hold(MddId set) {
    held_.push_back(set);
    return set;
  }
  MddId Not(MddId set) { return sets_.Difference(reachable_, set); }

  MddId Work(uint32_t n) {
    const FormulaNode& node = f_.Node(n);
    const std::vector<uint32_t>& c = node.Children;
    switch (node.Kind) {
      case FormulaKind::True: return reachable_;
      case FormulaKind::False: return MddEmpty;
      case FormulaKind::Not: return Not(Of(c[0]));
      case FormulaKind::And:
      case FormulaKind::Or: {
        const bool all = node.Kind == FormulaKind::And;
        MddId set = all ? reachable_ : MddEmpty;
        for (const uint32_t child : c) set = all ? sets_.Intersection(set, Of(child)) : sets_.Union(set, Of(child));
        return set;
      }
      case FormulaKind::Implies: return sets_.Union(Not(Of(c[0])), Of(c[1]));
      case FormulaKind::Equivalent: return Not(Different(Of(c[0]), Of(c[1])));
      case FormulaKind::Xor: return Different(Of(c[0]), Of(c[1]));
      case FormulaKind::Fireable: return Fireable(node.Items);
      case FormulaKind::Deadlock: return Deadlocks();
      case FormulaKind::ExistsPath:
      case FormulaKind::AllPaths: return Quantified(node.Kind == FormulaKind::ExistsPath, c[0]);
      default: return Comparison(node);
    }
  }

  MddId Different(MddId a, MddId b) { return sets_.Union(sets_.Difference(a, b), sets_.Difference(b, a)); }

  MddId Quantified(bool exists, uint32_t path) {
    const FormulaNode& node = f_.Node(path);
    const FormulaKind kind = node.Kind;
    // A state formula directly below a quantifier is decided at the marking itself, so the
    // quantifier changes nothing.
    if (!IsTemporal(kind) || kind == FormulaKind::ExistsPath || kind == FormulaKind::AllPaths) return Of(path);
    const MddId p = Of(node.Children[0]);
    switch (kind) {
      case FormulaKind::Next: return exists ? Ex(p) : Not(Ex(Not(p)));
      // EF is an until whose left side is every reachable marking. AF fails exactly where some
      // maximal path avoids p throughout, which is what Eg of the complement gives.
      case FormulaKind::Finally: return exists ? Eu(reachable_, p) : Not(Eg(Hold(Not(p))));
      case FormulaKind::Globally: return exists ? Eg(p) : Not(Eu(reachable_, Hold(Not(p))));
      default: {  // Until
        const MddId q = Of(node.Children[1]);
        if (exists) return Eu(p, q);
        // A[p U q] fails in two ways: p gives out before q has come, or q never comes. The parts
        // are held because Eu and Eg run while they are still needed.
        const MddId notQ = Hold(Not(q));
        const MddId stuck = Hold(Eu(notQ, Hold(sets_.Intersection(Not(p), notQ))));
        return Not(sets_.Union(stuck, Eg(notQ)));
      }
    }
  }

  // The reachable markings with a successor in the set.
  MddId Ex(MddId set) { return sets_.Intersection(reachable_, backward_.PreImageOfAll(set)); }

  // Least fixpoint of q or (p and EX), by backward saturation inside p.
  MddId Eu(MddId p, MddId q) { return backward_.CanReach(q, p); }

  // Greatest fixpoint of p and (EX or deadlock): the markings where p holds on some maximal path.
  MddId Eg(MddId p) {
    // Must come before the slot is taken: its first call appends to held_, and the resize at the
    // end would drop that entry while dead_ still names it.
    const MddId dead = Deadlocks();
    const size_t slot = held_.size();
    held_.push_back(p);
    MddId z = p, before = MddEmpty;
    while (z != before) {
      before = z;
      // Each round drops the markings that neither are dead nor have a successor left in z. On 0
      // -> 1 -> 2 -> 3 with p failing only at 3, z shrinks from {0, 1, 2} to {0, 1}, {0} and the
      // empty set; were 2 a deadlock instead, all three would stay.
      z = sets_.Intersection(z, sets_.Union(dead, Ex(z)));
      // The slot follows z so that the collection below keeps the current set; earlier rounds need
      // not survive.
      held_[slot] = z;
      mdd_.CollectIfDue();
    }
    held_.resize(slot);
    return z;
  }

  MddId Fireable(const std::vector<int>& transitions) {
    MddId set = MddEmpty;
    for (const int t : transitions) {
      // Formula transitions count from 1 and EventOf from 0. A number outside the net, or one
      // without an event, adds nothing, and an empty list gives the empty set.
      const int event = t >= 1 && size_t(t) <= size_t(space_.States().TransitionCount()) ? space_.States().EventOf(t - 1) : -1;
      if (event >= 0) set = sets_.Union(set, space_.Saturator().Enabled(reachable_, event));
    }
    return set;
  }

  MddId Deadlocks() {
    if (dead_ == Unknown) dead_ = Hold(Not(space_.Saturator().EnabledByAny(reachable_)));
    return dead_;
  }

  MddId Comparison(const FormulaNode& node);
  void AddLinear(uint32_t n, int64_t sign, LinearForm& form) const;
  MddId Filter(int level, MddId node, int64_t sum);
  bool Passes(int64_t difference) const;

  SymbolicStateSpace& space_;
  Mdd& mdd_;
  MddSets& sets_;
  const Formula& f_;
  // Declared before pin_, which is built on it and so is destroyed first.
  std::vector<MddId> held_;
  Mdd::Pin pin_;
  BackwardSaturation backward_;
  MddId reachable_;
  MddId dead_ = Unknown;
  std::vector<MddId> memo_;
  // The comparison being filtered: its weights at each level (position, weight), the lowest
  // level with one, its operator, and the memo of (node, sum above).
  std::vector<std::vector<std::pair<size_t, int64_t>>> levelWeights_;
  int lowestWeighted_ = 0;
  FormulaKind comparing_ = FormulaKind::IntegerEqual;
  std::unordered_map<FilterKey, MddId, FilterKeyHash> filtered_;
};

// Adds the expression at n, times sign, to the form. For p1 + p2 <= 3 the two calls in Comparison
// give weights 1 and 1 and the constant -3. A place named twice counts twice, and one on both
// sides cancels to 0.
void CtlSets::AddLinear(uint32_t n, int64_t sign, LinearForm& form) const {
  const FormulaNode& node = f_.Node(n);
  switch (node.Kind) {
    case FormulaKind::Constant: form.Constant += sign * node.Value; break;
    case FormulaKind::TokenCount:
      for (const int p : node.Items)
        if (p >= 1 && size_t(p) <= form.Weights.size()) form.Weights[size_t(p - 1)] += sign;
      break;
    case FormulaKind::Sum:
      for (const uint32_t c : node.Children) AddLinear(c, sign, form);
      break;
    case FormulaKind::Difference:
      // Only the first operand keeps the sign: a - b - c adds a and takes off b and c, and under a
      // minus all three turn round.
      for (size_t i = 0; i < node.Children.size(); ++i) AddLinear(node.Children[i], i == 0 ? sign : -sign, form);
      break;
    default: break;
  }
}

// The reachable markings where left - right compares with 0 as the node says.
MddId CtlSets::Comparison(const FormulaNode& node) {
  // The members set below serve one comparison at a time. That is enough, as operands are read by
  // AddLinear and never lead back into Of.
  LinearForm form;
  form.Weights.assign(size_t(space_.States().PlaceCount()), 0);
  AddLinear(node.Children[0], 1, form);
  AddLinear(node.Children[1], -1, form);
  const LocalStates& states = space_.States();
  levelWeights_.assign(size_t(states.Levels()), {});
  // Above the top level to begin with: if no weight is left, Filter stops at once and the constant
  // alone keeps or drops the whole reachable set.
  lowestWeighted_ = states.Levels() + 1;
  for (int level = states.Levels(); level >= 1; --level)
    for (size_t i = 0; i < states.Places(level).size(); ++i)
      if (const int64_t w = form.Weights[size_t(states.Places(level)[i])]; w != 0) {
        levelWeights_[size_t(level - 1)].emplace_back(i, w);
        lowestWeighted_ = level;
      }
  comparing_ = node.Kind;
  // The memo holds only for one set of weights and one operator, so it cannot carry over to the
  // next comparison.
  filtered_.clear();
  return Filter(states.Levels(), reachable_, form.Constant);
}

bool CtlSets::Passes(int64_t d) const {
  switch (comparing_) {
    case FormulaKind::IntegerLess: return d < 0;
    case FormulaKind::IntegerLessOrEqual: return d <= 0;
    case FormulaKind::IntegerEqual: return d == 0;
    case FormulaKind::IntegerNotEqual: return d != 0;
    case FormulaKind::IntegerGreater: return d > 0;
    default: return d >= 0;  // IntegerGreaterOrEqual
  }
}

// The node's elements whose weighted sum, with `sum` from the levels above, passes; below the
// lowest weighted level the sum is final and keeps or drops the whole node.
MddId CtlSets::Filter(int level, MddId node, int64_t sum) {
  if (node == MddEmpty) return node;
  // For p1 + p2 <= 3 with p1 on level 2 and p2 on level 1, the sum starts at -3. Two tokens on p1
  // make it -1; then one on p2 gives 0, which passes, and two give 1, which does not.
  if (level < lowestWeighted_) return Passes(sum) ? node : MddEmpty;
  const auto found = filtered_.find({node, sum});
  if (found != filtered_.end()) return found->second;
  const std::vector<std::pair<size_t, int64_t>>& weights = levelWeights_[size_t(level - 1)];
  std::vector<MddId> children(mdd_.Width(node), MddEmpty);
  for (size_t v = 0; v < children.size(); ++v) {
    if (mdd_.Child(node, v) == MddEmpty) continue;
    int64_t here = 0;
    for (const auto& [position, weight] : weights) here += weight * space_.States().Tokens(level, uint32_t(v))[position];
    children[v] = Filter(level - 1, mdd_.Child(node, v), sum + here);
  }
  const MddId result = mdd_.Make(level, std::move(children));
  filtered_.emplace(FilterKey{node, sum}, result);
  return result;
}

}  // namespace

Result<MddId> SymbolicCtlSet(SymbolicStateSpace& space, const Formula& formula) {
  // Tested first, because Work treats any kind it does not list as a comparison and reads two
  // operands from it.
  if (!IsCtl(formula)) return Failed(ResultCode::NotSupported, "the formula is no CTL formula");
  return GuardedBySymbolicLimits([&]() -> Result<MddId> { return CtlSets(space, formula).Of(formula.Root()); });
}

Result<bool> CheckCtlSymbolically(SymbolicStateSpace& space, const Formula& formula) {
  const Result<MddId> holds = SymbolicCtlSet(space, formula);
  if (!holds) return holds.Error();
  // Needs its own guard, as the intersection works on the store too. The CtlSets that held the set
  // is gone by now, so nothing that could collect may come before this use.
  return GuardedBySymbolicLimits([&]() -> Result<bool> {
    return space.Sets().Intersection(*holds, space.Saturator().Initial()) != MddEmpty;
  });
}

}  // namespace zandorim
