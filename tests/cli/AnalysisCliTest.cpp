// zandorim-cli mcc and check as the contest and a person run them.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

std::string Model(const std::string& name) { return TestData("models/mcc-properties/" + name).string(); }

// Collects the paths of all entries under the folder, subfolders included. The iterator visits
// them in no specified order, so they are sorted to let two listings be compared with ==. Only
// paths are kept, not contents.
std::vector<std::string> Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A place/transition net of PNML with the places given and one transition between the first two.
std::string PnmlNet(int places, const std::string& type = "http://www.pnml.org/version-2009/grammar/ptnet") {
  // Called with 2, this gives a net where P1 holds the one token and T moves it to P2, after which
  // nothing can fire: 2 markings and one edge. The count must be at least 2, since the arcs name
  // P1 and P2 whatever it is.
  std::string text = "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"" + type + "\"><page id=\"g\">";
  // Only P1 starts with a token. Places from P3 on have no arcs and stay empty, so a larger count
  // makes the net bigger without adding a marking.
  for (int k = 1; k <= places; ++k)
    text += "<place id=\"P" + std::to_string(k) + "\"><initialMarking><text>" + (k == 1 ? "1" : "0") +
            "</text></initialMarking></place>";
  text += "<transition id=\"T\"/><arc id=\"a\" source=\"P1\" target=\"T\"/><arc id=\"b\" source=\"T\" target=\"P2\"/>";
  return text + "</page></net></pnml>";
}

// A symmetric net: P1 holds one token of each of the colours 1..colours, and T moves x from
// P1 to P2; once only when `once`, taking the one token of a place K of dot as well.
std::string ColouredNet(int colours, bool once = false) {
  // The unfolding has a copy of P1, P2 and T for each colour: n colours give 2n places and n
  // transitions, and `once` adds K as one more place. Without K the colours move independently,
  // giving 2^n markings; with K just one of them moves, giving n + 1.
  const std::string var = "<subterm><variable refvariable=\"x\"/></subterm>";
  const std::string one = "<subterm><numberconstant value=\"1\"><positive/></numberconstant></subterm>";
  const std::string sort = "<usersort declaration=\"R\"/>";
  const auto place = [&](const std::string& id, const std::string& initial) {
    return "<place id=\"" + id + "\"><type><structure>" + sort + "</structure></type>" + initial + "</place>";
  };
  // Both arcs carry one token of the same variable x, so a firing binds x once and the colour
  // taken from P1 is the colour put on P2.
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
         (once ? "<place id=\"K\"><type><structure><dot/></structure></type><hlinitialMarking><structure>"
                 "<dotconstant/></structure></hlinitialMarking></place><arc id=\"k\" source=\"K\" target=\"T\">"
                 "<hlinscription><structure><dotconstant/></structure></hlinscription></arc>"
               : "") +
         "</page></net></pnml>";
}

// Asks for the largest token count of P2. PnmlNet and ColouredNet both have a P2, so the formula
// serves plain and coloured nets alike.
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
  // Explored on the net the reductions leave, which has the same dead markings.
  EXPECT_EQ(deadlock.Out, "FORMULA ReachabilityDeadlock TRUE TECHNIQUES RANDOM_WALK STRUCTURAL_REDUCTION\n");
  // The walks find the dead marking before any exploration, reduced by stubborn sets or not.
  const CliRun full = RunCli({"mcc", Model("Philosophers-PT-000005"), "ReachabilityDeadlock", "--no-stubborn"});
  EXPECT_EQ(full.Out, deadlock.Out);
}

// One broken input folder and the refusal expected for it. The name becomes the suffix of the
// generated test's name, so it must be unique and made of letters and digits.
struct BadInput {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // in DIR
  std::string examination;
  int exitCode;
  const char* message;  // a part of what standard error says
};

// Exit code 1 stands for files that are missing or cannot be understood, 2 for a wrong command
// line. The rows about formula files and the unknown examination come with a well-formed model, so
// that the model is not what gets refused. The message is a fragment, so the wording around it may
// change.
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
  // Taken after the fixture files are written, so that the comparison at the end shows only what
  // the run itself added or removed.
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
  // False in the initial marking, where P2 = 0, and true after T, where P2 = 1.
  const std::string p2 = "<integer-ge><tokens-count><place>P2</place></tokens-count><integer-constant>1</integer-constant></integer-ge>";
  // AF is true because the only run reaches P2 = 1. Unknown puts a number expression where a
  // condition is due, so it cannot be evaluated. EXdead asks for two steps in a row, but the
  // marking after T has no successor, so it is false. Ltl is true because the run ends with P2 =
  // 1; its operators stand under a single path quantifier, and its line alone names stubborn sets.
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
            "FORMULA Ltl TRUE TECHNIQUES EXPLICIT STUBBORN_SETS\n");
  // The undecided formula is absent from standard output but named by its id on standard error,
  // and the exit code is still 0: one formula that cannot be read does not spoil the answers to
  // the others.
  EXPECT_NE(run.Err.find("Unknown: "), std::string::npos) << run.Err;
}

