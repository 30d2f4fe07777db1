#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <tuple>
#include <string>

#include "GraphvizLayout.h"
#include "NetPicture.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "TestFiles.h"
#include "editor/GraphModel.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// The net that the editor's own bookkeeping makes from the picture, element by element.
std::string NetOfPicture(const TPointArray& picture) {
  GraphModel model;
  model.StartNewNet();
  for (const TPoint& e : picture) {
    if (e.IsVertex()) {
      model.AddVertex(e.X1, e.Y1, e.Kind);
      if (e.Kind == KindPosition) model.SetMarking(model.GraphElements->size() - 1, e.Value);
    } else {
      model.AddEdge(e.Kind, e.X2, e.Y2, e.X1, e.Y1);
    }
  }
  return FormatNetText(*model.CurrentNet);
}

TEST(BoxDistanceToSegment, IsTheLeastOfTheLargerCoordinateDifferences) {
  EXPECT_DOUBLE_EQ(BoxDistanceToSegment({50, 10}, {0, 0}, {100, 0}), 10);   // beside a horizontal line
  EXPECT_DOUBLE_EQ(BoxDistanceToSegment({130, 0}, {0, 0}, {100, 0}), 30);   // beyond its end
  EXPECT_DOUBLE_EQ(BoxDistanceToSegment({0, 20}, {0, 0}, {100, 100}), 10);  // a diagonal meets the box's corner
  EXPECT_DOUBLE_EQ(BoxDistanceToSegment({60, 40}, {0, 0}, {100, 100}), 10);
  EXPECT_TRUE(LinePassesNear({50, 16}, {0, 0}, {100, 0}));
  EXPECT_FALSE(LinePassesNear({50, 17}, {0, 0}, {100, 0}));
}

TEST(BuildPicture, AgreesWithItsNetAsAnEditorDrawingDoes) {
  const auto net = ParseNetText("NET 3 2 1 0 -1 p1 p3 p1 | p2 | p2 | p1 p3 p3 |").ValueOr(nullptr);
  const TPointArray picture =
      BuildPicture(*net, {{50, 50}, {150, 50}, {100, 150}, {100, 50}, {100, 100}}, std::vector<int16_t>{90, 45});
  EXPECT_EQ(NetOfPicture(picture), FormatNetText(*net));
  EXPECT_EQ(picture[2], (TPoint{100, 150, -1, -1, KindPosition, 3, Omega}));
  EXPECT_EQ(picture[4], (TPoint{100, 100, -1, -1, KindTransition, 2, 45}));
  EXPECT_EQ(picture[5], (TPoint{100, 50, 50, 50, KindPlaceToTransition, 0, 0}));
  EXPECT_EQ(picture.size(), 5u + 8u);
}

TEST(FlowAngles, TurnEveryBarAcrossItsEdges) {
  // t1 takes from p1 on its left and gives to p2 on its right; t2 from above to below; t3
  // from the upper left to the lower right; t4 from the upper right to the lower left.
  const auto net = ParseNetText("NET 2 4 0 0 p1 | p2 | p1 | p2 | p1 | p2 | p1 | p2 |").ValueOr(nullptr);
  const VertexCentres horizontal{{0, 0}, {200, 0}, {100, 0}, {0, 0}, {0, 0}, {0, 0}};
  EXPECT_EQ(FlowAngles(*net, horizontal)[0], 0);
  const VertexCentres vertical{{0, 0}, {0, 200}, {0, 100}, {0, 100}, {0, 100}, {0, 100}};
  EXPECT_EQ(FlowAngles(*net, vertical)[1], 90);
  const VertexCentres downRight{{0, 0}, {200, 200}, {100, 100}, {100, 100}, {100, 100}, {100, 100}};
  EXPECT_EQ(FlowAngles(*net, downRight)[2], 45);
  const VertexCentres downLeft{{200, 0}, {0, 200}, {100, 100}, {100, 100}, {100, 100}, {100, 100}};
  EXPECT_EQ(FlowAngles(*net, downLeft)[3], 135);
  // In and out on the same side, above: the edges still run along y.
  const VertexCentres loop{{-10, 0}, {10, 0}, {0, 100}, {0, 100}, {0, 100}, {0, 100}};
  EXPECT_EQ(FlowAngles(*net, loop)[0], 90);
}

TEST(FitDrawing, KeepsAPictureThatAlreadyKeepsTheEditorsDistances) {
  const std::vector<DrawingPoint> drawing{{100, 100}, {141, 80}, {300, 900}};
  const std::optional<FittedCentres> fitted = FitDrawing(drawing, true);
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->Centres, (VertexCentres{{100, 100}, {141, 80}, {300, 900}}));
  EXPECT_TRUE(fitted->FitsPicture);
}

