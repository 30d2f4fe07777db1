/*
 * Checks three renderings of a net, namely the outline of vertices and arcs, the DOT text and the
 * TikZ text, and the DOT text of a reachability graph file. Nets come from a short text through
 * ParseNetText or from an example file through NetLoader, and each writer also takes a picture,
 * which may be null. DOT text goes back through ReadDot, so the tests compare nodes, edges and
 * attributes, while TikZ text is searched with regular expressions. Graph tests write their
 * records to a temporary file first, because WriteGraphDot takes a file name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "DotReader.h"
#include "GraphDot.h"
#include "GraphRecords.h"
#include "NetDot.h"
#include "NetOutline.h"
#include "NetTikz.h"
#include "TestFiles.h"
#include "editor/NetDrawing.h"
#include "editor/NetLoader.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// p1 (1 token) -> t1 twice, p3 (ω) -> t1, t1 -> p2; p2 -> t2, t2 -> p1, t2 -> p3 twice.
constexpr const char* kWeightedNet = "NET 3 2 1 0 -1 p1 p3 p1 | p2 | p2 | p1 p3 p3 |";

// Counts matches that do not overlap. The pattern is a regular expression, so callers escape
// backslashes, braces, brackets and dollars that are meant literally. The default-constructed
// iterator marks the end, so a text without a match gives 0.
int Occurrences(const std::string& text, const std::string& pattern) {
  const std::regex re(pattern);
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST(NetOutline, GivesEveryArcOnceWithItsWeightAndPlacesVerticesWithoutPicture) {
  // A refused text becomes a null pointer here, which the assertion catches before the net is
  // dereferenced.
  const auto net = ParseNetText(kWeightedNet).ValueOr(nullptr);
  ASSERT_TRUE(net);
  const NetOutline outline = OutlineOf(*net, nullptr);
  ASSERT_EQ(outline.Vertices.size(), 5u);
  for (size_t i = 0; i < outline.Vertices.size(); ++i) {
    // Five vertices get X from 60 to 300 in steps of 60. The cast keeps the comparison between
    // signed numbers.
    EXPECT_EQ(outline.Vertices[i].X, 60 * int(i + 1));  // a row below a picture that has none
    EXPECT_EQ(outline.Vertices[i].Y, 60);
  }
  // Index 2 is p3, whose marking is written as -1 in the net text and comes back as Omega.
  EXPECT_EQ(outline.Vertices[2].Value, Omega);
  std::vector<std::tuple<std::string, std::string, int>> arcs;
  for (const OutlineArc& a : outline.Arcs) arcs.emplace_back(a.From, a.To, a.Weight);
  // The order counts too: for each transition the arcs from its input places come first, then
  // those to its output places. In "p1 p3 p1" the two mentions of p1 merge into one arc of weight
  // 2 although p3 stands between them.
  const std::vector<std::tuple<std::string, std::string, int>> expected = {
      {"p1", "t1", 2}, {"p3", "t1", 1}, {"t1", "p2", 1}, {"p2", "t2", 1}, {"t2", "p1", 1}, {"t2", "p3", 2}};
  EXPECT_EQ(arcs, expected);
}

TEST(NetOutline, MarksArcsThatJoinTwoVerticesBothWays) {
  // The only transition takes a token from p1 and gives one to p1 and one to p2, so p1 and t1 are
  // joined in both directions and p2 only in one.
  const auto net = ParseNetText("NET 2 1 1 0 p1 | p1 p2 |").ValueOr(nullptr);
  const NetOutline outline = OutlineOf(*net, nullptr);
  // An assertion, because the lines below index the arcs and would read past the end of a shorter
  // list.
  ASSERT_EQ(outline.Arcs.size(), 3u);
  EXPECT_TRUE(outline.Arcs[0].Reversed);   // p1 -> t1
  EXPECT_TRUE(outline.Arcs[1].Reversed);   // t1 -> p1
  EXPECT_FALSE(outline.Arcs[2].Reversed);  // t1 -> p2
}

TEST(NetDot, GraphvizReadsTheNetPinnedWhereThePictureHasIt) {
  const Result<LoadedNet> loaded = NetLoader(Example("worked-example.net").string());
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  const DotGraph dot = ReadDot(WriteNetDot(*loaded->Net, loaded->Elements.get()));
  ASSERT_TRUE(dot.Parsed);
  EXPECT_TRUE(dot.Directed);
  ASSERT_EQ(dot.Nodes.size(), 5u);
  EXPECT_EQ(dot.Edges.size(), 5u);
  for (const TPoint& e : *loaded->Elements) {
    if (!e.IsVertex()) continue;
    const std::string name = (e.Kind == KindPosition ? "p" : "t") + std::to_string(e.Number);
    // Stops with the name of a missing node, where at() would throw without saying which vertex it
    // was.
    ASSERT_TRUE(dot.Nodes.count(name)) << name;
    // DOT counts y upwards, so the picture's Y1 is taken from NetPictureSize: a vertex at Y1 = 60
    // is expected at NetPictureSize - 60. The closing "!" tells Graphviz to keep the node at that
    // position.
    EXPECT_EQ(dot.Nodes.at(name).at("pos"),
              std::to_string(e.X1) + "," + std::to_string(NetPictureSize - e.Y1) + "!");
    EXPECT_EQ(dot.Nodes.at(name).at("shape"), e.Kind == KindPosition ? "circle" : "box");
  }
  EXPECT_EQ(dot.Nodes.at("p1").at("label"), "1");  // the marking
  EXPECT_EQ(dot.Nodes.at("p2").at("label"), "");
}

TEST(NetDot, WeightsAndOmegaAreLabels) {
  const auto net = ParseNetText(kWeightedNet).ValueOr(nullptr);
  const DotGraph dot = ReadDot(WriteNetDot(*net, nullptr));
  ASSERT_TRUE(dot.Parsed);
  EXPECT_EQ(dot.Nodes.at("p3").at("label"), "ω");
  std::map<std::string, std::string> labels;
  // Keyed by both ends, as in "p1>t1", so the checks do not depend on the order of the edges.
  for (const DotEdge& e : dot.Edges) labels[e.From + ">" + e.To] = e.Label;
  // The size is taken before the lookups, because operator[] adds a missing key with an empty
  // label and would change the count.
  EXPECT_EQ(labels.size(), 6u);
  EXPECT_EQ(labels["p1>t1"], "2");
  EXPECT_EQ(labels["t2>p3"], "2");
  // An arc of weight 1 carries no label.
  EXPECT_EQ(labels["p3>t1"], "");
}

TEST(NetTikz, HoldsANodePerVertexAndAnArrowPerArc) {
  const auto net = ParseNetText(kWeightedNet).ValueOr(nullptr);
  const std::string tikz = WriteNetTikz(*net, nullptr);
  EXPECT_EQ(Occurrences(tikz, R"(\\begin\{tikzpicture\})"), 1);
  EXPECT_EQ(Occurrences(tikz, R"(\\end\{tikzpicture\})"), 1);
  EXPECT_EQ(Occurrences(tikz, R"(\\node\[place,)"), 3);
  EXPECT_EQ(Occurrences(tikz, R"(\\node\[transition,)"), 2);
  EXPECT_EQ(Occurrences(tikz, R"(\\draw\[->)"), 6);
  // The weight is written on the arrow itself, between its two ends.
  EXPECT_EQ(Occurrences(tikz, R"(\(p1\) to node\[arc weight\] \{2\} \(t1\))"), 1);
  // Without a picture p3 is the third vertex of the row, so its x is 60 * 3 = 180, as in the
  // outline.
  EXPECT_EQ(Occurrences(tikz, R"(\(p3\) at \(180,60\) \{\$\\omega\$\})"), 1);
  EXPECT_EQ(Occurrences(tikz, R"(\(p2\) at \(120,60\) \{\})"), 1);  // no tokens, no text
}

TEST(NetTikz, TurnedTransitionsAndBothWayArcs) {
  const Result<LoadedNet> loaded = NetLoader(Example("worked-example.net").string());
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  TPointArray picture = *loaded->Elements;
  for (TPoint& e : picture)
    if (e.Kind == KindTransition) e.Value = 45;
  // The small net is drawn with the picture of another net. It has a single transition, so one
  // rotation is expected however many transitions the picture turns. The sign flips because TikZ
  // turns anticlockwise for positive angles.
  const std::string tikz = WriteNetTikz(*ParseNetText("NET 2 1 1 0 p1 | p1 p2 |").ValueOr(nullptr), &picture);
  EXPECT_EQ(Occurrences(tikz, R"(rotate=-45)"), 1);
  // The arcs p1 -> t1 and t1 -> p1 are bent so that they do not lie on each other; t1 -> p2 has no
  // counterpart and stays straight.
  EXPECT_EQ(Occurrences(tikz, R"(bend left=15)"), 2);
}

// Where a LaTeX is installed, the picture compiles in a minimal document.
TEST(NetTikz, CompilesInAMinimalDocumentWhereLatexIsInstalled) {
  // The shell command gives 0 only where pdflatex is found. The skip leaves the test at once, so
  // nothing below runs without it.
  if (std::system("command -v pdflatex > /dev/null 2>&1") != 0) GTEST_SKIP() << "no pdflatex on this machine";
  const Result<LoadedNet> loaded = NetLoader(Example("philosophers.net").string());
  ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded);
  TempDir dir;
  // Two pictures go into one document, one placed by a loaded picture and one in the row used
  // without a picture, so both layouts are compiled.
  dir.Write("net.tex", "\\documentclass{article}\n\\usepackage{tikz}\n\\begin{document}\n\\noindent\n" +
                           WriteNetTikz(*loaded->Net, loaded->Elements.get()) + "\n\n" +
                           WriteNetTikz(*ParseNetText(kWeightedNet).ValueOr(nullptr), nullptr) + "\\end{document}\n");
  // pdflatex writes its output into the working directory, hence the change into the temporary
  // folder. It does not wait for input, and the first error ends it with a status other than 0;
  // the log then becomes the failure message.
  const std::string command = "cd '" + dir.Path().string() +
                              "' && pdflatex -interaction=nonstopmode -halt-on-error net.tex > log.txt 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadText(dir.Path() / "log.txt");
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "net.pdf"));
}

// Gives each test its own temporary folder, since googletest builds a new fixture per test. Graph
// stores the nodes as a graph file there and hands back its name for WriteGraphDot.
class GraphDotTest : public testing::Test {
 protected:
  std::string Graph(const std::vector<ReachNode>& nodes) { return dir.Write("net.grp", GraphRecords(nodes)); }
  TempDir dir;
};

TEST_F(GraphDotTest, GraphvizReadsTheWholeTreeWithMarkingsTransitionsAndColours) {
  // The first four numbers are the level, the number within the level, the number of the parent in
  // the level above and the transition that led here. So (3, 1, 2, 3) is node n3_1, reached from
  // n2_2 by t3, and the root has 0 for parent and transition.
  const std::string file = Graph({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0}),
                                  GraphNode(2, 1, 1, 1, NodeCondition::Exist, {0, 1, 0}),
                                  GraphNode(2, 2, 1, 2, NodeCondition::Unbound, {1, 0, -1}),
                                  GraphNode(3, 1, 2, 3, NodeCondition::Hangs, {0, 0, -1})});
  const GraphDot written = WriteGraphDot(file, 3);
  ASSERT_EQ(written.Complaint, "");
  const DotGraph dot = ReadDot(written.Text);
  ASSERT_TRUE(dot.Parsed);
  ASSERT_EQ(dot.Nodes.size(), 4u);
  EXPECT_EQ(dot.Nodes.at("n1_1").at("label"), "(1,0,0)");
  // The -1 of the record is shown as ω.
  EXPECT_EQ(dot.Nodes.at("n2_2").at("label"), "(1,0,ω)");
  EXPECT_EQ(dot.Nodes.at("n1_1").at("fillcolor"), "#c0c0c0");
  EXPECT_EQ(dot.Nodes.at("n2_1").at("fillcolor"), "#00ff00");
  EXPECT_EQ(dot.Nodes.at("n3_1").at("fillcolor"), "#0000ff");
  EXPECT_EQ(dot.Nodes.at("n2_2").at("fillcolor"), "#ff0000");
  ASSERT_EQ(dot.Edges.size(), 3u);
  std::map<std::string, std::string> edges;
  for (const DotEdge& e : dot.Edges) edges[e.From + ">" + e.To] = e.Label;
  EXPECT_EQ(edges["n1_1>n2_1"], "t1");
  EXPECT_EQ(edges["n1_1>n2_2"], "t2");
  EXPECT_EQ(edges["n2_2>n3_1"], "t3");
}

TEST_F(GraphDotTest, RefusesAGraphLargerThanGraphvizLaysOutAndSaysItsSize) {
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)};
  // Stops at MaxDotNodes + 1 nodes, the root included, which is the smallest graph over the limit.
  // The added nodes are all children of the root.
  for (int16_t n = 1; nodes.size() <= MaxDotNodes; ++n) nodes.push_back(GraphNode(2, n, 1, 1, NodeCondition::Hangs));
  const GraphDot written = WriteGraphDot(Graph(nodes), 3);
  EXPECT_EQ(written.Text, "");
  EXPECT_NE(written.Complaint.find("has " + std::to_string(MaxDotNodes + 1) + " nodes"), std::string::npos)
      << written.Complaint;
  EXPECT_NE(written.Complaint.find(std::to_string(MaxDotNodes)), std::string::npos);
}

TEST_F(GraphDotTest, ComplainsOfEveryUnsoundFile) {
  const std::vector<uint8_t> two = GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor),
                                                 GraphNode(2, 1, 1, 1, NodeCondition::Hangs)});
  std::vector<uint8_t> partly = two;
  // The added bytes are zeros that fill no whole record, so the file ends 100 bytes into one.
  partly.resize(partly.size() + 100);
  // Levels may not fall from one record to the next; here the root follows its own child. The
  // complaint counts records from 1, so it names record 2.
  const std::vector<uint8_t> backwards = GraphRecords({GraphNode(2, 1, 1, 1, NodeCondition::Hangs),
                                                       GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)});
  struct Case {
    std::string file;
    const char* words;
  };
  // The last case passes the folder itself as the file, which is complained of just like a missing
  // file.
  const Case cases[] = {
      {dir.File("missing.grp"), "Cannot read"},
      {dir.Write("empty.grp", std::string()), "holds no reachability graph"},
      {dir.Write("partly.grp", partly), "partly written record of 100 bytes"},
      {dir.Write("backwards.grp", backwards), "is damaged: record 2 has level 1 after level 2"},
      {dir.Path().string(), "Cannot read"},
  };
  for (const Case& c : cases) {
    const GraphDot written = WriteGraphDot(c.file, 3);
    EXPECT_NE(written.Complaint.find(c.words), std::string::npos) << c.file << ": " << written.Complaint;
    EXPECT_EQ(written.Text, "");
  }
  // The sound file that the partly written one was made from passes without a complaint.
  EXPECT_FALSE(GraphFileComplaint(dir.Write("two.grp", two)));
  // Only the fifth place holds tokens, and the answer is 5, so the empty places before it are
  // counted as well.
  EXPECT_EQ(UsedPlaceCount(dir.Write("wide.grp", GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor,
                                                                           {0, 0, 0, 0, 7})}, 5))), 5);
}

}  // namespace

}  // namespace zandorim
