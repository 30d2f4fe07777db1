// The decision-diagram engine on the contest models: its StateSpace figures against the
// contest's (oracle-SS.out) on every model of tests/data/models/mcc-properties, with the
// models' units where they declare them and without, and against the explicit engine on the
// models of tests/data/models/mcc.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ContestOracle.h"
#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "TestFiles.h"
#include "PropertySetReader.h"
#include "analysis/GlobalProperties.h"
#include "analysis/SymbolicExamination.h"
#include "analysis/temporal/CtlChecker.h"
#include "analysis/temporal/SymbolicCtl.h"
#include "symbolic/SymbolicProperties.h"
#include "symbolic/SymbolicReport.h"
#include "symbolic/SymbolicStateSpace.h"

namespace {

namespace fs = std::filesystem;
using namespace zandorim;

// "STATE_SPACE STATES 13" of each line, without the technique.
std::vector<std::string> Answers(const std::vector<std::string>& lines) {
  std::vector<std::string> answers;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string kind, name, value;
    if (words >> kind >> name >> value) answers.push_back(kind + " " + name + " " + value);
  }
  return answers;
}

std::vector<std::string> OracleLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  std::string line;
  std::getline(in, line);  // the model and the examination
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> PropertyModels() {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(TestData("models/mcc-properties")))
    if (entry.is_directory()) models.push_back(entry.path().filename().string());
  std::sort(models.begin(), models.end());
  return models;
}

struct ModelCase {
  std::string Model;
  bool Units = false;
};

std::vector<ModelCase> ModelCases() {
  std::vector<ModelCase> cases;
  for (const std::string& model : PropertyModels())
    for (const bool units : {false, true}) cases.push_back({model, units});
  return cases;
}

Result<StateSpaceFigures> FiguresOf(const fs::path& pnml, bool units) {
  const Result<PnmlImport> read = ReadPnmlFile(pnml.string());
  if (!read) return read.Error();
  const PnmlImport& import = *read;
  Result<SymbolicNet> net = SymbolicNetOf(*import.Net);
  if (!net) return net.Error();
  if (units) net->Units = ReadPnmlUnitsFile(pnml.string(), import.Places);
  return SymbolicStateSpaceFigures(*net, {});
}

class SymbolicOnContestModels : public testing::TestWithParam<ModelCase> {};

// The sanitizer build, many times slower, builds the diagrams of the smallest models only (a
// diagram's cost follows its places and their ranges more than the markings it counts).
bool LeftToTheNormalBuild([[maybe_unused]] const fs::path& dir) {
#ifdef ZANDORIM_SANITIZED
  return contest_oracle::States(dir) > 1'000;
#else
  return false;
#endif
}

TEST_P(SymbolicOnContestModels, GivesTheContestsStateSpaceFigures) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam().Model);
  if (LeftToTheNormalBuild(dir)) GTEST_SKIP() << "runs in the normal build only";
  const Result<StateSpaceFigures> figures = FiguresOf(dir / "model.pnml", GetParam().Units);
  ASSERT_TRUE(figures.Ok()) << figures.Error().Message;
  EXPECT_EQ(Answers(StateSpaceLines(*figures)), Answers(OracleLines(dir / "oracle-SS.out")));
}

INSTANTIATE_TEST_SUITE_P(Models, SymbolicOnContestModels, testing::ValuesIn(ModelCases()), [](const auto& info) {
  std::string name = info.param.Model + (info.param.Units ? "_Units" : "_Places");
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

// The verdicts of ReachabilityDeadlock, OneSafe, QuasiLiveness, Liveness and StableMarking.
TEST_P(SymbolicOnContestModels, GivesTheContestsGlobalVerdicts) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam().Model);
  if (LeftToTheNormalBuild(dir)) GTEST_SKIP() << "runs in the normal build only";
  const fs::path pnml = dir / "model.pnml";
  const Result<PnmlImport> read = ReadPnmlFile(pnml.string());
  ASSERT_TRUE(read.Ok()) << read.Error().Message;
  const PnmlImport& import = *read;
  ASSERT_NE(import.Net, nullptr);
  SymbolicNet net = SymbolicNetOf(*import.Net).Value();
  if (GetParam().Units) net.Units = ReadPnmlUnitsFile(pnml.string(), import.Places);
  SymbolicStateSpace space(net, {});
  ASSERT_TRUE(space.Build().Ok());
  const Result<SymbolicVerdicts> v = SymbolicGlobalVerdicts(space, import.Net->TransitionCount);
  ASSERT_TRUE(v.Ok());
  const Result<bool> live = SymbolicLiveness(space, import.Net->TransitionCount);
  ASSERT_TRUE(live.Ok());
  const std::pair<const char*, std::pair<const char*, bool>> verdicts[] = {
      {"RD", {"ReachabilityDeadlock", v->Deadlock}},
      {"OS", {"OneSafe", v->OneSafe}},
      {"QL", {"QuasiLiveness", v->QuasiLive}},
      {"L", {"Liveness", *live}},
      {"SM", {"StableMarking", v->StableMarking}}};
  for (const auto& [file, verdict] : verdicts) {
    const std::vector<std::string> oracle = Answers(OracleLines(dir / ("oracle-" + std::string(file) + ".out")));
    ASSERT_EQ(oracle.size(), 1u) << file;
    EXPECT_EQ(oracle[0], std::string("FORMULA ") + verdict.first + (verdict.second ? " TRUE" : " FALSE")) << file;
  }
}

