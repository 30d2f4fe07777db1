// fire and path: the token game and the paths of the tree without a screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "CliRunner.h"
#include "PumpNet.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

// As the markings below show, t1 adds a token to p2 and t2 moves one from p2 to p3. Both places
// can grow without bound, which is where the ω entries in the path tests come from.
constexpr const char* Pump = PumpNet;

// The net written under the name and built to the level; the path of its NET file.
std::string BuiltPump(const TempDir& dir, const std::string& name, const char* levels) {
  const std::string net = dir.Write(name, Pump);
  // An ASSERT would not compile here, because it returns without a value and this function returns
  // a string.
  EXPECT_EQ(RunCli({"reach", net, "--to-level", levels}).ExitCode, 0);
  return net;
}

TEST(CliFire, PrintsTheMarkingsAlongTheSequence) {
  TempDir dir;
  const CliRun run = RunCli({"fire", dir.Write("pump.net", Pump), "t1", "t1", "t2"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // The initial marking has a line of its own and a repeated transition is listed each time, so
  // three firings give four lines.
  EXPECT_EQ(run.Out, "initial: 1 0 0\nt1: 1 1 0\nt1: 1 2 0\nt2: 1 1 1\n");
  EXPECT_EQ(run.Err, "");
}

TEST(CliFire, StopsAtTheFirstTransitionNotEnabledAndSaysWhy) {
  TempDir dir;
  const std::string net = dir.Write("pump.net", Pump);
  // The first t2 uses up the only token on p2, so the second one fails. The steps before it are
  // still printed, and the t1 after it is not tried.
  const CliRun run = RunCli({"fire", net, "t1", "t2", "t2", "t1"});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "initial: 1 0 0\nt1: 1 1 0\nt2: 1 0 1\n");
  EXPECT_EQ(run.Err, "t2 is not enabled after t1 t2: p2 holds 0 tokens and t2 takes 1\n");
  // With nothing fired before it, the message names the initial marking instead of a sequence.
  EXPECT_EQ(RunCli({"fire", net, "t2"}).Err, "t2 is not enabled at the initial marking: p2 holds 0 tokens and t2 takes 1\n");
}

TEST(CliFire, JsonGivesEveryStepAndWhereItStopped) {
  TempDir dir;
  // The -1 in the marking stands for ω, which JSON shows as "w". Firing t1 twice leaves p1 at ω
  // and counts p2 up to 2.
  const CliRun run = RunCli({"fire", dir.Write("omega.net", "NET 2 1 -1 0 p1 | p2 |"), "t1", "t1", "--json"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  const nlohmann::json out = nlohmann::json::parse(run.Out);
  EXPECT_EQ(out["places"], 2);
  ASSERT_EQ(out["steps"].size(), 3u);
  // Step 0 is the initial marking, which no transition led to, so two firings give three steps.
  EXPECT_EQ(out["steps"][0]["transition"], nullptr);
  EXPECT_EQ(out["steps"][0]["marking"], nlohmann::json::parse(R"(["w", 0])"));
  EXPECT_EQ(out["steps"][2]["transition"], "t1");
  EXPECT_EQ(out["steps"][2]["marking"], nlohmann::json::parse(R"(["w", 2])"));
  // The key must be absent when the whole sequence could be fired.
  EXPECT_FALSE(out.contains("stopped"));
}

struct BadCase {
  const char* name;
  std::vector<std::string> args;  // "NET" stands for the pump net's file, "GRP" for its GraphFile
  int exitCode;
  const char* err;  // the start of standard error
};

// The words for files are replaced in the arguments and, except for NET, in the messages too. The
// level and node counts in the messages follow from the pump net being built to level 4. The row
// without --net for a missing GraphFile expects the complaint about that file, not about the net
// that would lie beside it.
const BadCase kBadCases[] = {
    {"UnknownTransition", {"fire", "NET", "t1", "t9"}, 1, "unknown transition t9: the net has t1 to t2\n"},
    {"NotATransitionName", {"fire", "NET", "p1"}, 1, "unknown transition p1: the net has t1 to t2\n"},
    {"LeadingZero", {"fire", "NET", "t01"}, 1, "unknown transition t01: the net has t1 to t2\n"},
    {"NoTransitionsGiven", {"fire", "NET"}, 2, "usage: zandorim-cli fire FILE.net TRANSITION... [--json]\n"},
    {"MissingNet", {"fire", "missing.net", "t1"}, 1, "cannot read "},
    {"LevelNotInTheFile", {"path", "GRP", "9", "1"}, 1, "GRP has no level 9 node 1: it holds levels 1 to 4\n"},
    {"NumberNotInTheLevel", {"path", "GRP", "3", "3"}, 1, "GRP has no level 3 node 3: that level holds 2 nodes\n"},
    {"NumberZero", {"path", "GRP", "2", "0"}, 1, "GRP has no level 2 node 0: that level holds 1 node\n"},
    {"LevelNotANumber", {"path", "GRP", "two", "1"}, 2, "LEVEL and NUMBER are whole numbers\n"},
    {"TooFewOperands", {"path", "GRP", "2"}, 2, "usage: zandorim-cli path FILE.grp LEVEL NUMBER [--net FILE.net] [--json]\n"},
    {"MissingGraphFile", {"path", "missing.grp", "1", "1", "--net", "NET"}, 1,
     "cannot read missing.grp: No such file or directory\n"},
    {"MissingGraphFileNamedBeforeItsNet", {"path", "missing.grp", "1", "1"}, 1,
     "cannot read missing.grp: No such file or directory\n"},
    {"PnmlGivenForANet", {"fire", "x.pnml", "t1"}, 1,
     "x.pnml is a PNML file; this command reads NET files: run zandorim-cli import "},
    {"DrawMissingNet", {"draw", "missing.net", "--format", "png"}, 1,
     "cannot read missing.net: No such file or directory\n"},
    {"DrawPnml", {"draw", "x.pnml", "--format", "svg"}, 1, "x.pnml is a PNML file; this command reads NET files"},
    {"DrawMissingGraphFile", {"draw", "missing.grp", "--format", "svg"}, 1,
     "cannot read missing.grp: No such file or directory\n"},
    {"DrawRefusesANodeWithoutItsParent", {"draw", "ORPHAN", "--format", "dot"}, 1,
     "ORPHAN is damaged: record 3 names parent 9, which level 2 does not hold"},
    {"PathRefusesANodeWithoutItsParent", {"path", "ORPHAN", "3", "1"}, 1,
     "ORPHAN is damaged: record 3 names parent 9, which level 2 does not hold"},
    {"DamagedGraphFile", {"path", "DAMAGED", "2", "1", "--net", "NET"}, 1, "DAMAGED is damaged: record 2 "},
    {"GraphFileOfAnotherNet", {"path", "GRP", "2", "1", "--net", "OTHER"}, 1, "GRP does not belong to the net: "},
};

class CliGameBadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(CliGameBadInputTest, SaysWhatIsWrongAndExitsNonZero) {
  const BadCase& c = GetParam();
  TempDir dir;
  const std::string net = BuiltPump(dir, "pump.net", "4");
  std::vector<uint8_t> damaged = ReadBytes(dir.File("pump.grp"));
  // A record takes 2012 bytes, so the second one starts at offset 2012 and its level lies 6 bytes
  // in, at 2018. Level 7 cannot follow directly on the root's level 1.
  damaged[2012 + 6] = 7;  // the second record's level
  std::vector<uint8_t> orphan = ReadBytes(dir.File("pump.grp"));
  // The third record starts at 2 * 2012 = 4024 and its parent lies 4 bytes in. Level 2 holds one
  // node, so there is no parent 9.
  orphan[2 * 2012 + 4] = 9;  // the third record's parent, which its level does not hold
  // The ORPHAN rows pass no --net, so a net of the same stem must lie beside the file; otherwise
  // the missing net could be reported instead of the record.
  std::filesystem::copy_file(net, dir.File("orphan.net"));
  const std::map<std::string, std::string> files = {{"NET", net},
                                                    {"GRP", dir.File("pump.grp")},
                                                    {"DAMAGED", dir.Write("damaged.grp", damaged)},
                                                    {"OTHER", dir.Write("other.net", "NET 3 2 1 0 0 p1 | p2 | p2 | p3 |")},
                                                    {"missing.net", dir.File("missing.net")},
                                                    {"missing.grp", dir.File("missing.grp")},
                                                    {"ORPHAN", dir.Write("orphan.grp", orphan)},
                                                    {"x.pnml", dir.Write("x.pnml", "<pnml/>")}};
  std::vector<std::string> args;
  // Only whole arguments are replaced; those that are no key of the map, such as t1 or --json, go
  // through unchanged.
  for (const std::string& arg : c.args) args.push_back(files.contains(arg) ? files.at(arg) : arg);
  std::string expected = c.err;
  // Messages name the file by its full path, so the word is swapped for that path. NET is left
  // alone because the messages use it as an ordinary word, as in "reads NET files".
  for (const auto& [word, path] : files)
    if (const size_t at = expected.find(word); at != std::string::npos && word != "NET") expected.replace(at, word.size(), path);
  const CliRun run = RunCliWith({}, args);
  EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err;
  // Compares only as many characters as the row gives, since several rows hold just the start of a
  // message.
  EXPECT_EQ(run.Err.substr(0, expected.size()), expected);
  // fire can print markings before it stops, so only path and draw are held to an empty standard
  // output.
  if (c.args[0] == "path" || c.args[0] == "draw") {
    EXPECT_EQ(run.Out, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, CliGameBadInputTest, testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// graph prints the places of the net beside the file, also those that hold no token in any
// record; --places still chooses.
TEST(CliGraph, PrintsEveryPlaceOfTheNetBesideTheFile) {
  TempDir dir;
  // The only transition goes from p1 to p2, so p3 never gets a token and the records alone cannot
  // show that it exists.
  const std::string net = dir.Write("idle.net", "NET 3 1 1 0 0 p1 | p2 |");
  ASSERT_EQ(RunCli({"reach", net}).ExitCode, 0);
  // The dead marking 0 1 0 is listed twice, at level 2 and again in the HANGS row of level 3.
  const char* const threePlaces = "1 1 0 0 ANCESTOR 1 0 0\n2 1 1 1 ANCESTOR 0 1 0\n3 1 0 1 HANGS 0 1 0\n";
  const char* const twoPlaces = "1 1 0 0 ANCESTOR 1 0\n2 1 1 1 ANCESTOR 0 1\n3 1 0 1 HANGS 0 1\n";
  EXPECT_EQ(RunCli({"graph", dir.File("idle.grp")}).Out, threePlaces);
  EXPECT_EQ(RunCli({"graph", dir.File("idle.grp"), "--places", "2"}).Out, twoPlaces);
  // With the net gone, p2 is the last place that holds a token in any record, so the output falls
  // back to two columns.
  std::filesystem::remove(net);  // without the net: the places its records use
  EXPECT_EQ(RunCli({"graph", dir.File("idle.grp")}).Out, twoPlaces);
}

TEST(CliPath, PrintsTheSequenceTheMarkingsAndWhereOmegaAroseFromTheNetBesideTheFile) {
  TempDir dir;
  BuiltPump(dir, "pump.net", "4");
  // Node 2 of level 3 is reached by t1 and then t2, so the path holds three nodes, the root
  // included.
  const CliRun run = RunCli({"path", dir.File("pump.grp"), "3", "2"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, PumpPathText);

  const nlohmann::json json = nlohmann::json::parse(RunCli({"path", dir.File("pump.grp"), "3", "2", "--json"}).Out);
  EXPECT_EQ(json["sequence"], nlohmann::json::parse(R"(["t1", "t2"])"));
  ASSERT_EQ(json["nodes"].size(), 3u);
  EXPECT_EQ(json["nodes"][2]["marking"], nlohmann::json::parse(R"([1, "w", "w"])"));
  // Only the ω that is new at this node is listed: p2 already had its own after t1. Firing t2 puts
  // a token on p3, which makes the marking larger than the root's, and that root is the node named
  // under "above".
  EXPECT_EQ(json["nodes"][2]["omega"]["places"], nlohmann::json::parse(R"(["p3"])"));
  EXPECT_EQ(json["nodes"][2]["omega"]["above"], nlohmann::json::parse(R"({"level": 1, "number": 1})"));
  EXPECT_FALSE(json["nodes"][0].contains("omega"));
}

TEST(CliPath, FindsTheNetBesideTheFileInAnyLetterCase) {
  TempDir dir;
  // The net's extension is in upper case while reach writes .grp in lower case, so a search for
  // exactly PUMP.net would miss it where file names are case-sensitive.
  const std::string net = BuiltPump(dir, "PUMP.NET", "2");
  const CliRun run = RunCli({"path", dir.File("PUMP.grp"), "2", "1"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // Only the first line of the output is compared here; the full text is checked in the test
  // above.
  EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')), "sequence: t1");
  std::filesystem::remove(net);
  const CliRun alone = RunCli({"path", dir.File("PUMP.grp"), "2", "1"});
  EXPECT_EQ(alone.ExitCode, 1);
  // The message names the file that was looked for, built from the GraphFile's stem with a
  // lower-case extension, and not the PUMP.NET that was just removed.
  EXPECT_EQ(alone.Err, "cannot find the net of " + dir.File("PUMP.grp") + ": " + dir.File("PUMP.net") +
                           " does not exist; name it with --net\n");
}

}  // namespace

}  // namespace zandorim
