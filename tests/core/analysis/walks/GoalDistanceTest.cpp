// GoalDistance: 0 exactly on the markings with the wanted value, for every kind of atom and
// connective, checked on every reachable marking of a small net; and it points the right way.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "WalkFormulas.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/walks/GoalDistance.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using K = FormulaKind;

// A random predicate over every kind of node a reachability formula has.
uint32_t RandomPredicate(FormulaBuilder& m, std::mt19937& random, int depth, int places, int transitions) {
  // Places are numbered from 1, so the draw is shifted by one; places must be above 0, since it is
  // the divisor.
  const auto place = [&] { return 1 + int(random() % uint32_t(places)); };
  // At depth 0 only the leaf cases 0 to 3 can be drawn, which ends the recursion. Above it 4 gives
  // a negation and 5 to 8 fall to the default, so four draws in nine make a binary connective.
  const uint32_t pick = random() % (depth > 0 ? 9 : 4);
  switch (pick) {
    case 0: {
      const uint32_t left = random() % 2 ? m.Tokens({place(), place()}) : m.Tokens({place()});
      const uint32_t right = random() % 2 ? m.Constant(int64_t(random() % 3)) : m.Tokens({place()});
      // The cast counts on the six comparison kinds standing in a row in FormulaKind, with
      // IntegerLess first.
      return m.Of(K(int(K::IntegerLess) + int(random() % 6)), {left, right});
    }
    case 1: return m.Fireable({1 + int(random() % uint32_t(transitions)), 1 + int(random() % uint32_t(transitions))});
    case 2: return m.Of(K::Deadlock);
    case 3: return m.Of(random() % 2 ? K::True : K::False, {});
    case 4: return m.Of(K::Not, {RandomPredicate(m, random, depth - 1, places, transitions)});
    default: {
      const uint32_t a = RandomPredicate(m, random, depth - 1, places, transitions);
      const uint32_t b = RandomPredicate(m, random, depth - 1, places, transitions);
      const K kinds[] = {K::And, K::Or, K::Xor, K::Implies, K::Equivalent};
      return m.Of(kinds[random() % 5], {a, b});
    }
  }
}

TEST(GoalDistance, IsZeroExactlyWhereThePredicateHasTheWantedValue) {
  const std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
  StateSpaceExplorer explorer(*net, {});
  ASSERT_EQ(explorer.Explore(), ExplorationEnd::Complete);
  const CompiledNet& compiled = explorer.Compiled();
  std::mt19937 random(22);
  for (int round = 0; round < 300; ++round) {
    FormulaBuilder m;
    // The returned index can be dropped because the outermost node is added last, after its
    // operands.
    RandomPredicate(m, random, 3, net->PlaceCount, net->TransitionCount);
    // Wanting false makes the distance work on the negated predicate. For one predicate and
    // marking, exactly one of the two distances must be 0.
    for (const bool wanted : {true, false}) {
      const GoalDistance distance(m.F, compiled, wanted);
      for (uint32_t id = 0; id < explorer.Markings(); ++id) {
        const std::vector<int16_t> marking = explorer.Marking(id);
        const int64_t d = distance.Of(marking.data());
        ASSERT_GE(d, 0);
        ASSERT_EQ(d == 0, m.F.Holds(marking.data(), compiled) == wanted)
            << "round " << round << ", marking " << id << ", wanted " << wanted;
      }
    }
  }
}

TEST(GoalDistance, CountsTheTokensMissing) {
  // p1 = 1, p2 = 4, p3 = 0; t1 takes two from p1 and one from p3.
  const std::unique_ptr<NetStructure> net = ParseNetText("NET 3 1 1 4 0 p1 p1 p3 | p2 |").ValueOr(nullptr);
  const CompiledNet compiled(*net);
  // Slot 0 is padding, as places are numbered from 1.
  const int16_t m[] = {0, 1, 4, 0};
  struct Case {
    const char* Name;
    std::function<void(FormulaBuilder&)> Make;
    bool Wanted;
    int64_t Distance;
  };
  // The distances follow from the marking: p2 must fall from 4 to 1, which is 3; p1 + p2 must rise
  // from 5 to 8, again 3; the negated p1 < 3 means p1 >= 3, 2 more than it has; t1 lacks one token
  // in p1 and one in p3, so 2.
  const Case cases[] = {
      {"p2 <= 1", [](FormulaBuilder& f) { CompareSum(f, K::IntegerLessOrEqual, {2}, 1); }, true, 3},
      {"p1 + p2 = 8", [](FormulaBuilder& f) { CompareSum(f, K::IntegerEqual, {1, 2}, 8); }, true, 3},
      {"not p1 < 3", [](FormulaBuilder& f) { CompareSum(f, K::IntegerLess, {1}, 3); }, false, 2},
      {"t1 fireable", [](FormulaBuilder& f) { f.Fireable({1}); }, true, 2},
      {"p1 >= 3 and p3 >= 2", [](FormulaBuilder& f) {
         // A conjunction adds its operands: 2 missing in p1 and 2 in p3 make 4.
         const uint32_t a = CompareSum(f, K::IntegerGreaterOrEqual, {1}, 3);
         f.Of(K::And, {a, CompareSum(f, K::IntegerGreaterOrEqual, {3}, 2)});
       }, true, 4},
      {"p1 >= 3 or p3 >= 1", [](FormulaBuilder& f) {
         // A disjunction takes the nearer operand, here the smaller of 2 and 1.
         const uint32_t a = CompareSum(f, K::IntegerGreaterOrEqual, {1}, 3);
         f.Of(K::Or, {a, CompareSum(f, K::IntegerGreaterOrEqual, {3}, 1)});
       }, true, 1},
  };
  for (const Case& c : cases) {
    FormulaBuilder f;
    c.Make(f);
    EXPECT_EQ(GoalDistance(f.F, compiled, c.Wanted).Of(m), c.Distance) << c.Name;
  }
}

}  // namespace

}  // namespace zandorim
