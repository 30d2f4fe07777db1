// What zandorim-cli writes, it writes whole or not at all: never through a link, into a pipe,
// over one of its inputs, or beside a second build of the same net; a full disk or a failed
// standard output is a failure, and so is a lack of memory, said in words.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "CliRunner.h"
#include "TestFiles.h"
#include "TestLimits.h"
#include "files/SafeFile.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;

constexpr const char* Cycle = "NET 3 2 1 0 0 p1 | p2 | p2 | p1 p3 |";

constexpr const char* Pnml = R"(<?xml version="1.0"?>
<pnml xmlns="http://www.pnml.org/version-2009/grammar/pnml">
  <net id="demo" type="http://www.pnml.org/version-2009/grammar/ptnet"><page id="page0">
    <place id="a"><initialMarking><text>1</text></initialMarking><graphics><position x="10" y="10"/></graphics></place>
    <place id="b"><graphics><position x="30" y="10"/></graphics></place>
    <transition id="t"><graphics><position x="20" y="20"/></graphics></transition>
    <arc id="a1" source="a" target="t"/><arc id="a2" source="t" target="b"/>
  </page></net>
</pnml>
)";

// A folder with a net (s.net, and its picture s.img) and a PNML file (m.pnml).
class Files : public testing::Test {
 protected:
  Files() {
    net = dir.Write("s.net", Cycle);
    pnml = dir.Write("m.pnml", Pnml);
    EXPECT_EQ(RunCli({"picture", net}).ExitCode, 0);
    picture = dir.File("s.img");
    pictureBytes = ReadBytes(picture);
  }
  // The folder's names, so that a temporary file left behind shows.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void ExpectInputsKept() const {
    EXPECT_EQ(ReadText(net), Cycle);
    EXPECT_EQ(ReadText(pnml), Pnml);
    EXPECT_EQ(ReadBytes(picture), pictureBytes);
  }

  TempDir dir;
  std::string net, pnml, picture;
  std::vector<uint8_t> pictureBytes;
};

// Every file a command writes, and the commands that write them.
struct Output {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the folder
  const char* file;
};

const Output kOutputs[] = {
    {"ReachGraphFile", {"reach", "@/s.net"}, "s.grp"},
    {"ReachLinkFile", {"reach", "@/s.net"}, "s.lph"},
    {"ContinueGraphFile", {"reach", "@/s.net", "--continue"}, "s.grp"},
    {"ImportNetFile", {"import", "@/m.pnml"}, "m.net"},
    {"ImportPicture", {"import", "@/m.pnml"}, "m.img"},
    {"ExportPnml", {"export", "@/s.net", "-o", "@/out.pnml"}, "out.pnml"},
    {"PictureForced", {"picture", "@/s.net", "--force"}, "s.img"},
};

enum class Stand { LinkToTheNet, DanglingLink, Pipe };

CliRun RunIn(const TempDir& dir, const std::vector<std::string>& args, const CliLimits& limits = {}) {
  std::vector<std::string> words;
  for (const std::string& a : args) words.push_back(a[0] == '@' ? dir.Path().string() + a.substr(1) : a);
  return RunCliWith(limits, words);
}

std::string OutputCaseName(const testing::TestParamInfo<std::tuple<Output, Stand>>& info) {
  const char* stands[] = {"LinkToTheNet", "DanglingLink", "Pipe"};
  return std::string(std::get<0>(info.param).name) + stands[static_cast<int>(std::get<1>(info.param))];
}

class OutputsInTheWay : public Files, public testing::WithParamInterface<std::tuple<Output, Stand>> {};

TEST_P(OutputsInTheWay, AreRefusedAtOnceAndNothingIsWrittenThroughThem) {
  const auto& [output, stand] = GetParam();
  const std::string path = dir.File(output.file);
  fs::remove(path);
  switch (stand) {
    case Stand::LinkToTheNet: fs::create_symlink("s.net", path); break;
    case Stand::DanglingLink: fs::create_symlink("nowhere", path); break;
    case Stand::Pipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
  }
  const CliRun run = RunIn(dir, output.args);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Err, HasSubstr(path + (stand == Stand::Pipe ? " is not a regular file"
                                                                : " is a symbolic link; files are not written through links")));
  EXPECT_THAT(run.Err, testing::AnyOf(HasSubstr("; nothing was written\n"), HasSubstr("; nothing was built.\n")));
  EXPECT_EQ(ReadText(net), Cycle);
  EXPECT_EQ(ReadText(pnml), Pnml);
  EXPECT_FALSE(fs::exists(dir.File("nowhere")));
}

