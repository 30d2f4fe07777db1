// The deadlock and reachability verdicts of the contest models of mcc-properties on graphs
// reduced by stubborn sets, against the full graph's and the contest's, with every witness
// replayed by the firing rule. Models of more than MostStatesAlways markings run only with
// ZANDORIM_LONG_TESTS (as ./dev test sets it for the normal build), never in the sanitizer
// build, and none of more than MostStatesEver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ContestOracle.h"
#include "TestFiles.h"
#include "analysis/stubborn/ReducedSearch.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;
using namespace contest_oracle;

constexpr uint64_t MostStatesAlways = 10'000;
constexpr uint64_t MostStatesEver = 300'000;

// The marking the path leads to from the initial one, each step checked with Fire.
PlaceMarking Replay(const NetStructure& net, const std::vector<int>& path) {
  PlaceMarking m = net.Marking;
  for (const int t : path) EXPECT_EQ(net.Fire(m, t), 1) << "transition " << t << " is not enabled";
  return m;
}

bool IsDead(const NetStructure& net, const PlaceMarking& m) {
  for (int t = 1; t <= net.TransitionCount; ++t) {
    PlaceMarking copy = m;
    if (net.Fire(copy, t) == 1) return false;
  }
  return true;
}

const char* Word(Verdict v) { return v == Verdict::True ? "TRUE" : v == Verdict::False ? "FALSE" : "?"; }

// Both graphs, the reduced one no larger; its verdict the full one's and the contest's.
void ExpectSameDeadlock(const NetStructure& net, const fs::path& dir) {
  ReducedSearchOptions options;
  options.GiveUp = false;  // the reduced graph whole, however little it leaves out
  options.Stubborn = false;
  const ReducedVerdict full = DeadlockByStubbornSets(net, options);
  options.Stubborn = true;
  const ReducedVerdict reduced = DeadlockByStubbornSets(net, options);
  ASSERT_NE(full.Truth, Verdict::Undecided);
  EXPECT_EQ(reduced.Truth, full.Truth);
  EXPECT_LE(reduced.Markings, full.Markings);
  const std::vector<std::string> oracle = OracleAnswers(dir / "oracle-RD.out");
  if (!oracle.empty()) {
    EXPECT_EQ(oracle.front(), std::string("FORMULA ReachabilityDeadlock ") + Word(reduced.Truth));
  }
  if (reduced.Truth == Verdict::True) {
    EXPECT_TRUE(IsDead(net, Replay(net, reduced.Path)));
  }
}

void ExpectSameFormulas(const PnmlImport& net, const fs::path& dir, Examination examination, const char* code) {
  const Result<std::vector<Property>> read = PropertiesOf(dir, examination, net);
  ASSERT_TRUE(read) << read.Error().Message;
  const std::vector<std::string> oracle = OracleAnswers(dir / ("oracle-" + std::string(code) + ".out"));
  const CompiledNet compiled(*net.Net);
  for (size_t i = 0; i < read->size(); ++i) {
    const Property& p = (*read)[i];
    ReducedSearchOptions options;
    options.GiveUp = false;
    options.Stubborn = false;
    const ReducedVerdict full = PropertyByStubbornSets(*net.Net, p, options);
    options.Stubborn = true;
    const ReducedVerdict reduced = PropertyByStubbornSets(*net.Net, p, options);
    EXPECT_EQ(reduced.Truth, full.Truth) << p.Id;
    EXPECT_LE(reduced.Markings, full.Markings) << p.Id;
    if (reduced.Truth == Verdict::Undecided) continue;
    if (i < oracle.size()) {
      EXPECT_EQ(oracle[i], Answer("FORMULA " + p.Id + " " + Word(reduced.Truth))) << p.Id;
    }
    // A verdict that a marking gave: the predicate holds there (EF) or fails (AG).
    const bool exists = p.Kind == PropertyKind::ExistsFinally;
    if ((reduced.Truth == Verdict::True) != exists) continue;
    const PlaceMarking m = Replay(*net.Net, reduced.Path);
    EXPECT_EQ(p.Predicate.Holds(m.data(), compiled), exists) << p.Id;
  }
}

class StubbornModels : public testing::TestWithParam<std::string> {};

TEST_P(StubbornModels, GiveTheFullGraphsDeadlockAndReachabilityVerdicts) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam());
  const uint64_t states = States(dir);
#ifdef ZANDORIM_SANITIZED
  if (states > MostStatesAlways) GTEST_SKIP() << "runs in the normal build only";
#endif
  if (states > MostStatesAlways && !std::getenv("ZANDORIM_LONG_TESTS"))
    GTEST_SKIP() << states << " markings: set ZANDORIM_LONG_TESTS to explore them";
  // The planner's reduced searches meet the largest in the contest's own test (PlannerOracle).
  if (states > MostStatesEver) GTEST_SKIP() << states << " markings: beyond what a test explores";
  const Result<PnmlImport> net = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_TRUE(net) << net.Error().Message;
  ExpectSameDeadlock(*net->Net, dir);
  ExpectSameFormulas(*net, dir, Examination::ReachabilityCardinality, "RC");
  ExpectSameFormulas(*net, dir, Examination::ReachabilityFireability, "RF");
}

INSTANTIATE_TEST_SUITE_P(Models, StubbornModels, testing::ValuesIn(ModelsIn(TestData("models/mcc-properties"))),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace

}  // namespace zandorim