TEST(FitDrawing, MovesAnotherToolsDrawingToTheTopLeft) {
  const std::vector<DrawingPoint> drawing{{400, 300}, {500, 300}};
  const std::optional<FittedCentres> fitted = FitDrawing(drawing, false);
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->Centres, (VertexCentres{{40, 40}, {140, 40}}));
}

TEST(FitDrawing, ScalesCrowdedVerticesApartAndMovesThemOffTheEdges) {
  // Vertices 2 units apart, at negative coordinates, as a drawing in centimetres might be.
  const std::vector<DrawingPoint> drawing{{-4, 0}, {-2, 0.5}, {0, 3}, {-2, 3}};
  const std::optional<FittedCentres> fitted = FitDrawing(drawing, false);
  ASSERT_TRUE(fitted);
  const VertexCentres& c = fitted->Centres;
  int left = c[0].X, top = c[0].Y;
  for (size_t i = 0; i < c.size(); ++i) {
    left = std::min(left, c[i].X), top = std::min(top, c[i].Y);
    for (size_t j = i + 1; j < c.size(); ++j)
      EXPECT_GE(std::max(std::abs(c[i].X - c[j].X), std::abs(c[i].Y - c[j].Y)), VertexSpacing);
  }
  EXPECT_EQ(left, 40);
  EXPECT_EQ(top, 40);
  // One factor for both directions: the drawing keeps its proportions.
  EXPECT_NEAR(double(c[2].Y - c[0].Y) / (c[2].X - c[0].X), 3.0 / 4.0, 0.02);
}

TEST(FitDrawing, ShrinksALargeDrawingAsFarAsTheSpacingAllows) {
  // 5000 pixels wide, its vertices 1000 apart: shrunk to fit the picture.
  std::vector<DrawingPoint> drawing;
  for (int i = 0; i <= 5; ++i) drawing.push_back({1000.0 * i, 0});
  std::optional<FittedCentres> fitted = FitDrawing(drawing, false);
  ASSERT_TRUE(fitted);
  EXPECT_TRUE(fitted->FitsPicture);
  // Vertices 50 apart cannot shrink below the spacing, and stay larger than the picture.
  drawing.clear();
  for (int i = 0; i <= 100; ++i) drawing.push_back({50.0 * i, 0});
  fitted = FitDrawing(drawing, false);
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->Centres[1].X - fitted->Centres[0].X, VertexSpacing);
  EXPECT_FALSE(fitted->FitsPicture);
}

TEST(FitDrawing, RefusesVerticesOnOneAnother) {
  const std::vector<DrawingPoint> drawing{{100, 100}, {100, 100}};
  EXPECT_FALSE(FitDrawing(drawing, false));
  // More than a quarter of them on others: the drawing says too little to keep.
  const std::vector<DrawingPoint> stacked{{0, 0}, {0, 0}, {0, 0}, {100, 0}, {200, 0}, {300, 0}, {300, 0}};
  EXPECT_FALSE(FitDrawing(stacked, false));
}

TEST(FitDrawing, MovesAFewVerticesStandingOnOthersBesideThem) {
  // The split and join of one operator drawn at one point, among vertices 100 units apart.
  const std::vector<DrawingPoint> drawing{{0, 0}, {100, 0}, {200, 0}, {100, 0}, {0, 100}, {200, 100}};
  const std::optional<FittedCentres> fitted = FitDrawing(drawing, false);
  ASSERT_TRUE(fitted);
  const VertexCentres& c = fitted->Centres;
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = i + 1; j < c.size(); ++j)
      EXPECT_GE(std::max(std::abs(c[i].X - c[j].X), std::abs(c[i].Y - c[j].Y)), VertexSpacing) << i << " " << j;
  // The others keep their places and the drawing its scale.
  EXPECT_EQ(c[0], (PicturePoint{40, 40}));
  EXPECT_EQ(c[1], (PicturePoint{140, 40}));
  EXPECT_EQ(c[5], (PicturePoint{240, 140}));
  EXPECT_EQ(c[3], (PicturePoint{140, 140}));  // beside its twin, below it where the right was taken
}

TEST(FitDrawing, SaysWhenTheScaledDrawingIsLargerThanThePicture) {
  const std::vector<DrawingPoint> drawing{{0, 0}, {1, 0}, {100, 0}};
  const std::optional<FittedCentres> fitted = FitDrawing(drawing, false);
  ASSERT_TRUE(fitted);
  EXPECT_FALSE(fitted->FitsPicture);  // 100 units at 41 pixels each
}