INSTANTIATE_TEST_SUITE_P(Every, OutputsInTheWay, testing::Combine(testing::ValuesIn(kOutputs),
                                                                   testing::Values(Stand::LinkToTheNet,
                                                                                   Stand::DanglingLink, Stand::Pipe)),
                         OutputCaseName);

// A NET file that is a pipe is refused at once by every command that reads one.
TEST_F(Files, ANetFileThatIsAPipeIsNotWaitedOn) {
  const std::string pipe = dir.File("p.net");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string command : {"analytic", "reach", "export", "picture"}) {
    const CliRun run = RunCli({command, pipe});
    EXPECT_EQ(run.ExitCode, 1) << command;
    EXPECT_THAT(run.Err, HasSubstr(pipe + " is not a regular file")) << command;
  }
  EXPECT_EQ(RunCli({"load", pipe}).ExitCode, 1);
  ASSERT_EQ(mkfifo(dir.File("q.pnml").c_str(), 0600), 0);
  const CliRun import = RunCli({"import", dir.File("q.pnml")});
  EXPECT_EQ(import.ExitCode, 1);
  EXPECT_THAT(import.Err, HasSubstr(dir.File("q.pnml") + " is not a regular file"));
}

struct SameFileCase {
  const char* name;
  std::vector<std::string> args;
  const char* input;  // written with the net's or the PNML text first, when not there
  const char* text;
};

const SameFileCase kSameFile[] = {
    {"ImportOntoItsInput", {"import", "@/m.pnml", "-o", "@/m.pnml"}, "m.pnml", Pnml},
    {"ImportOfAPnmlNamedNet", {"import", "@/model.net"}, "model.net", Pnml},
    {"ImportOntoItsOwnPicture", {"import", "@/m.pnml", "-o", "@/x.img"}, "m.pnml", Pnml},
    {"ExportOntoItsInput", {"export", "@/s.net", "-o", "@/s.net"}, "s.net", Cycle},
    {"ExportOntoThePicture", {"export", "@/s.net", "-o", "@/s.img"}, "s.net", Cycle},
    {"ReachOfANetNamedLikeItsGraphFile", {"reach", "@/x.grp"}, "x.grp", Cycle},
    {"ReachOfANetNamedLikeItsLinkFile", {"reach", "@/x.lph"}, "x.lph", Cycle},
};

class OutputIsInput : public Files, public testing::WithParamInterface<SameFileCase> {};

TEST_P(OutputIsInput, IsRefusedAndTheInputStays) {
  const SameFileCase& c = GetParam();
  if (!fs::exists(dir.File(c.input))) dir.Write(c.input, c.text);
  const CliRun run = RunIn(dir, c.args);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Err, testing::AnyOf(HasSubstr("it is not overwritten"), HasSubstr("would be the same file")));
  EXPECT_EQ(ReadText(dir.File(c.input)), c.text);
  ExpectInputsKept();
}

INSTANTIATE_TEST_SUITE_P(Every, OutputIsInput, testing::ValuesIn(kSameFile),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk fills up while the second of two files is written: both old files stay.
TEST_F(Files, AFullDiskLeavesTheOldNetAndPictureAndNoTemporaryFile) {
  const std::string oldNet = dir.Write("m.net", "old net");
  const std::string oldPicture = dir.Write("m.img", "old picture");
  const std::vector<std::string> before = Names();
  const CliRun run = RunIn(dir, {"import", "@/m.pnml"}, {.FileBytes = 64, .MemoryBytes = 0, .Out = {}});  // NET file fits, picture not
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Err, EndsWith("cannot write " + oldPicture + ": File too large; nothing was written\n"));
  EXPECT_EQ(ReadText(oldNet), "old net");
  EXPECT_EQ(ReadText(oldPicture), "old picture");
  const CliRun forced = RunIn(dir, {"picture", "@/s.net", "--force"}, {.FileBytes = 64, .MemoryBytes = 0, .Out = {}});
  EXPECT_EQ(forced.ExitCode, 1);
  EXPECT_EQ(ReadBytes(picture), pictureBytes);
  const CliRun exported = RunIn(dir, {"export", "@/s.net", "-o", "@/m.pnml"}, {.FileBytes = 64, .MemoryBytes = 0, .Out = {}});
  EXPECT_EQ(exported.ExitCode, 1);
  EXPECT_EQ(Names(), before);
  ExpectInputsKept();
}

