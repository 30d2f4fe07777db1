// The limits of a net: 1000 places and 1000 transitions load, list, draw and edit without a
// fault; file names at the 79-character limit and beyond, without '.' in the file's own
// name, or with '.' in a folder's, find their picture and name their work files beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CliRunner.h"
#include "NetConsistency.h"
#include "TestFiles.h"
#include "analytic/AnalyticText.h"
#include "draw/RecordingPainter.h"
#include "editor/GraphModel.h"
#include "editor/NetDrawing.h"
#include "editor/NetLoader.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

// 1000 places on a grid of transitions: t{i} takes from p{i} and puts into p{i+1} and
// p1000; markings 0..9 and ω in p1000. Drawn the way the editor draws it.
GraphModel LargestNet() {
  GraphModel model;
  model.StartNewNet();
  auto centre = [](int i, int row) { return std::pair<int16_t, int16_t>(int16_t(30 + 60 * (i % 40)), int16_t(30 + 60 * (2 * (i / 40) + row))); };
  for (int i = 0; i < MaxNetNodes; ++i) {
    const auto [x, y] = centre(i, 0);
    model.AddVertex(x, y, KindPosition);
    model.SetMarking(model.GraphElements->size() - 1, static_cast<int16_t>(i == MaxNetNodes - 1 ? Omega : i % 10));
  }
  for (int i = 0; i < MaxNetNodes; ++i) {
    const auto [x, y] = centre(i, 1);
    model.AddVertex(x, y, KindTransition);
  }
  for (int i = 0; i < MaxNetNodes; ++i) {
    const auto [tx, ty] = centre(i, 1);
    const auto [px, py] = centre(i, 0);
    const auto [nx, ny] = centre((i + 1) % MaxNetNodes, 0);
    const auto [lx, ly] = centre(MaxNetNodes - 1, 0);
    model.AddEdge(KindPlaceToTransition, px, py, tx, ty);
    model.AddEdge(KindTransitionToPlace, tx, ty, nx, ny);
    model.AddEdge(KindTransitionToPlace, tx, ty, lx, ly);
  }
  return model;
}

// The largest net's NET file and picture, made once for all tests.
struct LargestNetFiles {
  std::string Text;
  std::vector<uint8_t> Picture;
};

const LargestNetFiles& Largest() {
  static const LargestNetFiles files = [] {
    const GraphModel model = LargestNet();
    return LargestNetFiles{FormatNetText(*model.CurrentNet), EncodePicture(*model.GraphElements)};
  }();
  return files;
}

class LargestNetTest : public testing::Test {
 protected:
  std::string Write(const std::string& name) const {
    dir.Write(name + ".img", Largest().Picture);
    return dir.Write(name + ".net", Largest().Text);
  }

  TempDir dir;
};

TEST_F(LargestNetTest, LoadsWholeAndConsistent) {
  const Result<LoadedNet> loaded = NetLoader(Write("big"));
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  EXPECT_EQ(loaded->Net->PlaceCount, MaxNetNodes);
  EXPECT_EQ(loaded->Net->TransitionCount, MaxNetNodes);
  EXPECT_EQ(loaded->Elements->size(), 5000u);
  EXPECT_EQ(NetInconsistency(*loaded->Net), "");
  EXPECT_EQ(loaded->Net->Marking[MaxNetNodes], Omega);
  EXPECT_EQ(FormatNetText(*loaded->Net), Largest().Text);
}

TEST_F(LargestNetTest, ListsEveryPlaceAndTransition) {
  const std::string listed = WriteAnalyticText(*ParseNetText(Largest().Text).ValueOr(nullptr));
  EXPECT_NE(listed.find(" p999 p1000 }\r\n"), std::string::npos);
  EXPECT_NE(listed.find(" 7 8 w )\r\n"), std::string::npos);
  EXPECT_NE(listed.find(" t999 t1000 }\r\n"), std::string::npos);
  EXPECT_NE(listed.find(" I(t1000) = { p1000 }\r\n"), std::string::npos);
  EXPECT_NE(listed.find(" O(t1000) = { p1 p1000 }\r\n"), std::string::npos);

  const CliRun run = RunCli({"analytic", Write("big")});
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Err, "");
  EXPECT_NE(run.Out.find(" O(t999) = { p1000 p1000 }\n"), std::string::npos);
  const CliRun load = RunCli({"load", Write("big")});
  EXPECT_EQ(load.Out, "places 1000\ntransitions 1000\npicture elements 5000\n");
}

