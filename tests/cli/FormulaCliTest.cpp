// zandorim-cli check --formula: the verdicts with their witnesses and counterexamples, as text
// and JSON, the net's own names and a PNML file's, the mistakes that print no verdict, and the
// memory limit that leaves a formula unanswered.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

// Two processes (idle p1, p3; critical p2, p4) share the semaphore p5.
constexpr const char* kMutex = "NET 5 4  1 0 1 0 1\n p1 p5 | p2 |\n p2 | p1 p5 |\n p3 p5 | p4 |\n p4 | p3 p5 |\n";

// P1 -> T -> P2 with one token, after which the net is dead.
constexpr const char* kPnml =
    "<?xml version=\"1.0\"?><pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">"
    "<page id=\"g\"><place id=\"P1\"><initialMarking><text>1</text></initialMarking></place><place id=\"P2\"/>"
    "<transition id=\"T\"/><arc id=\"a\" source=\"P1\" target=\"T\"/><arc id=\"b\" source=\"T\" target=\"P2\"/>"
    "</page></net></pnml>";

// All four formulas go into one run, and the answers must come in the order given. FALSE is an
// answer like TRUE, so the exit code stays 0 although two formulas do not hold.
TEST(CliFormula, PrintsEachVerdictWithItsWitnessOrCounterexample) {
  TempDir dir;
  const CliRun run = RunCli({"check", dir.Write("mutex.net", kMutex), "--formula", "AG !(p2 >= 1 & p4 >= 1)",
                             "--formula", "EF p4 >= 1", "--formula", "G (fireable(t1) -> F p2 >= 1)", "--formula",
                             "AG p5 = 1"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // A true AG has nothing to show, while a true EF shows a path: t3 takes p3 and p5 and leaves p1
  // and p4 marked. In the LTL counterexample t1 t2 returns to the start, where t1 is fireable
  // again, and t3 and t4 then alternate without p2 ever getting a token. For the last formula one
  // firing of t1 is enough, since it takes the token from p5.
  EXPECT_EQ(run.Out,
            "Formula: AG !(p2 >= 1 & p4 >= 1)\nLogic: CTL\nVerdict: TRUE\n\n"
            "Formula: EF p4 >= 1\nLogic: CTL\nVerdict: TRUE\nWitness: t3 (marking p1 1, p4 1)\n\n"
            "Formula: G (fireable(t1) -> F p2 >= 1)\nLogic: LTL\nVerdict: FALSE\n"
            "Counterexample: t1 t2 t3, then for ever: t4 t3\n\n"
            "Formula: AG p5 = 1\nLogic: CTL\nVerdict: FALSE\nCounterexample: t1 (marking p2 1, p3 1)\n");
}

TEST(CliFormula, JsonUsesThePnmlNamesAndMarksTheDeadlockForEver) {
  TempDir dir;
  // The net can fire only T and is then dead, so the three formulas share a single run: G P1 >= 1
  // breaks after T, EF P2 = 1 holds there, and A F G deadlock holds because the run ends dead.
  const CliRun run = RunCli({"check", dir.Write("two.pnml", kPnml), "--json", "--formula", "G P1 >= 1", "--formula",
                             "EF P2 = 1", "--formula", "A F G deadlock"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json report = nlohmann::json::parse(run.Out);
  ASSERT_EQ(report["formulas"].size(), 3u);
  const nlohmann::json& always = report["formulas"][0];
  EXPECT_EQ(always["logic"], "LTL");
  EXPECT_EQ(always["verdict"], false);
  EXPECT_EQ(always["counterexample"]["firing_sequence"], nlohmann::json::array({"T"}));
  // The run does not repeat any firing; it stays in the dead marking, so the cycle is empty and
  // ends_in_deadlock carries the meaning.
  EXPECT_EQ(always["counterexample"]["cycle"], nlohmann::json::array());
  EXPECT_EQ(always["counterexample"]["ends_in_deadlock"], true);
  const nlohmann::json& reach = report["formulas"][1];
  EXPECT_EQ(reach["formula"], "EF P2 = 1");
  EXPECT_EQ(reach["logic"], "CTL");
  EXPECT_EQ(reach["witness"]["firing_sequence"], nlohmann::json::array({"T"}));
  // Only places that hold tokens are listed, so the emptied P1 does not appear.
  EXPECT_EQ(reach["witness"]["marking"], nlohmann::json({{"P2", 1}}));
  EXPECT_EQ(report["formulas"][2]["verdict"], true);
  EXPECT_FALSE(report["formulas"][2].contains("witness"));

  // The same finding as text: the deadlock takes the place of the repeated firings. The file is
  // the one written for the JSON run.
  const CliRun text = RunCli({"check", dir.File("two.pnml"), "--formula", "G P1 >= 1"});
  EXPECT_NE(text.Out.find("Counterexample: T, then the deadlock for ever\n"), std::string::npos) << text.Out;
}

struct MistakeCase {
  const char* name;
  std::vector<std::string> formulas;
  std::vector<std::string> more;  // other options
  int exitCode;
  const char* message;  // standard error, whole
};

// Formulas and columns are counted from 1. In "AG p9 <= 1" the unknown place starts at column 4;
// "AG (p1 + p2 <=" has 14 characters, so its missing operand is reported at column 15.
const MistakeCase kMistakes[] = {
    {"SyntaxError", {"EF p1 >= 1", "AG (p1 + p2 <="}, {}, 1,
     "formula 2 \"AG (p1 + p2 <=\": column 15: a place or a number was expected, found the end\n"},
    {"UnknownPlace", {"AG p9 <= 1"}, {}, 1, "formula 1 \"AG p9 <= 1\": column 4: the net has no place p9 (it has p1 to p5)\n"},
    {"UnknownTransition", {"EF fireable(t5)"}, {}, 1,
     "formula 1 \"EF fireable(t5)\": column 13: the net has no transition t5 (it has t1 to t4)\n"},
    {"NeitherCtlNorLtl", {"E G p1 >= 1 & F p2 >= 1"}, {}, 1,
     "formula 1 \"E G p1 >= 1 & F p2 >= 1\": the formula is neither CTL (each temporal operator right under A or E) "
     "nor LTL (one A or E over temporal operators without quantifiers)\n"},
    {"WithTheDiagram", {"EF p1 >= 1"}, {"--symbolic"}, 2, "--formula is checked without --symbolic and --time-limit\n"},
};

class CliFormulaMistakes : public testing::TestWithParam<MistakeCase> {};

TEST_P(CliFormulaMistakes, SayWhatIsWrongAndPrintNoVerdict) {
  TempDir dir;
  std::vector<std::string> args = {"check", dir.Write("mutex.net", kMutex)};
  // Each formula needs its own --formula in front of it, so they are added in pairs.
  for (const std::string& f : GetParam().formulas) args.insert(args.end(), {"--formula", f});
  args.insert(args.end(), GetParam().more.begin(), GetParam().more.end());
  const CliRun run = RunCliWith({}, args);
  EXPECT_EQ(run.ExitCode, GetParam().exitCode);
  // In the SyntaxError row the first formula is well formed, yet nothing may be printed: one bad
  // formula holds back the verdicts of all.
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Check, CliFormulaMistakes, testing::ValuesIn(kMistakes),
                         [](const auto& info) { return std::string(info.param.name); });

// Twenty independent switches (a million markings) in 4 MB: the formula that needs all of them
// gets no verdict, the one decided near the start does.
TEST(CliFormula, AFormulaTheMemoryLimitStopsIsNotAnswered) {
  // Each switch is a pair of places with the token on the odd one. For i = 1 the loop writes "p1 |
  // p2 |" and "p2 | p1 |", so t1 moves the token over and t2 moves it back. Twenty such pairs give
  // 2^20 = 1,048,576 markings.
  std::string net = "NET 40 40 ";
  for (int i = 0; i < 20; ++i) net += " 1 0";
  for (int i = 1; i <= 40; i += 2)
    net += "\n p" + std::to_string(i) + " | p" + std::to_string(i + 1) + " |\n p" + std::to_string(i + 1) + " | p" +
           std::to_string(i) + " |";
  TempDir dir;
  // AG !deadlock holds only if each marking has been looked at, which 4 MB do not allow; EF p2 >=
  // 1 is settled by the first firing of t1.
  const CliRun run = RunCli({"check", dir.Write("switches.net", net), "--memory-limit", "4", "--formula",
                             "AG !deadlock", "--formula", "EF p2 >= 1"});
  // One formula without a verdict makes the run fail, even though the other is answered and
  // printed.
  EXPECT_EQ(run.ExitCode, 1);
  // After t1 the first switch has its token on p2 and the other nineteen are unmoved, so the
  // marking reads p2 1, p3 1, p5 1 and so on up to p39 1.
  EXPECT_EQ(run.Out, "Formula: EF p2 >= 1\nLogic: CTL\nVerdict: TRUE\nWitness: t1 (marking " +
                         [] {
                           std::string m = "p2 1";
                           for (int i = 3; i <= 40; i += 2) m += ", p" + std::to_string(i) + " 1";
                           return m;
                         }() + ")\n");
  EXPECT_NE(run.Err.find("warning: formula 1 is not decided: the reachability graph does not fit in the memory limit"),
            std::string::npos)
      << run.Err;
  // The closing count tells a caller how much of the request was left open, besides the warning
  // for the formula itself.
  EXPECT_NE(run.Err.find("1 of the 2 formulas not decided; --memory-limit MB sets another limit"), std::string::npos)
      << run.Err;
}

}  // namespace
}  // namespace zandorim