// The CTL formulas beside each model, on the diagram against the explicit CtlChecker (the
// oracle files of these formulas belong to other formulas on most models): every verdict the
// explicit walk gives. The fixpoints of CTL cost the diagram's nodes times its events rather
// than its markings, so the order of places alone is checked, past a thousand markings with
// ZANDORIM_LONG_TESTS only.
TEST_P(SymbolicOnContestModels, DecidesCtlAsTheExplicitCheckerDoes) {
  const fs::path dir = TestData("models/mcc-properties/" + GetParam().Model);
  if (LeftToTheNormalBuild(dir) || GetParam().Units) GTEST_SKIP() << "runs in the normal build, in place order, only";
  if (contest_oracle::States(dir) > (std::getenv("ZANDORIM_LONG_TESTS") ? 100'000 : 1'000))
    GTEST_SKIP() << "set ZANDORIM_LONG_TESTS to check it";
  const fs::path pnml = dir / "model.pnml";
  const Result<PnmlImport> read = ReadPnmlFile(pnml.string());
  ASSERT_TRUE(read.Ok()) << read.Error().Message;
  const PnmlImport& import = *read;
  SymbolicNet net = SymbolicNetOf(*import.Net).Value();
  if (GetParam().Units) net.Units = ReadPnmlUnitsFile(pnml.string(), import.Places);
  SymbolicStateSpace space(net, {});
  ASSERT_TRUE(space.Build().Ok());
  StateGraph graph(*import.Net, 0);
  int compared = 0;
  for (const char* file : {"CTLCardinality.xml", "CTLFireability.xml"}) {
    const Result<std::vector<Property>> properties =
        ReadPropertySetFile((dir / file).string(), import, PropertyGrammar::Temporal);
    ASSERT_TRUE(properties.Ok()) << properties.Error().Message;
    for (const Property& property : *properties) {
      if (!property.Unsupported.empty() || !IsCtl(property.Predicate)) continue;
      const Result<bool> expected = CheckCtl(graph, property.Predicate);
      ASSERT_TRUE(expected.Ok()) << property.Id << ": " << expected.Error().Message;
      const Result<bool> verdict = CheckCtlSymbolically(space, property.Predicate);
      ASSERT_TRUE(verdict.Ok()) << property.Id << ": " << verdict.Error().Message;
      EXPECT_EQ(*verdict, *expected) << property.Id;
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

// 505 toggles (a_i -> t_i -> b_i -> u_i -> a_i) and c --2--> w -> d, with c holding 2:
// 1012 places and 1011 transitions, past what a NET file holds.
std::string LargePnml() {
  std::string pnml = R"(<?xml version="1.0"?><pnml xmlns="http://www.pnml.org/version-2009/grammar/pnml">
<net id="n" type="http://www.pnml.org/version-2009/grammar/ptnet"><page id="g">)";
  const auto place = [&](const std::string& id, int tokens) {
    pnml += "<place id=\"" + id + "\"><initialMarking><text>" + std::to_string(tokens) + "</text></initialMarking></place>";
  };
  const auto arc = [&](const std::string& from, const std::string& to, int weight) {
    pnml += "<arc id=\"" + from + "-" + to + "\" source=\"" + from + "\" target=\"" + to + "\"><inscription><text>" +
            std::to_string(weight) + "</text></inscription></arc>";
  };
  for (int i = 0; i < 505; ++i) {
    const std::string n = std::to_string(i);
    place("a" + n, 1), place("b" + n, 0);
    pnml += "<transition id=\"t" + n + "\"/><transition id=\"u" + n + "\"/>";
    arc("a" + n, "t" + n, 1), arc("t" + n, "b" + n, 1), arc("b" + n, "u" + n, 1), arc("u" + n, "a" + n, 1);
  }
  place("c", 2), place("d", 0);
  pnml += "<transition id=\"w\"/>";
  arc("c", "w", 2), arc("w", "d", 1);
  return pnml + "</page></net></pnml>";
}

TEST(LargePnml, IsReadForTheDiagramsAloneWithExactFigures) {
  const TempDir dir;
  const std::string file = dir.Write("large.pnml", LargePnml());
  EXPECT_FALSE(ReadPnmlFile(file).Ok());
  const Result<PnmlSymbolicImport> large = ReadPnmlSymbolicFile(file);
  ASSERT_TRUE(large.Ok()) << large.Error().Message;
  ASSERT_EQ(large->Net.PlaceCount, 1012);
  ASSERT_EQ(large->Net.Transitions.size(), 1011u);
  EXPECT_EQ(large->Places.back().Id, "d");
  const SymbolicTransition& weighted = large->Net.Transitions.back();
  ASSERT_EQ(weighted.Arcs.size(), 2u);
  EXPECT_EQ(weighted.Arcs[0].Consume, 2);
  EXPECT_EQ(weighted.Arcs[1].Produce, 1);
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(large->Net, {});
  ASSERT_TRUE(figures.Ok()) << figures.Error().Message;
  BigCount power(1);
  for (int i = 0; i < 505; ++i) power = power + power;
  EXPECT_EQ(figures->States, power + power);
  BigCount edges;
  for (int i = 0; i < 1011; ++i) edges += power;  // 505 toggles in each marking, w in half of them
  EXPECT_EQ(figures->Transitions, edges);
  EXPECT_EQ(figures->MaxTokenInPlace, 2);
  EXPECT_EQ(figures->MaxTokenPerMarking, 507);
}

// The examinations of such a net, from the diagrams alone: w fires once, so the net is not
// live, and the toggles never deadlock it.
TEST(LargePnml, IsExaminedByTheDiagramsAlone) {
  const TempDir dir;
  const Result<PnmlSymbolicImport> large = ReadPnmlSymbolicFile(dir.Write("large.pnml", LargePnml()));
  ASSERT_TRUE(large.Ok()) << large.Error().Message;
  const std::pair<Examination, std::string> cases[] = {
      {Examination::Liveness, "FORMULA Liveness FALSE"},
      {Examination::QuasiLiveness, "FORMULA QuasiLiveness TRUE"},
      {Examination::ReachabilityDeadlock, "FORMULA ReachabilityDeadlock FALSE"},
      {Examination::OneSafe, "FORMULA OneSafe FALSE"},
      {Examination::StateSpace, "STATE_SPACE MAX_TOKEN_PER_MARKING 507"}};
  for (const auto& [examination, line] : cases) {
    const ExaminationResult result = RunSymbolicExamination(large->Net, examination, {});
    ASSERT_FALSE(result.Lines.empty());
    EXPECT_EQ(Answers(result.Lines).back(), line) << ExaminationName(examination);
    EXPECT_TRUE(result.Reasons.empty());
  }
  const ExaminationResult refused = RunSymbolicExamination(large->Net, Examination::UpperBounds, {});
  EXPECT_EQ(refused.Lines, std::vector<std::string>{"CANNOT_COMPUTE"});
}

// The folder of ZANDORIM_SCALE_MODELS (laid out as the contest hands models to a tool, for
// instance mcc-scale) with ZANDORIM_LONG_TESTS: every StateSpace figure the diagram finishes
// within ten seconds a model equals the oracle's. Read past the NET file's size where needed.
TEST(SymbolicOnScaleModels, GiveTheContestsFiguresWhereTheyFinish) {
  const char* folder = std::getenv("ZANDORIM_SCALE_MODELS");
  if (!folder || !std::getenv("ZANDORIM_LONG_TESTS")) GTEST_SKIP() << "set ZANDORIM_SCALE_MODELS and ZANDORIM_LONG_TESTS";
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path dir = entry.path();
    const std::vector<std::string> oracle = Answers(OracleLines(dir / "oracle-SS.out"));
    if (oracle.size() != 4 || oracle[0].find("+inf") != std::string::npos) continue;
    Result<PnmlSymbolicImport> read = ReadPnmlSymbolicFile((dir / "model.pnml").string());
    ASSERT_TRUE(read.Ok()) << read.Error().Message;
    if (read->NestedUnits) read->Net.Units = ReadPnmlUnitsFile((dir / "model.pnml").string(), read->Places);
    SymbolicOptions options;
    options.Deadline = Deadline::In(10);
    const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(read->Net, options);
    if (!figures) continue;  // the time limit
    EXPECT_EQ(Answers(StateSpaceLines(*figures)), oracle) << dir.filename();
  }
}

// Where a model declares units, they are the groups of places the file lists.
TEST(PnmlUnits, AreTheUnitsPlacesInTheImportsNumbering) {
  const fs::path pnml = TestData("models/mcc-properties/Philosophers-PT-000005/model.pnml");
  const Result<PnmlImport> read = ReadPnmlFile(pnml.string());
  ASSERT_TRUE(read.Ok()) << read.Error().Message;
  const PnmlImport& import = *read;
  ASSERT_NE(import.Net, nullptr);
  const std::vector<std::vector<int>> units = ReadPnmlUnitsFile(pnml.string(), import.Places);
  size_t places = 0;
  std::vector<bool> seen(import.Places.size(), false);
  for (const std::vector<int>& unit : units)
    for (const int p : unit) {
      ASSERT_GE(p, 0);
      ASSERT_LT(size_t(p), seen.size());
      EXPECT_FALSE(seen[size_t(p)]) << "place " << p << " in two units";
      seen[size_t(p)] = true;
      ++places;
    }
  if (!import.NestedUnits) {
    EXPECT_TRUE(units.empty());
    return;
  }
  EXPECT_GT(units.size(), 1u);
  EXPECT_EQ(places, import.Places.size());
}

class SymbolicAgainstExplicit : public testing::TestWithParam<std::string> {};

// The markings INDEX.tsv gives the model of tests/data/models/mcc; 0 where it gives none.
uint64_t IndexedStates(const std::string& model) {
  std::ifstream index(TestData("models/INDEX.tsv"));
  std::string line;
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    std::string file, places, transitions, arcs, weight;
    uint64_t states = 0;
    if (fields >> file >> places >> transitions >> arcs >> weight >> states && file == "mcc/" + model) return states;
  }
  return 0;
}

