// The planner on small nets: the state equation decides what it proves, the exploration the
// rest, and no verdict comes from what the equation admits, nor from a solver that fails or
// cannot refute anything. Each line is handed on once, as the result holds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FormulaBuilder.h"
#include "analysis/planner/ExaminationPlanner.h"
#include "lp/GlpkSolver.h"
#include "net/NetFile.h"

namespace {

using namespace zandorim;
using K = FormulaKind;

// t1 needs p3, which is never marked: p2 is never marked either, though the equation allows it.
constexpr const char* kGuarded = "NET 3 2 1 0 0 p1 p3 | p2 p3 | p1 | p1 |";
constexpr const char* kCycle = "NET 2 2 1 0 p1 | p2 | p2 | p1 |";

Property Reach(const char* id, PropertyKind kind, const std::function<void(FormulaBuilder&)>& predicate) {
  FormulaBuilder b;
  predicate(b);
  Property p;
  p.Id = id;
  p.Kind = kind;
  p.Predicate = b.F;
  return p;
}

Property Bound(const char* id, std::vector<int> places) {
  Property p;
  p.Id = id;
  p.Kind = PropertyKind::PlaceBound;
  p.BoundPlaces = std::move(places);
  return p;
}

class FailingSolver final : public LinearSolver {
 public:
  Result<LinearOutcome> Solve(const LinearProgram&, const LinearLimits&) override {
    return Failed(ResultCode::Limit, "the solver reached its time limit");
  }
};

// Admits everything and bounds nothing, as a solver on a too weak equation would.
class AdmittingSolver final : public LinearSolver {
 public:
  Result<LinearOutcome> Solve(const LinearProgram&, const LinearLimits&) override {
    return LinearOutcome{LinearStatus::Unbounded, 0};
  }
};

struct Planned {
  std::vector<std::string> lines, handed;
};

Planned Plan(const char* netText, Examination examination, const std::vector<Property>& properties,
             LinearSolver* solver) {
  const std::unique_ptr<NetStructure> net = std::move(ParseNetText(netText).Value());
  Planned planned;
  PlanOptions options;
  options.Solver = solver;
  options.Answer = [&](const std::string& line) { planned.handed.push_back(line); };
  planned.lines = PlanExamination(*net, examination, properties, options).Lines;
  return planned;
}

std::vector<Property> GuardedProperties() {
  return {Reach("never-p2", PropertyKind::ExistsFinally, [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 2, 1); }),
          Reach("always-empty-p2", PropertyKind::AllGlobally, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 2, 0); }),
          Reach("one-token", PropertyKind::AllGlobally, [](FormulaBuilder& b) { b.Of(K::IntegerEqual, {b.Tokens({1, 2}), b.Constant(1)}); }),
          Reach("two-tokens", PropertyKind::ExistsFinally, [](FormulaBuilder& b) { b.Of(K::IntegerGreaterOrEqual, {b.Tokens({1, 2}), b.Constant(2)}); })};
}

TEST(Planner, WhatTheEquationAdmitsIsLeftToTheExploration) {
  GlpkSolver solver;
  const Planned planned = Plan(kGuarded, Examination::ReachabilityCardinality, GuardedProperties(), &solver);
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA never-p2 FALSE TECHNIQUES EXPLICIT STUBBORN_SETS",
                                                     "FORMULA always-empty-p2 TRUE TECHNIQUES EXPLICIT STUBBORN_SETS",
                                                     "FORMULA one-token TRUE TECHNIQUES LP_APPROX",
                                                     "FORMULA two-tokens FALSE TECHNIQUES LP_APPROX"}));
}

TEST(Planner, ABoundTheEquationOverstatesIsExploredToItsEnd) {
  GlpkSolver solver;
  const Planned planned = Plan(kGuarded, Examination::UpperBounds, {Bound("p2", {2}), Bound("all", {1, 2, 3})}, &solver);
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA p2 0 TECHNIQUES EXPLICIT",
                                                     "FORMULA all 1 TECHNIQUES LP_APPROX"}));
}

TEST(Planner, ABoundTheEquationProvesIsDecidedWhenAMarkingReachesIt) {
  GlpkSolver solver;
  const Planned planned = Plan(kCycle, Examination::UpperBounds, {Bound("p2", {2})}, &solver);
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA p2 1 TECHNIQUES EXPLICIT LP_APPROX"}));
}

