// Every examination on the contest models of tests/data/models/mcc-properties, line by line
// against the contest's verdicts (oracle-XX.out): the state-space figures, the five global
// properties, and the sixteen formulas of each property file.
//
// The contest's verdict files name a formula without the year its file gives it (OracleFiles.h).
// In the sanitizer build the models of more than 100,000 markings run in the normal build
// only: there they take minutes. Every model is examined on one thread; the models of at
// most 50,000 markings also on 2, 3 and 8, whose answers must be the same.

#include <gtest/gtest.h>

#include <filesystem>

#include "OracleFiles.h"
#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "TestFiles.h"
#include "analysis/Examination.h"

namespace {

namespace fs = std::filesystem;

constexpr std::pair<const char*, Examination> kOracleFiles[] = {
    {"SS", Examination::StateSpace},          {"RD", Examination::ReachabilityDeadlock},
    {"OS", Examination::OneSafe},             {"QL", Examination::QuasiLiveness},
    {"L", Examination::Liveness},             {"SM", Examination::StableMarking},
    {"UB", Examination::UpperBounds},         {"RC", Examination::ReachabilityCardinality},
    {"RF", Examination::ReachabilityFireability},
};

struct OracleCase {
  std::string Model;
  int Threads = 1;
};

std::vector<OracleCase> Cases() {
  std::vector<OracleCase> cases;
  for (const std::string& model : OracleModels("models/mcc-properties")) {
    cases.push_back({model, 1});
    if (OracleStates(TestData("models/mcc-properties/" + model)) > 50'000) continue;
    for (const int threads : {2, 3, 8}) cases.push_back({model, threads});
  }
  return cases;
}

class ExaminationOracle : public testing::TestWithParam<OracleCase> {};

TEST_P(ExaminationOracle, EveryAnswerIsTheContestsVerdict) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam().Model);
#ifdef ZANDORIM_SANITIZED
  if (OracleStates(dir) > 100'000) GTEST_SKIP() << "runs in the normal build only";
#endif
  const PnmlImport net = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_NE(net.Net, nullptr);
  for (const auto& [code, examination] : kOracleFiles) {
    const std::string name(ExaminationName(examination));
    std::vector<Property> properties;
    if (TakesPropertyFile(examination)) {
      PropertySetRead read = ReadPropertySetFile((dir / (name + ".xml")).string(), net);
      ASSERT_EQ(read.Error, "");
      properties = std::move(read.Properties);
    }
    ExaminationOptions options;
    options.Threads = GetParam().Threads;
    const ExaminationResult result = RunExamination(*net.Net, examination, properties, options);
    EXPECT_TRUE(result.Reasons.empty()) << name << ": " << result.Reasons.front();
    std::vector<std::string> answers;
    for (const std::string& line : result.Lines) {
      EXPECT_TRUE(line.ends_with(" TECHNIQUES EXPLICIT")) << line;
      answers.push_back(OracleAnswer(line));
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
