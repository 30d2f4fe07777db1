// Saturation against a plain breadth-first walk of NetStructure::Fire and against the
// explorer, on random nets: the same markings, the same figures; with a collection at every
// safe point of the saturation; and the relational product against firing each marking.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "GeneratedNets.h"
#include "analysis/GlobalProperties.h"
#include "net/NetFile.h"
#include "symbolic/SymbolicProperties.h"
#include "symbolic/SymbolicStateSpace.h"

namespace {

using namespace zandorim;
using Markings = std::set<std::vector<int32_t>>;

constexpr size_t kMostMarkings = 2000;

// Every marking Fire reaches, or nothing when there are more than kMostMarkings.
std::optional<Markings> PlainWalk(const NetStructure& net) {
  Markings seen;
  std::vector<PlaceMarking> queue{net.Marking};
  const auto key = [&](const PlaceMarking& m) { return std::vector<int32_t>(m.begin() + 1, m.begin() + 1 + net.PlaceCount); };
  seen.insert(key(net.Marking));
  while (!queue.empty()) {
    const PlaceMarking m = queue.back();
    queue.pop_back();
    for (int t = 1; t <= net.TransitionCount; ++t) {
      PlaceMarking next = m;
      if (net.Fire(next, t) == 0 || !seen.insert(key(next)).second) continue;
      if (seen.size() > kMostMarkings) return std::nullopt;
      queue.push_back(next);
    }
  }
  return seen;
}

// The markings of a set of the engine, place by place.
Markings Decoded(SymbolicStateSpace& space, MddId set, int places) {
  Markings markings;
  space.Sets().ForEachTuple(set, [&](const std::vector<uint32_t>& tuple) {
    std::vector<int32_t> m(size_t(places), 0);
    for (int level = 1; level <= space.States().Levels(); ++level) {
      const std::vector<int32_t>& tokens = space.States().Tokens(level, tuple[size_t(level - 1)]);
      const std::vector<int>& where = space.States().Places(level);
      for (size_t i = 0; i < where.size(); ++i) m[size_t(where[i])] = tokens[i];
    }
    markings.insert(m);
  });
  return markings;
}

bool HoldsOmega(const NetStructure& net) {
  for (int k = 1; k <= net.PlaceCount; ++k)
    if (net.Marking[size_t(k)] == Omega) return true;
  return false;
}

// The random nets of the tests with their markings, made once for all of them.
struct WalkedNet {
  std::unique_ptr<NetStructure> Net;
  Markings Reachable;
};

const std::vector<WalkedNet>& BoundedRandomNets() {
  static const std::vector<WalkedNet> nets = [] {
    std::mt19937 random(21);
    std::vector<WalkedNet> made;
    for (int round = 0; round < 300; ++round) {
      std::unique_ptr<NetStructure> net = round % 2 ? RandomNet(random) : RandomConservativeNet(random);
      if (HoldsOmega(*net)) continue;
      if (std::optional<Markings> reachable = PlainWalk(*net)) made.push_back({std::move(net), std::move(*reachable)});
    }
    return made;
  }();
  return nets;
}

struct CollectionCase {
  const char* name;
  size_t interval;  // nodes made between collections; 0: as the store decides
  bool flipped;     // the variable order upside down
};

class SaturationOnRandomNets : public testing::TestWithParam<CollectionCase> {};

TEST_P(SaturationOnRandomNets, ReachesExactlyTheMarkingsOfFire) {
  size_t collections = 0;
  for (const auto& [net, expected] : BoundedRandomNets()) {
    SymbolicStateSpace space(SymbolicNetOf(*net).Value(), {0, GetParam().interval, GetParam().flipped});
    ASSERT_TRUE(space.Build().Ok()) << FormatNetText(*net);
    ASSERT_EQ(Decoded(space, space.Reachable(), net->PlaceCount), expected) << FormatNetText(*net);
    const StateSpaceFigures figures = space.Figures().Value();
    EXPECT_EQ(figures.States, BigCount(expected.size()));
    collections += figures.Collections;
  }
  if (GetParam().interval != 0) {
    EXPECT_GT(collections, 1000u);
  }
}

INSTANTIATE_TEST_SUITE_P(Collections, SaturationOnRandomNets,
                         testing::Values(CollectionCase{"WhenTheStoreDecides", 0, false},
                                         CollectionCase{"AtEverySafePoint", 1, false},
                                         CollectionCase{"AtEverySafePointUpsideDown", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolicStateSpace, FiguresEqualTheExplorersOnRandomNets) {
  for (const auto& walked : BoundedRandomNets()) {
    const NetStructure* net = walked.Net.get();
    GlobalPropertiesOptions options;
    options.Components = false;
    const GlobalProperties p = AnalyseGlobalProperties(*net, options);
    if (p.End != ExplorationEnd::Complete || p.NearTokenCap) continue;
    const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(SymbolicNetOf(*net).Value(), {});
    ASSERT_TRUE(figures.Ok()) << FormatNetText(*net);
    EXPECT_EQ(figures->States, BigCount(p.Markings)) << FormatNetText(*net);
    EXPECT_EQ(figures->Transitions, BigCount(p.Edges)) << FormatNetText(*net);
    EXPECT_EQ(figures->MaxTokenInPlace, p.MaxTokenInPlace) << FormatNetText(*net);
    EXPECT_EQ(figures->MaxTokenPerMarking, p.MaxTokenPerMarking) << FormatNetText(*net);
  }
}

TEST(Saturation, ImageIsOneFiringOfEachMarking) {
  for (const auto& [net, reachable] : BoundedRandomNets()) {
    SymbolicStateSpace space(SymbolicNetOf(*net).Value(), {});
    ASSERT_TRUE(space.Build().Ok());
    for (int t = 1; t <= net->TransitionCount; ++t) {
      const int event = space.States().EventOf(t - 1);
      Markings expected;
      for (const std::vector<int32_t>& m : reachable) {
        PlaceMarking fired{};
        std::copy(m.begin(), m.end(), fired.begin() + 1);
        if (net->Fire(fired, t) != 0) expected.insert(std::vector<int32_t>(fired.begin() + 1, fired.begin() + 1 + net->PlaceCount));
      }
      const Markings image = event < 0 ? Markings{} : Decoded(space, space.Saturator().Image(space.Reachable(), event), net->PlaceCount);
      EXPECT_EQ(image, expected) << FormatNetText(*net) << "transition " << t;
    }
  }
}

// 3^100 markings: far past 64 bits, and every digit right.
TEST(SymbolicStateSpace, CountsPastSixtyFourBitsExactly) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(100)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(SymbolicNetOf(*net).Value(), {});
  ASSERT_TRUE(figures.Ok());
  BigCount power(1);
  for (int i = 0; i < 100; ++i) power = power + power + power;
  EXPECT_EQ(figures->States.Decimal(), power.Decimal());
  EXPECT_EQ(figures->States.Decimal(), "515377520732011331036461129765621272702107522001");
  EXPECT_EQ(figures->MaxTokenInPlace, 1);
}

// The reachable set of 200 philosophers alone takes over 2,000 nodes; 64 KB hold a few hundred.
// A budget of nodes stops a build, and says it was the budget.
TEST(SymbolicStateSpace, StopsAtItsNodeBudget) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(50)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  SymbolicStateSpace space(SymbolicNetOf(*net).Value(), {0, 0, false, 100});
  const Result<> built = space.Build();
  EXPECT_FALSE(built.Ok());
  EXPECT_TRUE(space.BudgetExhausted());
}

// Both orientations tried up to the largest budget, and no figure.
TEST(SymbolicStateSpace, GivesUpPastTheLargestBudgetInBothOrientations) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(50)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(SymbolicNetOf(*net).Value(), {0, 0, false, 0, 1000});
  ASSERT_FALSE(figures.Ok());
  EXPECT_EQ(figures.Code(), ResultCode::Limit);
  EXPECT_NE(figures.Error().Message.find("either orientation"), std::string::npos);
}

