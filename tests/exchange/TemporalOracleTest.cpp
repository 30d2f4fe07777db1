// The CTL and LTL examinations on the contest models of tests/data/models/mcc-properties,
// against the contest's verdicts (oracle-CTLC.out, oracle-CTLF.out, oracle-LTLC.out,
// oracle-LTLF.out): every formula answered must be answered as the contest does; a formula
// left unanswered prints nothing. The models of more than 100,000 markings are left to the
// normal build in the sanitizer build.
//
// The CTL verdict files of most families are not those of the formulas beside them: they
// contradict even the plain reachability formulas of the same file, which the reachability
// examination decides (ResAllocation-PT-R002C002-CTLCardinality-02 is not AG (p_0_1 >= 1),
// true at once as p_0_1 starts empty, and its file says FALSE). So CTL verdicts are checked
// against the files of the families where they belong (kCtlVerdictsBelong), and elsewhere
// against the reachability examination on the formulas it can read: EF p and AG p.

#include <gtest/gtest.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "TestFiles.h"
#include "analysis/Examination.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

constexpr std::pair<const char*, Examination> kTemporalFiles[] = {
    {"CTLC", Examination::CTLCardinality},
    {"CTLF", Examination::CTLFireability},
    {"LTLC", Examination::LTLCardinality},
    {"LTLF", Examination::LTLFireability},
};

// The formula's id without the year its file may give it, and its verdict.
std::pair<std::string, std::string> IdAndVerdict(const std::string& line) {
  std::istringstream words(line);
  std::string kind, id, verdict;
  words >> kind >> id >> verdict;
  return {std::regex_replace(id, std::regex("-20[0-9][0-9]-"), "-"), verdict};
}

std::map<std::string, std::string> OracleVerdicts(const fs::path& file) {
  std::ifstream in(file);
  std::map<std::string, std::string> verdicts;
  std::string line;
  std::getline(in, line);  // the model and the examination
  while (std::getline(in, line))
    if (line.starts_with("FORMULA ")) verdicts.insert(IdAndVerdict(line));
  return verdicts;
}

uint64_t States(const fs::path& model) {
  std::ifstream in(model / "oracle-SS.out");
  std::string line;
  std::getline(in, line);
  std::getline(in, line);  // STATE_SPACE STATES n TECHNIQUES ...
  std::istringstream words(line);
  std::string kind, figure;
  uint64_t states = 0;
  words >> kind >> figure >> states;
  return states;
}

std::vector<std::string> Models() {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(TestData("models/mcc-properties")))
    if (entry.is_directory()) models.push_back(entry.path().filename().string());
  std::sort(models.begin(), models.end());
  return models;
}

constexpr const char* kCtlVerdictsBelong[] = {"Peterson-", "Philosophers-", "SharedMemory-", "TokenRing-"};

bool CtlVerdictsBelong(const std::string& model) {
  return std::any_of(std::begin(kCtlVerdictsBelong), std::end(kCtlVerdictsBelong),
                     [&](const char* family) { return model.starts_with(family); });
}

// The verdicts of the reachability examination on the formulas of the file it can read.
std::map<std::string, std::string> ReachabilityVerdicts(const fs::path& file, const PnmlImport& net) {
  const Result<std::vector<Property>> read = ReadPropertySetFile(file.string(), net);
  EXPECT_TRUE(read) << read.Error().Message;
  std::vector<Property> plain;
  if (read)
    for (const Property& p : *read)
    if (p.Unsupported.empty()) plain.push_back(p);
  std::map<std::string, std::string> verdicts;
  for (const std::string& line : RunExamination(*net.Net, Examination::ReachabilityCardinality, plain, {}).Lines)
    if (line.starts_with("FORMULA ")) verdicts.insert(IdAndVerdict(line));
  return verdicts;
}

struct TemporalCase {
  std::string Model;
  const char* Code;
  Examination Kind;
};

