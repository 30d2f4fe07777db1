// The structure analysis on the contest models of tests/data/models: the classification
// against the contest's published verdicts, and the semiflows against the reachable markings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "PnmlReader.h"
#include "TestFiles.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/StructureAnalysis.h"
#include "reach/CompiledNet.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

std::string TestName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

std::vector<std::string> ModelsWithVerdicts() {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(TestData("models/mcc-properties"))) {
    if (fs::exists(entry.path() / "GenericPropertiesVerdict.xml")) models.push_back(entry.path().filename().string());
  }
  std::sort(models.begin(), models.end());
  return models;
}

// The verdicts a file states, true or false; "unknown" ones are left out.
std::map<std::string, bool> KnownVerdicts(const std::string& model) {
  const std::string text = ReadText(TestData("models/mcc-properties/" + model + "/GenericPropertiesVerdict.xml"));
  static const std::regex verdict(R"re(reference="([A-Z_]+)" value="(true|false)")re");
  std::map<std::string, bool> known;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), verdict); it != std::sregex_iterator(); ++it)
    known[(*it)[1]] = (*it)[2] == "true";
  return known;
}

// The family's verdicts are copied to every instance; where the instance's own results say
// otherwise (Peterson-PT-2 is quasi-live and not live, so not reversible; TokenRing-PT-005 is
// neither quasi-live nor live), the family's verdict does not hold for it.
const std::set<std::pair<std::string, std::string>> kContradicted = {
    {"Peterson-PT-2", "REVERSIBLE"},
    {"TokenRing-PT-005", "DEAD_TRANSITIONS"},
    {"TokenRing-PT-005", "LIVE"},
};

class ContestVerdicts : public testing::TestWithParam<std::string> {};

