// A layout run in a child process: its centres come back whole, and a layout that crashes,
// aborts as Graphviz's allocator does when memory runs out, or sends the wrong number of
// centres is a failed layout, never the end of the program.

#include <gtest/gtest.h>

#include <string>

#include <sys/resource.h>

#include <cstdlib>
#include <new>

#include "CaughtLayout.h"
#include "GraphvizLayout.h"

namespace zandorim {

namespace {

std::vector<DrawingPoint> Diagonal(size_t count) {
  std::vector<DrawingPoint> points;
  for (size_t i = 0; i < count; ++i) points.push_back({double(i) + 0.25, -double(i) * 1.5});
  return points;
}

TEST(CaughtLayout, BringsEveryCentreBackExactly) {
  // Many pages of centres: the child writes while the parent reads.
  const std::vector<DrawingPoint> sent = Diagonal(100000);
  const auto got = LayOutInChild([&] { return std::optional(sent); }, sent.size());
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), sent.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ((*got)[i].X, sent[i].X);
    EXPECT_EQ((*got)[i].Y, sent[i].Y);
  }
}

struct FailingRun {
  const char* name;
  LayoutRun run;
};

const FailingRun kFailingRuns[] = {
    {"Aborts", []() -> std::optional<std::vector<DrawingPoint>> { std::abort(); }},
    {"RunsOutOfMemory",
     []() -> std::optional<std::vector<DrawingPoint>> {
       // As Graphviz's allocator does: a failed allocation ends the process.
       const rlimit limit{size_t(1) << 30, size_t(1) << 30};
       setrlimit(RLIMIT_AS, &limit);
       void* block = std::malloc(size_t(2) << 30);
       if (!block) std::abort();
       std::free(block);
       return Diagonal(3);
     }},
    {"Fails", []() -> std::optional<std::vector<DrawingPoint>> { return std::nullopt; }},
    {"SendsTooFewCentres", [] { return std::optional(Diagonal(2)); }},
    {"SendsTooManyCentres", [] { return std::optional(Diagonal(4)); }},
};

class FailedLayout : public testing::TestWithParam<FailingRun> {};

TEST_P(FailedLayout, IsNothingAndTheProgramGoesOn) {
#ifdef ZANDORIM_SANITIZED
  // The address sanitizer's allocator keeps its own reserve, outside the limit of the child.
  if (std::string(GetParam().name) == "RunsOutOfMemory") GTEST_SKIP() << "runs in the normal build only";
#endif
  EXPECT_FALSE(LayOutInChild(GetParam().run, 3).has_value());
  // The next layout runs as ever.
  EXPECT_TRUE(LayOutInChild([] { return std::optional(Diagonal(3)); }, 3).has_value());
}

INSTANTIATE_TEST_SUITE_P(Runs, FailedLayout, testing::ValuesIn(kFailingRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CaughtLayout, GraphvizLaysOutInTheChild) {
  LayoutGraph graph{2, 1, {{0, 2}, {2, 1}}};
  const auto points = GraphvizLayout("dot").Layout(graph);
  ASSERT_TRUE(points.has_value());
  ASSERT_EQ(points->size(), 3u);
  EXPECT_NE((*points)[0].Y, (*points)[1].Y);  // layers down the flow
}

}  // namespace

}  // namespace zandorim