// Twenty switches S1 (on) / S2 (off), ...: a million markings, far beyond 4 MB.
std::string PnmlSwitches(int count) {
  std::string text = "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">"
                     "<page id=\"g\">";
  // Switch i owns the places S(2i-1), on at first, and S(2i): the third has S5 and S6. The
  // switches share no place, so n of them reach 2^n markings, 1048576 for 20.
  for (int i = 1; i <= count; ++i) {
    const std::string on = "S" + std::to_string(2 * i - 1), off = "S" + std::to_string(2 * i);
    text += "<place id=\"" + on + "\"><initialMarking><text>1</text></initialMarking></place><place id=\"" + off + "\"/>";
    // One transition for each direction, named after the place it empties: TS1 moves the token
    // from S1 to S2 and TS2 moves it back. A place is the source only once, so the ids of
    // transitions and arcs stay distinct.
    for (const auto& [from, to] : {std::pair(on, off), std::pair(off, on)})
      text += "<transition id=\"T" + from + "\"/><arc id=\"a" + from + "\" source=\"" + from + "\" target=\"T" + from +
              "\"/><arc id=\"b" + from + "\" source=\"T" + from + "\" target=\"" + to + "\"/>";
  }
  return text + "</page></net></pnml>";
}

TEST(CliMcc, ATemporalFormulaTheMemoryLimitStopsGetsNoLine) {
  TempDir dir;
  dir.Write("model.pnml", PnmlSwitches(20));
  const auto tokens = [](const char* place) {
    return std::string("<tokens-count><place>") + place + "</place></tokens-count>";
  };
  const std::string oneOfTwo = "<integer-le>" + tokens("S1") + tokens("S2") + "</integer-le>";  // S1 <= S2
  // Always says that S3 is never negative. It holds in every marking, so no counterexample ends
  // the search early and the whole graph is needed. Soon looks one step ahead: turning the second
  // switch leaves S1 = 1 and S2 = 0, which refutes it among the first marking's 20 successors.
  dir.Write("LTLCardinality.xml",
            "<property-set><property><id>Always</id><formula><all-paths><globally><integer-le>"
            "<integer-constant>0</integer-constant>" + tokens("S3") + "</integer-le></globally></all-paths></formula>"
            "</property><property><id>Soon</id><formula><all-paths><next>" + oneOfTwo +
            "</next></all-paths></formula></property></property-set>");
  const CliRun run = RunCli({"mcc", dir.Path().string(), "LTLCardinality", "--memory-limit", "4"});
  // The exit code tells of the stopped formula even though Soon has its answer, so a caller has to
  // read both the code and the lines.
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "FORMULA Soon FALSE TECHNIQUES EXPLICIT\n");
  EXPECT_NE(run.Err.find("Always: the reachability graph does not fit in the memory limit"), std::string::npos)
      << run.Err;
}

TEST(CliMcc, AMissingFolderOrAWrongCommandLineIsRefused) {
  EXPECT_EQ(RunCli({"mcc", "/nonexistent/folder", "StateSpace"}).ExitCode, 1);
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001")}).ExitCode, 2);
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001"), "StateSpace", "--memory-limit", "none"}).ExitCode, 2);
}