TEST_F(Files, ASecondBuildOfTheNetSaysTheFilesAreInUse) {
  ASSERT_EQ(RunCli({"reach", net}).ExitCode, 0);
  const std::vector<uint8_t> graph = ReadBytes(dir.File("s.grp"));
  const std::vector<uint8_t> links = ReadBytes(dir.File("s.lph"));
  {
    WorkFileLock first;  // a build that runs meanwhile, as far as the files can tell
    ASSERT_TRUE(first.Acquire(dir.File("s.grp")));
    for (const bool resume : {false, true}) {
      const CliRun second = resume ? RunCli({"reach", net, "--continue"}) : RunCli({"reach", net});
      EXPECT_EQ(second.ExitCode, 1);
      EXPECT_EQ(second.Err, dir.File("s.grp") + " is in use by another build of the same net; nothing was built.\n");
      EXPECT_EQ(second.Out, "");
    }
  }
  EXPECT_EQ(ReadBytes(dir.File("s.grp")), graph);
  EXPECT_EQ(ReadBytes(dir.File("s.lph")), links);
  EXPECT_EQ(RunCli({"reach", net, "--continue"}).ExitCode, 0);
}

// Every command that prints its result fails when the result cannot be written.
TEST_F(Files, StandardOutputOnAFullDeviceIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ASSERT_EQ(RunCli({"reach", net}).ExitCode, 0);
  const std::vector<std::vector<std::string>> commands = {
      {"analytic", "@/s.net"}, {"load", "@/s.net"}, {"reach", "@/s.net", "--stats"},
      {"graph", "@/s.grp"},    {"import", "@/m.pnml"}, {"export", "@/s.net"},
  };
  for (const std::vector<std::string>& command : commands) {
    const CliRun run = RunIn(dir, command, {.FileBytes = 0, .MemoryBytes = 0, .Out = "/dev/full"});
    EXPECT_EQ(run.ExitCode, 1) << command[0];
    EXPECT_THAT(run.Err, EndsWith("cannot write the standard output: No space left on device\n")) << command[0];
  }
}

TEST_F(Files, AGraphPrintedIntoAFullFileSystemIsAFailure) {
  const std::string countdown = dir.Write("c.net", "NET 1 1 300 p1 | |");
  ASSERT_EQ(RunCli({"reach", countdown}).ExitCode, 0);
  const std::string printed = dir.File("printed");
  const CliRun run = RunIn(dir, {"graph", "@/c.grp"}, {.FileBytes = 4096, .MemoryBytes = 0, .Out = printed});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Err, EndsWith("cannot write the standard output: File too large\n"));
  EXPECT_EQ(fs::file_size(printed), 4096u);
}

// Reading a NET file takes many times its size in memory; without it, every command that
// reads one says so and ends with exit 1, and writes nothing.
TEST_F(Files, RunningOutOfMemoryIsReportedNotACrash) {
  if (!MemoryLimitsWork()) GTEST_SKIP() << "memory limits do not work under the address sanitizer";
  std::string text = "NET 1 1000 1\n";
  const std::string arcs = [] {
    std::string line;
    for (int i = 0; i < 4000; ++i) line += "p1 ";
    return line + "| |\n";
  }();
  for (int t = 0; t < 1000; ++t) text += arcs;
  const std::string big = dir.Write("big.net", text);
  for (const std::string command : {"analytic", "reach", "export", "picture"}) {
    const CliRun run = RunCliWith({.FileBytes = 0, .MemoryBytes = 128 << 20, .Out = {}}, {command, big});
    EXPECT_EQ(run.ExitCode, 1) << command;
    EXPECT_EQ(run.Err, "Not enough memory for " + command + "; it was stopped and no file was left half-written\n");
  }
  EXPECT_FALSE(fs::exists(dir.File("big.grp")));
  EXPECT_FALSE(fs::exists(dir.File("big.pnml")));
  EXPECT_FALSE(fs::exists(dir.File("big.img")));
  // The same commands with enough memory on a small net: the limit is not what fails.
  EXPECT_EQ(RunCliWith({.FileBytes = 0, .MemoryBytes = 128 << 20, .Out = {}}, {"analytic", net}).ExitCode, 0);
}

}  // namespace

}  // namespace zandorim