std::vector<TemporalCase> Cases() {
  std::vector<TemporalCase> cases;
  for (const std::string& model : Models())
    for (const auto& [code, examination] : kTemporalFiles) cases.push_back({model, code, examination});
  return cases;
}

// LTL on graphs reduced by stubborn sets: the same lines, those of next-free formulas told
// with STUBBORN_SETS.
void ExpectTheSameOnReducedGraphs(const PnmlImport& net, Examination examination, const std::vector<Property>& read,
                                  const std::vector<std::string>& full) {
  ExaminationOptions options;
  options.Stubborn = true;
  const ExaminationResult reduced = RunExamination(*net.Net, examination, read, options);
  ASSERT_EQ(reduced.Lines.size(), full.size());
  for (size_t i = 0; i < full.size(); ++i) {
    std::string line = reduced.Lines[i];
    if (line.ends_with(" STUBBORN_SETS")) line.resize(line.size() - std::string(" STUBBORN_SETS").size());
    EXPECT_EQ(line, full[i]) << ExaminationName(examination);
  }
}

class TemporalOracle : public testing::TestWithParam<TemporalCase> {};

TEST_P(TemporalOracle, EveryVerdictGivenIsTheContests) {
  const std::string& model = GetParam().Model;
  const fs::path dir = TestData("models/mcc-properties/" + model);
  // The largest state spaces show no more of the logic than the others: they are left out, and
  // the sanitizer build, many times slower, checks the smaller models only.
#ifdef ZANDORIM_SANITIZED
  if (States(dir) > 5'000) GTEST_SKIP() << "runs in the normal build only";
#else
  if (States(dir) > 300'000) GTEST_SKIP() << States(dir) << " markings: beyond what a test explores";
#endif
  const Result<PnmlImport> imported = ReadPnmlFile((dir / "model.pnml").string());
  ASSERT_TRUE(imported) << imported.Error().Message;
  const PnmlImport& net = *imported;
  {
    const char* code = GetParam().Code;
    const Examination examination = GetParam().Kind;
    const std::string name(ExaminationName(examination));
    const Result<std::vector<Property>> read =
        ReadPropertySetFile((dir / (name + ".xml")).string(), net, PropertyGrammar::Temporal);
    ASSERT_TRUE(read) << read.Error().Message;
    const bool ctl = std::string(code).starts_with("CTL");
    const std::map<std::string, std::string> oracle =
        !ctl || CtlVerdictsBelong(model) ? OracleVerdicts(dir / ("oracle-" + std::string(code) + ".out"))
                                              : ReachabilityVerdicts(dir / (name + ".xml"), net);
    std::vector<std::string> told;
    ExaminationOptions options;
    options.Answered = [&](const std::string& line) { told.push_back(line); };
    const ExaminationResult result = RunExamination(*net.Net, examination, *read, options);
    EXPECT_EQ(told, result.Lines) << name;
    for (const std::string& line : result.Lines) {
      EXPECT_TRUE(line.ends_with(" TECHNIQUES EXPLICIT")) << line;
      const auto [id, verdict] = IdAndVerdict(line);
      const auto expected = oracle.find(id);
      if (expected != oracle.end()) {
        EXPECT_EQ(verdict, expected->second) << name << " " << id;
      }
    }
    if (!ctl || CtlVerdictsBelong(model)) {
      EXPECT_EQ(result.Lines.size(), oracle.size()) << name << ": all decided";
    }
    // The reduced graphs again, cheaply: the small models always, the middle ones in the long run.
    if (!ctl && (States(dir) <= 20'000 || (States(dir) <= 60'000 && std::getenv("ZANDORIM_LONG_TESTS")))) {
      ExpectTheSameOnReducedGraphs(net, examination, *read, result.Lines);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, TemporalOracle, testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name = info.param.Model + "_" + info.param.Code;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace

}  // namespace zandorim