TEST(CliMcc, ANetTheSystemCannotHoldGetsCannotComputeWithTheReason) {
  TempDir dir;
  dir.Write("model.pnml", PnmlNet(32768));
  dir.Write("UpperBounds.xml", kOneBound);
  const CliRun large = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  // A net with too many places ends with code 0 and CANNOT_COMPUTE, unlike a graph that outgrows
  // the memory limit, which ends with 1.
  EXPECT_EQ(large.ExitCode, 0);
  EXPECT_EQ(large.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(large.Err.find("the net has 32768 places; an analysis takes at most 32767"), std::string::npos)
      << large.Err;

  // The reductions remove the 998 places that stay empty, and the rest is explored; where the
  // formula observes them all, the whole net is.
  dir.Write("model.pnml", PnmlNet(1000));
  const CliRun reduced = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(reduced.ExitCode, 0);
  EXPECT_EQ(reduced.Out, "FORMULA B-00 1 TECHNIQUES EXPLICIT LP_APPROX STRUCTURAL_REDUCTION\n");
  // The formula now sums P2 to P1000. These include the 998 places the reductions removed before,
  // and an observed place has to stay, so STRUCTURAL_REDUCTION is missing from the line. The bound
  // is still 1, as only P2 ever gets the token.
  std::string everyEmptyPlace = "<?xml version=\"1.0\"?><property-set><property><id>B-00</id><formula><place-bound>";
  for (int k = 2; k <= 1000; ++k) everyEmptyPlace += "<place>P" + std::to_string(k) + "</place>";
  dir.Write("UpperBounds.xml", everyEmptyPlace + "</place-bound></formula></property></property-set>");
  const CliRun observed = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(observed.Out, "FORMULA B-00 1 TECHNIQUES EXPLICIT LP_APPROX\n") << observed.Err;
  dir.Write("UpperBounds.xml", kOneBound);

  // The state equation bounds P2 by 1, which the exploration reaches.
  dir.Write("model.pnml", PnmlNet(2));
  // Both techniques are named: the equation gives the upper limit 1, but the initial marking has
  // P2 = 0, so a marking that reaches 1 has to be found by exploring.
  EXPECT_EQ(RunCli({"mcc", dir.Path().string(), "UpperBounds"}).Out, "FORMULA B-00 1 TECHNIQUES EXPLICIT LP_APPROX\n");
}

// The editor's limit of 1000 places and transitions is not the analysis's: a P/T net of 1200
// places and a coloured net that unfolds to 1203 places and 601 transitions are examined.
TEST(CliMcc, NetsPastTheEditorsLimitAreExamined) {
  TempDir dir;
  dir.Write("model.pnml", PnmlNet(1200));
  dir.Write("UpperBounds.xml", kOneBound);
  const CliRun large = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(large.ExitCode, 0) << large.Err;
  EXPECT_EQ(large.Out, "FORMULA B-00 1 TECHNIQUES EXPLICIT LP_APPROX STRUCTURAL_REDUCTION\n");

  // K lets T fire once in all, for one of the 601 colours: the initial marking and its 601
  // successors make 602 states and 601 edges. The largest marking is the initial one with 601 + 1
  // tokens, since a firing uses up K's token.
  dir.Write("model.pnml", ColouredNet(601, true));
  // The state space counts unfolded places, none of which holds more than 1 token, while OneSafe
  // looks at the coloured place P1, which starts with 601, and is therefore false. The bound of P2
  // is 1, as one token at most gets there.
  const std::pair<const char*, const char*> answers[] = {
      {"StateSpace", "STATE_SPACE STATES 602 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"
                     "STATE_SPACE TRANSITIONS 601 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"
                     "STATE_SPACE MAX_TOKEN_IN_PLACE 1 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"
                     "STATE_SPACE MAX_TOKEN_PER_MARKING 602 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"OneSafe", "FORMULA OneSafe FALSE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"QuasiLiveness", "FORMULA QuasiLiveness TRUE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"UpperBounds", "FORMULA B-00 1 TECHNIQUES EXPLICIT LP_APPROX STRUCTURAL_REDUCTION UNFOLDING_TO_PT\n"},
  };
  // On one thread, so that no line names the threads.
  for (const auto& [examination, out] : answers) {
    const CliRun run = RunCli({"mcc", dir.Path().string(), examination, "--threads", "1"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, out) << examination << run.Err;
  }
  // The editor's own import keeps its limit and says so.
  const CliRun imported = RunCli({"import", (dir.Path() / "model.pnml").string(), "-o", (dir.Path() / "m.net").string()});
  EXPECT_EQ(imported.ExitCode, 1);
  EXPECT_NE(imported.Err.find("the unfolded net: the net has 1203 places; a NET file holds at most 1000"),
            std::string::npos)
      << imported.Err;
}

// T doubles the one token of P: the net is unbounded, which no exploration finishes, yet the
// markings met decide two of the coloured net's properties.
TEST(CliMcc, AnUnboundedColouredNetIsAnsweredFromTheMarkingsMet) {
  const std::string dot = "<type><structure><dot/></structure></type>";
  // The inscription of the arc back to P: a firing takes 1 token and returns 2, so the count goes
  // 1, 2, 3 and on.
  const std::string two = "<hlinscription><structure><numberof><subterm><numberconstant value=\"2\"><positive/>"
                          "</numberconstant></subterm><subterm><dotconstant/></subterm></numberof></structure>"
                          "</hlinscription>";
  TempDir dir;
  dir.Write("model.pnml",
            "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/"
            "symmetricnet\"><page id=\"g\"><place id=\"P\">" + dot + "<hlinitialMarking><structure><dotconstant/>"
            "</structure></hlinitialMarking></place><transition id=\"T\"/><arc id=\"a\" source=\"P\" target=\"T\">"
            "<hlinscription><structure><dotconstant/></structure></hlinscription></arc><arc id=\"b\" source=\"T\" "
            "target=\"P\">" + two + "</arc></page></net></pnml>");
  // The second marking, with P = 2, already refutes OneSafe, and the first firing of T proves
  // QuasiLiveness. Liveness is a claim about what stays possible from every reachable marking, so
  // the markings met, however many, do not settle it.
  const std::pair<const char*, const char*> answers[] = {
      {"OneSafe", "FORMULA OneSafe FALSE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"QuasiLiveness", "FORMULA QuasiLiveness TRUE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"Liveness", "CANNOT_COMPUTE\n"},
  };
  for (const auto& [examination, out] : answers) {
    const CliRun run = RunCli({"mcc", dir.Path().string(), examination, "--threads", "1"});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, out) << examination << run.Err;
  }
}

TEST(CliMcc, TheStateEquationAnswersFirstAndNamesItself) {
  TempDir dir;
  dir.Write("model.pnml", PnmlNet(2));
  // Bounds the sum of P1 and P2, which T leaves at 1. The initial marking already has this sum, so
  // the state equation's limit is reached without exploring, and EXPLICIT is missing from the
  // line, unlike for P2 alone, which starts at 0.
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
  // An accepted value, which shows that the refusals above come from the numbers and not from the
  // option itself.
  EXPECT_EQ(RunCli({"check", Model("ERK-PT-000001") + "/model.pnml", "--time-limit", "60"}).ExitCode, 0);
}

// The bound of a coloured place is that of all its colours together; the global properties
// are asked of coloured places and transitions; every line names the unfolding.
TEST(CliMcc, AColouredNetIsAnsweredOnItsUnfolding) {
  TempDir dir;
  // Three colours move independently: 2^3 = 8 markings, and each colour can move in the 4 settings
  // of the other two, 3 × 4 = 12 edges.
  dir.Write("model.pnml", ColouredNet(3));
  dir.Write("UpperBounds.xml", kOneBound);
  const CliRun bound = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(bound.ExitCode, 0) << bound.Err;
  EXPECT_EQ(bound.Out, "FORMULA B-00 3 TECHNIQUES EXPLICIT LP_APPROX UNFOLDING_TO_PT\n");
  // OneSafe is false since P1 starts with 3 tokens, although no unfolded place has more than 1.
  // Once all three have moved, T cannot fire: hence a deadlock and no liveness. No place keeps its
  // count, as P1 goes from 3 to 0 and P2 from 0 to 3.
  const std::pair<const char*, const char*> answers[] = {
      {"StateSpace", "STATE_SPACE STATES 8 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\nSTATE_SPACE TRANSITIONS 12 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"
                     "STATE_SPACE MAX_TOKEN_IN_PLACE 1 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"
                     "STATE_SPACE MAX_TOKEN_PER_MARKING 3 TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"OneSafe", "FORMULA OneSafe FALSE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"StableMarking", "FORMULA StableMarking FALSE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"QuasiLiveness", "FORMULA QuasiLiveness TRUE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"Liveness", "FORMULA Liveness FALSE TECHNIQUES EXPLICIT UNFOLDING_TO_PT\n"},
      {"ReachabilityDeadlock", "FORMULA ReachabilityDeadlock TRUE TECHNIQUES RANDOM_WALK STRUCTURAL_REDUCTION UNFOLDING_TO_PT\n"},
  };
  const CliRun classes = RunCli({"mcc", dir.Path().string(), "GenericProperties"});
  // One line for each of the 21 properties. As neither verdict occurs in them, the coloured net
  // gets all the names but no answer.
  EXPECT_EQ(std::count(classes.Out.begin(), classes.Out.end(), '\n'), 21);
  EXPECT_EQ(classes.Out.find(" TRUE"), std::string::npos) << classes.Out;
  EXPECT_EQ(classes.Out.find(" FALSE"), std::string::npos) << classes.Out;
  for (const auto& [examination, out] : answers) {
    const CliRun run = RunCli({"mcc", dir.Path().string(), examination});
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Out, out) << examination;
  }
}

// Names, order and verdicts are all fixed here. The verdicts hang together: a reachable deadlock
// rules out that the net is live.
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
  // SOURCE_TRANSITION is read off the net's structure, so it has its verdict. SAFE depends on
  // whether T may fire: never firing leaves P empty, while firing freely would fill it without
  // limit, so no answer is given and the reason goes to standard error.
  EXPECT_NE(run.Out.find("PROPERTY SOURCE_TRANSITION TRUE\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("PROPERTY SAFE CANNOT_COMPUTE\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Err.find("without input places"), std::string::npos) << run.Err;

  dir.Write("model.pnml", ColouredNet(501));
  const CliRun coloured = RunCli({"mcc", dir.Path().string(), "GenericProperties"});
  EXPECT_EQ(coloured.ExitCode, 0);
  EXPECT_EQ(std::count(coloured.Out.begin(), coloured.Out.end(), '\n'), 21);
  // 33 is the length of the expected first line: 18 characters up to the verdict, 14 of
  // CANNOT_COMPUTE and 1 for the line break.
  EXPECT_EQ(coloured.Out.substr(0, 33), "PROPERTY ORDINARY CANNOT_COMPUTE\n");
}

TEST(CliMcc, AGraphBeyondTheMemoryLimitStopsWithAMessage) {
  // This model has 59049 markings, as the symbolic check below counts them, which do not fit in
  // the limit of 1. CANNOT_COMPUTE is still printed, but with exit code 1.
  const CliRun run = RunCli({"mcc", Model("Philosophers-PT-000010"), "Liveness", "--memory-limit", "1"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(run.Err.find("memory limit"), std::string::npos) << run.Err;
}

// A net whose graph never ends: T0 adds a token to P2 at every firing, and P1 keeps its one
// token. The bound of P1 is found; that of P2 by nothing.
std::string GrowingNet() {
  // T0 needs the token of P1 and gives it back, so it stays enabled for ever while P2 goes 0, 1, 2
  // and on.
  return "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">"
         "<page id=\"g\"><place id=\"P1\"><initialMarking><text>1</text></initialMarking></place>"
         "<place id=\"P2\"/><transition id=\"T0\"/><arc id=\"a\" source=\"P1\" target=\"T0\"/>"
         "<arc id=\"b\" source=\"T0\" target=\"P1\"/><arc id=\"c\" source=\"T0\" target=\"P2\"/>"
         "</page></net></pnml>";
}

std::string BoundOf(const std::string& id, const std::string& place) {
  return "<property><id>" + id + "</id><formula><place-bound><place>" + place + "</place></place-bound></formula>"
         "</property>";
}

TEST(CliMcc, AFormulaNotDecidedGetsNoLineAndCannotComputeStandsOnlyForNoAnswerAtAll) {
  TempDir dir;
  dir.Write("model.pnml", GrowingNet());
  dir.Write("UpperBounds.xml", "<property-set>" + BoundOf("Kept", "P1") + BoundOf("Growing", "P2") + "</property-set>");
  const CliRun mixed = RunCli({"mcc", dir.Path().string(), "UpperBounds", "--threads", "1"});
  EXPECT_EQ(mixed.ExitCode, 0) << mixed.Err;
  // One line, whichever technique found the bound.
  EXPECT_EQ(mixed.Out.rfind("FORMULA Kept 1 TECHNIQUES ", 0), 0u) << mixed.Out;
  // The line count rules out a CANNOT_COMPUTE beside the answer: Growing is mentioned on standard
  // error only.
  EXPECT_EQ(std::count(mixed.Out.begin(), mixed.Out.end(), '\n'), 1) << mixed.Out;
  EXPECT_NE(mixed.Err.find("Growing: "), std::string::npos) << mixed.Err;

  // With Growing alone no formula is answered, and CANNOT_COMPUTE takes the place of the missing
  // lines.
  dir.Write("UpperBounds.xml", "<property-set>" + BoundOf("Growing", "P2") + "</property-set>");
  const CliRun none = RunCli({"mcc", dir.Path().string(), "UpperBounds"});
  EXPECT_EQ(none.ExitCode, 0) << none.Err;
  EXPECT_EQ(none.Out, "CANNOT_COMPUTE\n");
}

// The contest's entry point, run as its harness runs it: in the model's folder, with the
// examination and the confinements in its variables (an empty one is as unset).
CliRun RunHarness(const fs::path& folder, const std::string& examination, const std::string& megabytes = "4096",
                  const std::string& seconds = "600", const std::string& options = "") {
  // The captured output goes to a folder of its own, so that the redirections put nothing into the
  // model's folder, which may be one of the shared test models.
  TempDir out;
  // Works for text without a single quote, which would end the quoting early. An empty string
  // becomes '', which sets the variable to nothing instead of breaking the assignment.
  const auto quoted = [](const std::string& s) { return "'" + s + "'"; };
  // The folder of the tested program comes first on PATH, so it is found before an installed one.
  // The variables are set for this one command only, and && keeps the script from running
  // elsewhere if cd fails. The options are not quoted, so the shell splits "--memory-limit 2048"
  // into two arguments.
  const std::string command = "cd " + quoted(folder.string()) + " && PATH=" +
                              quoted(fs::path(ZANDORIM_CLI).parent_path().string()) + ":\"$PATH\" BK_EXAMINATION=" +
                              quoted(examination) + " BK_TIME_CONFINEMENT=" + quoted(seconds) +
                              " BK_MEMORY_CONFINEMENT=" + quoted(megabytes) + " BK_INPUT=" +
                              quoted(folder.filename().string()) + " " + quoted(ZANDORIM_HARNESS_SCRIPT) + " " +
                              options + " >" + quoted(out.File("out")) + " 2>" + quoted(out.File("err"));
  // system returns a wait status, not an exit code, so it is decoded below; a shell that did not
  // exit normally gives -1, which matches no code the tests expect.
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out.Path() / "out"), ReadText(out.Path() / "err")};
}

TEST(CliMccHarness, AnswersTheExaminationItsVariablesNameOnTheModelOfTheWorkingDirectory) {
  for (const auto& [model, examination] : {std::pair{"ERK-PT-000001", "StateSpace"},
                                           std::pair{"Philosophers-PT-000005", "ReachabilityDeadlock"},
                                           std::pair{"Philosophers-PT-000005", "UpperBounds"}}) {
    const CliRun harness = RunHarness(Model(model), examination);
    const CliRun direct = RunCli({"mcc", Model(model), examination});
    EXPECT_EQ(harness.ExitCode, 0) << harness.Err;
    // Without this check, two empty outputs would pass as equal.
    EXPECT_NE(harness.Out, "");
    EXPECT_EQ(harness.Out, direct.Out) << model << " " << examination;
  }
}

// For the harness, an examination that is not entered is a regular outcome with code 0 and its own
// word on standard output, while mcc itself calls the same name an error.
TEST(CliMccHarness, AnExaminationTheSystemDoesNotEnterIsDoNotCompete) {
  const CliRun run = RunHarness(Model("ERK-PT-000001"), "CTLStutter");
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "DO_NOT_COMPETE\n");
  // Named on the command line, it stays a wrong command line.
  EXPECT_EQ(RunCli({"mcc", Model("ERK-PT-000001"), "CTLStutter"}).ExitCode, 2);
}