TEST_P(ContestVerdicts, TheClassificationAgreesWithEveryKnownVerdict) {
  const std::string& model = GetParam();
  const Result<PnmlImport> imported = ReadPnmlFile(TestData("models/mcc-properties/" + model + "/model.pnml").string());
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  StructureAnalysis analysis = AnalyseStructure(*import.Net, import.NestedUnits);
  AddBehaviour(analysis, *import.Net, GlobalPropertiesOptions{});
  ASSERT_EQ(analysis.BehaviourProblem, "");
  const std::map<std::string, bool> known = KnownVerdicts(model);
  ASSERT_FALSE(known.empty());
  for (const auto& [name, value] : known) {
    if (kContradicted.contains({model, name})) continue;
    const std::optional<NetProperty> property = NetPropertyNamed(name);
    ASSERT_TRUE(property.has_value()) << name;
    EXPECT_EQ(analysis.Classes[*property], std::optional<bool>(value)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, ContestVerdicts, testing::ValuesIn(ModelsWithVerdicts()),
                         [](const auto& info) { return TestName(info.param); });

// Every PNML model of the fixtures.
std::vector<std::string> AllModels() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(TestData("models"))) {
    if (entry.path().extension() == ".pnml")
      files.push_back(fs::relative(entry.path(), TestData("models")).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The first markings met: the invariants are checked on these; the sanitizer build, many
// times slower, checks a tenth of them.
#ifdef ZANDORIM_SANITIZED
constexpr uint32_t MarkingsChecked = 10'000;
#else
constexpr uint32_t MarkingsChecked = 100'000;
#endif
// The markings a T-semiflow is tried from, and the firings all tries together may make.
constexpr uint32_t Starts = 500;
constexpr int Budget = 5'000;

// Whether the firings counted in `left` can all be made from m in some order (m is then the
// marking reached); a depth-first search over the orders, bounded by the budget.
bool FiresAll(const CompiledNet& net, std::vector<int16_t>& m, std::vector<int64_t>& left, int64_t toFire,
              std::set<std::vector<int64_t>>& seen, int& budget) {
  if (toFire == 0) return true;
  // The marking follows from the firings left, so those alone say where the search stands.
  if (--budget < 0 || !seen.insert(left).second) return false;
  for (int t = 1; t <= net.TransitionCount(); ++t) {
    if (left[size_t(t)] == 0 || !net.IsEnabled(m.data(), t)) continue;
    std::vector<int16_t> before = m;
    net.Apply(m.data(), t);
    --left[size_t(t)];
    if (FiresAll(net, m, left, toFire - 1, seen, budget)) return true;
    ++left[size_t(t)];
    m = std::move(before);
  }
  return false;
}

class ModelSemiflows : public testing::TestWithParam<std::string> {};

TEST_P(ModelSemiflows, HoldOnTheReachableMarkings) {
  const Result<PnmlImport> imported = ReadPnmlFile(TestData("models/" + GetParam()).string());
  // Some coloured models unfold to more than a net of this system holds.
  if (!imported && GetParam().starts_with("mcc-colored/") && imported.Code() == ResultCode::Limit)
    GTEST_SKIP() << imported.Error().Message;
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& import = *imported;
  const NetMatrix matrix(*import.Net);
  const SemiflowSet places = PlaceSemiflows(matrix);
  const SemiflowSet transitions = TransitionSemiflows(matrix);
  std::vector<int64_t> constants;
  for (const Semiflow& flow : places.Flows) constants.push_back(*SemiflowSum(flow, matrix.Initial()));

  std::vector<std::vector<int16_t>> starts;
  uint64_t checked = 0, broken = 0;
  ExplorerOptions options;
  options.WatchUnbounded = false;  // the markings of an unbounded net serve as well, up to the count
  options.Visit = [&](const int16_t* m, uint32_t id) {
    const std::vector<int16_t> marking(m, m + matrix.PlaceCount() + 1);
    for (size_t i = 0; i < places.Flows.size(); ++i) {
      if (SemiflowSum(places.Flows[i], marking) != constants[i] && broken++ == 0)
        ADD_FAILURE() << "P-semiflow " << i << " changes its sum in marking " << id;
    }
    if (starts.size() < Starts) starts.push_back(marking);
    return ++checked < MarkingsChecked;
  };
  StateSpaceExplorer explorer(*import.Net, options);
  explorer.Explore();
  ASSERT_FALSE(starts.empty());

  // A T-semiflow fired whole from a reachable marking comes back to it. Not every one can be
  // fired (a transition may need tokens that the firings before it never leave), so those
  // that cannot are checked by adding up their changes.
  const CompiledNet& net = explorer.Compiled();
  int fired = 0;
  for (const Semiflow& flow : transitions.Flows) {
    std::vector<int64_t> counts(size_t(matrix.TransitionCount()) + 1, 0), change(size_t(matrix.PlaceCount()) + 1, 0);
    int64_t total = 0;
    for (const SemiflowTerm& term : flow) {
      total += counts[size_t(term.Node)] = term.Weight;
      for (const PlaceChange& c : net.Changes(term.Node)) change[size_t(c.Place)] += term.Weight * c.Delta();
    }
    EXPECT_EQ(change, std::vector<int64_t>(change.size(), 0)) << SemiflowText(flow, NodeNames{}, false);
    int budget = Budget;
    for (const std::vector<int16_t>& start : starts) {
      if (budget <= 0) break;
      std::vector<int16_t> m = start;
      std::vector<int64_t> left = counts;
      std::set<std::vector<int64_t>> seen;
      if (FiresAll(net, m, left, total, seen, budget)) {
        EXPECT_EQ(m, start) << SemiflowText(flow, NodeNames{}, false);
        ++fired;
        break;
      }
    }
  }
  std::printf("%s: %zu P-semiflows on %llu markings; %d of %zu T-semiflows fired back\n", GetParam().c_str(),
              places.Flows.size(), static_cast<unsigned long long>(checked), fired, transitions.Flows.size());
}

INSTANTIATE_TEST_SUITE_P(Models, ModelSemiflows, testing::ValuesIn(AllModels()),
                         [](const auto& info) { return TestName(info.param); });

}  // namespace

}  // namespace zandorim
