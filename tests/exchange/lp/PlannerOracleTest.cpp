// The planner's formulas, bounds and deadlock verdicts on the contest models of
// tests/data/models/mcc-properties, against the contest's verdicts: the state equation's
// (LP_APPROX), the walks' and the search's, and the exploration's after them, for every
// property.

#include <gtest/gtest.h>

#include <filesystem>

#include "ContestOracle.h"
#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "TestFiles.h"
#include "analysis/planner/ExaminationPlanner.h"
#include "lp/GlpkSolver.h"

namespace {

namespace fs = std::filesystem;
using namespace zandorim;
using namespace contest_oracle;

constexpr std::pair<const char*, Examination> kExaminations[] = {
    {"RD", Examination::ReachabilityDeadlock},
    {"UB", Examination::UpperBounds},
    {"RC", Examination::ReachabilityCardinality},
    {"RF", Examination::ReachabilityFireability},
};

// The oracle's answer of each property, by its place in the file.
std::vector<std::string> Expected(const fs::path& dir, const char* code) {
  return OracleAnswers(dir / ("oracle-" + std::string(code) + ".out"));
}

class PlannerOracle : public testing::TestWithParam<std::string> {};

TEST_P(PlannerOracle, EveryVerdictIsTheContests) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam());
#ifdef ZANDORIM_SANITIZED
  if (States(dir) > 100'000) GTEST_SKIP() << "runs in the normal build only";
#endif
  const Result<PnmlImport> net = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_TRUE(net) << net.Error().Message;
  GlpkSolver solver;
  for (const auto& [code, examination] : kExaminations) {
    const std::string name(ExaminationName(examination));
    const Result<std::vector<Property>> read = PropertiesOf(dir, examination, *net);
    ASSERT_TRUE(read) << read.Error().Message;
    const std::vector<Property>& properties = *read;
    const std::vector<std::string> expected = Expected(dir, code);

    // Short programs keep each model short; a program cut short decides nothing.
    EquationSettings settings;
    settings.MostIntegerSeconds = 0.1;
    settings.MostSeconds = 1;
    PlanOptions options;
    options.Solver = &solver;
    options.Equation = settings;
    // A few short walks and a short search: the exploration after them decides the rest.
    options.Walks.MostWalks = 16;
    options.Walks.Depth = 256;
    options.Walks.SearchMarkings = 1 << 12;
    const ExaminationResult result = PlanExamination(*net->Net, examination, properties, options);
    std::vector<std::string> answers;
    for (const std::string& line : result.Lines) answers.push_back(Answer(line));
    EXPECT_EQ(answers, expected) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, PlannerOracle, testing::ValuesIn(ModelsIn(TestData("models/mcc-properties"))),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
