// The random walks and the directed search, each alone, on the contest models of
// tests/data/models/mcc-properties: every reachability formula and deadlock they decide is
// decided as the contest decides it. A few models always; all of them with ZANDORIM_LONG_TESTS.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ContestOracle.h"
#include "PnmlReader.h"
#include "TestFiles.h"
#include "analysis/planner/WalkTechnique.h"

namespace {

namespace fs = std::filesystem;
using namespace zandorim;
using namespace contest_oracle;

// Models of several families, quick to walk, where the walks and the search decide formulas
// of both kinds; the sanitizer build walks one.
#ifdef ZANDORIM_SANITIZED
const std::vector<std::string> kAlways = {"TwoPhaseLocking-PT-nC00010vN"};
#else
const std::vector<std::string> kAlways = {"Philosophers-PT-000010", "RwMutex-PT-r0010w0010",
                                          "TwoPhaseLocking-PT-nC00010vN"};
#endif

// Short walks and a short search each: what they decide is what is checked.
WalkSettings Only(bool walk) {
  WalkSettings settings;
  settings.Walk = walk;
  settings.Search = !walk;
  settings.MostWalks = 32;
  settings.Depth = 512;
  settings.SearchMarkings = 1 << 14;
  return settings;
}

struct Decided {
  size_t Walked = 0, Searched = 0;
};

// The verdicts of one technique on the properties, against the oracle's answers in order.
void Compare(const std::vector<Property>& properties, const std::vector<PlannedAnswer>& answers,
             const std::vector<std::string>& expected, size_t& decided) {
  for (size_t i = 0; i < properties.size(); ++i) {
    if (!answers[i].Decided) continue;
    ++decided;
    ASSERT_LT(i, expected.size());
    EXPECT_EQ(Answer("FORMULA " + properties[i].Id + " " + answers[i].Value), expected[i]) << answers[i].Techniques;
  }
}

class WalkOracle : public testing::TestWithParam<std::string> {};

TEST_P(WalkOracle, EveryVerdictOfTheWalksAndOfTheSearchIsTheContests) {
  const bool always = std::find(kAlways.begin(), kAlways.end(), GetParam()) != kAlways.end();
  if (!always && !std::getenv("ZANDORIM_LONG_TESTS")) GTEST_SKIP() << "set ZANDORIM_LONG_TESTS to walk it";
  const fs::path dir = TestData("models/mcc-properties/" + GetParam());
  const Result<PnmlImport> net = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_TRUE(net) << net.Error().Message;
  Decided decided;
  for (const auto& [code, examination] :
       {std::pair{"RC", Examination::ReachabilityCardinality}, std::pair{"RF", Examination::ReachabilityFireability}}) {
    const Result<std::vector<Property>> read = PropertiesOf(dir, examination, *net);
    ASSERT_TRUE(read) << read.Error().Message;
    const std::vector<Property>& properties = *read;
    const std::vector<std::string> expected = OracleAnswers(dir / ("oracle-" + std::string(code) + ".out"));
    for (const bool walk : {true, false}) {
      std::vector<PlannedAnswer> answers(properties.size());
      DecideByWalks(*net->Net, properties, Only(walk), Deadline(), answers);
      Compare(properties, answers, expected, walk ? decided.Walked : decided.Searched);
    }
  }
  const std::vector<std::string> deadlock = OracleAnswers(dir / "oracle-RD.out");
  for (const bool walk : {true, false}) {
    const PlannedAnswer answer = DeadlockByWalks(*net->Net, Only(walk), Deadline());
    if (answer.Decided) {
      EXPECT_EQ("FORMULA ReachabilityDeadlock " + answer.Value, deadlock.at(0)) << answer.Techniques;
    }
  }
  if (always) {
    EXPECT_GT(decided.Walked, 0u);
    EXPECT_GT(decided.Searched, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Models, WalkOracle, testing::ValuesIn(ModelsIn(TestData("models/mcc-properties"))),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
