/*
 * Checks the import, export and picture commands, which move a net between a PNML file and the
 * pair of NET file and picture file. Each test builds its inputs in a temporary folder, runs a
 * command through RunCli, then compares the messages and reads the written files back with
 * NetLoader, ReadPictureFile or as plain text. The round trips export a pair, import the PNML
 * under another name and compare the two pairs. Written nets and pictures are compared without
 * their pair stamp, since the example files are compared as they stand. Refusals must leave no
 * output file, while warnings still let the command succeed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CliRunner.h"
#include "TestFiles.h"
#include "editor/NetLoader.h"
#include "editor/PairStamp.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using testing::HasSubstr;

// Covers the optional parts both ways: "ready" has a name and a marking and "gone" has neither,
// arc a1 has an inscription and a2 has none.
constexpr const char* SmallPnml = R"(<?xml version="1.0"?>
<pnml xmlns="http://www.pnml.org/version-2009/grammar/pnml">
  <net id="demo" type="http://www.pnml.org/version-2009/grammar/ptnet">
    <page id="page0">
      <place id="ready"><name><text>Ready to go</text></name><initialMarking><text>2</text></initialMarking>
        <graphics><position x="10" y="10"/></graphics></place>
      <place id="gone"><graphics><position x="30" y="10"/></graphics></place>
      <transition id="go"><name><text>go</text></name><graphics><position x="20" y="20"/></graphics></transition>
      <arc id="a1" source="ready" target="go"><inscription><text>2</text></inscription></arc>
      <arc id="a2" source="go" target="gone"/>
    </page>
  </net>
</pnml>
)";

TEST(CliImport, WritesTheNetAndItsPictureAndPrintsTheNames) {
  TempDir dir;
  const CliRun run = RunCli({"import", dir.Write("demo.pnml", SmallPnml)});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Places and transitions are numbered in the order of the file. "gone" has no name, so its row
  // ends right after the id without padding.
  EXPECT_EQ(run.Out,
            "net    PNML id  PNML name\n"
            "p1     ready    Ready to go\n"
            "p2     gone\n"
            "t1     go       go\n"
            "wrote " +
                dir.File("demo.net") + " and " + dir.File("demo.img") + " (picture from the file's graphics)\n");
  EXPECT_EQ(run.Err, "");
  // After the counts 2 1 and the marking 2 0 comes the one transition: the arc of weight 2 is
  // written as p1 twice, the arc without an inscription as p2 once, and "gone" without a marking
  // gives the 0.
  EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(dir.File("demo.net"))), "NET\n2 1\n2 0\np1 p1 | p2 |\n");
  // The workbench opens it.
  const Result<LoadedNet> loaded = NetLoader(dir.File("demo.net"));
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  // Two places and one transition are the vertices; the arc of weight 2 is drawn as two edges and
  // the other arc as one.
  EXPECT_EQ(loaded->Elements->size(), 3u + 3u);
}

TEST(CliImport, WritesWhereTheOutputOptionSays) {
  TempDir dir;
  const std::string pnml = dir.Write("demo.pnml", SmallPnml);
  // The picture takes its name from the output option too: other.net brings other.img, and the
  // default name demo.net must not appear as well.
  const CliRun run = RunCli({"import", pnml, "-o", dir.File("other.net")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(std::filesystem::exists(dir.File("other.net")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("other.img")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("demo.net")));
}

TEST(CliImport, RefusesADamagedFileWithItsLineAndWritesNothing) {
  TempDir dir;
  const std::string pnml = dir.Write("bad.pnml", "<pnml>\n<net id=\"n\">\n<place id=\"p\">\n</net>\n</pnml>\n");
  const CliRun run = RunCli({"import", pnml});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_THAT(run.Err, HasSubstr(pnml + ": line 4: not well-formed XML (Start-end tags mismatch)\n"));
  EXPECT_THAT(run.Err, HasSubstr("not imported; nothing was written"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad.net")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad.img")));
}

TEST(CliImport, WarnsOfWhatItReadsDifferently) {
  TempDir dir;
  // One small net brings both warnings: t has an outgoing arc but no incoming one, and no vertex
  // has a position. Neither makes the import fail.
  const std::string pnml = dir.Write("source.pnml", R"(<pnml><net id="n"><place id="p"/>
<transition id="t"/><arc id="a" source="t" target="p"/></net></pnml>)");
  const CliRun run = RunCli({"import", pnml});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_THAT(run.Err,
              HasSubstr("warning: transitions without input places, which this workbench never fires: t1 (\"t\")"));
  EXPECT_THAT(run.Err,
              HasSubstr("warning: the file has no position for every vertex; the net is laid out automatically"));
  EXPECT_THAT(run.Out, HasSubstr("(picture laid out automatically)"));
}

// Names and ids reach the terminal with their control characters escaped; one long id does
// not pad every line of the table.
TEST(CliImport, PrintsNamesSafelyAndPadsTheIdsOnlySoFar) {
  TempDir dir;
  const std::string longId(5000, 'x');
  // The references 27, 7 and 155 stand for control characters. The last, U+009B, takes two bytes
  // in UTF-8, so the table must show it as \xc2\x9b.
  const std::string pnml = dir.Write("names.pnml", R"(<pnml><net id="n"><page id="g">
<place id="a"><name><text>red&#27;[31m bell&#7;</text></name><graphics><position x="10" y="10"/></graphics></place>
<place id=")" + longId + R"("><graphics><position x="30" y="10"/></graphics></place>
<transition id="t&#155;"><graphics><position x="20" y="20"/></graphics></transition>
<arc id="a1" source="a" target="t&#155;"/></page></net></pnml>)");
  const CliRun run = RunCli({"import", pnml});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // Only the table is compared; the text from "wrote" on holds the temporary folder's path. The
  // long id is printed in full, but the other rows keep a narrow column.
  EXPECT_EQ(run.Out.substr(0, run.Out.find("wrote")),
            "net    PNML id                   PNML name\n"
            "p1     a                         red\\x1b[31m bell\\x07\n"
            "p2     " + longId + "\n"
            "t1     t\\xc2\\x9b\n");
  // Looks through the whole output, including the closing line that the comparison above cuts off.
  EXPECT_EQ(run.Out.find('\x1b'), std::string::npos);
}

TEST(CliImport, ShowsUsageWithoutAFile) {
  // The first list names its type so that the loop can deduce the element type for the other two.
  // The cases are no file, -o without its value, and two files.
  for (const auto& args :
       {std::initializer_list<std::string>{"import"}, {"import", "a.pnml", "-o"}, {"import", "a", "b"}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "usage: zandorim-cli import FILE.pnml [-o OUT.net]\n");
  }
}

// Takes the array by value, so the caller's order stays untouched. The comparison goes through
// seven fields in turn, so two arrays with the same elements come out in the same order however
// they were listed.
std::vector<TPoint> Sorted(TPointArray elements) {
  std::sort(elements.begin(), elements.end(), [](const TPoint& a, const TPoint& b) {
    return std::tie(a.Kind, a.X1, a.Y1, a.X2, a.Y2, a.Number, a.Value) <
           std::tie(b.Kind, b.X1, b.Y1, b.X2, b.Y2, b.Number, b.Value);
  });
  return elements;
}

class CliExportExample : public testing::TestWithParam<const char*> {};

TEST_P(CliExportExample, ImportsBackToTheSameNetAndPicture) {
  TempDir dir;
  const std::string name = GetParam();
  // Each example is copied under the same neutral name, so the expected messages and paths do not
  // depend on the parameter.
  std::filesystem::copy_file(Example(name + ".net"), dir.File("net.net"));
  std::filesystem::copy_file(Example(name + ".img"), dir.File("net.img"));
  const CliRun exported = RunCli({"export", dir.File("net.net")});
  ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
  EXPECT_EQ(exported.Out, "wrote " + dir.File("net.pnml") + "\n");
  // Without -o the import of net.pnml would aim at net.net, the original that the result is
  // compared with below.
  const CliRun imported = RunCli({"import", dir.File("net.pnml"), "-o", dir.File("back.net")});
  ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
  EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(dir.File("back.net"))), ReadText(dir.File("net.net")));
  const Result<TPointArray> original = ReadPictureFile(dir.File("net.img"));
  const Result<TPointArray> back = ReadPictureFile(dir.File("back.img"));
  // Both results are dereferenced below, so a failed read must end the test here.
  ASSERT_TRUE(original && back);
  // The import lists vertices before edges and edges in arc order; the elements are the same.
  EXPECT_EQ(Sorted(*back), Sorted(*original));
}

INSTANTIATE_TEST_SUITE_P(Examples, CliExportExample,
                         testing::Values("worked-example", "producer-consumer", "philosophers", "unbounded"),
                         [](const auto& info) {
                           std::string n = info.param;
                           // GoogleTest does not accept hyphens in the names of parameterized
                           // tests, so worked-example becomes worked_example.
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(CliExport, WorkedExampleRoundTripsByteForByte) {
  TempDir dir;
  std::filesystem::copy_file(Example("worked-example.net"), dir.File("w.net"));
  std::filesystem::copy_file(Example("worked-example.img"), dir.File("w.img"));
  ASSERT_EQ(RunCli({"export", dir.File("w.net"), "-o", dir.File("w.pnml")}).ExitCode, 0);
  ASSERT_EQ(RunCli({"import", dir.File("w.pnml"), "-o", dir.File("back.net")}).ExitCode, 0);
  // Stricter than the sorted comparison above: the order of the elements and their encoding must
  // also survive. The bytes go into a string because the stamp is stripped from text.
  const std::vector<uint8_t> back = ReadBytes(dir.File("back.img"));
  EXPECT_EQ(zandorim::WithoutPairStamp(std::string(back.begin(), back.end())), ReadText(dir.File("w.img")));
}

TEST(CliPicture, LaysOutANetThatHasNoPictureSoThatItOpens) {
  TempDir dir;
  std::filesystem::copy_file(TestData("models/mist-omega/basicME.net"), dir.File("basic.net"));
  const CliRun run = RunCli({"picture", dir.File("basic.net")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "wrote " + dir.File("basic.img") + "\n");
  const Result<LoadedNet> loaded = NetLoader(dir.File("basic.net"));
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  // Counts only the vertices, so the test does not depend on how many edges the layout draws.
  EXPECT_EQ(
      std::count_if(loaded->Elements->begin(), loaded->Elements->end(), [](const TPoint& e) { return e.IsVertex(); }), 9);
}

TEST(CliPicture, KeepsAPictureThatExistsUnlessForced) {
  TempDir dir;
  std::filesystem::copy_file(Example("worked-example.net"), dir.File("w.net"));
  // The text is no valid picture. It therefore shows both outcomes: it must still be there after
  // the refusal, and only a real replacement lets ReadPictureFile succeed after --force.
  const std::string picture = dir.Write("w.img", "hand-made");
  const CliRun refused = RunCli({"picture", dir.File("w.net")});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_EQ(refused.Err, picture + " exists; --force replaces it\n");
  EXPECT_EQ(ReadText(picture), "hand-made");
  EXPECT_EQ(RunCli({"picture", "--force", dir.File("w.net")}).ExitCode, 0);
  EXPECT_TRUE(ReadPictureFile(picture).Ok());
}

TEST(CliPicture, RefusesAFileThatIsNoNet) {
  TempDir dir;
  // "<pnml/>" is a single word of seven characters, longer than the five the message allows where
  // NET belongs.
  const CliRun run = RunCli({"picture", dir.Write("x.net", "<pnml/>")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.File("x.net") +
                        ": Invalid file format: line 1: a word of more than 5 characters where the mark \"NET\" "
                        "belongs\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.img")));
}

TEST(CliExport, KeepsOmegaThroughTheRoundTripAndWarns) {
  TempDir dir;
  std::filesystem::copy_file(TestData("models/mist-omega/basicME.net"), dir.File("b.net"));
  // Only the net was copied, so the export also has to warn that the picture is missing; it goes
  // on without graphics.
  const CliRun run = RunCli({"export", dir.File("b.net")});
  ASSERT_EQ(run.ExitCode, 0);
  EXPECT_THAT(run.Err, HasSubstr("warning: no picture file " + dir.File("b.img") + "; the PNML has no graphics\n"));
  EXPECT_THAT(run.Err, HasSubstr("warning: p1 holds ω, which PNML cannot express"));
  ASSERT_EQ(RunCli({"import", dir.File("b.pnml"), "-o", dir.File("back.net")}).ExitCode, 0);
  // The ω is still in the net after the import, although the export warned that PNML cannot
  // express it.
  EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(dir.File("back.net"))), ReadText(dir.File("b.net")));
}

TEST(CliExport, WarnsWhenThePictureDrawsOtherArcsThanTheNet) {
  TempDir dir;
  std::filesystem::copy_file(Example("worked-example.img"), dir.File("w.img"));
  dir.Write("w.net", "NET 3 2 1 0 0 p1 | p2 | p2 | p1 |");  // the picture has t2 -> p3 as well
  const CliRun run = RunCli({"export", dir.File("w.net")});
  EXPECT_EQ(run.ExitCode, 0);
  // The whole of standard error is compared, so this must be the only warning.
  EXPECT_EQ(run.Err, "warning: the picture's edges do not match the NET file's arcs; the PNML follows the NET file\n");
}

TEST(CliExport, RefusesABadPictureAndWritesNothing) {
  TempDir dir;
  std::filesystem::copy_file(Example("worked-example.net"), dir.File("w.net"));
  // A picture that exists but cannot be read stops the export, whereas a missing one only brings a
  // warning.
  dir.Write("w.img", "broken");
  const CliRun run = RunCli({"export", dir.File("w.net")});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, dir.File("w.img") + ": Image file bad: the picture file is shorter than its frame\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("w.pnml")));
}

}  // namespace

}  // namespace zandorim
