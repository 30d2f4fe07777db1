// The global properties of small nets, their witnesses replayed with Fire, and the component
// verdicts against a walk from every marking on random nets.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "GeneratedNets.h"
#include "analysis/GlobalProperties.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// The property analysis runs on nets written as text and on random ones, and its verdicts are
// compared with a table or with a brute-force walk. Witnesses are checked as well: their paths are
// fired from the initial marking, and for liveness and reversibility the marking they end in is
// explored anew by ReachableFrom, on a copy of the net that starts there. The random test calls
// the same helper from each reachable marking, so its expected verdicts follow from the
// definitions without any components.
constexpr Verdict T = Verdict::True, F = Verdict::False, U = Verdict::Undecided;

struct PropertyCase {
  const char* name;
  const char* net;
  Verdict bounded, safe, deadlock, quasiLive, live, reversible, home, stable;
  // Places and transitions are numbered from 1. A place that stays at zero is stable as well as
  // dead, as p3 in DeadTransition, and stable is T in just those cases that list a stable place.
  std::vector<int> deadTransitions, deadPlaces, stablePlaces, unboundedPlaces;
};

// In Unbounded, t1 gives p1 its token back and adds one to p2, so p2 grows without end while p1
// stays at one. The verdicts that would need the whole graph, such as liveness, are then expected
// as undecided.
const PropertyCase kCases[] = {
    {"Cycle", "NET 2 2 1 0 p1 | p2 | p2 | p1 |", T, T, F, T, T, T, T, F, {}, {}, {}, {}},
    {"Chain", "NET 2 1 1 0 p1 | p2 |", T, T, T, T, F, F, T, F, {}, {}, {}, {}},
    {"DeadTransition", "NET 3 3 1 0 0 p1 | p2 | p2 | p1 | p3 | p1 |", T, T, F, F, F, T, T, T, {3}, {3}, {3}, {}},
    {"TwoTerminalComponents", "NET 4 4 1 0 0 0 p1 | p2 | p1 | p3 | p2 | p4 | p4 | p2 |", T, T, T, T, F, F, F, F,
     {}, {}, {}, {}},
    {"Weighted", "NET 2 2 2 0 p1 p1 | p2 | p2 | p1 p1 |", T, F, F, T, T, T, T, F, {}, {}, {}, {}},
    {"TransitionWithoutInputs", "NET 1 2 1 p1 | p1 | | p1 |", T, T, F, F, F, T, T, T, {2}, {}, {1}, {}},
    {"Unbounded", "NET 2 2 1 0 p1 | p1 p2 | p2 | |", F, F, U, T, U, U, U, T, {}, {}, {1}, {2}},
    {"OmegaInTheInitialMarking", "NET 2 2 -1 0 p1 | p2 | p2 | p1 |", F, F, U, T, U, U, U, F, {}, {}, {}, {1, 2}},
    {"OmegaWithADeadTransition", "NET 3 2 -1 0 0 p1 | p2 | p3 | p1 |", F, F, U, F, F, U, U, T, {2}, {3}, {3}, {1, 2}},
};

// The net with another initial marking.
std::unique_ptr<NetStructure> StartingAt(const NetStructure& net, const std::vector<int16_t>& marking) {
  auto copy = std::make_unique<NetStructure>(net);
  // Places counts from 0 and Marking from 1, and both hold the initial tokens, so they are set
  // together to keep the copy consistent.
  for (int k = 1; k <= net.PlaceCount; ++k) copy->Places[size_t(k) - 1].Value = copy->Marking[k] = marking[size_t(k)];
  return copy;
}

// The list includes the starting marking itself. The exploration has to complete, so the net must
// be bounded from that marking.
std::vector<std::vector<int16_t>> ReachableFrom(const NetStructure& net, const std::vector<int16_t>& marking) {
  std::vector<std::vector<int16_t>> all;
  ExplorerOptions options;
  options.Visit = [&](const int16_t* m, uint32_t) {
    all.emplace_back(m, m + net.PlaceCount + 1);
    // Slot 0 stands for no place. It is zeroed so that whole vectors can be compared and put into
    // sets.
    all.back()[0] = 0;
    return true;
  };
  std::unique_ptr<NetStructure> start = StartingAt(net, marking);
  StateSpaceExplorer explorer(*start, options);
  EXPECT_EQ(explorer.Explore(), ExplorationEnd::Complete);
  return all;
}

// Fire changes the marking it is given, so it works on a copy, zeroed beyond the places that m
// holds.
bool Enabled(const NetStructure& net, const std::vector<int16_t>& m, int t) {
  PlaceMarking copy{};
  std::copy(m.begin(), m.end(), copy.begin());
  return net.Fire(copy, t) == 1;
}

