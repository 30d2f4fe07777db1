/*
 * Runs the built program in a child process through RunCli and checks its exit code and the text
 * it left on standard output and standard error. The tests expect 0 for success, 1 for an input
 * file that is missing or malformed, and 2 for a wrong command line. Inputs that must be broken or
 * absent live in a TempDir made by the test, whose paths return in the expected messages. The
 * parameterized CommandHelp suite then runs one set of help checks over a table of commands and
 * their options.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

TEST(CliAnalytic, PrintsTheDescriptionWithPlainLineEnds) {
  const CliRun run = RunCli({"analytic", Example("worked-example.net").string()});
  EXPECT_EQ(run.ExitCode, 0);
  // The whole text is compared, including the blank line at the start and the two newlines at the
  // end, so a change of spacing alone fails the test.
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
  // One place, no transitions and 5 tokens, which gives the marking "( 5 )". No alone.img is
  // written beside the net, so the command has to manage without it.
  const CliRun run = RunCli({"analytic", dir.Write("alone.net", "NET 1 0 5")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Out.find("( 5 )"), std::string::npos);
}

TEST(CliAnalytic, BadFileSaysSo) {
  TempDir dir;
  // The lower-case "net" is enough to be refused: the keyword is matched by case. The empty Out
  // below also holds that nothing is printed before the file is found bad.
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
  // Both files are absent here, and load complains about the picture, whose name is the net's with
  // the extension changed to .img.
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
  // An empty picture has to exist for cut.net, since a missing one would be reported in place of
  // the net's own error. No nopic.img is written, which is what the first case relies on.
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
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // newline right after the quoted name also holds that no similar command is suggested for this
  // word.
  EXPECT_EQ(run.Err.rfind("unknown command 'frobnicate'\nusage: zandorim-cli", 0), 0u);
}

TEST(Cli, UnknownCommandNamesTheNearestOne) {
  const CliRun run = RunCli({"anlytic", "a.net"});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Out, "");
  // The complaint is followed by exactly the list that --help prints on standard output. The file
  // a.net does not exist, but the command name is refused before that could matter.
  EXPECT_EQ(run.Err, "unknown command 'anlytic'; did you mean 'analytic'?\n" + RunCli({"--help"}).Out);
}

// An empty options list means that the help must have no "options:" section.
struct CommandHelpCase {
  const char* command;
  std::vector<const char*> options;  // each with its line in the help
};

class CommandHelp : public testing::TestWithParam<CommandHelpCase> {};

TEST_P(CommandHelp, ShowsTheSynopsisAndEveryOption) {
  const CommandHelpCase& c = GetParam();
  const CliRun run = RunCli({c.command, "--help"});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  // The name must be followed by a space or a newline, so that a longer name beginning with the
  // same letters does not pass. The newline form serves commands that take nothing more, the space
  // form those with operands or options.
  EXPECT_EQ(run.Out.rfind(std::string("usage: zandorim-cli ") + c.command + " ", 0) == 0 ||
                run.Out.rfind(std::string("usage: zandorim-cli ") + c.command + "\n", 0) == 0,
            true)
      << run.Out;
  // The synopsis is the one the wrong command line gets.
  EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), RunCli({c.command, "--no-such-option"}).Err);
  // The heading must be present exactly when the case lists options. An option that the help shows
  // but the case leaves out goes unnoticed here.
  EXPECT_EQ(run.Out.find("\noptions:\n") != std::string::npos, !c.options.empty());
  for (const char* option : c.options) {
    // The newline and two spaces before the option tie the match to the start of a help line, and
    // the space after it keeps a longer option name from matching. The position is used for
    // cutting below, so a failed search must end the test.
    const size_t line = run.Out.find(std::string("\n  ") + option + " ");
    ASSERT_NE(line, std::string::npos) << option;
    const std::string text = run.Out.substr(line + 1, run.Out.find('\n', line + 1) - line - 1);
    // The line holds two spaces of indent, the option, perhaps its value's name, and the
    // description. For "-o" it must be longer than 14 characters, for "--json" longer than 18,
    // which a bare option would not reach.
    EXPECT_GT(text.size(), std::string(option).size() + 12) << "no words for " << option;
  }
}

// The table is written by hand, so a new command or option is checked only once it is added here.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandHelp,
    testing::Values(CommandHelpCase{"analytic", {}}, CommandHelpCase{"load", {}},
                    CommandHelpCase{"reach", {"--entire", "--to-level", "--continue", "--stats", "--node-limit",
                                              "--threads", "--memory-limit"}},
                    CommandHelpCase{"graph", {"--places"}}, CommandHelpCase{"import", {"-o"}},
                    CommandHelpCase{"export", {"-o"}}, CommandHelpCase{"picture", {"--force"}},
                    CommandHelpCase{"draw", {"-o", "--format"}},
                    CommandHelpCase{"mcc", {"--threads", "--memory-limit"}},
                    CommandHelpCase{"check", {"--json", "--threads", "--memory-limit"}},
                    CommandHelpCase{"structure", {"--json", "--memory-limit"}},
                    CommandHelpCase{"fire", {"--json"}}, CommandHelpCase{"path", {"--net", "--json"}},
                    CommandHelpCase{"--help", {}}, CommandHelpCase{"--version", {}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so the dashes go:
      // "--help" becomes "help". The results must stay distinct from one another.
      std::string name = info.param.command;
      name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
      return name;
    });

TEST(Cli, DrawSaysTheOutputIsNeededWithoutAFormat) {
  // The two alternatives are an output file with an optional format, or a format alone. Giving
  // neither, as below, is answered with this line.
  const char* const usage = "usage: zandorim-cli draw FILE (-o OUT.{png,svg,pdf,tex,dot} [--format FORMAT] | "
                            "--format FORMAT)\n";
  EXPECT_EQ(RunCli({"draw", "a.net"}).Err, usage);
  EXPECT_EQ(RunCli({"draw", "--help"}).Out.rfind(usage, 0), 0u);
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
  // A surplus word makes it a wrong command line, even though --version alone succeeds.
  EXPECT_EQ(RunCli({"--version", "extra"}).ExitCode, 2);
}

}  // namespace

}  // namespace zandorim