class SolverThatDecidesNothing : public testing::TestWithParam<std::function<std::unique_ptr<LinearSolver>()>> {};

TEST_P(SolverThatDecidesNothing, LeavesEveryVerdictToTheExploration) {
  const std::unique_ptr<LinearSolver> solver = GetParam()();
  std::vector<Property> properties = GuardedProperties();
  properties.push_back(Bound("all", {1, 2, 3}));
  const Planned planned = Plan(kGuarded, Examination::ReachabilityCardinality, properties, solver.get());
  const Planned without = Plan(kGuarded, Examination::ReachabilityCardinality, properties, nullptr);
  EXPECT_EQ(planned.lines, without.lines);
  for (const std::string& line : planned.lines)
    EXPECT_TRUE(line.ends_with("TECHNIQUES EXPLICIT") || line.ends_with("TECHNIQUES EXPLICIT STUBBORN_SETS")) << line;
}

INSTANTIATE_TEST_SUITE_P(Solvers, SolverThatDecidesNothing,
                         testing::Values([] { return std::unique_ptr<LinearSolver>(new FailingSolver); },
                                         [] { return std::unique_ptr<LinearSolver>(new AdmittingSolver); }),
                         [](const auto& info) { return info.index == 0 ? "Failing" : "AdmittingEverything"; });

TEST(Planner, HandsOnEachLineOnceAsTheResultHoldsIt) {
  GlpkSolver solver;
  Planned planned = Plan(kGuarded, Examination::ReachabilityCardinality, GuardedProperties(), &solver);
  // The equation's verdicts come first, then the exploration's.
  EXPECT_EQ(planned.handed.front(), "FORMULA one-token TRUE TECHNIQUES LP_APPROX");
  std::sort(planned.lines.begin(), planned.lines.end());
  std::sort(planned.handed.begin(), planned.handed.end());
  EXPECT_EQ(planned.handed, planned.lines);
}

struct DeadlockCase {
  const char* name;
  const char* net;
  const char* line;
};

const DeadlockCase kDeadlocks[] = {
    // Each transition has one input place, and the token is always in one of them.
    {"OneTokenGoingRoundIsNeverDead", kCycle, "FORMULA ReachabilityDeadlock FALSE TECHNIQUES LP_APPROX"},
    // Two input places each, p3 marked throughout and the token of p1 and p2 in one of them.
    {"SeveralInputPlacesEach", "NET 3 2 1 0 1 p1 p3 | p2 p3 | p2 p3 | p1 p3 |",
     "FORMULA ReachabilityDeadlock FALSE TECHNIQUES LP_APPROX"},
    // The chain ends dead; the equation admits it, and the exploration finds it.
    {"AChainEndsDead", "NET 2 1 1 0 p1 | p2 |", "FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT STUBBORN_SETS"},
    // Never dead (t2 loops on p1), yet the equation admits the dead marking 0 1 0 that t1 could
    // reach if p3 were ever marked: the exploration must say FALSE.
    {"AGuardedDeadMarkingIsLeftToTheExploration", "NET 3 2 1 0 0 p1 p3 | p2 p3 | p1 | p1 |",
     "FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT STUBBORN_SETS"},
};

class PlannerDeadlock : public testing::TestWithParam<DeadlockCase> {};

TEST_P(PlannerDeadlock, IsDecidedByTheCheapestTechniqueThatCan) {
  GlpkSolver solver;
  const Planned planned = Plan(GetParam().net, Examination::ReachabilityDeadlock, {}, &solver);
  EXPECT_EQ(planned.lines, std::vector<std::string>{GetParam().line});
  EXPECT_EQ(planned.handed, planned.lines);
}

INSTANTIATE_TEST_SUITE_P(SmallNets, PlannerDeadlock, testing::ValuesIn(kDeadlocks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Planner, TheGlobalPropertiesAreExplored) {
  GlpkSolver solver;
  const Planned planned = Plan(kGuarded, Examination::ReachabilityDeadlock, {}, &solver);
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT STUBBORN_SETS"}));
  EXPECT_EQ(planned.handed, planned.lines);
}

}  // namespace