TEST(CliMccHarness, TheMemoryConfinementLimitsTheGraphUnlessTheCommandLineSaysOtherwise) {
  const CliRun confined = RunHarness(Model("Philosophers-PT-000010"), "Liveness", "1");
  EXPECT_EQ(confined.ExitCode, 1);
  EXPECT_EQ(confined.Out, "CANNOT_COMPUTE\n");
  EXPECT_NE(confined.Err.find("memory limit"), std::string::npos) << confined.Err;
  // The confinement is still 1, but the option on the command line wins, and 2048 is enough for
  // Liveness to be decided.
  const CliRun given = RunHarness(Model("Philosophers-PT-000010"), "Liveness", "1", "600", "--memory-limit 2048");
  EXPECT_EQ(given.ExitCode, 0) << given.Err;
  EXPECT_EQ(given.Out.rfind("FORMULA Liveness FALSE TECHNIQUES EXPLICIT", 0), 0u) << given.Out;
}

TEST(CliMccHarness, AMissingOrWrongVariableIsAWrongCommandLine) {
  // Each row spoils one variable and keeps the other two valid, so the message must be about that
  // one. The first three leave it empty, which counts as unset; the last two give a fraction and a
  // negative number.
  const struct {
    const char* examination;
    const char* megabytes;
    const char* seconds;
    const char* said;
  } cases[] = {{"", "4096", "60", "BK_EXAMINATION"},
               {"StateSpace", "", "60", "BK_MEMORY_CONFINEMENT"},
               {"StateSpace", "4096", "", "BK_TIME_CONFINEMENT"},
               {"StateSpace", "4096", "1.5", "BK_TIME_CONFINEMENT must be a whole number"},
               {"StateSpace", "-2", "60", "BK_MEMORY_CONFINEMENT must be a whole number"}};
  for (const auto& c : cases) {
    const CliRun run = RunHarness(Model("ERK-PT-000001"), c.examination, c.megabytes, c.seconds);
    EXPECT_EQ(run.ExitCode, 2) << c.said;
    EXPECT_EQ(run.Out, "") << c.said;
    EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
  }
}

