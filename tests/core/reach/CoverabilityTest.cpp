// The largest markings of a complete tree are the net's minimal coverability set, as
// coverability tools computed it for the unbounded nets of the MIST benchmarks. fms and
// mesh2x2 are left out: their trees run to tens of millions of nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "TestFiles.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

using Marking = std::vector<int16_t>;

std::set<Marking> ReadCoverabilitySet(const std::filesystem::path& path) {
  std::set<Marking> set;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    Marking m{0};
    std::string w;
    while (words >> w) m.push_back(w == "w" ? Omega : static_cast<int16_t>(std::stoi(w)));
    set.insert(m);
  }
  return set;
}

bool CoversOrEquals(const Marking& a, const Marking& b) {
  for (size_t k = 1; k < a.size(); ++k) {
    if (a[k] != Omega && (b[k] == Omega || a[k] < b[k])) return false;
  }
  return true;
}

std::set<Marking> Largest(const std::vector<Marking>& markings) {
  std::set<Marking> largest;
  for (const Marking& m : markings) {
    const bool covered = std::any_of(markings.begin(), markings.end(),
                                     [&](const Marking& other) { return other != m && CoversOrEquals(other, m); });
    if (!covered) largest.insert(m);
  }
  return largest;
}

class CoverabilityTest : public testing::TestWithParam<const char*> {};

TEST_P(CoverabilityTest, LargestMarkingsOfTheTreeAreTheMinimalCoverabilitySet) {
  const std::string name = GetParam();
  std::unique_ptr<NetStructure> net = ReadNetFile(TestData("models/mist-omega/" + name + ".net").string()).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  ReachBuild build(*net, {});
  const BuildSummary summary = build.Run();
  ASSERT_TRUE(summary.Complete);
  EXPECT_EQ(Largest(build.Markings()), ReadCoverabilitySet(TestData("models/mist-omega/" + name + ".mcs")));
}

INSTANTIATE_TEST_SUITE_P(Mist, CoverabilityTest,
                         testing::Values("basicME", "MultiME", "csm", "kanban", "leabasicapproach", "manufacturing",
                                         "multipool"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace

}  // namespace zandorim
