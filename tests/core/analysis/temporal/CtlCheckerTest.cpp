// CTL by local model checking, on small nets with known verdicts (deadlocks among them) and
// on random formulas against the plain fixpoints of CtlReference.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "CtlReference.h"
#include "TemporalFormulas.h"
#include "analysis/temporal/CtlChecker.h"
#include "net/NetFile.h"

namespace zandorim {
namespace {

// One row of the table: the net as text, a function that builds the formula into the given
// builder, and the verdict expected at the initial marking. The test drops the node number that
// formula returns and reads b.F.Root() instead.
struct CtlCase {
  const char* name;
  const char* net;
  std::function<uint32_t(FormulaBuilder&)> formula;
  bool holds;
};

// The rows also pin what happens at a deadlock. On kChain three nested EX over true fail and three
// nested AX over false hold: both say that no path takes three steps, since a marking without
// successors fails EX and satisfies AX. The until rows differ in the same spirit: a path that ends
// before its goal does not satisfy U, while one that ends with its predicate still true satisfies
// G.
const CtlCase kCtlCases[] = {
    {"EFReachesTheEnd", kChain, [](FormulaBuilder& b) { return b.E(b.F_(b.AtLeast(3, 1))); }, true},
    {"AFReachesTheEndOnEveryPath", kChain, [](FormulaBuilder& b) { return b.A(b.F_(b.AtLeast(3, 1))); }, true},
    {"EXAtADeadlockFails", kChain,
     [](FormulaBuilder& b) { return b.E(b.X(b.E(b.X(b.E(b.X(b.Node(FormulaKind::True))))))); }, false},
    {"AXAtADeadlockHolds", kChain,
     [](FormulaBuilder& b) { return b.A(b.X(b.A(b.X(b.A(b.X(b.Node(FormulaKind::False))))))); }, true},
    {"EGHoldsOnAPathThatEndsInADeadlock", kChain,
     [](FormulaBuilder& b) { return b.E(b.X(b.E(b.G(b.Not(b.AtLeast(1, 1)))))); }, true},
    {"EGFailsWhereThePredicateDoes", kChain, [](FormulaBuilder& b) { return b.E(b.G(b.Not(b.AtLeast(1, 1)))); }, false},
    {"EGOfTrueHoldsAtADeadlock", kChain, [](FormulaBuilder& b) { return b.E(b.G(b.Node(FormulaKind::True))); }, true},
    {"AUNeedsTheGoalByTheDeadlock", kChain,
     [](FormulaBuilder& b) { return b.A(b.U(b.Not(b.AtLeast(3, 1)), b.AtLeast(2, 1))); }, true},
    {"EUFailsWhenTheWayIsBlocked", kChain, [](FormulaBuilder& b) { return b.E(b.U(b.AtLeast(1, 1), b.AtLeast(3, 1))); },
     false},
    {"AGOfMutualExclusion", kMutex, [](FormulaBuilder& b) { return b.A(b.G(b.Not(b.And(b.AtLeast(2, 1), b.AtLeast(4, 1))))); },
     true},
    {"AGEFBackToIdle", kMutex,
     [](FormulaBuilder& b) { return b.A(b.G(b.E(b.F_(b.And(b.AtLeast(1, 1), b.AtLeast(3, 1)))))); }, true},
    {"AFCriticalFailsWithoutFairness", kMutex, [](FormulaBuilder& b) { return b.A(b.F_(b.AtLeast(2, 1))); }, false},
    {"EGOnALoop", kLoopOrLeave, [](FormulaBuilder& b) { return b.E(b.G(b.AtLeast(1, 1))); }, true},
    {"AFLeavingFailsOnTheLoop", kLoopOrLeave, [](FormulaBuilder& b) { return b.A(b.F_(b.Deadlock())); }, false},
    {"EFDeadlock", kLoopOrLeave, [](FormulaBuilder& b) { return b.E(b.F_(b.Deadlock())); }, true},
};

class CtlTable : public testing::TestWithParam<CtlCase> {};

// Checks the row twice, by the local walk and by the reference, so that a wrong expected value in
// the table shows up as a failure of both.
TEST_P(CtlTable, GivesTheKnownVerdictAndTheFixpoints) {
  const auto net = ParseNetText(GetParam().net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  FormulaBuilder b;
  GetParam().formula(b);
  StateGraph graph(*net, 0);
  const Result<bool> verdict = CheckCtl(graph, b.F);
  // A Result converts to whether it holds a value, so this line only says that the check ran; the
  // verdict itself is read with the star below.
  ASSERT_TRUE(verdict) << verdict.Error().Message;
  EXPECT_EQ(*verdict, GetParam().holds);
  // A second graph, because the reference asks for the successors of every marking, while the
  // first graph was explored only by the walk.
  StateGraph whole(*net, 0);
  EXPECT_EQ(CtlReference(whole).Holds(b.F, b.F.Root())[0], GetParam().holds);
}

// The generator puts the case name into the test name, so names in the table must be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Nets, CtlTable, testing::ValuesIn(kCtlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A random CTL formula of the given depth over the places of the net.
uint32_t RandomCtl(FormulaBuilder& b, std::mt19937& random, int depth, int places) {
  // Gives 0 to n-1. The remainder is taken unsigned, so it cannot be negative, and n must be above
  // zero.
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // A leaf is a deadlock test one time in five, otherwise a bound of 0 to 2 on a place numbered
  // from 1.
  if (depth == 0) return pick(5) == 0 ? b.Deadlock() : b.AtLeast(1 + pick(places), pick(3));
  const auto sub = [&] { return RandomCtl(b, random, depth - 1, places); };
  // Values 0 to 5 have a case each; 6, 7 and 8 fall to the default, so until comes up a third of
  // the time.
  switch (pick(9)) {
    case 0: return b.Not(sub());
    case 1: return b.And(sub(), sub());
    case 2: return b.Or(sub(), sub());
    // Each path operator is built directly under its own E or A; without that the result would not
    // be CTL and CheckCtl would refuse it.
    case 3: return pick(2) ? b.E(b.X(sub())) : b.A(b.X(sub()));
    case 4: return pick(2) ? b.E(b.F_(sub())) : b.A(b.F_(sub()));
    case 5: return pick(2) ? b.E(b.G(sub())) : b.A(b.G(sub()));
    default: {
      // Two declarators of one declaration run left to right, so p is always drawn before q.
      const uint32_t p = sub(), q = sub();
      return pick(2) ? b.E(b.U(p, q)) : b.A(b.U(p, q));
    }
  }
}

// Every operator at every marking, not only the initial one: the walk is asked about the
// formula at each marking in turn, so values it kept from one walk serve the next.
TEST(CtlChecker, AgreesWithTheFixpointsOnRandomFormulas) {
  // A fixed seed gives the same sequence of draws on each run, so the round number in a failure
  // message is enough to find the case again.
  std::mt19937 random(28);
  for (const char* text : {kChain, kMutex, kLoopOrLeave}) {
    const auto net = ParseNetText(text).ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    for (int round = 0; round < 300; ++round) {
      FormulaBuilder b;
      // Depth runs through 1, 2, 3, 4 and starts again, so small formulas are tried alongside
      // nested ones.
      RandomCtl(b, random, 1 + round % 4, net->PlaceCount);
      StateGraph graph(*net, 0), whole(*net, 0);
      const Result<bool> verdict = CheckCtl(graph, b.F);
      ASSERT_TRUE(verdict);
      EXPECT_EQ(*verdict, CtlReference(whole).Holds(b.F, b.F.Root())[0]) << text << " round " << round;
    }
  }
}

// Tokens moving between five places, one or two at a time: a few dozen markings with branches,
// cycles and dead ends, where an until's walk leaves markings that later walks ask about.
std::string RandomMovingNet(std::mt19937& random) {
  const auto place = [&] { return "p" + std::to_string(1 + random() % 5); };
  // Five places, seven transitions, then the initial tokens: two on p1 and one on p2.
  std::string text = "NET 5 7  2 1 0 0 0";
  for (int t = 0; t < 7; ++t) {
    // Drawn once per transition and used on both sides, so inputs and outputs list equally many
    // places. If a place listed twice counts twice, the three tokens are kept, and three tokens on
    // five places give at most 35 markings.
    const bool pair = random() % 3 == 0;
    text += "\n " + place() + (pair ? " " + place() : "") + " | " + place() + (pair ? " " + place() : "") + " |";
  }
  return text;
}

// Compares 60 nets with 40 formulas each. The reference is built once per net, as its Holds keeps
// nothing between calls, while the walk gets a new graph for each formula.
TEST(CtlChecker, AgreesWithTheFixpointsOnRandomNets) {
  std::mt19937 random(2029);
  for (int n = 0; n < 60; ++n) {
    const std::string text = RandomMovingNet(random);
    const auto net = ParseNetText(text).ValueOr(nullptr);
    ASSERT_NE(net, nullptr) << text;
    // Declared before the reference, which keeps a C++ reference to this graph and reads markings
    // from it in Holds.
    StateGraph whole(*net, 0);
    CtlReference reference(whole);
    for (int round = 0; round < 40; ++round) {
      FormulaBuilder b;
      RandomCtl(b, random, 2 + round % 3, net->PlaceCount);
      StateGraph graph(*net, 0);
      const Result<bool> verdict = CheckCtl(graph, b.F);
      ASSERT_TRUE(verdict);
      EXPECT_EQ(*verdict, reference.Holds(b.F, b.F.Root())[0]) << text << "\nround " << round;
    }
  }
}

// The initial marking has no token on p2, but one of its successors does, so expanding that one
// marking is enough to decide EF. A walk that went on after finding it would count more than one.
TEST(CtlChecker, StopsBeforeTheWholeGraphWhenTheFormulaIsDecidedEarly) {
  const auto net = ParseNetText(kMutex).ValueOr(nullptr);
  FormulaBuilder b;
  b.E(b.F_(b.AtLeast(2, 1)));
  StateGraph graph(*net, 0);
  ASSERT_TRUE(CheckCtl(graph, b.F));
  EXPECT_EQ(graph.Expanded(), 1u);
}

// In A F G the G stands directly under F with no quantifier of its own, which LTL allows and CTL
// does not. The check must answer with an error code, not with a verdict.
TEST(CtlChecker, RefusesAPathFormulaThatIsNoCtl) {
  const auto net = ParseNetText(kMutex).ValueOr(nullptr);
  FormulaBuilder b;
  b.A(b.F_(b.G(b.AtLeast(2, 1))));
  StateGraph graph(*net, 0);
  EXPECT_EQ(CheckCtl(graph, b.F).Code(), ResultCode::NotSupported);
  EXPECT_FALSE(IsCtl(b.F));
}

}  // namespace
}  // namespace zandorim