// Puts every vertex on one horizontal line, so that many edges pass through vertices.
class OneRowLayout : public LayoutEngine {
 public:
  std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph& graph) const override {
    std::vector<DrawingPoint> points;
    for (int v = 0; v < graph.VertexCount(); ++v) points.push_back({60.0 * v, 0});
    return points;
  }
};

TEST(AutomaticLayout, MovesVerticesOffTheLinesOfOtherEdges) {
  // p1 feeds t1 and t2; t1 and t2 feed p3; in one row every long edge runs through vertices.
  const auto net = ParseNetText("NET 3 2 1 0 0 p1 | p2 p3 | p1 p2 | p3 |").ValueOr(nullptr);
  const OneRowLayout row;
  const std::optional<FittedCentres> laid = AutomaticLayout(*net, row);
  ASSERT_TRUE(laid);
  const TPointArray picture = BuildPicture(*net, laid->Centres);
  EXPECT_EQ(FindPictureFaults(picture), PictureFaults{});
}

// Puts every vertex in one column, as far apart as the editor asks: for a large net a
// drawing taller than 16-bit picture coordinates reach, whatever keeps the vertices apart.
class OneColumnLayout : public LayoutEngine {
 public:
  std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph& graph) const override {
    std::vector<DrawingPoint> points;
    for (int v = 0; v < graph.VertexCount(); ++v) points.push_back({0, 60.0 * v});
    return points;
  }
};

TEST(AutomaticLayout, ShrinksADrawingBeyondTheReachOfPictureCoordinates) {
  // A ring of 700 places and 700 transitions: 1400 vertices 41 apart need 57,400 pixels.
  constexpr int N = 700;
  std::string text = "NET " + std::to_string(N) + " " + std::to_string(N) + " 1";
  for (int p = 2; p <= N; ++p) text += " 0";
  for (int t = 1; t <= N; ++t) text += " p" + std::to_string(t) + " | p" + std::to_string(t % N + 1) + " |";
  const auto net = ParseNetText(text).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const OneColumnLayout column;
  const std::optional<FittedCentres> laid = AutomaticLayout(*net, column);
  ASSERT_TRUE(laid);
  EXPECT_FALSE(laid->FitsPicture);
  for (const PicturePoint c : laid->Centres) {
    ASSERT_GE(c.X, PictureMargin);
    ASSERT_GE(c.Y, PictureMargin);
    ASSERT_LE(c.Y, std::numeric_limits<int16_t>::max());
  }
  EXPECT_EQ(NetOfPicture(BuildPicture(*net, laid->Centres)), FormatNetText(*net));
}

TEST(AutomaticLayout, GivesNothingWhenTheEngineFails) {
  struct Failing : LayoutEngine {
    std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph&) const override { return std::nullopt; }
  } failing;
  const auto net = ParseNetText("NET 1 0 0").ValueOr(nullptr);
  EXPECT_FALSE(AutomaticLayout(*net, failing));
}

// Hand-written nets without pictures: the examples and the unbounded benchmark nets.
std::vector<std::filesystem::path> NetFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* name : {"worked-example.net", "producer-consumer.net", "philosophers.net", "unbounded.net"})
    files.push_back(Example(name));
  for (const auto& entry : std::filesystem::directory_iterator(TestData("models/mist-omega")))
    if (entry.path().extension() == ".net") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class NetFilePicture : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(NetFilePicture, ReadsWellInTheEditor) {
  const auto net = ReadNetFile(GetParam().string()).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const GraphvizEngines engines;
  const std::optional<FittedCentres> laid = AutomaticLayout(*net, engines.For(net->PlaceCount + net->TransitionCount));
  ASSERT_TRUE(laid);
  EXPECT_TRUE(laid->FitsPicture);
  const TPointArray picture = BuildPicture(*net, laid->Centres, FlowAngles(*net, laid->Centres));
  EXPECT_EQ(FindPictureFaults(picture), PictureFaults{});
  EXPECT_EQ(NetOfPicture(picture), FormatNetText(*net));
}