// Every witness says what it claims, checked by firing and exploring again.
void ExpectWitnessesHold(const NetStructure& net, const GlobalProperties& p) {
  const auto replayed = [&](const MarkingWitness& w) {
    PlaceMarking m = net.Marking;
    for (const int t : w.Path) EXPECT_EQ(net.Fire(m, t), 1);
    for (int k = 1; k <= net.PlaceCount; ++k) EXPECT_EQ(m[size_t(k)], w.Marking[size_t(k)]);
  };
  EXPECT_EQ(p.DeadlockWitness.Found, p.Deadlock == Verdict::True);
  if (p.DeadlockWitness.Found) {
    replayed(p.DeadlockWitness);
    for (int t = 1; t <= net.TransitionCount; ++t) EXPECT_FALSE(Enabled(net, p.DeadlockWitness.Marking, t));
  }
  // Verdicts from the coverability tree are left out, as ReachableFrom could not complete on such
  // a net. OmegaWithADeadTransition is one: not live, yet without a finite graph.
  if (p.Live == Verdict::False && !p.Coverability) {
    ASSERT_TRUE(p.LivenessWitness.Found);
    replayed(p.LivenessWitness);
    // One transition that is enabled nowhere from the witness on, the witness included, is enough
    // to disprove liveness.
    for (const auto& m : ReachableFrom(net, p.LivenessWitness.Marking))
      EXPECT_FALSE(Enabled(net, m, p.LivenessWitness.Transition));
  }
  if (p.Reversible == Verdict::False) {
    ASSERT_TRUE(p.ReversibilityWitness.Found);
    replayed(p.ReversibilityWitness);
    // Cut to the length of ReachableFrom's rows and zeroed in slot 0, or the comparison below
    // would hold for every row and prove nothing.
    std::vector<int16_t> initial(net.Marking.begin(), net.Marking.begin() + net.PlaceCount + 1);
    initial[0] = 0;
    for (const auto& m : ReachableFrom(net, p.ReversibilityWitness.Marking)) EXPECT_NE(m, initial);
  }
}

class PropertiesTest : public testing::TestWithParam<PropertyCase> {};

TEST_P(PropertiesTest, DecidesWhatTheGraphOrTheTreeDecides) {
  const PropertyCase& c = GetParam();
  std::unique_ptr<NetStructure> net = ParseNetText(c.net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const GlobalProperties p = AnalyseGlobalProperties(*net, {});
  EXPECT_EQ(p.Bounded, c.bounded);
  EXPECT_EQ(p.Safe, c.safe);
  EXPECT_EQ(p.Deadlock, c.deadlock);
  EXPECT_EQ(p.QuasiLive, c.quasiLive);
  EXPECT_EQ(p.Live, c.live);
  EXPECT_EQ(p.Reversible, c.reversible);
  EXPECT_EQ(p.HomeMarking, c.home);
  EXPECT_EQ(p.StableMarking, c.stable);
  EXPECT_EQ(p.DeadTransitions, c.deadTransitions);
  EXPECT_EQ(p.DeadPlaces, c.deadPlaces);
  EXPECT_EQ(p.StablePlaces, c.stablePlaces);
  EXPECT_EQ(p.UnboundedPlaces, c.unboundedPlaces);
  // A net without a complete graph has a failed outcome and takes its verdicts from the
  // coverability tree, so exactly one of the two is expected to hold.
  EXPECT_EQ(bool(p.Outcome), !p.Coverability);
  ExpectWitnessesHold(*net, p);
}

INSTANTIATE_TEST_SUITE_P(Nets, PropertiesTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Properties, ShortestDeadlockOfThePhilosophersIsEveryoneTakingALeftFork) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(5)).ValueOr(nullptr);
  const GlobalProperties p = AnalyseGlobalProperties(*net, {});
  EXPECT_EQ(p.Markings, 243u);
  EXPECT_EQ(p.Edges, 945u);
  EXPECT_EQ(p.DeadlockCount, 2u);
  EXPECT_EQ(p.DeadlockWitness.Path.size(), 5u);
  EXPECT_EQ(p.MaxTokenInPlace, 1);
  EXPECT_EQ(p.MaxTokenPerMarking, 10);
  ExpectWitnessesHold(*net, p);
}

// Liveness, reversibility and home markings by walking from every marking.
TEST(Properties, ComponentVerdictsAgreeWithAWalkFromEveryMarking) {
  std::mt19937 random(5);
  int checked = 0;
  for (int round = 0; round < 2000; ++round) {
    std::unique_ptr<NetStructure> net = RandomNet(random);
    GlobalPropertiesOptions options;
    options.MemoryLimit = 1 << 20;
    const GlobalProperties p = AnalyseGlobalProperties(*net, options);
    // The walk below explores again from each marking, so its cost can grow with the square of
    // their number; hence the bound of 200.
    if (p.End != ExplorationEnd::Complete || p.Markings > 200) continue;
    ++checked;
    std::vector<int16_t> initial(net->Marking.begin(), net->Marking.begin() + net->PlaceCount + 1);
    initial[0] = 0;
    const auto all = ReachableFrom(*net, initial);
    std::set<std::vector<int16_t>> everywhere(all.begin(), all.end());  // reachable from every marking
    bool live = true, reversible = true;
    for (const auto& m : all) {
      const auto from = ReachableFrom(*net, m);
      const std::set<std::vector<int16_t>> reach(from.begin(), from.end());
      // What survives every pass is reachable from every marking, which makes it a home marking.
      // For a chain p1 -> t1 -> p2 the second marking reaches only itself, so the initial one is
      // struck out and one home marking remains.
      std::erase_if(everywhere, [&](const auto& h) { return !reach.count(h); });
      reversible &= reach.count(initial) == 1;
      // A net is live when each transition can still become enabled from each marking, so a single
      // miss settles the verdict.
      for (int t = 1; t <= net->TransitionCount; ++t)
        live &= std::any_of(from.begin(), from.end(), [&](const auto& n) { return Enabled(*net, n, t); });
    }
    ASSERT_EQ(p.Live, live ? Verdict::True : Verdict::False) << FormatNetText(*net);
    ASSERT_EQ(p.Reversible, reversible ? Verdict::True : Verdict::False) << FormatNetText(*net);
    ASSERT_EQ(p.HomeMarking, everywhere.empty() ? Verdict::False : Verdict::True) << FormatNetText(*net);
    if (!everywhere.empty()) {
      EXPECT_EQ(p.HomeMarkingCount, everywhere.size());
    }
    ExpectWitnessesHold(*net, p);
  }
  // Keeps the test from passing when nearly all nets were skipped.
  EXPECT_GT(checked, 300);
}

}  // namespace

}  // namespace zandorim
