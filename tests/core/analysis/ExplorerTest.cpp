// The explorer against the reachability tree of ReachBuild on random nets, and its limits.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "GeneratedNets.h"
#include "analysis/StateSpaceExplorer.h"
#include "net/NetBuilder.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"
#include "reach/ReachNode.h"
#include "reach/SemiflowBounds.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

namespace {

// Checks StateSpaceExplorer from three sides: against the tree of ReachBuild on random nets, by
// its stored edges and limits on philosophers nets, and against itself with other thread counts
// and batch sizes. Markings are indexed by place from 1, and transitions are numbered from 1 as
// well. Paths the explorer returns are replayed with the net's own Fire, so a wrong path shows up
// without trusting the explorer. For the thread tests ExploreWith gathers a whole run into an
// Explored value, and two runs agree when these values are equal.
bool HoldsOmega(const NetStructure& net) {
  for (int k = 1; k <= net.PlaceCount; ++k)
    if (net.Marking[k] == Omega) return true;
  return false;
}

// Fires the transitions one after another with Fire, from the net's initial marking.
PlaceMarking Replay(const NetStructure& net, const std::vector<int>& path) {
  PlaceMarking m = net.Marking;
  for (const int t : path) EXPECT_EQ(net.Fire(m, t), 1) << "transition " << t << " is not enabled";
  return m;
}

// For a bounded net the tree expands every reachable marking once: one node per edge, one
// for the initial marking, one HANGS node per dead marking.
#ifdef ZANDORIM_SANITIZED
constexpr int kRandomNetRounds = 600;  // the sanitizers' share of the nets
#else
constexpr int kRandomNetRounds = 3000;
#endif

TEST(Explorer, AgreesWithTheReachabilityTreeOnRandomNets) {
  std::mt19937 random(11);
  int bounded = 0, unbounded = 0;
  for (int round = 0; round < kRandomNetRounds; ++round) {
    std::unique_ptr<NetStructure> net = RandomNet(random);
    ReachBuild build(*net, {});
    const BuildSummary tree = build.Run([](int level) { return level < 80; });
    if (!tree.Complete) continue;
    StateSpaceExplorer explorer(*net, {});
    const ExplorationEnd end = explorer.Explore();
    if (HoldsOmega(*net)) {
      ASSERT_EQ(end, ExplorationEnd::OmegaMarking);
      continue;
    }
    if (end == ExplorationEnd::Unbounded) {
      ++unbounded;
      ASSERT_TRUE(build.HasOmega()) << FormatNetText(*net);
      // The greater marking is met after the smaller one, on the way from it.
      const std::vector<int> before = explorer.PathTo(explorer.CoveredMarking());
      const std::vector<int> after = explorer.PathTo(explorer.CoveringMarking());
      ASSERT_LT(before.size(), after.size());
      EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
      continue;
    }
    ASSERT_EQ(end, ExplorationEnd::Complete);
    ASSERT_FALSE(build.HasOmega()) << FormatNetText(*net);
    ++bounded;
    EXPECT_EQ(explorer.Markings(), tree.DistinctMarkings) << FormatNetText(*net);
    EXPECT_EQ(explorer.Deadlocks(), tree.ByCondition[size_t(NodeCondition::Hangs)]);
    EXPECT_EQ(explorer.Edges() + 1 + explorer.Deadlocks(), tree.Nodes);
    const std::vector<int16_t> largest = build.LargestCounts();
    for (int k = 1; k <= net->PlaceCount; ++k) EXPECT_EQ(explorer.Largest()[size_t(k)], largest[size_t(k)]);
    if (explorer.Deadlocks() > 0) {
      const PlaceMarking m = Replay(*net, explorer.PathTo(explorer.FirstDeadlock()));
      for (int t = 1; t <= net->TransitionCount; ++t) {
        PlaceMarking copy = m;
        EXPECT_EQ(net->Fire(copy, t), 0);
      }
    }
  }
  EXPECT_GT(bounded, kRandomNetRounds / 6);
  EXPECT_GT(unbounded, kRandomNetRounds / 60);
}

// Small nets whose figures differ from those of their initial marking.
struct FiguresCase {
  const char* name;
  const char* net;
  uint64_t markings, deadlocks;
  int32_t largestSum;
  std::vector<int> firstDeadlockPath;
};

const FiguresCase kFiguresCases[] = {
    // t1 takes one token and gives two: the sum grows past the initial one.
    {"SumGrows", "NET 2 1 1 0 p1 | p2 p2 |", 2, 1, 2, {1}},
    // t1 ends at once; t2 and t3 end a step later: the first deadlock is the shallow one.
    {"DeadlocksAtTwoDepths", "NET 4 3 1 0 0 0 p1 | p2 | p1 | p3 | p3 | p4 |", 4, 2, 1, {1}},
    // Met the other way round: t1 leads to the deep deadlock, t2 to the shallow one.
    {"ShallowDeadlockMetSecond", "NET 4 3 1 0 0 0 p1 | p3 | p1 | p2 | p3 | p4 |", 4, 2, 1, {2}},
};

class ExplorerFigures : public testing::TestWithParam<FiguresCase> {};

TEST_P(ExplorerFigures, AreThoseOfTheWholeGraph) {
  const FiguresCase& c = GetParam();
  std::unique_ptr<NetStructure> net = ParseNetText(c.net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  StateSpaceExplorer explorer(*net, {});
  ASSERT_EQ(explorer.Explore(), ExplorationEnd::Complete);
  EXPECT_EQ(explorer.Markings(), c.markings);
  EXPECT_EQ(explorer.Deadlocks(), c.deadlocks);
  EXPECT_EQ(explorer.LargestSum(), c.largestSum);
  EXPECT_EQ(explorer.PathTo(explorer.FirstDeadlock()), c.firstDeadlockPath);
}

INSTANTIATE_TEST_SUITE_P(Nets, ExplorerFigures, testing::ValuesIn(kFiguresCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every marking's edges lead where each transition that a test of every transition finds
// enabled leads, in transition order: the explorer tests only the transitions that its
// marked places feed, and must still find them all.
void ExpectAnEdgeForEveryEnabledTransition(const NetStructure& net, const StateSpaceExplorer& explorer) {
  ASSERT_EQ(explorer.EdgeStart(uint32_t(explorer.Markings())), explorer.Edges());
  for (uint32_t id = 0; id < explorer.Markings(); ++id) {
    uint64_t e = explorer.EdgeStart(id);
    for (int t = 1; t <= net.TransitionCount; ++t) {
      std::vector<int16_t> m = explorer.Marking(id);
      if (!explorer.Compiled().Fire(m.data(), t)) continue;
      ASSERT_LT(e, explorer.EdgeStart(id + 1)) << FormatNetText(net) << "marking " << id << " t" << t;
      ASSERT_EQ(m, explorer.Marking(explorer.EdgeTarget(e++))) << FormatNetText(net) << "marking " << id << " t" << t;
    }
    ASSERT_EQ(e, explorer.EdgeStart(id + 1)) << FormatNetText(net) << "marking " << id;
  }
}

TEST(Explorer, KeepsAnEdgeForEveryEnabledTransitionInTransitionOrder) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  ExplorerOptions options;
  options.KeepEdges = true;
  StateSpaceExplorer explorer(*net, options);
  ASSERT_EQ(explorer.Explore(), ExplorationEnd::Complete);
  EXPECT_EQ(explorer.Markings(), 27u);
  ExpectAnEdgeForEveryEnabledTransition(*net, explorer);
}

TEST(Explorer, FindsEveryEnabledTransitionOfEveryMarkingOfRandomNets) {
  std::mt19937 random(19);
  int explored = 0;
  for (int round = 0; round < 2000; ++round) {
    const std::unique_ptr<NetStructure> net = round % 2 == 0 ? RandomNet(random) : RandomConservativeNet(random);
    // Nets of many transitions look their candidates up; of few, test each.
    if (round % 4 < 2) RepeatTransitions(*net, 60);
    ExplorerOptions options;
    options.KeepEdges = true;
    options.Threads = round % 3 == 0 ? 3 : 1;
    options.BatchMarkings = 1 + uint32_t(round % 7);
    StateSpaceExplorer explorer(*net, options);
    if (explorer.Explore() != ExplorationEnd::Complete) continue;
    ++explored;
    ExpectAnEdgeForEveryEnabledTransition(*net, explorer);
  }
  EXPECT_GT(explored, 1000);
}

// 161 places and 160 transitions, of which a marking marks at most 23 places.
TEST(Explorer, FindsEveryEnabledTransitionOfEveryMarkingOfAWideNet) {
  std::unique_ptr<NetStructure> net = ParseNetText(MutexStationsNetText(20, 8, 2)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  for (const int threads : {1, 4}) {
    ExplorerOptions options;
    options.KeepEdges = true;
    options.Threads = threads;
    StateSpaceExplorer explorer(*net, options);
    ASSERT_EQ(explorer.Explore(), ExplorationEnd::Complete);
    EXPECT_EQ(explorer.Markings(), 1u + 20 * 7 + 190 * 49);
    ExpectAnEdgeForEveryEnabledTransition(*net, explorer);
  }
}

// On random nets, no count reached passes the bound that the semiflows prove, which sizes the
// store's fields from the start.
TEST(Explorer, SizesNoPackedFieldBelowACountReached) {
  std::mt19937 random(23);
  int checked = 0;
  for (int round = 0; round < 2000; ++round) {
    const std::unique_ptr<NetStructure> net = round % 2 == 0 ? RandomConservativeNet(random) : RandomNet(random);
    StateSpaceExplorer explorer(*net, {});
    if (explorer.Explore() != ExplorationEnd::Complete) continue;
    ++checked;
    const SemiflowSet flows = PlaceSemiflows(NetMatrix(*net));
    const std::vector<PackedLayout::Need> needs = SemiflowBounds(flows, explorer.InitialMarking());
    for (int k = 1; k <= net->PlaceCount; ++k) {
      if (!flows.Covered[size_t(k)]) continue;
      ASSERT_GE(needs[size_t(k)].Largest, explorer.Largest()[size_t(k)]) << FormatNetText(*net) << "p" << k;
    }
  }
  EXPECT_GT(checked, 1000);
}

TEST(Explorer, StopsAtTheMemoryLimitAndWhenAsked) {
  std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(10)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  ExplorerOptions limited;
  limited.KeepEdges = true;
  limited.MemoryLimit = 1 << 20;
  StateSpaceExplorer small(*net, limited);
  EXPECT_EQ(small.Explore(), ExplorationEnd::MemoryLimit);
  // The whole net would have 3^10 = 59049 markings, just as three philosophers give 3^3 = 27
  // above.
  EXPECT_LT(small.Markings(), 59049u);

  ExplorerOptions asked;
  uint64_t calls = 0;
  asked.Progress = [&](const ExplorerProgress& progress) {
    EXPECT_GE(progress.Markings, progress.Expanded);
    // The first call returns true (1 < 2) and the second false, so a count of exactly 2 shows that
    // no call follows the refusal.
    return ++calls < 2;
  };
  StateSpaceExplorer stopped(*net, asked);
  EXPECT_EQ(stopped.Explore(), ExplorationEnd::Stopped);
  EXPECT_EQ(calls, 2u);

  ExplorerOptions visited;
  // Numbers 0 to 98 are accepted and 99 is refused. The refused marking is already counted, which
  // makes 100.
  visited.Visit = [](const int16_t*, uint32_t id) { return id < 99; };
  StateSpaceExplorer visiting(*net, visited);
  EXPECT_EQ(visiting.Explore(), ExplorationEnd::Stopped);
  EXPECT_EQ(visiting.Markings(), 100u);
}

// 1100 independent transitions, each moving the token of its own place, among 20000 places: a
// net past the editor's size whose every marking is wide and has up to 1100 children. The
// exploration tells its progress, and so meets its limits, long before it has expanded a whole
// round of parents (16384 of them would make some 18 million markings).
TEST(Explorer, AWideNetTellsItsProgressWithinFewParents) {
  constexpr int Moving = 1100, Places = 20000;
  NetBuilder builder(NetCapacity::Analysis);
  for (int p = 1; p <= Places; ++p) builder.AddPlace(p <= Moving ? 1 : 0);
  for (int t = 1; t <= Moving; ++t) {
    builder.AddTransition();
    builder.AddInput(t, t);
    builder.AddOutput(t, Moving + t);
  }
  Result<std::unique_ptr<NetStructure>> net = builder.Finish();
  ASSERT_TRUE(net) << net.Error().Message;
  ExplorerOptions asked;
  uint64_t expanded = 0;
  asked.Progress = [&](const ExplorerProgress& progress) {
    expanded = progress.Expanded;
    return false;
  };
  StateSpaceExplorer stopped(**net, asked);
  EXPECT_EQ(stopped.Explore(), ExplorationEnd::Stopped);
  EXPECT_GT(expanded, 0u);
  EXPECT_LT(expanded, 200u);
  EXPECT_LT(stopped.Markings(), 250'000u);
}

// Everything an exploration tells, to compare two of them.
struct Explored {
  ExplorationEnd End{};
  uint64_t Markings = 0, Expanded = 0, Edges = 0, Deadlocks = 0;
  uint32_t FirstDeadlock = 0, Covered = 0, Covering = 0;
  std::vector<int16_t> Largest, Smallest;
  int32_t LargestSum = 0;
  std::vector<uint8_t> EverEnabled;
  bool NearCap = false;
  std::vector<std::vector<int16_t>> Rows, Visited;
  std::vector<uint64_t> EdgeStarts;
  std::vector<uint32_t> Targets;
  std::vector<std::vector<int>> Paths;

  // The defaulted comparison covers each member, so a field added here takes part without further
  // code, provided ExploreWith fills it.
  bool operator==(const Explored&) const = default;
};

Explored ExploreWith(const NetStructure& net, int threads, uint32_t batch, uint32_t visitUntil = UINT32_MAX) {
  Explored e;
  ExplorerOptions options;
  options.KeepEdges = true;
  options.Threads = threads;
  options.BatchMarkings = batch;
  options.Visit = [&](const int16_t* m, uint32_t id) {
    // Visits must come once per marking and in the order of the numbers, whichever thread found
    // the marking.
    EXPECT_EQ(id, e.Visited.size());
    e.Visited.emplace_back(m + 1, m + 1 + net.PlaceCount);
    return id < visitUntil;
  };
  StateSpaceExplorer explorer(net, options);
  e.End = explorer.Explore();
  e.Markings = explorer.Markings();
  e.Expanded = explorer.Expanded();
  e.Edges = explorer.Edges();
  e.Deadlocks = explorer.Deadlocks();
  e.FirstDeadlock = explorer.FirstDeadlock();
  e.Covered = explorer.CoveredMarking();
  e.Covering = explorer.CoveringMarking();
  e.Largest = explorer.Largest();
  e.Smallest = explorer.Smallest();
  e.LargestSum = explorer.LargestSum();
  e.EverEnabled = explorer.EverEnabled();
  e.NearCap = explorer.NearTokenCap();
  for (uint32_t id = 0; id < e.Markings; ++id) {
    e.Rows.push_back(explorer.Marking(id));
    // Paths are sampled at every 97th marking, and the last one is added so that the end of the
    // numbering is covered too.
    if (id % 97 == 0 || id + 1 == e.Markings) e.Paths.push_back(explorer.PathTo(id));
  }
  if (e.End == ExplorationEnd::Complete) {
    // The bound is inclusive to take in the closing entry, which ends the last marking's edges. A
    // run that ended early may hold markings not yet expanded, so edges are read from complete
    // runs only.
    for (uint32_t id = 0; id <= e.Markings; ++id) e.EdgeStarts.push_back(explorer.EdgeStart(id));
    for (uint64_t edge = 0; edge < e.Edges; ++edge) e.Targets.push_back(explorer.EdgeTarget(edge));
  }
  return e;
}

// Six toggles beside a counter that a transition raises by 100 from 0 to past the most a
// place holds: wide levels whose counts outgrow every width of the packed rows.
std::string GrowingNetText() {
  constexpr int Toggles = 6;
  std::ostringstream out;
  // With 6 toggles this is 14 places and 13 transitions; p1 holds 328 tokens, p2 none, and each
  // toggle starts with its token in the first of its two places.
  out << "NET\n" << 2 + 2 * Toggles << ' ' << 1 + 2 * Toggles << "\n328 0";
  for (int i = 0; i < Toggles; ++i) out << " 1 0";
  out << "\np1 |";
  for (int i = 0; i < 100; ++i) out << " p2";
  out << " |\n";
  for (int i = 0; i < Toggles; ++i) {
    const std::string a = "p" + std::to_string(3 + 2 * i), b = "p" + std::to_string(4 + 2 * i);
    out << a << " | " << b << " |\n" << b << " | " << a << " |\n";
  }
  return out.str();
}

struct ThreadCase {
  int Threads;
  uint32_t Batch;
};

class ExplorerThreads : public testing::TestWithParam<ThreadCase> {};

// Any number of threads and any size of batch: the same markings, numbers, edges, figures,
// paths and visits as one marking after another on one thread, also when stopped early.
TEST_P(ExplorerThreads, ExploreExactlyAsOneThreadDoes) {
  const ThreadCase c = GetParam();
  std::vector<std::unique_ptr<NetStructure>> nets;
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) nets.push_back(RandomNet(random));
  // The growing net must stay last, since the checks after the loop fetch it with nets.back().
  for (const std::string& text : {PhilosophersNetText(6), GrowingNetText()})
    nets.push_back(ParseNetText(text).ValueOr(nullptr));
  for (const auto& net : nets) {
    ASSERT_NE(net, nullptr);
    const Explored one = ExploreWith(*net, 1, 1u << 13);
    ASSERT_EQ(ExploreWith(*net, c.Threads, c.Batch), one) << FormatNetText(*net);
    // Stopping halfway cuts a run in the middle of its work, where threads may have got ahead of
    // the numbering. The result must still equal that of one thread stopped at the same marking. A
    // net with one marking gives stopAt 0 and ends at its first visit.
    const uint32_t stopAt = uint32_t(one.Markings / 2);
    ASSERT_EQ(ExploreWith(*net, c.Threads, c.Batch, stopAt), ExploreWith(*net, 1, 1u << 13, stopAt))
        << FormatNetText(*net);
  }
  const Explored growing = ExploreWith(*nets.back(), c.Threads, c.Batch);
  // The counter takes 328 values, after 0 to 327 firings, and the toggles 2^6 = 64 states. A 328th
  // firing would need 32800 tokens, more than the 32767 an int16_t can hold, so p2 ends at 32700.
  EXPECT_EQ(growing.Markings, 328u * 64u);  // 0, 100, ..., 32700 tokens
  EXPECT_EQ(growing.Largest[2], 32700);
  EXPECT_TRUE(growing.NearCap);
}

INSTANTIATE_TEST_SUITE_P(Explorer, ExplorerThreads,
                         testing::Values(ThreadCase{1, 3}, ThreadCase{2, 1}, ThreadCase{3, 5}, ThreadCase{8, 64},
                                         ThreadCase{8, 1u << 13}),
                         [](const testing::TestParamInfo<ThreadCase>& info) {
                           // The batch is part of the name because two cases share 8 threads and
                           // test names must differ.
                           return std::to_string(info.param.Threads) + "Threads" + std::to_string(info.param.Batch) +
                                  "Batch";
                         });

// How an exploration ended, as the examinations and reports are told it: only a whole graph or
// a stop asked for is no failure, and each failure says its cause.
struct OutcomeCase {
  const char* name;
  ExplorationEnd end;
  ResultCode code;
  const char* message;
};

const OutcomeCase kOutcomeCases[] = {
    {"Complete", ExplorationEnd::Complete, ResultCode::Ok, ""},
    {"Stopped", ExplorationEnd::Stopped, ResultCode::Ok, ""},
    {"Unbounded", ExplorationEnd::Unbounded, ResultCode::NotSupported, "the net is unbounded"},
    {"OmegaMarking", ExplorationEnd::OmegaMarking, ResultCode::NotSupported, "the initial marking holds ω"},
    {"MemoryLimit", ExplorationEnd::MemoryLimit, ResultCode::Limit,
     "the reachability graph does not fit in the memory limit (12 markings met)"},
    {"TooManyMarkings", ExplorationEnd::TooManyMarkings, ResultCode::Limit,
     "the reachability graph has more markings than can be numbered"},
    {"TooManyPlaces", ExplorationEnd::TooManyPlaces, ResultCode::Limit,
     "the analysis handles nets of at most 32767 places; this net has 1200"},
};

class ExplorationOutcomeTest : public testing::TestWithParam<OutcomeCase> {};

TEST_P(ExplorationOutcomeTest, SaysWhatStoppedTheExplorationShort) {
  const Result<> outcome = ExplorationOutcome(GetParam().end, 12, 1200);
  EXPECT_EQ(outcome.Code(), GetParam().code);
  if (!outcome) {
    EXPECT_EQ(outcome.Error().Message, GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, ExplorationOutcomeTest, testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