TEST(SymbolicStateSpace, StopsAtTheMemoryLimitWithoutFigures) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(200)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(SymbolicNetOf(*net).Value(), {64 << 10, 0});
  ASSERT_FALSE(figures.Ok());
  EXPECT_EQ(figures.Code(), ResultCode::OutOfMemory);
  EXPECT_NE(figures.Error().Message.find("memory limit"), std::string::npos);
}

// A deadline that has passed stops the build, and later the backward fixpoints of liveness on
// a space that was built in time: a failure each, never a verdict.
TEST(SymbolicStateSpace, StopsAtTheDeadlineWithoutAnAnswer) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(200)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  SymbolicOptions late;
  late.Deadline = Deadline::In(0);
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(SymbolicNetOf(*net).Value(), late);
  ASSERT_FALSE(figures.Ok());
  EXPECT_EQ(figures.Code(), ResultCode::Limit);
  EXPECT_NE(figures.Error().Message.find("time limit"), std::string::npos);

  std::unique_ptr<NetStructure> toggles = ParseNetText(TogglesNetText(200)).ValueOr(nullptr);
  ASSERT_NE(toggles, nullptr);
  SymbolicStateSpace space(SymbolicNetOf(*toggles).Value(), {});
  ASSERT_TRUE(space.Build().Ok());
  space.Store().SetDeadline(Deadline::In(0));
  const Result<bool> live = SymbolicLiveness(space, toggles->TransitionCount);
  ASSERT_FALSE(live.Ok());
  EXPECT_EQ(live.Code(), ResultCode::Limit);
  space.Store().SetDeadline({});
  EXPECT_EQ(SymbolicLiveness(space, toggles->TransitionCount).Value(), true);
}

TEST(SymbolicStateSpace, StopsWhereAPlaceWouldPassTheTokenCap) {
  // t1 keeps its token in p1 and adds one to p2 each time: p2 grows without end. Both places
  // are one unit, so the run to the cap is one level's values.
  std::unique_ptr<NetStructure> net = ParseNetText("NET 2 1\n1 0\np1 | p1 p2 |\n").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  SymbolicNet symbolic = SymbolicNetOf(*net).Value();
  symbolic.Units = {{0, 1}};
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(symbolic, {});
  ASSERT_FALSE(figures.Ok());
  EXPECT_EQ(figures.Code(), ResultCode::Limit);
}

TEST(SymbolicNet, RefusesOmegaInTheInitialMarking) {
  std::unique_ptr<NetStructure> net = ParseNetText("NET 1 1\n-1\np1 | p1 |\n").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(SymbolicNetOf(*net).Code(), ResultCode::NotSupported);
}

}  // namespace
