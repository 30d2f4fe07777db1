// The reachability build on imported models reproduces the state counts of INDEX.tsv: a
// bounded net's tree expands every reachable marking once, as an ANCESTOR node (UNBOUND
// where a place became ω, which a bounded net never has), with any number of threads.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PnmlReader.h"
#include "TestFiles.h"
#include "reach/ReachBuild.h"
#include "reach/ReachNode.h"

namespace zandorim {

namespace {

struct CountedModel {
  std::string File;
  uint64_t States = 0;
  uint64_t Edges = 0;  // of the reachability graph; 0 where INDEX.tsv does not give them
};

void PrintTo(const CountedModel& model, std::ostream* out) { *out << model.File; }

// Larger state spaces (millions of markings) take seconds and hundreds of megabytes each:
// they run only when ZANDORIM_LONG_TESTS is set, as ./dev test sets it for the normal build.
constexpr uint64_t MostStatesInATest = 100'000;

std::vector<CountedModel> CountedModels() {
  std::ifstream index(TestData("models/INDEX.tsv"));
  std::vector<CountedModel> models;
  std::string line;
  std::getline(index, line);  // the column names
  while (std::getline(index, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 6 || fields[5].empty() || fields[5] == "unbounded") continue;
    models.push_back(
        {fields[0], std::stoull(fields[5]), fields.size() > 6 && !fields[6].empty() ? std::stoull(fields[6]) : 0});
  }
  return models;
}

class ReachCounts : public testing::TestWithParam<CountedModel> {};

TEST_P(ReachCounts, TheBuildOfTheImportedNetFindsEveryReachableMarkingOnce) {
  if (GetParam().States > MostStatesInATest && !std::getenv("ZANDORIM_LONG_TESTS"))
    GTEST_SKIP() << GetParam().States << " markings: set ZANDORIM_LONG_TESTS to build them";
  const Result<PnmlImport> imported = ReadPnmlFile(TestData("models/" + GetParam().File).string());
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  // Every number of threads finds the same graph; the long models are built with one and
  // with eight.
  const bool large = GetParam().States > MostStatesInATest;
  for (const int threads : large ? std::vector<int>{1, 8} : std::vector<int>{1, 2, 3, 8}) {
    ReachBuildOptions options;
    options.Threads = threads;
    ReachBuild build(*import.Net, options);
    const BuildSummary summary = build.Run();
    ASSERT_TRUE(summary.Complete) << threads << " threads";
    const auto count = [&](NodeCondition c) { return summary.ByCondition[size_t(c)]; };
    EXPECT_EQ(count(NodeCondition::Ancestor) + count(NodeCondition::Unbound), GetParam().States) << threads;
    EXPECT_EQ(summary.DistinctMarkings, GetParam().States) << threads << " threads";
    // One node per edge of the graph, the initial node, and a HANGS node for each dead marking.
    if (GetParam().Edges > 0) {
      EXPECT_EQ(summary.Nodes, GetParam().Edges + 1 + count(NodeCondition::Hangs)) << threads << " threads";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Index, ReachCounts, testing::ValuesIn(CountedModels()), [](const auto& info) {
  std::string name = info.param.File;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace

}  // namespace zandorim
