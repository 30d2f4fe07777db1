// The reductions, with their linear programs, on the contest models of
// tests/data/models/mcc-properties against the plain explorer (ReductionOracle): for each
// property of the reachability and bound files, the net reduced for what it observes shows
// what the net read shows, and so does the net reduced for deadlock. The models of a few
// thousand markings and places always (a program a place for each property); the others up to
// twenty thousand markings with ZANDORIM_LONG_TESTS, every third property.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ContestOracle.h"
#include "ReductionOracle.h"
#include "TestFiles.h"
#include "lp/GlpkSolver.h"

namespace {

namespace fs = std::filesystem;
using namespace zandorim;
using namespace contest_oracle;

constexpr uint64_t CheapStates = 3'000, MostStates = 20'000;
constexpr int CheapPlaces = 60;

// The places and transitions a property names.
void Named(const Property& p, std::vector<int>& places, std::vector<int>& transitions) {
  places = p.BoundPlaces;
  for (uint32_t n = 0; !p.Predicate.Empty() && n <= p.Predicate.Root(); ++n) {
    const FormulaNode& node = p.Predicate.Node(n);
    if (node.Kind == FormulaKind::TokenCount) places.insert(places.end(), node.Items.begin(), node.Items.end());
    if (node.Kind == FormulaKind::Fireable) transitions.insert(transitions.end(), node.Items.begin(), node.Items.end());
  }
}

class ReductionModel : public testing::TestWithParam<std::string> {};

TEST_P(ReductionModel, TheReducedNetShowsWhatTheModelShows) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam());
  const uint64_t states = States(dir);
  if (states == 0 || states > MostStates) GTEST_SKIP() << states << " markings";
  const Result<PnmlImport> net = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_TRUE(net) << net.Error().Message;
  const bool cheap = states <= CheapStates && net->Net->PlaceCount <= CheapPlaces;
  if (!cheap && !std::getenv("ZANDORIM_LONG_TESTS")) GTEST_SKIP() << "set ZANDORIM_LONG_TESTS";
  std::vector<std::vector<int>> placeSets{{}}, transitionSets{{}};
  for (const Examination examination :
       {Examination::UpperBounds, Examination::ReachabilityCardinality, Examination::ReachabilityFireability}) {
    const Result<std::vector<Property>> read = PropertiesOf(dir, examination, *net);
    ASSERT_TRUE(read) << read.Error().Message;
    for (size_t i = 0; i < read->size(); i += cheap ? 1 : 3) {
      const Property& p = (*read)[i];
      placeSets.emplace_back();
      transitionSets.emplace_back();
      Named(p, placeSets.back(), transitionSets.back());
    }
  }
  GlpkSolver solver;
  const ReductionComparison figures =
      CompareReductionsOn(*net->Net, placeSets, transitionSets, uint32_t(MostStates), {&solver, Deadline::In(30)});
  EXPECT_EQ(figures.Compared, int(placeSets.size()));
  RecordProperty("reduced", figures.Reduced);
}

INSTANTIATE_TEST_SUITE_P(Models, ReductionModel, testing::ValuesIn(ModelsIn(TestData("models/mcc-properties"))),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
