// Every examination on the contest models of tests/data/models/mcc-properties, line by line
// against the contest's verdicts (oracle-XX.out): the state-space figures, the five global
// properties, and the sixteen formulas of each property file.
//
// In the sanitizer build the models of more than 100,000 markings run in the normal build
// only: there they take minutes. Every model is examined on one thread; the models of at
// most 50,000 markings (10,000 in the sanitizer build, many times slower) also on 2, 3 and 8,
// whose answers must be the same.

#include <gtest/gtest.h>

#include <filesystem>

#include "ContestOracle.h"
#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "TestFiles.h"
#include "analysis/Examination.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

using namespace contest_oracle;

std::vector<std::string> Models() { return ModelsIn(TestData("models/mcc-properties")); }

// The largest models examined on several numbers of threads too.
#ifdef ZANDORIM_SANITIZED
constexpr uint64_t MostStatesOnThreads = 10'000;
#else
constexpr uint64_t MostStatesOnThreads = 50'000;
#endif

struct OracleCase {
  std::string Model;
  int Threads = 1;
};

std::vector<OracleCase> Cases() {
  std::vector<OracleCase> cases;
  for (const std::string& model : Models()) {
    cases.push_back({model, 1});
    if (States(TestData("models/mcc-properties/" + model)) > MostStatesOnThreads) continue;
    for (const int threads : {2, 3, 8}) cases.push_back({model, threads});
  }
  return cases;
}

class ExaminationOracle : public testing::TestWithParam<OracleCase> {};

TEST_P(ExaminationOracle, EveryAnswerIsTheContestsVerdict) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam().Model);
#ifdef ZANDORIM_SANITIZED
  if (States(dir) > 100'000) GTEST_SKIP() << "runs in the normal build only";
#endif
  const Result<PnmlImport> imported = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& net = *imported;
  for (const auto& [code, examination] : kOracleFiles) {
    const std::string name(ExaminationName(examination));
    std::vector<Property> properties;
    if (TakesPropertyFile(examination)) {
      Result<std::vector<Property>> read = ReadPropertySetFile((dir / (name + ".xml")).string(), net);
      ASSERT_TRUE(read) << read.Error().Message;
      properties = std::move(read).Value();
    }
    ExaminationOptions options;
    options.Threads = GetParam().Threads;
    const ExaminationResult result = RunExamination(*net.Net, examination, properties, options);
    EXPECT_TRUE(result.Reasons.empty()) << name << ": " << result.Reasons.front();
    std::vector<std::string> answers;
    for (const std::string& line : result.Lines) {
      // On more threads than one the exploration says so where it used them.
      const bool parallel = line.ends_with(" TECHNIQUES EXPLICIT PARALLEL_PROCESSING");
      EXPECT_TRUE(line.ends_with(" TECHNIQUES EXPLICIT") || (parallel && GetParam().Threads > 1)) << line;
      answers.push_back(Answer(line));
    }
    EXPECT_EQ(answers, OracleAnswers(dir / ("oracle-" + std::string(code) + ".out"))) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Models, ExaminationOracle, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.Model;
  std::replace(name.begin(), name.end(), '-', '_');
  return info.param.Threads == 1 ? name : name + "_" + std::to_string(info.param.Threads) + "Threads";
});

}  // namespace

}  // namespace zandorim
