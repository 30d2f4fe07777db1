// zandorim-cli mcc and check as the contest and a person run them.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

std::string Model(const std::string& name) { return TestData("models/mcc-properties/" + name).string(); }

std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A place/transition net of PNML with the places given and one transition between the first two.
std::string PnmlNet(int places, const std::string& type = "http://www.pnml.org/version-2009/grammar/ptnet") {
  std::string text = "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"" + type + "\"><page id=\"g\">";
  for (int k = 1; k <= places; ++k)
    text += "<place id=\"P" + std::to_string(k) + "\"><initialMarking><text>" + (k == 1 ? "1" : "0") +
            "</text></initialMarking></place>";
  text += "<transition id=\"T\"/><arc id=\"a\" source=\"P1\" target=\"T\"/><arc id=\"b\" source=\"T\" target=\"P2\"/>";
  return text + "</page></net></pnml>";
}

constexpr const char* kOneBound =
    "<?xml version=\"1.0\"?><property-set><property><id>B-00</id><formula><place-bound><place>P2</place>"
    "</place-bound></formula></property></property-set>";

TEST(CliMcc, PrintsOnlyTheContestsLines) {
  const CliRun run = RunCli({"mcc", Model("ERK-PT-000001"), "StateSpace"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "STATE_SPACE STATES 13 TECHNIQUES EXPLICIT\n"
            "STATE_SPACE TRANSITIONS 30 TECHNIQUES EXPLICIT\n"
            "STATE_SPACE MAX_TOKEN_IN_PLACE 1 TECHNIQUES EXPLICIT\n"
            "STATE_SPACE MAX_TOKEN_PER_MARKING 5 TECHNIQUES EXPLICIT\n");
  EXPECT_EQ(run.Err, "");
  const CliRun deadlock = RunCli({"mcc", Model("Philosophers-PT-000005"), "ReachabilityDeadlock"});
  EXPECT_EQ(deadlock.Out, "FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT\n");
}

struct BadInput {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // in DIR
  std::string examination;
  int exitCode;
  const char* message;  // a part of what standard error says
};

const BadInput kBadInputs[] = {
    {"MissingModel", {}, "StateSpace", 1, "model.pnml"},
    {"DamagedModel", {{"model.pnml", "<pnml><net"}}, "StateSpace", 1, "not well-formed"},
    {"MissingFormulaFile", {{"model.pnml", PnmlNet(2)}}, "UpperBounds", 1, "UpperBounds.xml"},
    {"DamagedFormulaFile", {{"model.pnml", PnmlNet(2)}, {"UpperBounds.xml", "<property-set><property>"}}, "UpperBounds", 1,
     "not well-formed"},
    {"NoPropertySet", {{"model.pnml", PnmlNet(2)}, {"UpperBounds.xml", "<pnml/>"}}, "UpperBounds", 1, "property set"},
    {"UnknownExamination", {{"model.pnml", PnmlNet(2)}}, "CTLCardinality", 2, "unknown examination"},
};

class CliMccBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(CliMccBadInput, SaysWhatIsWrongAndWritesNothing) {
  TempDir dir;
  for (const auto& [name, text] : GetParam().files) dir.Write(name, text);
  const std::vector<std::string> before = Listing(dir.Path());
  const CliRun run = RunCli({"mcc", dir.Path().string(), GetParam().examination});
  EXPECT_EQ(run.ExitCode, GetParam().exitCode);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(GetParam().message), std::string::npos) << run.Err;
  EXPECT_EQ(Listing(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Mcc, CliMccBadInput, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CliMcc, AMissingFolderOrAWrongCommandLineIsRefused) {
  EXPECT_EQ(RunCli({"mcc", "/nonexistent/folder", "StateSpace"}).ExitCode, 1);
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001")}).ExitCode, 2);
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001"), "StateSpace", "--memory-limit", "none"}).ExitCode, 2);
}

TEST(CliMcc, ANetTheSystemCannotHoldGetsCannotComputeWithTheReason) {
  TempDir dir;
  dir.Write("model.pnml", PnmlNet(2, "http://www.pnml.org/version-2009/grammar/symmetricnet"));
  dir.Write("UpperBounds.xml", kOneBound);
  const CliRun coloured = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(coloured.ExitCode, 0);
  EXPECT_EQ(coloured.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(coloured.Err.find("coloured"), std::string::npos) << coloured.Err;

  dir.Write("model.pnml", PnmlNet(1000));
  const CliRun large = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(large.ExitCode, 0);
  EXPECT_EQ(large.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(large.Err.find("at most 999 places"), std::string::npos) << large.Err;

  // The state equation bounds P2 by 1, which the exploration reaches.
  dir.Write("model.pnml", PnmlNet(2));
  EXPECT_EQ(RunCli({"mcc", dir.Path().string(), "UpperBounds"}).Out, "FORMULA B-00 1 TECHNIQUES EXPLICIT LP_APPROX\n");
}

TEST(CliMcc, TheStateEquationAnswersFirstAndNamesItself) {
  TempDir dir;
  dir.Write("model.pnml", PnmlNet(2));
  dir.Write("UpperBounds.xml",
            "<?xml version=\"1.0\"?><property-set><property><id>B-00</id><formula><place-bound><place>P1</place>"
            "<place>P2</place></place-bound></formula></property></property-set>");
  const CliRun run = RunCli({"mcc", dir.Path().string(), "UpperBounds", "--time-limit", "60"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "FORMULA B-00 1 TECHNIQUES LP_APPROX\n");
}

TEST(CliMcc, ATimeLimitIsAWholeNumberOfSeconds) {
  for (const char* limit : {"0", "x", "-3"}) {
    EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001"), "StateSpace", "--time-limit", limit}).ExitCode, 2) << limit;
    EXPECT_EQ(RunCli({"check", Model("ERK-PT-000001") + "/model.pnml", "--time-limit", limit}).ExitCode, 2) << limit;
  }
  EXPECT_EQ(RunCli({"check", Model("ERK-PT-000001") + "/model.pnml", "--time-limit", "60"}).ExitCode, 0);
}

TEST(CliMcc, GenericPropertiesGivesTheClassificationOneLineAName) {
  const CliRun run = RunCli({"mcc", Model("Philosophers-PT-000005"), "GenericProperties"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "PROPERTY ORDINARY TRUE\nPROPERTY SIMPLE_FREE_CHOICE FALSE\nPROPERTY EXTENDED_FREE_CHOICE FALSE\n"
            "PROPERTY STATE_MACHINE FALSE\nPROPERTY MARKED_GRAPH FALSE\nPROPERTY CONNECTED TRUE\n"
            "PROPERTY STRONGLY_CONNECTED TRUE\nPROPERTY SOURCE_PLACE FALSE\nPROPERTY SINK_PLACE FALSE\n"
            "PROPERTY SOURCE_TRANSITION FALSE\nPROPERTY SINK_TRANSITION FALSE\nPROPERTY LOOP_FREE TRUE\n"
            "PROPERTY CONSERVATIVE FALSE\nPROPERTY SUBCONSERVATIVE FALSE\nPROPERTY NESTED_UNITS TRUE\n"
            "PROPERTY SAFE TRUE\nPROPERTY DEADLOCK TRUE\nPROPERTY LIVE FALSE\nPROPERTY REVERSIBLE FALSE\n"
            "PROPERTY DEAD_PLACES FALSE\nPROPERTY DEAD_TRANSITIONS FALSE\n");
  EXPECT_EQ(run.Err, "");
}

TEST(CliMcc, GenericPropertiesLeavesUndecidedWhatTheContestsRuleCouldChange) {
  TempDir dir;
  // T fires without input places where the contest's rule allows it; this system never fires it.
  dir.Write("model.pnml",
            "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">"
            "<page id=\"g\"><place id=\"P\"/><transition id=\"T\"/><arc id=\"a\" source=\"T\" target=\"P\"/>"
            "</page></net></pnml>");
  const CliRun run = RunCli({"mcc", dir.Path().string(), "GenericProperties"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("PROPERTY SOURCE_TRANSITION TRUE\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("PROPERTY SAFE CANNOT_COMPUTE\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("without input places"), std::string::npos) << run.Err;

  dir.Write("model.pnml", PnmlNet(2, "http://www.pnml.org/version-2009/grammar/symmetricnet"));
  const CliRun coloured = RunCli({"mcc", dir.Path().string(), "GenericProperties"});
  EXPECT_EQ(coloured.ExitCode, 0);
  EXPECT_EQ(std::count(coloured.Out.begin(), coloured.Out.end(), '\n'), 21);
  EXPECT_EQ(coloured.Out.substr(0, 33), "PROPERTY ORDINARY CANNOT_COMPUTE\n");
}

TEST(CliMcc, AGraphBeyondTheMemoryLimitStopsWithAMessage) {
  const CliRun run = RunCli({"mcc", Model("Philosophers-PT-000010"), "Liveness", "--memory-limit", "1"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(run.Err.find("memory limit"), std::string::npos) << run.Err;
}

TEST(CliCheck, ReportsEveryPropertyWithItsWitness) {
  TempDir dir;
  const CliRun run = RunCli({"check", dir.Write("chain.net", "NET 3 3 1 0 0 p1 | p2 | p2 | p3 | p3 | p3 |")});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "Reachable markings: 3\n"
            "Edges: 3\n"
            "Largest count in a place: 1\n"
            "Largest token sum of a marking: 1\n"
            "Bounds: p1 1, p2 1, p3 1\n"
            "Bounded: yes\n"
            "Safe: yes\n"
            "Deadlock: no\n"
            "Quasi-live: yes\n"
            "Live: no: t1, t2 not live; t1 can never fire again after: t1 t2 (marking p3 1)\n"
            "Reversible: no: the initial marking cannot be reached again after: t1 (marking p2 1)\n"
            "Home markings: 1, for instance after: t1 t2 (marking p3 1)\n"
            "Dead places: none\n"
            "Stable places: none\n");
}

TEST(CliCheck, JsonNamesThePnmlPlacesAndTransitions) {
  TempDir dir;
  const CliRun run = RunCli({"check", dir.Write("two.pnml", PnmlNet(2)), "--json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json report = nlohmann::json::parse(run.Out);
  EXPECT_EQ(report["markings"], 2);
  EXPECT_EQ(report["deadlock"], true);
  EXPECT_EQ(report["deadlock_witness"]["firing_sequence"], nlohmann::json::array({"T"}));
  EXPECT_EQ(report["deadlock_witness"]["marking"], nlohmann::json({{"P2", 1}}));
  EXPECT_EQ(report["bounds"], nlohmann::json({{"P1", 1}, {"P2", 1}}));
  EXPECT_EQ(report["reversible"], false);
}

TEST(CliCheck, AnOmegaNetGetsNoGuessedVerdict) {
  const CliRun run = RunCli({"check", Example("unbounded.net").string(), "--json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json report = nlohmann::json::parse(run.Out);
  EXPECT_EQ(report["bounded"], false);
  EXPECT_TRUE(report["live"].is_null());
  EXPECT_TRUE(report["reversible"].is_null());
  EXPECT_TRUE(report["markings"].is_null());
}

}  // namespace
