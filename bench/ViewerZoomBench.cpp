// The viewer's pane (1200 × 800) zoomed out over the GraphFile of Philosophers-PT-000010
// (PhilosophersGraph.h), to be read against RedrawScrolled of ViewerLoadBench.cpp (the same
// pane at normal size) in the same run of zandorim_bench_viewer:
//     ZoomFit     the whole tree fitted into the pane: every level a band, drawn column by column
//     ZoomBands   1/64 across, a quarter down (nodes 0.7 pixels apart): the widest levels as
//                 bands at ten places along them
//     ZoomMarks   a quarter (nodes 11 pixels apart): marks, lines and the labels that fit, at
//                 the same ten places
//     ZoomLadder  every step from the fit's scale up to normal size, about the middle of the
//                 widest level, as Ctrl + wheel goes through them
//     ZoomFitDeep a made-up tree of 2000 levels of 200 nodes fitted into the pane: levels far
//                 closer than a pixel, nodes 6 pixels apart, so every node is a mark
// Counters: the pane's scale across, the nodes of the tree.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <QImage>

#include "GraphPicturePainter.h"
#include "PhilosophersGraph.h"
#include "reach/GraphFile.h"
#include "viewer/GraphIndex.h"
#include "viewer/GraphScale.h"
#include "viewer/ScaledGraphDrawing.h"

namespace zandorim {

namespace {

using namespace philosophers;

const GraphIndex& Index() {
  static const GraphIndex index = GraphIndex::Read(GraphFile());
  return index;
}

const GraphLevel& Widest(const GraphIndex& index) {
  const GraphLevel* widest = &index.Levels().front();
  for (const GraphLevel& level : index.Levels())
    if (level.Count > widest->Count) widest = &level;
  return *widest;
}

// A view: its scale and the shown point at the pane's top-left corner.
struct View {
  GraphScale Scale;
  QPoint Origin;
};

void DrawView(const GraphIndex& index, QImage& pane, const View& view) {
  pane.fill(Qt::white);
  GraphPicturePainter painter(pane, view.Origin);
  DrawGraphAtScale(painter, index, view.Scale,
                   {view.Origin.x(), view.Origin.y(), view.Origin.x() + pane.width(), view.Origin.y() + pane.height()});
}

// The pane centred on the widest level at ten places along it.
std::vector<View> AlongTheWidest(const GraphIndex& index, GraphScale scale, QSize pane) {
  const GraphLevel& widest = Widest(index);
  const ScaledLayout layout(scale);
  std::vector<View> views;
  for (int step = 0; step < 10; ++step) {
    const int64_t number = 1 + static_cast<int64_t>(widest.Count) * step / 10;
    views.push_back({scale, QPoint(static_cast<int>(layout.CentreX(number)) - pane.width() / 2,
                                   std::max(0, static_cast<int>(layout.CentreY(widest.Level)) - pane.height() / 2))});
  }
  return views;
}

GraphScale Fit(const GraphIndex& index, QSize pane) {
  return FitScale(NodeX(static_cast<int>(index.MaxNumber())) + NodeColumnWidth, NodeY(index.MaxLevel()) + 50, pane.width(),
                  pane.height());
}

void Run(benchmark::State& state, const std::vector<View>& views, QImage& pane) {
  size_t next = 0;
  for (auto _ : state) DrawView(Index(), pane, views[next++ % views.size()]);
  state.counters["views"] = static_cast<double>(views.size());
  state.counters["scale_x"] = views.front().Scale.X;
  state.counters["nodes"] = static_cast<double>(Index().NodeCount());
}

void ZoomFit(benchmark::State& state) {
  if (!GraphReady(state)) return;
  QImage pane(1200, 800, QImage::Format_RGB32);
  Run(state, {{Fit(Index(), pane.size()), QPoint(0, 0)}}, pane);
}

void ZoomBands(benchmark::State& state) {
  if (!GraphReady(state)) return;
  QImage pane(1200, 800, QImage::Format_RGB32);
  Run(state, AlongTheWidest(Index(), {1.0 / 64, 0.25}, pane.size()), pane);
}

void ZoomMarks(benchmark::State& state) {
  if (!GraphReady(state)) return;
  QImage pane(1200, 800, QImage::Format_RGB32);
  Run(state, AlongTheWidest(Index(), {0.25, 0.25}, pane.size()), pane);
}

void ZoomLadder(benchmark::State& state) {
  if (!GraphReady(state)) return;
  QImage pane(1200, 800, QImage::Format_RGB32);
  std::vector<View> views;
  for (GraphScale scale = Fit(Index(), pane.size()); !scale.IsNormal(); scale = ZoomedIn(scale)) {
    const std::vector<View> along = AlongTheWidest(Index(), scale, pane.size());
    views.push_back(along[5]);
  }
  Run(state, views, pane);
}

// 2000 levels of 200 nodes below the initial node, each node's parent straight above it.
GraphIndex DeepTree() {
  constexpr int Levels = 2000, Width = 200;
  std::vector<uint8_t> bytes(NodeRecordSize);
  int level = 1, number = 0;
  return GraphIndex::OfRecords([&]() -> GraphRecord {
    const int width = level == 1 ? 1 : Width;
    if (number == width) {
      ++level;
      number = 0;
    }
    if (level > Levels) return GraphRecord();
    ++number;
    ReachNode node;
    node.Level = static_cast<int16_t>(level);
    node.Number = static_cast<int16_t>(number);
    node.Ancestor = static_cast<int16_t>(level == 2 ? 1 : number);
    node.Condition = number % 7 ? NodeCondition::Ancestor : NodeCondition::Exist;
    EncodeNode(node, 3, bytes.data());
    return GraphRecord(bytes.data());
  });
}

void ZoomFitDeep(benchmark::State& state) {
  const GraphIndex index = DeepTree();
  QImage pane(1200, 800, QImage::Format_RGB32);
  const GraphScale fit = Fit(index, pane.size());
  for (auto _ : state) DrawView(index, pane, {fit, QPoint(0, 0)});
  state.counters["scale_x"] = fit.X;
  state.counters["scale_y"] = fit.Y;
  state.counters["nodes"] = static_cast<double>(index.NodeCount());
}

BENCHMARK(ZoomFit)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ZoomBands)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(ZoomMarks)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(ZoomLadder)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(ZoomFitDeep)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

}  // namespace zandorim
