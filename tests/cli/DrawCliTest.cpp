/*
 * Runs the draw command through RunCli in a temporary folder and judges it by its exit code, both
 * output streams and the files it leaves. The fixture puts the worked example's net and picture
 * there; graph files come from a reach run or, for the damaged one, from hand-built records. One
 * table lists inputs and targets with the first bytes the picture must have, the other lists
 * refusals with their messages. A refused command must leave the folder's listing as it was, which
 * is why the listing is taken before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "CliRunner.h"
#include "DotReader.h"
#include "GraphRecords.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// The files of a folder, so that a failed command is seen to leave nothing behind.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // The directory iterator gives the entries in no fixed order, so two listings can be compared
  // with == only once they are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

class DrawCliTest : public testing::Test {
 protected:
  DrawCliTest() {
    // The picture must lie beside the net under the same stem; the OutputIsThePicture row also
    // names it as its target.
    for (const char* name : {"worked-example.net", "worked-example.img"})
      std::filesystem::copy_file(Example(name), dir.Path() / name);
    net = dir.File("worked-example.net");
  }
  // A new fixture is built for each test, so one case does not find the files another has written.
  TempDir dir;
  std::string net;
};

struct DrawCase {
  const char* name;
  const char* input;  // "net" or "grp"
  const char* output;
  const char* format;  // "" for none
  const char* begins;  // what the written file starts with
};

// The hex escape in "\x89PNG" ends before the P, which is no hex digit, so the string is the byte
// 0x89 followed by PNG. FormatOverExtension gives out.txt, an extension that names no picture
// format, to show that --format decides.
const DrawCase kDrawCases[] = {
    {"NetPng", "net", "out.png", "", "\x89PNG"},
    {"NetSvg", "net", "out.svg", "", "<?xml"},
    {"NetPdf", "net", "out.pdf", "", "%PDF"},
    {"NetTikz", "net", "out.tex", "", "% Petri net"},
    {"NetDot", "net", "out.dot", "", "digraph net"},
    {"NetUpperCaseExtension", "net", "OUT.SVG", "", "<?xml"},
    {"FormatOverExtension", "net", "out.txt", "dot", "digraph net"},
    {"GraphPng", "grp", "graph.png", "", "\x89PNG"},
    {"GraphSvg", "grp", "graph.svg", "", "<?xml"},
    {"GraphDot", "grp", "graph.dot", "", "digraph reachability"},
};

class DrawFormatTest : public DrawCliTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DrawFormatTest, WritesThePictureInTheFormatOfItsExtensionOrOption) {
  const DrawCase& c = GetParam();
  std::string input = net;
  if (std::string(c.input) == "grp") {
    // Graph rows need a GraphFile first: reach writes worked-example.grp beside the net, and draw
    // then gets that file in place of the net.
    const CliRun built = RunCli({"reach", net});
    ASSERT_EQ(built.ExitCode, 0) << built.Err;
    input = dir.File("worked-example.grp");
  }
  const std::string output = dir.File(c.output);
  // An empty format string has the terminating zero as its first character, so the test is false
  // and --format is left out of the call.
  const CliRun run = *c.format ? RunCli({"draw", input, "-o", output, "--format", c.format})
                               : RunCli({"draw", input, "-o", output});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "wrote " + output + "\n");
  EXPECT_EQ(run.Err, "");
  EXPECT_THAT(ReadText(output), StartsWith(c.begins));
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawFormatTest, testing::ValuesIn(kDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawCliTest, WithoutAnOutputTheFormatNamesTheFileBesideTheNet) {
  // The format is given in upper case, while the file expected below has the extension in lower
  // case.
  const CliRun run = RunCli({"draw", net, "--format", "DOT"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const DotGraph dot = ReadDot(ReadText(dir.File("worked-example.dot")));
  ASSERT_TRUE(dot.Parsed);
  // Three places and two transitions make the five nodes.
  EXPECT_EQ(dot.Nodes.size(), 5u);
  EXPECT_EQ(dot.Edges.size(), 5u);
}

TEST_F(DrawCliTest, GraphDotShowsThePlacesOfTheNetBesideIt) {
  ASSERT_EQ(RunCli({"reach", net}).ExitCode, 0);
  ASSERT_EQ(RunCli({"draw", dir.File("worked-example.grp"), "-o", dir.File("g.dot")}).ExitCode, 0);
  const DotGraph dot = ReadDot(ReadText(dir.File("g.dot")));
  ASSERT_TRUE(dot.Parsed);
  // Two of the three entries are zero; the label still shows them because the number of places is
  // taken from the net beside the GraphFile.
  EXPECT_EQ(dot.Nodes.at("n1_1").at("label"), "(1,0,0)");  // the net's three places
}

struct BadDrawCase {
  const char* name;
  std::vector<std::string> args;  // NET is the net, GRP a damaged GraphFile, DIR the folder
  // 2 goes with a wrong command line, such as a missing operand or an unknown --format; 1 goes
  // with the other refusals, among them an output extension that names no format.
  int exitCode;
  const char* says;
};

// The rows that aim at the folder, the net or its picture also pass --format png, so the refusal
// comes from the target and not from its extension.
const BadDrawCase kBadDrawCases[] = {
    {"UnknownExtension", {"draw", "NET", "-o", "DIR/out.jpg"}, 1, "unknown picture format"},
    {"NoExtension", {"draw", "NET", "-o", "DIR/out"}, 1, "unknown picture format"},
    {"MissingFolder", {"draw", "NET", "-o", "DIR/missing/out.png"}, 1, "No such file or directory"},
    {"OutputIsAFolder", {"draw", "NET", "-o", "DIR", "--format", "png"}, 1, "nothing was written"},
    {"OutputIsTheNet", {"draw", "NET", "-o", "NET", "--format", "png"}, 1, "nothing was written"},
    {"OutputIsThePicture", {"draw", "NET", "-o", "DIR/worked-example.img", "--format", "png"}, 1,
     "worked-example.img is an input; it is not overwritten"},
    {"DamagedGraphFile", {"draw", "GRP", "-o", "DIR/out.png"}, 1, "is damaged"},
    {"GraphAsPdf", {"draw", "GRP", "-o", "DIR/out.pdf"}, 1, "not as pdf"},
    {"GraphAsTikz", {"draw", "GRP", "-o", "DIR/out.tex"}, 1, "not as tex"},
    {"NotANet", {"draw", "DIR/plain.net", "-o", "DIR/out.png"}, 1, "plain.net"},
    {"UnknownFormatOption", {"draw", "NET", "--format", "jpg"}, 2, "unknown format jpg"},
    {"NoOutputNoFormat", {"draw", "NET"}, 2, "usage: zandorim-cli draw FILE"},
    {"NoInput", {"draw", "-o", "DIR/out.png"}, 2, "usage: zandorim-cli draw FILE"},
};

class BadDrawTest : public DrawCliTest, public testing::WithParamInterface<BadDrawCase> {};

TEST_P(BadDrawTest, SaysWhyAndLeavesNothingBehind) {
  const BadDrawCase& c = GetParam();
  dir.Write("damaged.grp", GraphRecords({GraphNode(2, 1, 1, 1, NodeCondition::Hangs),
                                         GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)}));
  dir.Write("plain.net", "not a net\n");
  // The listing is taken after the two bad inputs are written, so that they count as present
  // before the command runs.
  const std::vector<std::string> before = FilesIn(dir.Path());
  std::vector<std::string> args;
  for (std::string a : c.args) {
    if (a == "NET") a = net;
    if (a == "GRP") a = dir.File("damaged.grp");
    // DIR is replaced as a prefix, NET and GRP only as whole words: "DIR/out.png" keeps "/out.png"
    // after the folder's path, and "DIR" alone becomes the folder itself.
    if (a.starts_with("DIR")) a = dir.Path().string() + a.substr(3);
    args.push_back(a);
  }
  CliRun run;
  // The default branch reads args[5], so a row of the table must hold two, three, four or six
  // arguments.
  switch (args.size()) {
    case 2: run = RunCli({args[0], args[1]}); break;
    case 3: run = RunCli({args[0], args[1], args[2]}); break;
    case 4: run = RunCli({args[0], args[1], args[2], args[3]}); break;
    default: run = RunCli({args[0], args[1], args[2], args[3], args[4], args[5]}); break;
  }
  EXPECT_EQ(run.ExitCode, c.exitCode) << run.Err;
  EXPECT_THAT(run.Err, HasSubstr(c.says));
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(FilesIn(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Refusals, BadDrawTest, testing::ValuesIn(kBadDrawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawCliTest, AReadOnlyFolderIsRefusedAndTheOldPictureStays) {
  // Permission bits do not stop the superuser, so the command would succeed and the test would
  // prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const std::filesystem::path folder = dir.Path() / "locked";
  std::filesystem::create_directory(folder);
  const std::string output = (folder / "out.png").string();
  // The unnamed stream is destroyed at the end of the statement, which writes "old" to the file
  // before the command runs.
  std::ofstream(output) << "old";
  // Without write permission no file can be created, renamed or removed in the folder. The old
  // picture itself stays writable and reachable, so the refusal expected below rests on the
  // folder's permission and not on the file's.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const CliRun run = RunCli({"draw", net, "-o", output});
  // Write permission comes back before the expectations, so the folder's contents can be deleted
  // again whatever they find.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Err, HasSubstr("nothing was written"));
  EXPECT_EQ(ReadText(output), "old");
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"out.png"});
}

}  // namespace

}  // namespace zandorim