TEST(CliCheck, ReportsEveryPropertyWithItsWitness) {
  TempDir dir;
  // The net is a chain with a loop at its end: t1 moves the token from p1 to p2, t2 from p2 to p3,
  // and t3 takes it from p3 and puts it back. That gives 3 markings and 3 edges, t3's edge leading
  // from the last marking to itself.
  const CliRun run = RunCli({"check", dir.Write("chain.net", "NET 3 3 1 0 0 p1 | p2 | p2 | p3 | p3 | p3 |")});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // There is no deadlock because t3 can fire for ever at p3 1, yet the net is not live, as t1 and
  // t2 fire once each. Every marking leads to p3 1 and none leads away from it, which makes it the
  // one home marking and the net not reversible.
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

// The exploration stopped by the memory limit: the random walks find a dead marking, the same
// for a seed on any number of threads.
TEST(CliCheck, AStoppedExplorationLeavesTheDeadlockToTheWalks) {
  const std::string model = Model("Philosophers-PT-000010") + "/model.pnml";
  const auto check = [&](const char* seed, const char* threads) {
    return RunCli({"check", model, "--memory-limit", "1", "--seed", seed, "--threads", threads});
  };
  const CliRun one = check("5", "1");
  // The exit code reports the stopped exploration even though the walks go on to find the
  // deadlock.
  EXPECT_EQ(one.ExitCode, 1);
  EXPECT_NE(one.Err.find("memory limit"), std::string::npos) << one.Err;
  const size_t line = one.Out.find("Deadlock: yes, firing sequence to one (a random walk's): ");
  ASSERT_NE(line, std::string::npos) << one.Out;
  // Compares the whole output, firing sequence included: the number of threads must not decide
  // which walk's result is reported.
  EXPECT_EQ(check("5", "3").Out, one.Out);
  // Another seed must change the output; otherwise the equality above would hold even if the seed
  // were ignored.
  EXPECT_NE(check("6", "1").Out, one.Out);
  EXPECT_EQ(RunCli({"check", model, "--seed", "-1"}).ExitCode, 2);
  const CliRun json = RunCli({"check", model, "--memory-limit", "1", "--seed", "5", "--json"});
  const nlohmann::json report = nlohmann::json::parse(json.Out);
  EXPECT_EQ(report["deadlock"], true);
  EXPECT_EQ(report["deadlock_witness"]["random_walk"], true);
  EXPECT_FALSE(report["deadlock_witness"]["firing_sequence"].empty());
}

TEST(CliMcc, TheWalksGiveTheSameLinesForASeedOnAnyNumberOfThreads) {
  const auto mcc = [](const char* threads) {
    return RunCli({"mcc", Model("Philosophers-PT-000005"), "ReachabilityFireability", "--seed", "9", "--threads", threads});
  };
  const CliRun one = mcc("1");
  ASSERT_EQ(one.ExitCode, 0) << one.Err;
  // Makes sure that at least one formula was answered by a walk alone; without such a line the
  // comparison below would say nothing about the walks.
  EXPECT_NE(one.Out.find(" TECHNIQUES RANDOM_WALK\n"), std::string::npos) << one.Out;
  EXPECT_EQ(mcc("4").Out, one.Out);
}

TEST(CliCheck, VerboseSaysWhatEachReductionRemoves) {
  TempDir dir;
  // p2 passes its token straight on: t1 and t2 become one transition.
  const std::string chain = dir.Write("chain.net", "NET 3 3 1 0 0 p1 | p2 | p2 | p3 | p3 | p3 |");
  const CliRun run = RunCli({"check", chain, "--verbose"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // Agglomerating over p2 removes that place and leaves one transition for t1 and t2, so 3 places
  // and 3 transitions become 2 and 2. Rules that remove nothing keep their line, with zeros.
  const std::string reductions =
      "Structural reductions (keeping deadlocks): 3 places, 3 transitions -> 2 places, 2 transitions\n"
      "  dead transitions (empty siphons): 0 places, 0 transitions\n"
      "  identical transitions: 0 places, 0 transitions\n"
      "  identical places: 0 places, 0 transitions\n"
      "  post-agglomeration: 1 place, 1 transition\n"
      "  pre-agglomeration: 0 places, 0 transitions\n"
      "  dead transitions (state equation): 0 places, 0 transitions\n"
      "  implicit places: 0 places, 0 transitions\n";
  // size() is unsigned: for an output shorter than the block, the subtraction below would wrap
  // round and substr would throw, so the test stops here instead.
  ASSERT_GE(run.Out.size(), reductions.size());
  EXPECT_EQ(run.Out.substr(run.Out.size() - reductions.size()), reductions);
  // What precedes the block must equal the plain report, so --verbose only appends, and the
  // figures are still those of the unreduced net.
  EXPECT_EQ(run.Out.substr(0, run.Out.size() - reductions.size()), RunCli({"check", chain}).Out);
  const nlohmann::json report = nlohmann::json::parse(RunCli({"check", chain, "--verbose", "--json"}).Out);
  EXPECT_EQ(report["reductions"]["places_after"], 2);
  // Index 3, counted from 0, is where post-agglomeration stands in the rule order of the text
  // above.
  EXPECT_EQ(report["reductions"]["rules"][3], nlohmann::json({{"rule", "post-agglomeration"}, {"places", 1}, {"transitions", 1}}));
  EXPECT_FALSE(nlohmann::json::parse(RunCli({"check", chain, "--json"}).Out).contains("reductions"));
}

TEST(CliCheck, JsonNamesThePnmlPlacesAndTransitions) {
  TempDir dir;
  const CliRun run = RunCli({"check", dir.Write("two.pnml", PnmlNet(2)), "--json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json report = nlohmann::json::parse(run.Out);
  EXPECT_EQ(report["markings"], 2);
  EXPECT_EQ(report["deadlock"], true);
  EXPECT_EQ(report["deadlock_witness"]["firing_sequence"], nlohmann::json::array({"T"}));
  // Only places with tokens are listed, so the empty P1 is left out, while the bounds below name
  // both places.
  EXPECT_EQ(report["deadlock_witness"]["marking"], nlohmann::json({{"P2", 1}}));
  EXPECT_EQ(report["bounds"], nlohmann::json({{"P1", 1}, {"P2", 1}}));
  EXPECT_EQ(report["reversible"], false);
}

TEST(CliCheck, AnOmegaNetGetsNoGuessedVerdict) {
  const CliRun run = RunCli({"check", Example("unbounded.net").string(), "--json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json report = nlohmann::json::parse(run.Out);
  EXPECT_EQ(report["bounded"], false);
  // null means that no verdict or figure is given. is_null keeps it apart from false, so a guessed
  // "no" would fail here.
  EXPECT_TRUE(report["live"].is_null());
  EXPECT_TRUE(report["reversible"].is_null());
  EXPECT_TRUE(report["markings"].is_null());
}

// --symbolic: the figures from the decision diagram, as text and as JSON.
TEST(CliCheck, SymbolicGivesTheDiagramsFigures) {
  const std::string model = Model("Philosophers-PT-000010") + "/model.pnml";
  const CliRun text = RunCli({"check", model, "--symbolic"});
  ASSERT_EQ(text.ExitCode, 0) << text.Err;
  EXPECT_NE(text.Out.find("reachable markings: 59049\nedges: 459270\n"), std::string::npos) << text.Out;
  const CliRun json = RunCli({"check", model, "--symbolic", "--json"});
  ASSERT_EQ(json.ExitCode, 0) << json.Err;
  const nlohmann::json report = nlohmann::json::parse(json.Out);
  // The same figures as in the text, now as JSON numbers; 59049 is 3^10.
  EXPECT_EQ(report["markings"], 59049);
  EXPECT_EQ(report["edges"], 459270);
  EXPECT_EQ(report["max_tokens_in_place"], 1);
  // The number of nodes depends on how the diagram is built and not on the net alone, so it is
  // only required to be positive.
  EXPECT_GT(report["diagram"]["nodes"], 0);
}

}  // namespace

}  // namespace zandorim
