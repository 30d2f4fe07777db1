// The cases the state equation is asked about: the bounds each predicate becomes, and on
// random formulas that every marking satisfying a predicate meets one of its cases (the
// cases may only widen the predicate, never narrow it).

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "FormulaBuilder.h"
#include "MarkingCaseText.h"
#include "structure/NetMatrix.h"
#include "analysis/equation/MarkingCases.h"
#include "net/NetFile.h"
#include "reach/CompiledNet.h"

namespace {

using namespace zandorim;
using zandorim::CasesOf;
using zandorim::MarkingCase;
using K = FormulaKind;

// t1 takes two tokens from p1 and one from p2; t2 moves p3 to p1; t3 moves p2 to p3.
constexpr const char* kNet = "NET 3 3 0 0 0 p1 p1 p2 | p3 | p3 | p1 | p2 | p3 |";

// Parses kNet afresh on each call, so every test owns its net. Value() is taken without a check
// because the text is fixed.
std::unique_ptr<NetStructure> Net() { return std::move(ParseNetText(kNet).Value()); }

std::string Described(const std::vector<MarkingCase>& cases) { return MarkingCaseText(cases); }

// One predicate and the exact text of its cases. "|" separates cases and "&" the bounds inside one
// case. Each bound is an upper bound, so "at least 3" reads -p1<=-3.
struct CaseExample {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  // Each example creates its outermost node last; the test then takes F.Root() as the predicate.
  std::function<void(FormulaBuilder&)> build;
  // Whether the cases are for the predicate being true or for it being false.
  bool holds;
  const char* cases;
};

// Token counts are whole, so p1>3 becomes p1>=4, and p1!=3 splits into p1<=2 or p1>=4. Deadlock
// needs t2 without p3, t3 without p2, and t1 short of p1 or of p2; that last choice gives two
// cases, and the second repeats p2<=0 because equal bounds are not merged.
const CaseExample kExamples[] = {
    {"LessOrEqual", [](FormulaBuilder& b) { b.Compare(K::IntegerLessOrEqual, 1, 3); }, true, "p1<=3"},
    {"NegatedLessIsAtLeast", [](FormulaBuilder& b) { b.Compare(K::IntegerLess, 1, 3); }, false, "-p1<=-3"},
    {"StrictIsTightenedByOne", [](FormulaBuilder& b) { b.Compare(K::IntegerGreater, 1, 3); }, true, "-p1<=-4"},
    {"EqualIsTwoBounds", [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 1, 3); }, true, "p1<=3 & -p1<=-3"},
    {"NotEqualIsTwoCases", [](FormulaBuilder& b) { b.Compare(K::IntegerNotEqual, 1, 3); }, true,
     "p1<=2 | -p1<=-4"},
    {"NegatedEqualIsTwoCases", [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 1, 3); }, false,
     "p1<=2 | -p1<=-4"},
    {"BelowZeroIsNever", [](FormulaBuilder& b) { b.Compare(K::IntegerLess, 1, 0); }, true, "false"},
    {"AtLeastZeroIsAlways", [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 1, 0); }, true, "true"},
    {"ConstantsAreSettled", [](FormulaBuilder& b) { b.Of(K::IntegerLess, {b.Constant(2), b.Constant(1)}); }, true,
     "false"},
    {"FireableNeedsEveryWeight", [](FormulaBuilder& b) { b.Fireable({1}); }, true, "-p1<=-2 & -p2<=-1"},
    {"NotFireableLacksSomeWeight", [](FormulaBuilder& b) { b.Fireable({1}); }, false, "p1<=1 | p2<=0"},
    {"FireableOfTwoIsEither", [](FormulaBuilder& b) { b.Fireable({1, 2}); }, true, "-p1<=-2 & -p2<=-1 | -p3<=-1"},
    {"DeadlockDisablesEach", [](FormulaBuilder& b) { b.Of(K::Deadlock); }, true,
     "p3<=0 & p2<=0 & p1<=1 | p3<=0 & p2<=0 & p2<=0"},
    {"SumAndDifference",
     [](FormulaBuilder& b) {
       const uint32_t sum = b.Of(K::Sum, {b.Tokens({1}), b.Tokens({2, 2})});
       // Every child after the first is subtracted, constants included: p1+2p2-p3-1<=2 moves its
       // constant to the right and becomes p1+2p2-p3<=3.
       const uint32_t difference = b.Of(K::Difference, {sum, b.Tokens({3}), b.Constant(1)});
       b.Of(K::IntegerLessOrEqual, {difference, b.Constant(2)});
     },
     true, "p1+2p2-p3<=3"},
    {"FailedImplicationIsCauseWithoutEffect",
     [](FormulaBuilder& b) {
       const uint32_t cause = b.Compare(K::IntegerGreaterOrEqual, 1, 1);
       // An implication fails only with p1>=1 and p2<1, hence one case of two bounds.
       b.Of(K::Implies, {cause, b.Compare(K::IntegerGreaterOrEqual, 2, 1)});
     },
     false, "-p1<=-1 & p2<=0"},
    {"NegatedConjunctionIsEitherNegation",
     [](FormulaBuilder& b) {
       const uint32_t a = b.Compare(K::IntegerLessOrEqual, 1, 1);
       b.Of(K::Not, {b.Of(K::And, {a, b.Compare(K::IntegerLessOrEqual, 2, 1)})});
     },
     true, "-p1<=-2 | -p2<=-2"},
};

class MarkingCasesExample : public testing::TestWithParam<CaseExample> {};

