#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

TEST(CliAnalytic, PrintsTheDescriptionWithPlainLineEnds) {
  const CliRun run = RunCli({"analytic", Example("worked-example.net").string()});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out,
            "\n                M = (P,T,I,O,\u00B5)\n\n"
            "             P  = { p1 p2 p3 }\n"
            "             \u00B5  = ( 1 0 0 )\n"
            "             T  = { t1 t2 }\n\n"
            " I(t1) = { p1 }\n I(t2) = { p2 }\n\n"
            " O(t1) = { p2 }\n O(t2) = { p1 p3 }\n\n");
}

TEST(CliAnalytic, NeedsNoPicture) {
  TempDir dir;
  const CliRun run = RunCli({"analytic", dir.Write("alone.net", "NET 1 0 5")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("( 5 )"), std::string::npos);
}

TEST(CliAnalytic, BadFileSaysSo) {
  TempDir dir;
  const CliRun run = RunCli({"analytic", dir.Write("bad.net", "net 1 0 0")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.File("bad.net") + ": Invalid file format: line 1: the file does not start with \"NET\"\n");
  EXPECT_EQ(run.Out, "");
}

// A mistyped name is no bad file: every command that reads a NET file says it cannot read it.
TEST(CliNetFile, MissingFileIsReportedAsMissing) {
  TempDir dir;
  const std::string missing = dir.File("missing.net");
  const std::string complaint = "cannot read " + missing + ": No such file or directory\n";
  EXPECT_EQ(RunCli({"analytic", missing}).Err, complaint);
  EXPECT_EQ(RunCli({"reach", missing}).Err, complaint);
  EXPECT_EQ(RunCli({"export", missing}).Err, complaint);
  EXPECT_EQ(RunCli({"picture", missing}).Err, complaint);
  EXPECT_EQ(RunCli({"load", missing}).Err, "cannot open " + dir.File("missing.img") + ": No such file or directory\n");
  EXPECT_EQ(RunCli({"analytic", missing}).ExitCode, 1);
}

TEST(CliLoad, CountsTheNetAndItsPicture) {
  const CliRun run = RunCli({"load", Example("philosophers.net").string()});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "places 15\ntransitions 10\npicture elements 65\n");
}

// Each failure names its file, the message Open shows for it and what exactly is wrong.
TEST(CliLoad, ReportsTheMessageOfTheFailureWithItsDetail) {
  TempDir dir;
  dir.Write("bad.img", "not a picture");
  dir.Write("cut.img", "");
  struct {
    std::string path;
    std::string message;
  } cases[] = {
      {dir.Write("nopic.net", "NET 0 0"), "cannot open " + dir.File("nopic.img") + ": No such file or directory\n"},
      {dir.Write("bad.net", "NET 0 0"),
       dir.File("bad.img") + ": Image file bad: the picture file is shorter than its frame\n"},
      {dir.Write("cut.net", "NET 1\n1"),
       dir.File("cut.net") + ": Invalid file format: line 2: the file ends before the tokens of p1\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli({"load", c.path});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, c.message);
  }
}

TEST(Cli, UnknownCommandShowsUsage) {
  const CliRun run = RunCli({"frobnicate"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_NE(run.Err.find("usage: zandorim-cli"), std::string::npos);
}

TEST(Cli, HelpListsEveryCommandOnStandardOutput) {
  const CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(run.Out.rfind("usage: zandorim-cli COMMAND ...\n", 0), 0u);
  for (const char* command : {"analytic FILE.net", "reach FILE.net", "import FILE.pnml", "--help", "--version"})
    EXPECT_NE(run.Out.find(std::string("zandorim-cli ") + command), std::string::npos) << command;
  EXPECT_EQ(RunCli({}).Err, run.Out);  // the same list, as the usage of an empty command line
}

TEST(Cli, VersionNamesTheProgram) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, "zandorim-cli " ZANDORIM_VERSION "\n");
  EXPECT_EQ(RunCli({"--version", "extra"}).ExitCode, 2);
}

}  // namespace

}  // namespace zandorim
