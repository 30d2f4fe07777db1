// The planner on small nets: the state equation decides what it proves, the walks and the
// search what they witness, the exploration the rest, and no verdict comes from what the
// equation admits, nor from a solver that fails or cannot refute anything. Each line is
// handed on once, as the result holds it.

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
// Never dead, though the equation admits a dead marking that keeps every marked trap marked.
constexpr const char* kSpuriousDead = "NET 5 5 1 0 0 0 0 p1 | p2 | p2 | p1 | p1 p3 | p4 | p5 | p3 p3 | p3 | p5 |";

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
    return LinearOutcome{LinearStatus::Unbounded, 0, {}};
  }
};

struct Planned {
  std::vector<std::string> lines, handed;
};

// Without the walks, the search and the stubborn sets unless asked: what the equation leaves is
// explored.
Planned Plan(const char* netText, Examination examination, const std::vector<Property>& properties,
             LinearSolver* solver, bool walks = false, bool search = false, bool stubborn = false) {
  const std::unique_ptr<NetStructure> net = std::move(ParseNetText(netText).Value());
  Planned planned;
  PlanOptions options;
  options.Solver = solver;
  options.Walks.Walk = walks;
  options.Walks.Search = search;
  options.Stubborn = stubborn;
  options.Reduce = false;  // the techniques on the net as written; the reductions are tested apart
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
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA never-p2 FALSE TECHNIQUES EXPLICIT",
                                                     "FORMULA always-empty-p2 TRUE TECHNIQUES EXPLICIT",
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

// A witness found on the way is handed on at once, before what only the whole graph decides,
// whatever their order in the file; the result keeps the file's order.
TEST(Planner, TheExplorationHandsOnEachVerdictAsSoonAsAMarkingDecidesIt) {
  const std::vector<Property> properties = {
      Reach("always-empty-p2", PropertyKind::AllGlobally, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 2, 0); }),
      Reach("marked-p1", PropertyKind::ExistsFinally, [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 1, 1); })};
  const Planned planned = Plan(kGuarded, Examination::ReachabilityCardinality, properties, nullptr);
  EXPECT_EQ(planned.handed, (std::vector<std::string>{"FORMULA marked-p1 TRUE TECHNIQUES EXPLICIT",
                                                      "FORMULA always-empty-p2 TRUE TECHNIQUES EXPLICIT"}));
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA always-empty-p2 TRUE TECHNIQUES EXPLICIT",
                                                     "FORMULA marked-p1 TRUE TECHNIQUES EXPLICIT"}));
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
    {"AChainEndsDead", "NET 2 1 1 0 p1 | p2 |", "FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT"},
    // Never dead (t2 loops on p1). The equation admits the dead marking 0 1 0 that t1 could
    // reach if p3 were ever marked, but it empties the trap {p1, p3}, marked at the start.
    {"AGuardedDeadMarkingEmptiesAMarkedTrap", "NET 3 2 1 0 0 p1 p3 | p2 p3 | p1 | p1 |",
     "FORMULA ReachabilityDeadlock FALSE TECHNIQUES LP_APPROX"},
    // Never dead (the token goes round p1, p2). The equation admits 0 0 0 1 0, marking p3 by
    // the unmarked cycle of t4 and t5 so that t3 takes the token; no trap is emptied there
    // that starts marked, so the exploration must say FALSE.
    {"ASpuriousDeadMarkingThatKeepsTheTrapsIsLeftToTheExploration",
     kSpuriousDead, "FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT"},
    // Only the trap {p1} tells: t1 would take two tokens of p1 and give one back, which the
    // equation lets empty p1, and t2 loops on it.
    {"AWeightedTrapIsNeverEmptied", "NET 1 2 1 p1 p1 | p1 | p1 | p1 |",
     "FORMULA ReachabilityDeadlock FALSE TECHNIQUES LP_APPROX"},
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

// The walks witness what they meet; the search then sees the whole of a small state space.
struct WalkedCase {
  const char* name;
  const char* net;
  Examination examination;
  std::vector<Property> properties;
  bool walks, search;
  std::vector<std::string> lines;
};

