/*
 * Holds the example nets to their generator: committed files byte for byte, the elements they load
 * to, and the spacing of their pictures. The tests walk what BuildExampleNets gives, so a
 * committed file with no net there goes unnoticed. Spacing is measured on the generated models,
 * and the other tests tie those to the files.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExampleNets.h"
#include "TestFiles.h"
#include "editor/NetLoader.h"

namespace zandorim {

namespace {

TEST(Examples, CommittedFilesAreWhatTheGeneratorWrites) {
  TempDir dir;
  ASSERT_TRUE(WriteExampleNets(dir.Path().string()));
  for (const ExampleNet& example : BuildExampleNets()) {
    for (const char* extension : {".net", ".img"}) {
      const std::string file = example.Name + extension;
      EXPECT_EQ(ReadBytes(dir.Path() / file), ReadBytes(Example(file))) << file << " is stale: run zandorim-make-examples examples";
    }
  }
}

TEST(Examples, EveryExampleLoads) {
  for (const ExampleNet& example : BuildExampleNets()) {
    const Result<LoadedNet> loaded = NetLoader(Example(example.Name + ".net").string());
    ASSERT_EQ(LoadResultOf(loaded), LoadResult::Loaded) << example.Name;
    EXPECT_EQ(*loaded->Elements, *example.Model.GraphElements);
  }
}

double DistanceToSegment(double px, double py, const TPoint& edge) {
  const double ax = edge.X2, ay = edge.Y2, dx = edge.X1 - ax, dy = edge.Y1 - ay;
  // The ends must differ, or this divides by zero. Clamping measures beyond an end to that end:
  // from (0,0)-(100,0) to (130,40), t is -0.3, becomes 0, and the distance is 50, not 40.
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

// What makes a picture read well: vertices apart and off the edges' lines, so that no edge
// is drawn as a detour, and within the editor's margins.
TEST(Examples, PicturesKeepVerticesClearOfEachOtherAndOfEdges) {
  for (const ExampleNet& example : BuildExampleNets()) {
    const TPointArray& elements = *example.Model.GraphElements;
    for (const TPoint& v : elements) {
      if (!v.IsVertex()) continue;
      EXPECT_GE(v.X1, 22) << example.Name;
      EXPECT_GE(v.Y1, 22) << example.Name;
      for (const TPoint& other : elements) {
        // Compared by address, so two vertices on one spot still fail.
        if (other.IsVertex() && &other != &v) {
          EXPECT_GE(std::hypot(v.X1 - other.X1, v.Y1 - other.Y1), 41) << example.Name << " " << v.Number;
        }
        // An edge belongs to the vertex whose exact centre it ends on.
        const bool ownEdge = (other.X1 == v.X1 && other.Y1 == v.Y1) || (other.X2 == v.X1 && other.Y2 == v.Y1);
        if (other.IsEdge() && !ownEdge) {
          EXPECT_GT(DistanceToSegment(v.X1, v.Y1, other), 30.0) << example.Name << " vertex " << v.Number;
        }
      }
    }
  }
}

}  // namespace

}  // namespace zandorim
