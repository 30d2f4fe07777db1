// The reduction rules that GLPK proves: a place removed only where it never disables what the
// other places let fire, a transition only where the state equation never enables it, and the
// reductions with these programs against the explorer.

#include <gtest/gtest.h>

#include "ReductionOracle.h"
#include "analysis/reduce/EquationDeadTransitionRule.h"
#include "analysis/reduce/ImplicitPlaceRule.h"
#include "lp/GlpkSolver.h"
#include "net/NetFile.h"

namespace {

using namespace zandorim;

struct ImplicitCase {
  const char* name;
  const char* net;
  std::vector<int> observed;
  std::vector<int> removed;
};

// t1 takes p1 and p3 to p2, t2 gives both back: p3 holds one more than p1 throughout.
constexpr const char* kSpareCapacity = "NET 3 2 1 0 2 p1 p3 | p2 | p2 | p1 p3 |";

const ImplicitCase kImplicitCases[] = {
    {"ACapacityAlwaysToSpare", kSpareCapacity, {}, {3}},
    {"AnObservedPlaceStays", kSpareCapacity, {3}, {}},
    // p3 holds one less than p1: t1 never fires, and p3, not p1, is what stops it.
    {"ACapacityThatBlocksKeepsTheOtherInputImplicit", "NET 3 2 1 0 0 p1 p3 | p2 | p2 | p1 p3 |", {}, {1}},
    // t2 takes from p3 alone, which stays although it never blocks t2; p1 blocks t1 once it
    // fired; nothing takes from p2.
    {"TheOnlyInputStays", "NET 3 2 1 0 2 p1 p3 | p2 | p3 | p3 |", {}, {2}},
};

class ImplicitPlace : public testing::TestWithParam<ImplicitCase> {};

TEST_P(ImplicitPlace, IsRemovedExactlyWhenTheProgramProvesIt) {
  const std::unique_ptr<NetStructure> read = std::move(ParseNetText(GetParam().net).Value());
  std::optional<ReductionNet> net = ReductionNet::From(*read);
  ASSERT_TRUE(net);
  for (const int p : GetParam().observed) net->PlaceObserved[size_t(p)] = 1;
  GlpkSolver solver;
  RemoveImplicitPlaces(*net, {&solver, Deadline::In(10)});
  std::vector<int> removed;
  for (int p = 1; p <= net->PlaceCount(); ++p)
    if (net->PlaceRemoved[size_t(p)]) removed.push_back(p);
  EXPECT_EQ(removed, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Nets, ImplicitPlace, testing::ValuesIn(kImplicitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A solver that fails proves nothing: only the places nobody takes from go.
class FailingSolver final : public LinearSolver {
 public:
  Result<LinearOutcome> Solve(const LinearProgram&, const LinearLimits&) override {
    return Failed(ResultCode::Limit, "the solver reached its time limit");
  }
};

TEST(ImplicitPlace, ASolverThatFailsRemovesNothing) {
  const std::unique_ptr<NetStructure> read = std::move(ParseNetText(kSpareCapacity).Value());
  std::optional<ReductionNet> net = ReductionNet::From(*read);
  FailingSolver solver;
  EXPECT_EQ(RemoveImplicitPlaces(*net, {&solver, Deadline::In(10)}).Places, 0);
}

TEST(EquationDeadTransition, IsOneTheEquationNeverEnables) {
  // t3 needs two tokens in p1, where p1 and p2 hold one together; no siphon shows it.
  const std::unique_ptr<NetStructure> read = std::move(ParseNetText("NET 2 3 1 0 p1 | p2 | p2 | p1 | p1 p1 | p2 |").Value());
  std::optional<ReductionNet> net = ReductionNet::From(*read);
  GlpkSolver solver;
  EXPECT_EQ(RemoveTransitionsTheEquationKills(*net, {&solver, Deadline::In(10)}).Transitions, 1);
  EXPECT_TRUE(net->Transitions[3].Removed);
  FailingSolver failing;
  std::optional<ReductionNet> again = ReductionNet::From(*read);
  EXPECT_EQ(RemoveTransitionsTheEquationKills(*again, {&failing, Deadline::In(10)}).Transitions, 0);
}

TEST(ReductionPrograms, TheReductionsWithTheProgramsShowWhatTheNetReadShows) {
  GlpkSolver solver;
  const ReductionComparison figures = CompareReductions(400, 36, {&solver, Deadline::In(60)});
  ASSERT_EQ(figures.RuleUses.size(), 7u);
  EXPECT_GT(figures.RuleUses[5], 0);   // dead by the equation
  EXPECT_GT(figures.RuleUses[6], 20);  // implicit places
}

}  // namespace
