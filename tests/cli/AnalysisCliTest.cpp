// zandorim-cli mcc and check as the contest and a person run them.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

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

// A symmetric net: P1 holds one token of each of the colours 1..colours, and T moves x from
// P1 to P2.
std::string ColouredNet(int colours) {
  const std::string var = "<subterm><variable refvariable=\"x\"/></subterm>";
  const std::string one = "<subterm><numberconstant value=\"1\"><positive/></numberconstant></subterm>";
  const std::string sort = "<usersort declaration=\"R\"/>";
  const auto place = [&](const std::string& id, const std::string& initial) {
    return "<place id=\"" + id + "\"><type><structure>" + sort + "</structure></type>" + initial + "</place>";
  };
  const auto arc = [&](const std::string& id, const std::string& from, const std::string& to) {
    return "<arc id=\"" + id + "\" source=\"" + from + "\" target=\"" + to + "\"><hlinscription><structure><numberof>" +
           one + var + "</numberof></structure></hlinscription></arc>";
  };
  return "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/symmetricnet\">"
         "<page id=\"g\"><declaration><structure><declarations><namedsort id=\"R\" name=\"R\"><finiteintrange "
         "start=\"1\" end=\"" + std::to_string(colours) + "\"/></namedsort><variabledecl id=\"x\" name=\"x\">" + sort +
         "</variabledecl></declarations></structure></declaration>" +
         place("P1", "<hlinitialMarking><structure><all>" + sort + "</all></structure></hlinitialMarking>") +
         place("P2", "") + "<transition id=\"T\"/>" + arc("a", "P1", "T") + arc("b", "T", "P2") +
         "</page></net></pnml>";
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
    {"UnknownExamination", {{"model.pnml", PnmlNet(2)}}, "CTLStutter", 2, "unknown examination"},
    {"DamagedTemporalFile", {{"model.pnml", PnmlNet(2)}, {"LTLCardinality.xml", "<property-set><property>"}},
     "LTLCardinality", 1, "not well-formed"},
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

// P1 -> T -> P2 with one token: T fires once, then the net is dead.
TEST(CliMcc, TemporalFormulasGetALineEachOnlyWhenDecided) {
  TempDir dir;
  dir.Write("model.pnml", PnmlNet(2));
  const auto property = [](const std::string& id, const std::string& formula) {
    return "<property><id>" + id + "</id><formula>" + formula + "</formula></property>";
  };
  const std::string p2 = "<integer-ge><tokens-count><place>P2</place></tokens-count><integer-constant>1</integer-constant></integer-ge>";
  dir.Write("CTLFireability.xml",
            "<property-set>" + property("AF", "<all-paths><finally>" + p2 + "</finally></all-paths>") +
                property("Unknown", "<all-paths><finally><integer-product/></finally></all-paths>") +
                property("EXdead", "<exists-path><next><exists-path><next><true/></next></exists-path></next></exists-path>") +
                property("Ltl", "<all-paths><finally><globally>" + p2 + "</globally></finally></all-paths>") +
                "</property-set>");
  const CliRun run = RunCli({"mcc", dir.Path().string(), "CTLFireability"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out,
            "FORMULA AF TRUE TECHNIQUES EXPLICIT\n"
            "FORMULA EXdead FALSE TECHNIQUES EXPLICIT\n"
            "FORMULA Ltl TRUE TECHNIQUES EXPLICIT\n");
  EXPECT_NE(run.Err.find("Unknown: "), std::string::npos) << run.Err;
}

TEST(CliMcc, AMissingFolderOrAWrongCommandLineIsRefused) {
  EXPECT_EQ(RunCli({"mcc", "/nonexistent/folder", "StateSpace"}).ExitCode, 1);
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001")}).ExitCode, 2);
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001"), "StateSpace", "--memory-limit", "none"}).ExitCode, 2);
}

TEST(CliMcc, ANetTheSystemCannotHoldGetsCannotComputeWithTheReason) {
  TempDir dir;
  dir.Write("model.pnml", ColouredNet(501));
  dir.Write("UpperBounds.xml", kOneBound);
  const CliRun coloured = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(coloured.ExitCode, 0);
  EXPECT_EQ(coloured.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(coloured.Err.find("the unfolded net: the net has 1002 places"), std::string::npos) << coloured.Err;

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

// The bound of a coloured place is that of all its colours together; the global properties
// are asked of coloured places and transitions.
TEST(CliMcc, AColouredNetIsAnsweredOnItsUnfolding) {
  TempDir dir;
  dir.Write("model.pnml", ColouredNet(3));
  dir.Write("UpperBounds.xml", kOneBound);
  const CliRun bound = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(bound.ExitCode, 0) << bound.Err;
  EXPECT_EQ(bound.Out, "FORMULA B-00 3 TECHNIQUES EXPLICIT\n");
  const std::pair<const char*, const char*> answers[] = {
      {"StateSpace", "STATE_SPACE STATES 8 TECHNIQUES EXPLICIT\nSTATE_SPACE TRANSITIONS 12 TECHNIQUES EXPLICIT\n"
                     "STATE_SPACE MAX_TOKEN_IN_PLACE 1 TECHNIQUES EXPLICIT\n"
                     "STATE_SPACE MAX_TOKEN_PER_MARKING 3 TECHNIQUES EXPLICIT\n"},
      {"OneSafe", "FORMULA OneSafe FALSE TECHNIQUES EXPLICIT\n"},
      {"StableMarking", "FORMULA StableMarking FALSE TECHNIQUES EXPLICIT\n"},
      {"QuasiLiveness", "FORMULA QuasiLiveness TRUE TECHNIQUES EXPLICIT\n"},
      {"Liveness", "FORMULA Liveness FALSE TECHNIQUES EXPLICIT\n"},
      {"ReachabilityDeadlock", "FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT\n"},
  };
  const CliRun classes = RunCli({"mcc", dir.Path().string(), "GenericProperties"});
  EXPECT_EQ(std::count(classes.Out.begin(), classes.Out.end(), '\n'), 21);
  EXPECT_EQ(classes.Out.find(" TRUE"), std::string::npos) << classes.Out;
  EXPECT_EQ(classes.Out.find(" FALSE"), std::string::npos) << classes.Out;
  for (const auto& [examination, out] : answers) {
    const CliRun run = RunCli({"mcc", dir.Path().string(), examination});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, out) << examination;
  }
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

  dir.Write("model.pnml", ColouredNet(501));
  const CliRun coloured = RunCli({"mcc", dir.Path().string(), "GenericProperties"});
  EXPECT_EQ(coloured.ExitCode, 0);
  EXPECT_EQ(std::count(coloured.Out.begin(), coloured.Out.end(), '\n'), 21);
  EXPECT_EQ(coloured.Out.substr(0, 33), "PROPERTY ORDINARY CANNOT_COMPUTE\n");
}

// Neither the graph nor the decision diagram of this model fits in a megabyte.
TEST(CliMcc, AGraphBeyondTheMemoryLimitStopsWithAMessage) {
  const CliRun run = RunCli({"mcc", Model("TwoPhaseLocking-PT-nC00050vN"), "Liveness", "--memory-limit", "1"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(run.Err.find("memory limit"), std::string::npos) << run.Err;
}

// The philosophers' graph does not fit in a megabyte, their diagram does: Liveness from it.
TEST(CliMcc, LivenessBeyondTheGraphsMemoryComesFromTheDiagram) {
  const CliRun run = RunCli({"mcc", Model("Philosophers-PT-000010"), "Liveness", "--memory-limit", "1"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "FORMULA Liveness FALSE TECHNIQUES DECISION_DIAGRAMS\n");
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

// --symbolic: the figures and the global verdicts from the decision diagram, as text and as JSON.
TEST(CliCheck, SymbolicGivesTheDiagramsFigures) {
  const std::string model = Model("Philosophers-PT-000010") + "/model.pnml";
  const CliRun text = RunCli({"check", model, "--symbolic"});
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_NE(text.Out.find("reachable markings: 59049\nedges: 459270\n"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("deadlock: yes\none-safe: yes\nquasi-live: yes\nlive: no\nstable marking: no\n"),
            std::string::npos)
      << text.Out;
  const CliRun json = RunCli({"check", model, "--symbolic", "--json"});
  ASSERT_EQ(json.ExitCode, 0) << json.Err;
  const nlohmann::json report = nlohmann::json::parse(json.Out);
  EXPECT_EQ(report["markings"], 59049);
  EXPECT_EQ(report["edges"], 459270);
  EXPECT_EQ(report["max_tokens_in_place"], 1);
  EXPECT_GT(report["diagram"]["nodes"], 0);
  EXPECT_EQ(report["deadlock"], true);
  EXPECT_EQ(report["live"], false);
  EXPECT_EQ(report["quasi_live"], true);
}

}  // namespace

}  // namespace zandorim