TEST_P(MarkingCasesExample, BecomesTheseBounds) {
  const std::unique_ptr<NetStructure> net = Net();
  FormulaBuilder b;
  GetParam().build(b);
  // The comparison is of text, so the order of cases and bounds counts too. No example has more
  // than two cases, so the limit of 32 widens none.
  EXPECT_EQ(Described(CasesOf(b.F, b.F.Root(), GetParam().holds, NetMatrix(*net), 32)), GetParam().cases);
}

INSTANTIATE_TEST_SUITE_P(Predicates, MarkingCasesExample, testing::ValuesIn(kExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkingCases, ADisjunctionPastTheLimitIsTakenAsTrue) {
  const std::unique_ptr<NetStructure> net = Net();
  FormulaBuilder b;
  std::vector<uint32_t> atoms;
  // p1=0 to p1=4 need five cases, one over the limit of 4. Dropping one would lose its markings,
  // so the whole disjunction has to become true.
  for (int v = 0; v < 5; ++v) atoms.push_back(b.Compare(K::IntegerEqual, 1, v));
  b.Of(K::Or, atoms);
  EXPECT_EQ(Described(CasesOf(b.F, b.F.Root(), true, NetMatrix(*net), 4)), "true");
}

TEST(MarkingCases, AConjunctionPastTheLimitLeavesOutWhatWouldNotFit) {
  const std::unique_ptr<NetStructure> net = Net();
  FormulaBuilder b;
  const uint32_t two = b.Compare(K::IntegerNotEqual, 1, 3);
  const uint32_t one = b.Compare(K::IntegerLessOrEqual, 2, 5);
  // Both inequalities together need 2*2=4 cases, over the limit of 2, while p2<=5 adds none.
  // Leaving out a conjunct only widens the result, so p3!=1 can go.
  b.Of(K::And, {two, b.Compare(K::IntegerNotEqual, 3, 1), one});
  EXPECT_EQ(Described(CasesOf(b.F, b.F.Root(), true, NetMatrix(*net), 2)), "p2<=5 & p1<=2 | p2<=5 & -p1<=-4");
}

// A random predicate over the three places and the transitions, of the given depth.
uint32_t RandomPredicate(FormulaBuilder& b, std::mt19937& random, int depth) {
  // Draws 0 to n-1. The plain remainder gives the same formulas for a seed on every standard
  // library, which std::uniform_int_distribution does not promise.
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // Depth 0 forces a leaf, which ends the recursion; above it one draw in three stops early.
  if (depth == 0 || pick(3) == 0) {
    if (pick(4) == 0) return b.Fireable({1 + pick(3)});
    const uint32_t left = pick(2) ? b.Tokens({1 + pick(3)}) : b.Of(K::Sum, {b.Tokens({1 + pick(3)}), b.Tokens({1 + pick(3)})});
    const uint32_t right = pick(2) ? b.Constant(pick(4)) : b.Tokens({1 + pick(3)});
    // Relies on the six comparison kinds standing in a row in FormulaKind, starting at
    // IntegerLess.
    return b.Of(static_cast<K>(int(K::IntegerLess) + pick(6)), {left, right});
  }
  const K kinds[] = {K::Not, K::And, K::Or, K::Xor, K::Implies, K::Equivalent};
  const K kind = kinds[pick(6)];
  std::vector<uint32_t> children{RandomPredicate(b, random, depth - 1)};
  if (kind != K::Not) children.push_back(RandomPredicate(b, random, depth - 1));
  // Only And and Or may take a third child; Not has one and the others exactly two.
  if ((kind == K::And || kind == K::Or) && pick(2)) children.push_back(RandomPredicate(b, random, depth - 1));
  return b.Of(kind, children);
}

// Place k is read from m[k], so m[0] is unused. A case without bounds is met by every marking.
bool Meets(const MarkingCase& c, const std::vector<int16_t>& m) {
  for (const zandorim::MarkingBound& bound : c) {
    int64_t sum = 0;
    for (const zandorim::LinearTerm& t : bound.Terms) sum += t.Coefficient * m[size_t(t.Variable)];
    if (sum > bound.Most) return false;
  }
  return true;
}

TEST(MarkingCases, EveryMarkingOfAPredicateMeetsOneOfItsCases) {
  const std::unique_ptr<NetStructure> net = Net();
  const NetMatrix matrix(*net);
  const CompiledNet compiled(*net);
  std::mt19937 random(29);
  for (int round = 0; round < 400; ++round) {
    FormulaBuilder b;
    RandomPredicate(b, random, 3);
    const size_t most = round % 2 ? 32 : 3;  // the small limit widens often
    // Both truth values are checked, since the negated predicate gets cases of its own.
    for (const bool holds : {true, false}) {
      const std::vector<MarkingCase> cases = CasesOf(b.F, b.F.Root(), holds, matrix, most);
      for (int code = 0; code < 64; ++code) {
        // The base-4 digits of code are the counts of p1, p2 and p3, so 64 codes cover every
        // marking with 0 to 3 tokens a place: 27 gives 3, 2, 1.
        const std::vector<int16_t> m{0, int16_t(code % 4), int16_t(code / 4 % 4), int16_t(code / 16)};
        // Holds decides the truth independently of CasesOf. Markings with the other value are
        // skipped: they may meet a case too, as widening allows.
        if (b.F.Holds(m.data(), compiled) != holds) continue;
        // An empty case list fails here on the first marking that gets this far.
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [&](const MarkingCase& c) { return Meets(c, m); }))
            << "round " << round << ", marking " << m[1] << " " << m[2] << " " << m[3] << ", cases "
            << Described(cases);
      }
    }
  }
}

}  // namespace