TEST_P(SymbolicAgainstExplicit, GivesTheExplorersFigures) {
  const fs::path pnml = TestData("models/mcc/" + GetParam());
  // The multi-million-marking models take the explorer some seconds, as ReachCounts builds them.
  if (IndexedStates(GetParam()) > 100'000 && !std::getenv("ZANDORIM_LONG_TESTS"))
    GTEST_SKIP() << "set ZANDORIM_LONG_TESTS to explore it";
  const Result<PnmlImport> read = ReadPnmlFile(pnml.string());
  ASSERT_TRUE(read.Ok()) << read.Error().Message;
  const PnmlImport& import = *read;
  ASSERT_NE(import.Net, nullptr);
  GlobalPropertiesOptions options;
  options.Components = false;
  const GlobalProperties p = AnalyseGlobalProperties(*import.Net, options);
  ASSERT_EQ(p.End, ExplorationEnd::Complete);
  for (const bool units : {false, true}) {
    const Result<StateSpaceFigures> figures = FiguresOf(pnml, units);
    ASSERT_TRUE(figures.Ok()) << figures.Error().Message;
    EXPECT_EQ(figures->States, BigCount(p.Markings));
    EXPECT_EQ(figures->Transitions, BigCount(p.Edges));
    EXPECT_EQ(figures->MaxTokenInPlace, p.MaxTokenInPlace);
    EXPECT_EQ(figures->MaxTokenPerMarking, p.MaxTokenPerMarking);
  }
}

std::vector<std::string> SmallModels() {
  std::vector<std::string> models;
  for (const auto& entry : fs::directory_iterator(TestData("models/mcc")))
    if (entry.path().extension() == ".pnml") models.push_back(entry.path().filename().string());
  std::sort(models.begin(), models.end());
  return models;
}

INSTANTIATE_TEST_SUITE_P(Models, SymbolicAgainstExplicit, testing::ValuesIn(SmallModels()), [](const auto& info) {
  std::string name = fs::path(info.param).stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

}  // namespace
