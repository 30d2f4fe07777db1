// Every examination on the contest models of tests/data/models/mcc-properties, line by line
// against the contest's verdicts (oracle-XX.out): the state-space figures, the five global
// properties, and the sixteen formulas of each property file.
//
// The contest's verdict files name a formula without the year its file gives it
// ("X-ReachabilityCardinality-2025-00" is answered as "X-ReachabilityCardinality-00").
// In the sanitizer build the models of more than 100,000 markings run in the normal build
// only: there they take minutes. Every model is examined on one thread; the models of at
// most 50,000 markings (10,000 in the sanitizer build, many times slower) also on 2, 3 and 8,
// whose answers must be the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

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

std::vector<std::string> Models() {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(TestData("models/mcc-properties")))
    if (entry.is_directory()) models.push_back(entry.path().filename().string());
  std::sort(models.begin(), models.end());
  return models;
}

// The answer of a line without its technique: "STATE_SPACE STATES 13", "FORMULA id TRUE".
std::string Answer(const std::string& line) {
  std::istringstream words(line);
  std::string kind, name, value;
  words >> kind >> name >> value;
  return kind + " " + std::regex_replace(name, std::regex("-20[0-9][0-9]-"), "-") + " " + value;
}

std::vector<std::string> OracleAnswers(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> answers;
  std::string line;
  std::getline(in, line);  // the model and the examination
  while (std::getline(in, line))
    if (!line.empty()) answers.push_back(Answer(line));
  return answers;
}

uint64_t States(const fs::path& model) {
  const std::vector<std::string> figures = OracleAnswers(model / "oracle-SS.out");
  return figures.empty() ? 0 : std::stoull(figures.front().substr(figures.front().rfind(' ') + 1));
}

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