INSTANTIATE_TEST_SUITE_P(Nets, NetFilePicture, testing::ValuesIn(NetFiles()), [](const auto& info) {
  std::string name = info.param.stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

TEST(GraphvizLayout, PlacesEveryVertexOnce) {
  const LayoutGraph graph{2, 1, {{0, 2}, {2, 1}}};
  const std::optional<std::vector<DrawingPoint>> points = GraphvizLayout().Layout(graph);
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), 3u);
  // Layers along the flow: p1 above t1 above p2.
  EXPECT_LT((*points)[0].Y, (*points)[2].Y);
  EXPECT_LT((*points)[2].Y, (*points)[1].Y);
}

}  // namespace

namespace {

// A PNML net of places and transitions at the given grid points, with the arcs given as
// (place, transition, input) triples.
struct DrawnNet {
  std::vector<DrawingPoint> Places, Transitions;
  std::vector<std::tuple<int, int, bool>> Arcs;

  std::string Pnml() const {
    std::string body;
    auto vertex = [&](const char* kind, const std::string& id, DrawingPoint p) {
      body += "<" + std::string(kind) + " id=\"" + id + "\"><graphics><position x=\"" + std::to_string(p.X) +
              "\" y=\"" + std::to_string(p.Y) + "\"/></graphics></" + kind + ">\n";
    };
    for (size_t i = 0; i < Places.size(); ++i) vertex("place", "p" + std::to_string(i), Places[i]);
    for (size_t i = 0; i < Transitions.size(); ++i) vertex("transition", "t" + std::to_string(i), Transitions[i]);
    int n = 0;
    for (const auto& [p, t, input] : Arcs) {
      const std::string place = "p" + std::to_string(p), transition = "t" + std::to_string(t);
      body += "<arc id=\"a" + std::to_string(n++) + "\" source=\"" + (input ? place : transition) + "\" target=\"" +
              (input ? transition : place) + "\"/>\n";
    }
    return "<pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\">" + body +
           "</page></net></pnml>";
  }
};

// Random small drawings on a coarse grid, where vertices often stand on other edges' lines.
std::vector<DrawnNet> GridDrawings() {
  std::vector<DrawnNet> nets;
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  for (int k = 0; k < 40; ++k) {
    DrawnNet net;
    std::set<std::pair<int, int>> used;
    auto point = [&] {
      for (;;) {
        const int x = int(next(6)), y = int(next(6));
        if (used.insert({x, y}).second) return DrawingPoint{100.0 * x, 100.0 * y};
      }
    };
    for (int i = 0; i < 6; ++i) net.Places.push_back(point());
    for (int i = 0; i < 6; ++i) net.Transitions.push_back(point());
    for (int a = 0; a < 12; ++a) net.Arcs.push_back({int(next(6)), int(next(6)), next(2) == 0});
    nets.push_back(net);
  }
  return nets;
}

// The crossings of a drawing's straight lines, once fitted to the picture as the import does.
int Crossings(const VertexCentres& centres, const NetStructure& net) {
  return FindReadingFaults(centres, LayoutGraphOf(net)).Crossings;
}

}  // namespace

// Straightening a drawing from another tool moves vertices off lines, and never so that
// lines cross that did not cross in the drawing.
TEST(PictureOfImport, StraighteningADrawingAddsNoCrossings) {
  int straightened = 0;
  for (const DrawnNet& drawn : GridDrawings()) {
    const Result<PnmlImport> imported = ReadPnml(drawn.Pnml());
    ASSERT_TRUE(imported) << imported.Error().Message;
    const PnmlImport& import = *imported;
    std::vector<DrawingPoint> drawing = drawn.Places;
    drawing.insert(drawing.end(), drawn.Transitions.begin(), drawn.Transitions.end());
    const std::optional<FittedCentres> fitted = FitDrawing(drawing, false);
    ASSERT_TRUE(fitted);
    const GraphvizEngines engines;
    const std::optional<ImportedPicture> picture = PictureOfImport(import, engines.For(12));
    ASSERT_TRUE(picture && picture->FromGraphics);
    VertexCentres centres;
    for (const TPoint& e : picture->Elements)
      if (e.IsVertex()) centres.push_back({e.X1, e.Y1});
    EXPECT_LE(Crossings(centres, *import.Net), Crossings(fitted->Centres, *import.Net)) << drawn.Pnml();
    // Moved other than as a whole, to the margin.
    for (size_t v = 1; v < centres.size(); ++v)
      if (centres[v].X - centres[0].X != fitted->Centres[v].X - fitted->Centres[0].X ||
          centres[v].Y - centres[0].Y != fitted->Centres[v].Y - fitted->Centres[0].Y) {
        ++straightened;
        break;
      }
  }
  EXPECT_GT(straightened, 10);  // the drawings do need straightening
}

}  // namespace zandorim