TEST_F(LargestNetTest, DrawsEveryVertex) {
  const Result<LoadedNet> loaded = NetLoader(Write("big"));
  ASSERT_TRUE(loaded) << loaded.Error().Message;
  RecordingPainter painter;
  DrawingState state;
  RedrawAll(painter, state, *loaded->Elements, loaded->Net.get());
  const std::vector<std::string> texts = painter.CallsOf("Text");
  const auto drawn = [&](const std::string& label) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.ends_with(" " + label); });
  };
  EXPECT_TRUE(drawn("p1000"));
  EXPECT_TRUE(drawn("t1000"));
  EXPECT_TRUE(drawn("w"));  // the marking of p1000
}

TEST_F(LargestNetTest, EditsKeepTheNetConsistent) {
  Result<LoadedNet> loaded = NetLoader(Write("big"));
  ASSERT_TRUE(loaded) << loaded.Error().Message;
  GraphModel model;
  model.CurrentNet = std::move(loaded->Net);
  model.GraphElements = std::move(loaded->Elements);
  // The full net refuses another vertex of either kind and changes nothing.
  EXPECT_FALSE(model.AddVertex(2000, 2000, KindPosition));
  EXPECT_FALSE(model.AddVertex(2000, 2000, KindTransition));
  EXPECT_EQ(model.GraphElements->size(), 5000u);
  // Deleting p1 renames 999 places and every arc behind it; then p1000 (ω) can come back.
  model.DeleteElements([](const TPoint& e) { return (e.X1 == 30 && e.Y1 == 30) || (e.X2 == 30 && e.Y2 == 30); });
  EXPECT_EQ(NetInconsistency(*model.CurrentNet), "");
  EXPECT_EQ(model.CurrentNet->PlaceCount, 999);
  EXPECT_TRUE(model.AddVertex(2000, 2000, KindPosition));
  EXPECT_EQ(model.CurrentNet->Places.back().Name, "p1000");
  EXPECT_EQ(NetInconsistency(*model.CurrentNet), "");
}

// A net in a folder of the test's own, under a name of the given length in all.
struct NameCase {
  const char* name;
  const char* folder;     // below the test's folder; may hold a '.'
  size_t length;          // of the whole NET file name; 0: the file is named `file`
  const char* file;       // the file's own name, padded with 'n' in front to the length
  const char* picture;    // the file's own name of its picture
  const char* graphFile;  // the file's own name of its GraphFile
};

const NameCase kNames[] = {
    {"AtTheLimit", "", 79, "x.net", "x.img", "x.grp"},
    {"ShortExtensionAtTheLimit", "", 79, "x.n", "x.img", "x.grp"},
    {"OneBeyondTheLimit", "", 80, "x.net", "x.img", "x.grp"},
    {"FarBeyondTheLimit", "a-long-folder-name-that-takes-the-net-far-beyond-the-old-buffers/and-deeper", 300, "x.net",
     "x.img", "x.grp"},
    {"NoDotInTheFileName", "", 0, "plain", "plain.img", "plain.grp"},
    {"DotInTheFolderOnly", "my.nets", 0, "plain", "plain.img", "plain.grp"},
    {"DotsInTheFolderAndTheName", "v1.2/nets.old", 0, "a.b.net", "a.b.img", "a.b.grp"},
    {"TrailingDot", "my.nets", 0, "demo.", "demo.img", "demo.grp"},
    {"NameThatIsOnlyAnExtension", "my.nets", 0, ".net", ".img", ".grp"},
};

class NetFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(NetFileNames, FindThePictureAndTheWorkFilesBesideTheNet) {
  const NameCase& c = GetParam();
  TempDir dir;
  const std::filesystem::path folder = dir.Path() / c.folder;
  std::filesystem::create_directories(folder);
  std::string file = c.file;
  if (c.length > 0) {
    const size_t used = (folder / file).string().size();
    ASSERT_LE(used, c.length);
    file.insert(0, c.length - used, 'n');
  }
  const std::string net = (folder / file).string();
  const std::string own = file.substr(0, file.size() - std::string_view(c.file).size());

  dir.Write((std::filesystem::path(c.folder) / file).string(), std::string_view("NET 1 0 4"));
  // A bad picture where a name cut at a '.' of a folder would look for it.
  const size_t dot = net.rfind('.');
  if (dot != std::string::npos && dot < net.rfind('/'))
    std::ofstream(net.substr(0, dot) + ".img") << "not a picture";
  const TPointArray elements = {{50, 50, -1, -1, KindPosition, 1, 4}};
  ASSERT_TRUE(WritePictureFile((folder / (own + c.picture)).string(), elements));

  const Result<LoadedNet> loaded = NetLoader(net);
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  EXPECT_EQ(*loaded->Elements, elements);
  EXPECT_EQ(GraphFileName(net), (folder / (own + c.graphFile)).string());
}

INSTANTIATE_TEST_SUITE_P(Limits, NetFileNames, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
