/*
 * Runs the reach and graph commands of zandorim-cli on small nets and compares exit codes, both
 * output streams and the work files with answers worked out beforehand. Each test has a temporary
 * folder of its own, where the net and the .grp and .lph files stay between runs, so a later run
 * can continue, print or rebuild what an earlier one left, and the order of runs within a test
 * matters. Exit code 0 covers builds ended by --to-level or --node-limit, 1 a failure or a memory
 * or disk limit, and 2 a refused command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "CliRunner.h"
#include "GeneratedNets.h"
#include "TestFiles.h"
#include "reach/GraphFile.h"

namespace zandorim {

namespace {

// The summary without its last line, the time.
std::string WithoutTime(const std::string& out) {
  // Searches from the end, and returns the text whole when no time is found. Whatever follows the
  // time is cut too, which matters for output with --stats.
  const size_t at = out.rfind("time ");
  return at == std::string::npos ? out : out.substr(0, at);
}

// t1 moves the token from p1 to p2, t2 moves it back and adds one to p3. So (1,0,0) leads to
// (0,1,0), then (1,0,1), which covers the first marking and becomes (1,0,w), then (0,1,w), then
// (1,0,w) again: five nodes, four distinct markings.
constexpr const char* Cycle = "NET 3 2 1 0 0 p1 | p2 | p2 | p1 p3 |";

TEST(CliReach, WritesBothWorkFilesBesideTheNetAndSummarises) {
  TempDir dir;
  const CliRun run = RunCli({"reach", dir.Write("cycle.net", Cycle)});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(WithoutTime(run.Out),
            "levels 6\n"
            "nodes 5: ANCESTOR 2, EXIST 1, HANGS 0, UNBOUND 2\n"
            "distinct markings 4\n"
            "complete yes\n");
  // Five nodes of 2012 bytes each, 10060 bytes in all: the file holds the node records and nothing
  // else, so its size tells the node count.
  EXPECT_EQ(std::filesystem::file_size(dir.File("cycle.grp")), 5 * 2012u);
  EXPECT_EQ(std::filesystem::file_size(dir.File("cycle.lph")), 10u);
}

TEST(CliReach, ShowsNoProgressWhenStandardErrorIsNotATerminal) {
  TempDir dir;
  const CliRun run = RunCli({"reach", dir.Write("cycle.net", Cycle)});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out.substr(0, run.Out.find('\n')), "levels 6");
}

// Each report starts with a carriage return and so overwrites the one before; a newline comes
// once, at the end. Level 6 still shows 5 nodes because the repeated marking of level 5 is not
// expanded.
TEST(CliReach, OnATerminalRewritesOneProgressLinePerLevelAndEndsIt) {
  TempDir dir;
  const std::optional<CliRun> terminal = RunCliOnTerminal({"reach", dir.Write("cycle.net", Cycle)});
  if (!terminal) GTEST_SKIP() << "the system offers no terminal";
  const CliRun& run = *terminal;
  EXPECT_EQ(run.ExitCode, 0);
  // The terminal turns the final newline into a carriage return and a newline.
  EXPECT_EQ(run.Err,
            "\rlevel 2: 2 nodes\rlevel 3: 3 nodes\rlevel 4: 4 nodes\rlevel 5: 5 nodes\rlevel 6: 5 nodes\r\n");
  EXPECT_EQ(WithoutTime(run.Out),
            "levels 6\n"
            "nodes 5: ANCESTOR 2, EXIST 1, HANGS 0, UNBOUND 2\n"
            "distinct markings 4\n"
            "complete yes\n");
}

TEST(CliReach, ToLevelThenContinue) {
  TempDir dir;
  const std::string net = dir.Write("cycle.net", Cycle);
  // A bound of 2 leaves three levels in the summary, since the level of the initial marking is
  // counted as well. The cut build exits with 0 and is told from a finished one by "complete no".
  const CliRun first = RunCli({"reach", net, "--to-level", "2"});
  EXPECT_EQ(first.ExitCode, 0);
  EXPECT_NE(first.Out.find("levels 3\n"), std::string::npos);
  EXPECT_NE(first.Out.find("complete no\n"), std::string::npos);
  // Needs the work files of the first run in the same folder. The end is the same six levels that
  // an uninterrupted build gives.
  const CliRun second = RunCli({"reach", net, "--continue"});
  EXPECT_EQ(second.ExitCode, 0);
  EXPECT_EQ(second.Out.substr(0, second.Out.find('\n')), "resumed after level 3");
  EXPECT_NE(second.Out.find("levels 6\n"), std::string::npos);
}

TEST(CliReach, ContinueWithoutAGraphFileBuildsAfresh) {
  TempDir dir;
  const CliRun run = RunCli({"reach", dir.Write("cycle.net", Cycle), "--continue"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("built from the initial marking"), std::string::npos);
  EXPECT_NE(run.Out.find("levels 6\n"), std::string::npos);
}

TEST(CliReach, StatsWritesNoFilesAndTellsBoundsAndDeadMarkings) {
  TempDir dir;
  // Two tokens move one at a time from p1 to p2: (2,0), (1,1), (0,2). Both places reach 2, and
  // (0,2) is the one dead marking.
  const CliRun run = RunCli({"reach", dir.Write("chain.net", "NET 2 1 2 0 p1 | p2 |"), "--stats"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("largest counts p1 2 p2 2\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("dead markings 1\n"), std::string::npos);
  EXPECT_NE(run.Out.find("bounded yes\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.File("chain.grp")));
  // The transition takes one token from p1 and puts two back, so the count grows without end and
  // is shown as w.
  const CliRun growing = RunCli({"reach", dir.Write("grow.net", "NET 1 1 1 p1 | p1 p1 |"), "--stats"});
  EXPECT_NE(growing.Out.find("largest counts p1 w\n"), std::string::npos);
  EXPECT_NE(growing.Out.find("bounded no\n"), std::string::npos);
}

TEST(CliReach, RefusesWhatItCannotBuild) {
  TempDir dir;
  // One place more than the limit of 999, with no transitions and an empty marking, so that the
  // place count alone is the reason for the refusal.
  std::string big = "NET 1000 0";
  for (int k = 0; k < 1000; ++k) big += " 0";
  // The entries are initialised from first to last, so ok.net is written by the third before the
  // fourth names it. Bracing the lists straight into this aggregate keeps their strings alive as
  // long as cases; lists assigned later would dangle.
  struct {
    std::initializer_list<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"reach", dir.Write("bad.net", "NET 1")}, 1,
       dir.File("bad.net") + ": Invalid file format: line 1: the file ends before the transition count\n"},
      {{"reach", dir.Write("big.net", big)}, 1,
       "A reachability graph can be built for nets of up to 999 places. This net has 1000.\n"},
      {{"reach", dir.Write("ok.net", Cycle), "--to-level", "0"}, 2, "--to-level needs a level of 1 or more\n"},
      {{"reach", dir.File("ok.net"), "--to-level", "-5"}, 2, "--to-level needs a level of 1 or more\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.ExitCode, c.exitCode);
    EXPECT_EQ(run.Err, c.message);
  }
  // Uses ok.net as written by the table above. A level that is no number, and --stats together
  // with --continue, are refused as command line errors.
  EXPECT_EQ(RunCli({"reach", dir.File("ok.net"), "--to-level", "x"}).ExitCode, 2);
  EXPECT_EQ(RunCli({"reach", dir.File("ok.net"), "--stats", "--continue"}).ExitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.File("big.grp")));
}

TEST(CliGraph, PrintsOneLineANode) {
  TempDir dir;
  RunCli({"reach", dir.Write("cycle.net", Cycle)});
  const CliRun run = RunCli({"graph", dir.File("cycle.grp")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out,
            "1 1 0 0 ANCESTOR 1 0 0\n"
            "2 1 1 1 ANCESTOR 0 1 0\n"
            "3 1 2 1 UNBOUND 1 0 w\n"
            "4 1 1 1 UNBOUND 0 1 w\n"
            "5 1 2 1 EXIST 1 0 w\n");
  // --places cuts the counts at the end of a line: 1 0 0 becomes 1 0, and the columns before them
  // stay.
  const CliRun two = RunCli({"graph", dir.File("cycle.grp"), "--places", "2"});
  EXPECT_EQ(two.Out.substr(0, two.Out.find('\n')), "1 1 0 0 ANCESTOR 1 0");
}

TEST(CliGraph, ReportsAPartRecordAndAMissingFile) {
  TempDir dir;
  RunCli({"reach", dir.Write("cycle.net", Cycle)});
  // Leaves one whole record and 7 bytes of the second. The whole one is still printed before the
  // command fails.
  std::filesystem::resize_file(dir.File("cycle.grp"), 2012 + 7);
  const CliRun run = RunCli({"graph", dir.File("cycle.grp")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "1 1 0 0 ANCESTOR 1 0 0\n");  // every place of the net beside the file
  EXPECT_NE(run.Err.find("partly written record of 7 bytes"), std::string::npos);
  EXPECT_EQ(RunCli({"graph", dir.File("none.grp")}).ExitCode, 1);
}

// The two ends no ordinary net reaches: a node limit given on the command line is a sound end
// (exit 0, said with the summary); memory running out inside a level is a failure (exit 1)
// that still reports the levels built before it.
TEST(CliReach, TheNodeLimitEndsTheBuildSoundly) {
  TempDir dir;
  // The limit is held against what the next level could add, before that level is built, so the
  // graph ends with whole levels.
  const CliRun run = RunCli({"reach", dir.Write("t.net", TogglesNetText(6)), "--node-limit", "200"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_NE(run.Out.find("complete no\nThe build stopped: the graph cannot hold more nodes. After level 3 the next "
                         "level could pass 200 nodes.\n"),
            std::string::npos)
      << run.Out;
  EXPECT_EQ(RunCli({"reach", dir.File("t.net"), "--node-limit", "0"}).ExitCode, 2);
}

// --threads changes how fast, never what: the summary and the work files are those of one
// thread. --memory-limit ends a build that passes it as a limit (exit 1), after the summary of
// the levels built before it.
TEST(CliReach, ThreadsChangeNothingButTheTime) {
  TempDir dir;
  const std::string net = dir.Write("t.net", TogglesNetText(12));
  const CliRun one = RunCli({"reach", net, "--stats", "--threads", "1"});
  ASSERT_EQ(one.ExitCode, 0) << one.Err;
  const CliRun many = RunCli({"reach", net, "--stats", "--threads", "6"});
  EXPECT_EQ(many.ExitCode, 0) << many.Err;
  // Joins the summary before the time to the statistics from "largest" on, which leaves out just
  // the time. Without "largest" in the output substr would throw, hence the check of the exit code
  // before the first use.
  const auto body = [](const std::string& out) { return WithoutTime(out) + out.substr(out.find("largest")); };
  EXPECT_EQ(body(many.Out), body(one.Out));
  const std::string cycle = dir.Write("cycle.net", Cycle);
  ASSERT_EQ(RunCli({"reach", cycle, "--threads", "1"}).ExitCode, 0);
  // Read into memory now, because the run on five threads writes to the same two paths.
  const std::vector<uint8_t> graph = ReadBytes(dir.File("cycle.grp")), links = ReadBytes(dir.File("cycle.lph"));
  ASSERT_EQ(RunCli({"reach", cycle, "--threads", "5"}).ExitCode, 0);
  EXPECT_EQ(ReadBytes(dir.File("cycle.grp")), graph);
  EXPECT_EQ(ReadBytes(dir.File("cycle.lph")), links);
  EXPECT_EQ(RunCli({"reach", net, "--threads", "0"}).ExitCode, 2);
}

TEST(CliReach, TheMemoryLimitEndsTheBuildAndSaysHowFarItGot) {
  TempDir dir;
  const std::string net = dir.Write("t.net", TogglesNetText(20));
  const CliRun run = RunCli({"reach", net, "--stats", "--memory-limit", "2"});
  EXPECT_EQ(run.ExitCode, 1);
  const size_t levels = run.Out.find("levels ");
  ASSERT_NE(levels, std::string::npos) << run.Out;
  // Skips the 7 characters of "levels "; stoi stops at the line end. If the summary says 4 levels,
  // the message must name level 5 as the one being built.
  const int kept = std::stoi(run.Out.substr(levels + 7));
  EXPECT_GE(kept, 2);
  EXPECT_NE(run.Out.find("complete no\n"), std::string::npos) << run.Out;
  EXPECT_EQ(run.Err, "The build stopped at its memory limit of 2 MB; the graph holds the levels built before. It was "
                     "reached while level " + std::to_string(kept + 1) + " was built; --memory-limit MB sets another.\n");
  EXPECT_EQ(RunCli({"reach", net, "--memory-limit", "0"}).ExitCode, 2);
}

// The nodes the summary on standard output counts.
uint64_t SummaryNodes(const std::string& out) {
  // Takes the first "nodes " and the number after it, so "nodes 5: ANCESTOR 2" gives 5. Without a
  // summary the result is 0.
  const size_t at = out.find("nodes ");
  return at == std::string::npos ? 0 : std::stoull(out.substr(at + 6));
}

// Ten toggles: levels of up to 2,520 nodes, 5 MB of records each. Stopped by the disk, a build
// leaves whole levels, exactly those its summary counts.
TEST(CliReach, TheDiskLimitAndAFullDiskLeaveTheWholeLevelsTheSummaryCounts) {
  TempDir dir;
  const std::string net = dir.Write("t.net", TogglesNetText(10));
  const CliRun limited = RunCli({"reach", net, "--disk-limit", "4"});
  EXPECT_EQ(limited.ExitCode, 1);
  EXPECT_EQ(limited.Err.rfind("Stopped before level ", 0), 0u) << limited.Err;
  EXPECT_NE(limited.Err.find("past their disk limit of 4.0 MB"), std::string::npos) << limited.Err;
  const uint64_t graph = std::filesystem::file_size(dir.File("t.grp"));
  EXPECT_LE(graph + std::filesystem::file_size(dir.File("t.lph")), uint64_t(4) << 20);
  // Without this check an empty graph file and a missing summary would agree, 0 with 0, in the
  // next one.
  EXPECT_GT(SummaryNodes(limited.Out), 0u) << limited.Out;
  EXPECT_EQ(graph, SummaryNodes(limited.Out) * NodeRecordSize);

  // The bound of 3146962 bytes falls inside a record: 1564 records of 2012 bytes take 3146768, and
  // 194 bytes are left over. A write cut off there must not stay in the file, or its size would no
  // longer match the summary.
  const CliRun full = RunCliWith({.FileBytes = (uint64_t(3) << 20) + 1234, .MemoryBytes = 0, .Out = {}}, {"reach", net});
  EXPECT_EQ(full.ExitCode, 1);
  EXPECT_NE(full.Err.find("Writing the work file failed"), std::string::npos) << full.Err;
  EXPECT_NE(full.Out.find("complete no\n"), std::string::npos) << full.Out;
  EXPECT_EQ(std::filesystem::file_size(dir.File("t.grp")), SummaryNodes(full.Out) * NodeRecordSize) << full.Out;
  EXPECT_EQ(RunCli({"reach", net, "--disk-limit", "0"}).ExitCode, 2);
}

TEST(CliReach, RunningOutOfMemoryInsideALevelFailsAndSaysWhichLevel) {
  if (!MemoryLimitsWork()) GTEST_SKIP() << "memory limits do not work under the address sanitizer";
  TempDir dir;
  const std::string net = dir.Write("t.net", TogglesNetText(24));
  // The 96 MB are set on the process from outside, not with --memory-limit, so the message tells
  // of memory running out and names no limit. --stats keeps the work files, and with them the
  // disk, out of the test.
  const CliRun run = RunCliWith({.FileBytes = 0, .MemoryBytes = 96 << 20, .Out = {}}, {"reach", net, "--stats"});
  EXPECT_EQ(run.ExitCode, 1);
  const size_t levels = run.Out.find("levels ");
  ASSERT_NE(levels, std::string::npos) << run.Out;
  const int kept = std::stoi(run.Out.substr(levels + 7));
  EXPECT_EQ(run.Err, "Not enough memory to go on; the graph holds the levels built before. Memory ran out while "
                     "level " + std::to_string(kept + 1) + " was built.\n");
}

}  // namespace

}  // namespace zandorim
