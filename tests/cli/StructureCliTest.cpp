/*
 * Runs the structure command of zandorim-cli on a small mutex net, on a shared PNML model and on
 * bad input. The first two tests compare the text report and the JSON report with known properties
 * of the nets; the parameterised one checks that a refused run explains itself on standard error
 * and leaves standard output empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

// Two processes (idle p1, p3; critical p2, p4) and the semaphore p5.
constexpr const char* Mutex = "NET 5 4 1 0 1 0 1  p1 p5 | p2 |  p2 | p1 p5 |  p3 p5 | p4 |  p4 | p3 p5 |";

TEST(CliStructure, ReportsTheClassificationSemiflowsSiphonsAndTraps) {
  TempDir dir;
  const CliRun run = RunCli({"structure", dir.Write("mutex.net", Mutex)});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // Looks for each piece by itself, so other lines of the report may change freely. The constants
  // follow from the initial marking (1,0,1,0,1): p2 + p4 + p5 is 0 + 0 + 1 = 1. Firing t1 and then
  // t2 restores the marking, hence the T-semiflow t1 + t2.
  for (const char* line : {"  ORDINARY              TRUE\n", "  NESTED_UNITS          FALSE\n",
                           "  LIVE                  TRUE\n", "  DEADLOCK              FALSE\n",
                           "P-semiflows: 3 semiflows\n  p1 + p2 = 1\n  p2 + p4 + p5 = 1\n  p3 + p4 = 1\n",
                           "T-semiflows: 2 semiflows\n  t1 + t2\n  t3 + t4\n",
                           "  The net is structurally bounded: bounded from every initial marking.\n",
                           "  {p2, p4, p5}  contains an initially marked trap\n"})
    EXPECT_NE(run.Out.find(line), std::string::npos) << line << "\nin\n" << run.Out;
  // Nothing is written beside the net.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(CliStructure, WritesJsonWithTheNamesOfThePnmlFile) {
  const CliRun run = RunCli({"structure", TestData("models/mcc/Philosophers-PT-000005.pnml").string(), "--json"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json report = nlohmann::json::parse(run.Out);
  EXPECT_EQ(report["classification"]["NESTED_UNITS"], true);
  EXPECT_EQ(report["classification"]["DEADLOCK"], true);
  EXPECT_EQ(report["classification"]["LIVE"], false);
  EXPECT_EQ(report["p_semiflows"]["semiflows"].size(), 10u);
  EXPECT_EQ(report["p_semiflows"]["semiflows"][0]["text"], "Think_1 + Catch1_1 + Catch2_1 + Eat_1 = 1");
  EXPECT_EQ(report["p_semiflows"]["semiflows"][0]["weights"]["Think_1"], 1);
  EXPECT_EQ(report["p_semiflows"]["semiflows"][0]["constant"], 1);
  // No place is left uncovered by the P-semiflows, which is enough for the net to be structurally
  // bounded, as reported below.
  EXPECT_EQ(report["p_semiflows"]["uncovered"].size(), 0u);
  EXPECT_EQ(report["t_semiflows"]["complete"], true);
  EXPECT_EQ(report["structurally_bounded"], true);
  // Agrees with the deadlock above: an ordinary net whose siphons all contain a marked trap cannot
  // reach a dead marking.
  EXPECT_EQ(report["every_siphon_contains_marked_trap"], false);
  EXPECT_EQ(report["siphons"]["sets"][0]["places"][0], "Think_1");
}

// One refused command line. The message is a part of the expected error text, and the name becomes
// the test's name, so it must be unique and made of letters and digits.
struct BadInput {
  const char* name;
  std::vector<std::string> args;  // after "structure"; "@" stands for the temporary folder
  int exitCode;
  const char* message;
};

class CliStructureRefusal : public testing::TestWithParam<BadInput> {};

TEST_P(CliStructureRefusal, SaysWhyOnStandardErrorAndPrintsNothing) {
  TempDir dir;
  // Two places are announced but one count follows. The PNML text below ends with its net and pnml
  // elements still open.
  dir.Write("broken.net", "NET 2 1 1");
  dir.Write("broken.pnml", "<pnml><net id=\"n\"><place id=\"p\"/>");
  std::vector<std::string> args{"structure"};
  // "@broken.net" becomes the path of broken.net in the temporary folder, which is not known when
  // the table is built. Nothing writes none.net, so that case meets a missing file.
  for (const std::string& arg : GetParam().args) args.push_back(arg[0] == '@' ? dir.File(arg.substr(1)) : arg);
  const CliRun run = RunCliWith({}, args);
  EXPECT_EQ(run.ExitCode, GetParam().exitCode);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find(GetParam().message), std::string::npos) << run.Err;
}

// Exit code 1 means a file that cannot be read, 2 a wrong command line. The last case gives the
// damaged net together with an unknown option and expects 2, so the option must be refused before
// the net's damage is reported.
INSTANTIATE_TEST_SUITE_P(Cases, CliStructureRefusal,
                         testing::Values(BadInput{"MissingFile", {"@none.net"}, 1, "none.net"},
                                         BadInput{"DamagedNetFile", {"@broken.net"}, 1, "broken.net"},
                                         BadInput{"DamagedPnmlFile", {"@broken.pnml"}, 1, "broken.pnml"},
                                         BadInput{"NoFile", {}, 2, "usage: zandorim-cli structure"},
                                         BadInput{"UnknownOption", {"@broken.net", "--fast"}, 2, "usage"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
