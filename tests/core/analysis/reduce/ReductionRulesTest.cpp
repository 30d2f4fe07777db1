// Each reduction rule on a small net that shows what it removes, and what it must leave when
// a place or transition it would touch is observed or an arc weighs more than one token.

#include <gtest/gtest.h>

#include "FormulaBuilder.h"
#include "analysis/reduce/DeadTransitionRule.h"
#include "analysis/reduce/IdenticalPlaceRule.h"
#include "analysis/reduce/IdenticalTransitionRule.h"
#include "analysis/reduce/ObservedElements.h"
#include "analysis/reduce/PostAgglomerationRule.h"
#include "analysis/reduce/PreAgglomerationRule.h"
#include "analysis/reduce/StructuralReduction.h"
#include "net/NetFile.h"

namespace {

using namespace zandorim;

using Rule = RuleFigures (*)(ReductionNet&);

struct RuleCase {
  const char* name;
  const char* net;
  std::vector<int> observedPlaces, observedTransitions;
  Rule rule;
  int placesRemoved, transitionsRemoved;
};

// t2 needs p3, which no transition outside the siphon {p3} marks.
constexpr const char* kDeadBranch = "NET 3 2 1 0 0 p1 | p2 | p1 p3 | p2 |";
// t1 and t2 are the same transition.
constexpr const char* kTwinTransitions = "NET 2 3 1 0 p1 | p2 | p1 | p2 | p2 | p1 |";
// p2 and p3 have the same arcs; p4 has them too but starts otherwise.
constexpr const char* kTwinPlaces = "NET 4 2 1 0 0 1 p1 | p2 p3 p4 | p2 p3 p4 | p1 |";
// One token going round p1 -> p2 -> p3 -> p1; t2 and t3 each take one token and nothing else.
constexpr const char* kRing = "NET 3 3 1 0 0 p1 | p2 | p2 | p3 | p3 | p1 |";
// t1 moves p1's token into p2, where t2 takes it together with p3's.
constexpr const char* kFeeder = "NET 3 2 1 0 1 p1 | p2 | p2 p3 | p3 |";
// As the ring, but t1 puts two tokens into p2.
constexpr const char* kHeavyRing = "NET 3 3 1 0 0 p1 | p2 p2 | p2 | p3 | p3 | p1 |";

const RuleCase kRuleCases[] = {
    {"DeadTransitionAndItsSiphon", kDeadBranch, {}, {}, RemoveDeadTransitions, 1, 1},
    {"AnObservedSiphonPlaceStays", kDeadBranch, {3}, {}, RemoveDeadTransitions, 0, 1},
    {"AnObservedDeadTransitionGoesToo", kDeadBranch, {}, {2}, RemoveDeadTransitions, 1, 1},
    {"NothingDeadInARing", kRing, {}, {}, RemoveDeadTransitions, 0, 0},
    {"TwinTransition", kTwinTransitions, {}, {}, RemoveIdenticalTransitions, 0, 1},
    {"TwinTransitionsBothObserved", kTwinTransitions, {}, {1, 2}, RemoveIdenticalTransitions, 0, 0},
    {"AnObservedTwinStays", kTwinTransitions, {}, {1}, RemoveIdenticalTransitions, 0, 1},
    {"TwinPlace", kTwinPlaces, {}, {}, RemoveIdenticalPlaces, 1, 0},
    {"TwinPlacesBothObserved", kTwinPlaces, {2, 3}, {}, RemoveIdenticalPlaces, 0, 0},
    {"RingAfter", kRing, {}, {}, AgglomerateAfter, 2, 2},
    {"RingAfterWithAnObservedOutput", kRing, {3}, {}, AgglomerateAfter, 0, 0},
    {"RingAfterAllObserved", kRing, {1, 2, 3}, {}, AgglomerateAfter, 0, 0},
    {"RingWithAnObservedTransition", kRing, {}, {2}, AgglomerateAfter, 0, 0},
    {"HeavyArcIsNotAgglomerated", kHeavyRing, {}, {}, AgglomerateAfter, 1, 1},
    {"FeederAfterNeedsALoneInput", kFeeder, {}, {}, AgglomerateAfter, 0, 0},
    {"FeederBefore", kFeeder, {}, {}, AgglomerateBefore, 1, 1},
    {"FeederBeforeWithItsInputObserved", kFeeder, {1}, {}, AgglomerateBefore, 0, 0},
    {"FeederBeforeWithTheConsumerObserved", kFeeder, {}, {2}, AgglomerateBefore, 0, 0},
};

class ReductionRule : public testing::TestWithParam<RuleCase> {};

TEST_P(ReductionRule, RemovesWhatItMayAndNothingObserved) {
  const RuleCase& c = GetParam();
  const std::unique_ptr<NetStructure> read = std::move(ParseNetText(c.net).Value());
  std::optional<ReductionNet> net = ReductionNet::From(*read);
  ASSERT_TRUE(net);
  for (const int p : c.observedPlaces) net->PlaceObserved[size_t(p)] = 1;
  for (const int t : c.observedTransitions) net->Transitions[size_t(t)].Observed = true;
  const RuleFigures figures = c.rule(*net);
  EXPECT_EQ(figures.Places, c.placesRemoved);
  EXPECT_EQ(figures.Transitions, c.transitionsRemoved);
  EXPECT_EQ(net->LivePlaces(), read->PlaceCount - c.placesRemoved);
  EXPECT_EQ(net->LiveTransitions(), read->TransitionCount - c.transitionsRemoved);
  for (const int p : c.observedPlaces) EXPECT_FALSE(net->PlaceRemoved[size_t(p)]) << "p" << p;
  for (int t = 1; t <= net->TransitionSlots(); ++t) {
    const ReductionTransition& rule = net->Transitions[size_t(t)];
    if (rule.Removed || rule.Fires.size() < 2) continue;
    for (const int observed : c.observedTransitions)
      EXPECT_EQ(std::count(rule.Fires.begin(), rule.Fires.end(), observed), 0) << "t" << observed << " merged";
  }
}

INSTANTIATE_TEST_SUITE_P(Nets, ReductionRule, testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StructuralReduction, TheRingBecomesOneTransitionFiringTheWholeRound) {
  const std::unique_ptr<NetStructure> read = std::move(ParseNetText(kRing).Value());
  const ReductionOutcome outcome = ReduceNet(*read, {});
  ASSERT_TRUE(outcome.Reduced);
  EXPECT_EQ(outcome.PlacesAfter, 1);
  EXPECT_EQ(outcome.TransitionsAfter, 1);
  EXPECT_EQ(OriginalSequence(*outcome.Reduced, {1, 1}), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(StructuralReduction, NetsTheRulesCannotTakeAreLeftAlone) {
  for (const char* text : {"NET 2 1 -1 0 p1 | p2 |",  // ω
                           "NET 2 2 1 0 p1 | p2 | | p1 |"}) {  // a transition without inputs
    const std::unique_ptr<NetStructure> read = std::move(ParseNetText(text).Value());
    EXPECT_FALSE(ReduceNet(*read, {}).Reduced) << text;
  }
  // A property naming a place or transition the net does not have.
  const std::unique_ptr<NetStructure> ring = std::move(ParseNetText(kRing).Value());
  for (const bool place : {true, false}) {
    FormulaBuilder b;
    if (place) b.Compare(FormulaKind::IntegerLess, 4, 1);
    else b.Fireable({4});
    Property p;
    p.Predicate = b.F;
    EXPECT_FALSE(ReduceNet(*ring, {p}).Reduced) << place;
  }
}

TEST(StructuralReduction, AskingForADeadTransitionReadsFalse) {
  const std::unique_ptr<NetStructure> read = std::move(ParseNetText(kDeadBranch).Value());
  FormulaBuilder b;
  b.Of(FormulaKind::Or, {b.Fireable({2}), b.Compare(FormulaKind::IntegerGreaterOrEqual, 3, 1)});
  Property p;
  p.Predicate = b.F;
  const ReductionOutcome outcome = ReduceNet(*read, {p});
  ASSERT_TRUE(outcome.Reduced);
  const Property renumbered = RenumberedProperty(p, *outcome.Reduced);
  EXPECT_EQ(renumbered.Predicate.Node(0).Kind, FormulaKind::False);
  const std::vector<int16_t> start(size_t(outcome.Reduced->Net->PlaceCount) + 1, 0);
  const CompiledNet compiled(*outcome.Reduced->Net);
  EXPECT_FALSE(renumbered.Predicate.Holds(start.data(), compiled));
  EXPECT_EQ(outcome.Reduced->NewPlace[2], 0);  // nothing takes from it: implicit
  EXPECT_EQ(outcome.Reduced->NewPlace[3], 2);  // observed, kept at 0
}

}  // namespace
