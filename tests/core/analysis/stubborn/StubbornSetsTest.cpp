// The graph reduced by stubborn sets against the full graph: the same deadlock and
// reachability verdicts on random nets, witnesses that fire, and the reductions the theory
// promises.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/stubborn/ReducedSearch.h"
#include "analysis/stubborn/StubbornSets.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// Fires the path with Fire from the net's initial marking; the marking reached.
std::vector<int16_t> Replay(const NetStructure& net, const std::vector<int>& path) {
  PlaceMarking m = net.Marking;
  for (const int t : path) EXPECT_EQ(net.Fire(m, t), 1) << "transition " << t << " is not enabled";
  return std::vector<int16_t>(m.begin(), m.begin() + net.PlaceCount + 1);
}

// The deadlock search on the whole graph and on the graph the stubborn sets reduce.
std::pair<ReducedVerdict, ReducedVerdict> FullAndReducedDeadlock(const NetStructure& net) {
  ReducedSearchOptions options;
  options.Stubborn = false;
  const ReducedVerdict full = DeadlockByStubbornSets(net, options);
  options.Stubborn = true;
  return {full, DeadlockByStubbornSets(net, options)};
}

bool IsDead(const CompiledNet& net, const std::vector<int16_t>& m) {
  for (int t = 1; t <= net.TransitionCount(); ++t)
    if (net.IsEnabled(m.data(), t)) return false;
  return true;
}

std::unique_ptr<NetStructure> NetOf(const std::string& text) {
  std::unique_ptr<NetStructure> net = ParseNetText(text).ValueOr(nullptr);
  EXPECT_NE(net, nullptr) << text;
  return net;
}

FormulaNode Node(FormulaKind kind, int64_t value = 0, std::vector<int> items = {}, std::vector<uint32_t> children = {}) {
  return {kind, value, std::move(items), std::move(children)};
}

// A random state predicate over the net: comparisons of token counts with each other and
// with constants, transitions enabled, deadlocks, and the connectives over them.
uint32_t AddRandomPredicate(Formula& f, const NetStructure& net, std::mt19937& random, int depth) {
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  const auto places = [&] {
    FormulaNode count = Node(FormulaKind::TokenCount);
    for (int i = 0, n = 1 + below(2); i < n; ++i) count.Items.push_back(1 + below(net.PlaceCount));
    return f.Add(count);
  };
  const int kind = depth > 0 ? below(9) : 3 + below(6);
  if (kind < 3) {
    const FormulaKind connective[] = {FormulaKind::And, FormulaKind::Or, FormulaKind::Not};
    FormulaNode node = Node(connective[kind]);
    for (int i = 0, n = kind == 2 ? 1 : 2; i < n; ++i) node.Children.push_back(AddRandomPredicate(f, net, random, depth - 1));
    return f.Add(node);
  }
  if (kind == 3 && net.TransitionCount > 0) {
    FormulaNode node = Node(FormulaKind::Fireable);
    for (int i = 0, n = 1 + below(2); i < n; ++i) node.Items.push_back(1 + below(net.TransitionCount));
    return f.Add(node);
  }
  if (kind == 4) return f.Add(Node(FormulaKind::Deadlock));
  const FormulaKind compare[] = {FormulaKind::IntegerLessOrEqual, FormulaKind::IntegerEqual,
                                 FormulaKind::IntegerGreater, FormulaKind::IntegerNotEqual};
  const uint32_t left = places();
  const uint32_t right = below(2) == 0 ? places() : f.Add(Node(FormulaKind::Constant, below(4)));
  return f.Add({compare[below(4)], 0, {}, {left, right}});
}

// The net's verdict with and without stubborn sets; checked where both explorations end.
struct Comparison {
  int Decided = 0, Found = 0;
};

void CompareDeadlocks(const NetStructure& net, int threads, Comparison& seen) {
  StateSpaceExplorer full(net, {});
  if (full.Explore() != ExplorationEnd::Complete) return;
  const CompiledNet compiled(net);
  const TransitionRelations relations(compiled);
  const StubbornSets sets(relations);
  ExplorerOptions options;
  options.Stubborn = &sets;
  options.Threads = threads;
  options.BatchMarkings = 3;
  StateSpaceExplorer reduced(net, options);
  ASSERT_EQ(reduced.Explore(), ExplorationEnd::Complete) << FormatNetText(net);
  ++seen.Decided;
  ASSERT_LE(reduced.Markings(), full.Markings());
  ASSERT_EQ(reduced.Deadlocks() > 0, full.Deadlocks() > 0) << FormatNetText(net);
  if (reduced.Deadlocks() == 0) return;
  ++seen.Found;
  ASSERT_TRUE(IsDead(compiled, Replay(net, reduced.PathTo(reduced.FirstDeadlock())))) << FormatNetText(net);
}

