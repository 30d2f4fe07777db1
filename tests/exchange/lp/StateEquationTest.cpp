// The state equation through GLPK on small nets whose answers are known: what it refutes,
// what it admits though it is unreachable (it over-approximates), where whole firing counts
// refute what the relaxed program admits, and the largest sums it allows.

#include <gtest/gtest.h>

#include <functional>

#include "FormulaBuilder.h"
#include "structure/NetMatrix.h"
#include "analysis/equation/StateEquation.h"
#include "lp/GlpkSolver.h"
#include "net/NetFile.h"

namespace {

using namespace zandorim;
using K = FormulaKind;

constexpr const char* kCycle = "NET 2 2 1 0 p1 | p2 | p2 | p1 |";              // one token going round
constexpr const char* kDoubling = "NET 2 1 1 0 p1 | p2 p2 |";                  // t1 turns p1 into two p2
constexpr const char* kGuarded = "NET 3 1 1 0 0 p1 p3 | p2 p3 |";              // t1 needs p3, never marked
constexpr const char* kGrowing = "NET 2 2 1 0 p1 | p1 p2 | p2 | |";            // t1 adds to p2 without end
constexpr const char* kWeighted = "NET 2 2 2 0 p1 p1 | p2 | p2 | p1 p1 |";      // two p1 for one p2

struct AdmitsCase {
  const char* name;
  const char* net;
  std::function<void(FormulaBuilder&)> predicate;
  bool relaxed;  // the relaxed program admits some marking of the predicate
  bool whole;    // the integer program does
};

const AdmitsCase kAdmits[] = {
    {"TokenCountIsKept",
     kCycle, [](FormulaBuilder& b) { b.Of(K::IntegerEqual, {b.Tokens({1, 2}), b.Constant(2)}); }, false, false},
    {"TheOtherPlaceCanHoldTheToken", kCycle, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 2, 1); }, true, true},
    {"BothPlacesAtOnceAreRefuted",
     kCycle,
     [](FormulaBuilder& b) {
       const uint32_t first = b.Compare(K::IntegerGreaterOrEqual, 1, 1);
       b.Of(K::And, {first, b.Compare(K::IntegerGreaterOrEqual, 2, 1)});
     },
     false, false},
    {"AnOddCountNeedsHalfAFiring", kDoubling, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 2, 1); }, true,
     false},
    {"AnEvenCountIsReached", kDoubling, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 2, 2); }, true, true},
    // Unreachable, as t1 never fires; the equation cannot see the empty guard.
    {"AGuardedFiringIsNotSeen", kGuarded, [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 2, 1); }, true,
     true},
    {"AnUnboundedPlaceGrowsPastAnyCount", kGrowing,
     [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 2, 1000); }, true, true},
    {"TheSourceOfAGrowingPlaceStays", kGrowing, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 1, 0); }, false,
     false},
};

class StateEquationAdmits : public testing::TestWithParam<AdmitsCase> {};

TEST_P(StateEquationAdmits, AsTheNetAllows) {
  const std::unique_ptr<NetStructure> net = std::move(ParseNetText(GetParam().net).Value());
  const NetMatrix matrix(*net);
  const StateEquation equation(matrix);
  FormulaBuilder b;
  GetParam().predicate(b);
  const std::vector<MarkingCase> cases = CasesOf(b.F, b.F.Root(), true, matrix, 32);
  GlpkSolver solver;
  for (const bool integer : {false, true}) {
    bool admitted = false;
    for (const MarkingCase& c : cases) {
      const Result<bool> admits = equation.Admits(c, solver, {5, integer});
      ASSERT_TRUE(admits.Ok()) << admits.Error().Text();
      admitted |= *admits;
    }
    EXPECT_EQ(admitted, integer ? GetParam().whole : GetParam().relaxed) << (integer ? "integer" : "relaxed");
  }
}

INSTANTIATE_TEST_SUITE_P(SmallNets, StateEquationAdmits, testing::ValuesIn(kAdmits),
                         [](const auto& info) { return std::string(info.param.name); });

struct LargestCase {
  const char* name;
  const char* net;
  std::vector<int> places;
  std::optional<int64_t> relaxed, whole;  // none: unbounded
};

const LargestCase kLargest[] = {
    {"OneTokenInEitherPlace", kCycle, {2}, 1, 1},
    {"OneTokenInBothTogether", kCycle, {1, 2}, 1, 1},
    {"TwoTokensMakeOne", kWeighted, {2}, 1, 1},
    {"TheSumOfAWeightedNetIsAtItsStart", kWeighted, {1, 2}, 2, 2},
    {"DoublingTwice", kDoubling, {2}, 2, 2},
    {"TheGuardIsNotSeen", kGuarded, {2}, 1, 1},
    {"AGrowingPlaceHasNoBound", kGrowing, {2}, std::nullopt, std::nullopt},
};

class StateEquationLargest : public testing::TestWithParam<LargestCase> {};

TEST_P(StateEquationLargest, IsTheBoundOfTheSum) {
  const std::unique_ptr<NetStructure> net = std::move(ParseNetText(GetParam().net).Value());
  const StateEquation equation{NetMatrix(*net)};
  GlpkSolver solver;
  for (const bool integer : {false, true}) {
    const Result<std::optional<int64_t>> largest = equation.Largest(GetParam().places, solver, {5, integer});
    ASSERT_TRUE(largest.Ok()) << largest.Error().Text();
    EXPECT_EQ(*largest, integer ? GetParam().whole : GetParam().relaxed) << (integer ? "integer" : "relaxed");
  }
}

INSTANTIATE_TEST_SUITE_P(SmallNets, StateEquationLargest, testing::ValuesIn(kLargest),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StateEquation, SaysNothingOfANetWithOmega) {
  const std::unique_ptr<NetStructure> net = std::move(ParseNetText("NET 2 2 -1 0 p1 | p2 | p2 | p1 |").Value());
  EXPECT_FALSE(StateEquation(NetMatrix(*net)).Usable());
}

}  // namespace