const WalkedCase kWalkedCases[] = {
    {"WalksMeetWhatIsReachable", kCycle, Examination::ReachabilityCardinality,
     {Reach("p2-marked", PropertyKind::ExistsFinally, [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 2, 1); }),
      Reach("p1-kept", PropertyKind::AllGlobally, [](FormulaBuilder& b) { b.Compare(K::IntegerEqual, 1, 1); })},
     true, true,
     {"FORMULA p2-marked TRUE TECHNIQUES RANDOM_WALK", "FORMULA p1-kept FALSE TECHNIQUES RANDOM_WALK"}},
    {"TheSearchSeesEveryMarkingOfASmallNet", kGuarded, Examination::ReachabilityCardinality, GuardedProperties(), true,
     true,
     {"FORMULA never-p2 FALSE TECHNIQUES EXPLICIT BEST_FIRST_SEARCH",
      "FORMULA always-empty-p2 TRUE TECHNIQUES EXPLICIT BEST_FIRST_SEARCH", "FORMULA one-token TRUE TECHNIQUES LP_APPROX",
      "FORMULA two-tokens FALSE TECHNIQUES LP_APPROX"}},
    {"TheSearchWitnessesWhereNoWalkRuns", kCycle, Examination::ReachabilityCardinality,
     {Reach("p2-marked", PropertyKind::ExistsFinally, [](FormulaBuilder& b) { b.Compare(K::IntegerGreaterOrEqual, 2, 1); })},
     false, true, {"FORMULA p2-marked TRUE TECHNIQUES BEST_FIRST_SEARCH"}},
    {"AWalkEndsDead", "NET 2 1 1 0 p1 | p2 |", Examination::ReachabilityDeadlock, {}, true, true,
     {"FORMULA ReachabilityDeadlock TRUE TECHNIQUES RANDOM_WALK"}},
    {"NoWalkEndsDeadNorDoesAnyMarking", kSpuriousDead, Examination::ReachabilityDeadlock, {}, true, true,
     {"FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT BEST_FIRST_SEARCH"}},
    {"WalksNeverSayNo", kSpuriousDead, Examination::ReachabilityDeadlock, {}, true, false,
     {"FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT"}},
};

class PlannerWalks : public testing::TestWithParam<WalkedCase> {};

TEST_P(PlannerWalks, DecideWhatTheyWitnessBeforeTheExploration) {
  GlpkSolver solver;
  const WalkedCase& c = GetParam();
  const Planned planned = Plan(c.net, c.examination, c.properties, &solver, c.walks, c.search);
  EXPECT_EQ(planned.lines, c.lines);
  std::vector<std::string> handed = planned.handed, lines = planned.lines;
  std::sort(handed.begin(), handed.end());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(handed, lines);
}

INSTANTIATE_TEST_SUITE_P(SmallNets, PlannerWalks, testing::ValuesIn(kWalkedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the equation leaves of the deadlock and the formulas is decided on the graph the stubborn
// sets reduce, before the full exploration.
TEST(Planner, TheStubbornSetsDecideBeforeTheFullExploration) {
  GlpkSolver solver;
  EXPECT_EQ(Plan("NET 2 1 1 0 p1 | p2 |", Examination::ReachabilityDeadlock, {}, &solver, false, false, true).lines,
            (std::vector<std::string>{"FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT STUBBORN_SETS"}));
  EXPECT_EQ(Plan(kSpuriousDead, Examination::ReachabilityDeadlock, {}, &solver, false, false, true).lines,
            (std::vector<std::string>{"FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT STUBBORN_SETS"}));
  const Planned formulas = Plan(kGuarded, Examination::ReachabilityCardinality, GuardedProperties(), &solver,
                                false, false, true);
  for (const std::string& line : formulas.lines) {
    if (line.find("LP_APPROX") == std::string::npos) {
      EXPECT_NE(line.find(" TECHNIQUES EXPLICIT STUBBORN_SETS"), std::string::npos) << line;
    }
  }
}

TEST(Planner, TheGlobalPropertiesAreExplored) {
  GlpkSolver solver;
  const Planned planned = Plan(kSpuriousDead, Examination::ReachabilityDeadlock, {}, &solver);
  EXPECT_EQ(planned.lines, (std::vector<std::string>{"FORMULA ReachabilityDeadlock FALSE TECHNIQUES EXPLICIT"}));
  EXPECT_EQ(planned.handed, planned.lines);
}

}  // namespace