TEST(StubbornSets, KeepTheDeadlockVerdictOfRandomNets) {
  std::mt19937 random(35);
  Comparison seen;
  for (int round = 0; round < 1500; ++round) {
    const std::unique_ptr<NetStructure> net = round % 2 == 0 ? RandomNet(random) : RandomConservativeNet(random);
    CompareDeadlocks(*net, round % 3 == 0 ? 3 : 1, seen);
    if (HasFailure()) return;
  }
  EXPECT_GT(seen.Decided, 800);
  EXPECT_GT(seen.Found, 200);
}

// Every dead marking of the full graph is met, not only the verdict: the reduced graph's
// dead markings are the full graph's.
TEST(StubbornSets, MeetEveryDeadMarkingOfRandomNets) {
  std::mt19937 random(36);
  int compared = 0;
  for (int round = 0; round < 800; ++round) {
    const std::unique_ptr<NetStructure> net = RandomConservativeNet(random);
    StateSpaceExplorer full(*net, {});
    if (full.Explore() != ExplorationEnd::Complete) continue;
    const CompiledNet compiled(*net);
    const TransitionRelations relations(compiled);
    const StubbornSets sets(relations);
    ExplorerOptions options;
    options.Stubborn = &sets;
    StateSpaceExplorer reduced(*net, options);
    ASSERT_EQ(reduced.Explore(), ExplorationEnd::Complete);
    ASSERT_EQ(reduced.Deadlocks(), full.Deadlocks()) << FormatNetText(*net);
    ++compared;
  }
  EXPECT_GT(compared, 500);
}

TEST(StubbornSets, KeepTheReachabilityVerdictOfRandomPredicates) {
  std::mt19937 random(37);
  int decided = 0, witnesses = 0, smaller = 0;
  for (int round = 0; round < 1500; ++round) {
    const std::unique_ptr<NetStructure> net = round % 2 == 0 ? RandomNet(random) : RandomConservativeNet(random);
    Property p;
    p.Kind = round % 3 == 0 ? PropertyKind::AllGlobally : PropertyKind::ExistsFinally;
    AddRandomPredicate(p.Predicate, *net, random, 2);
    ReducedSearchOptions options;
    options.Threads = round % 4 == 0 ? 2 : 1;
    options.Stubborn = false;
    const ReducedVerdict full = PropertyByStubbornSets(*net, p, options);
    options.Stubborn = true;
    const ReducedVerdict reduced = PropertyByStubbornSets(*net, p, options);
    if (full.Truth == Verdict::Undecided) continue;
    ++decided;
    ASSERT_EQ(reduced.Truth, full.Truth) << FormatNetText(*net);
    ASSERT_LE(reduced.Markings, full.Markings);
    smaller += reduced.Markings < full.Markings;
    const bool decidedByAMarking = (reduced.Truth == Verdict::True) == (p.Kind == PropertyKind::ExistsFinally);
    if (!decidedByAMarking) continue;
    ++witnesses;
    const std::vector<int16_t> m = Replay(*net, reduced.Path);
    ASSERT_EQ(p.Predicate.Holds(m.data(), CompiledNet(*net)), p.Kind == PropertyKind::ExistsFinally);
  }
  EXPECT_GT(decided, 700);
  EXPECT_GT(witnesses, 200);
  EXPECT_GT(smaller, 60);
}

// t1 takes p1's token, which t2 needs (and puts back): the goal p2 and p4 marked is reached by
// t2 then t1 only. The goal's changers are t1's (p2 is the first conjunct false), and a set
// that fired t1 without t2 beside it would disable t2 for ever and find EF false.
TEST(StubbornSets, KeepBesideATransitionThoseItWouldDisable) {
  const std::unique_ptr<NetStructure> net = NetOf("NET 4 2 1 0 1 0 p1 | p2 | p1 p3 | p1 p4 |");
  Property p;
  p.Kind = PropertyKind::ExistsFinally;
  const uint32_t one = p.Predicate.Add(Node(FormulaKind::Constant, 1));
  const uint32_t p2 = p.Predicate.Add(Node(FormulaKind::TokenCount, 0, {2}));
  const uint32_t p4 = p.Predicate.Add(Node(FormulaKind::TokenCount, 0, {4}));
  const uint32_t first = p.Predicate.Add(Node(FormulaKind::IntegerGreaterOrEqual, 0, {}, {p2, one}));
  const uint32_t second = p.Predicate.Add(Node(FormulaKind::IntegerGreaterOrEqual, 0, {}, {p4, one}));
  p.Predicate.Add(Node(FormulaKind::And, 0, {}, {first, second}));
  const ReducedVerdict verdict = PropertyByStubbornSets(*net, p, {});
  EXPECT_EQ(verdict.Truth, Verdict::True);
  EXPECT_EQ(verdict.Path, (std::vector<int>{2, 1}));
}

// The cycle t1 t2 of two places changes nothing the predicate sees, and t3, which the
// predicate does see, is independent of it. A reduction that fired the cycle alone (a
// deadlock set keyed on t1, or sets without the predicate's changers) would go round it for
// ever and find AG (q = 0) true.
TEST(StubbornSets, FireTheVisibleTransitionBesideACycleOfInvisibleOnes) {
  const std::unique_ptr<NetStructure> net = NetOf("NET 4 3 1 0 1 0 p1 | p2 | p2 | p1 | p3 | p4 |");
  Property p;
  p.Kind = PropertyKind::AllGlobally;
  const uint32_t q = p.Predicate.Add(Node(FormulaKind::TokenCount, 0, {4}));
  const uint32_t zero = p.Predicate.Add(Node(FormulaKind::Constant));
  p.Predicate.Add({FormulaKind::IntegerEqual, 0, {}, {q, zero}});
  const ReducedVerdict verdict = PropertyByStubbornSets(*net, p, {});
  EXPECT_EQ(verdict.Truth, Verdict::False);
  EXPECT_EQ(verdict.Path, std::vector<int>{3});
  // The deadlock sets leave t3 out of the first marking's set: the reduced graph is the cycle
  // and its way out, which a reachability check must not lean on.
  const CompiledNet compiled(*net);
  const TransitionRelations relations(compiled);
  std::vector<int32_t> enabled = {1, 3};
  const StubbornSets deadlockSets(relations);
  StubbornSets::Scratch scratch = deadlockSets.MakeScratch();
  deadlockSets.Reduce(Replay(*net, {}).data(), enabled, scratch);
  EXPECT_EQ(enabled, std::vector<int32_t>{1});
}

// k pairs of places, a token going back and forth in each: 2^k markings and no dead one. The
// pairs are independent, so a set needs one pair's transitions only, and the reduced graph
// stays the same whatever k, where the full one doubles with each pair.
TEST(StubbornSets, ExploreExponentiallyFewerMarkingsOfIndependentPartsForTheirDeadlock) {
  for (const int pairs : {4, 8, 12}) {
    const std::unique_ptr<NetStructure> net = NetOf(TogglesNetText(pairs));
    const auto [full, reduced] = FullAndReducedDeadlock(*net);
    ASSERT_EQ(full.Truth, Verdict::False);
    ASSERT_EQ(reduced.Truth, Verdict::False);
    EXPECT_EQ(full.Markings, uint64_t(1) << pairs);
    // The first pair's set is its one enabled transition, in every marking it reaches.
    EXPECT_EQ(reduced.Markings, 2u) << pairs << " pairs";
  }
}

// The philosophers share their forks round the table, so a set keyed on one philosopher
// reaches along the free forks to both neighbours; still each philosopher more multiplies the
// reduced graph by less than the full graph's 3 (607, 4,095, 25,087 markings against 729,
// 6,561, 59,049 before the dead marking is met): the share kept falls exponentially. The one
// dead marking (each holding one fork) is met, and its path fires.
TEST(StubbornSets, ExploreExponentiallyFewerMarkingsOfThePhilosophersForTheirDeadlock) {
  double previousShare = 1 / 0.8;  // the first graph need only be smaller
  for (const int philosophers : {6, 8, 10}) {
    const std::unique_ptr<NetStructure> net = NetOf(PhilosophersNetText(philosophers));
    const auto [full, reduced] = FullAndReducedDeadlock(*net);
    ASSERT_EQ(full.Truth, Verdict::True);
    ASSERT_EQ(reduced.Truth, Verdict::True);
    EXPECT_TRUE(IsDead(CompiledNet(*net), Replay(*net, reduced.Path)));
    const double share = double(reduced.Markings) / double(full.Markings);
    EXPECT_LT(share, 0.8 * previousShare) << philosophers << " philosophers";
    previousShare = share;
  }
}

}  // namespace

}  // namespace zandorim
