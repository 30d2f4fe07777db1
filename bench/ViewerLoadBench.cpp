// The viewer on a GraphFile of half a million nodes (Philosophers-PT-000010 built entire:
// 459273 records in 12 levels, about 0.92 GB, PhilosophersGraph.h); ViewerZoomBench.cpp
// times the same pane zoomed out.
//   zandorim_bench_viewer (with the zoomed panes of ViewerZoomBench.cpp)
//     OpenIndex      the viewer's index read from the file, against ReadRecords (merely
//                    reading every record, the least any reader pays); counters: the index's
//                    bytes and the growth of the process's peak memory while it is read
//     OpenIndexCold  the same with the file's pages dropped from the system's cache first
//     RedrawScrolled the viewer's pane (1200 × 800) redrawn at scroll positions across the
//                    widest levels, against RedrawFirst (the same pane at the top left)
//     LoadAndDraw    the one-pass reading and drawing of the first 4500 × 1800 pixels
//     ParentsAreTheNodesFiredFrom  no timing: every resolved parent checked by firing
//     FindMarking    Find's search by marking through every node (a pattern no node has),
//                    against ReadRecords
//     FindCondition  Find's search by condition through every node (a code no node has),
//                    from the index alone, against FindMarking

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <QGuiApplication>
#include <QImage>

#include "GraphPicturePainter.h"
#include "ParentsByFiring.h"
#include "PhilosophersGraph.h"
#include "reach/GraphFile.h"
#include "viewer/GraphIndex.h"
#include "viewer/GraphPicture.h"
#include "viewer/LoadAndDrawGraph.h"
#include "viewer/NodeSearch.h"

namespace zandorim {

using namespace philosophers;

namespace {

// The process's peak resident memory in bytes (VmHWM), after `reset` clears it to the
// current use where the system allows it.
uint64_t PeakMemory(bool reset = false) {
  if (reset) std::ofstream("/proc/self/clear_refs") << "5";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

uint64_t CurrentMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
  }
  return 0;
}

void ReadRecords(benchmark::State& state) {
  if (!GraphReady(state)) return;
  uint64_t records = 0;
  for (auto _ : state) {
    GraphFileReader file(GraphFile());
    int64_t levels = 0;
    records = 0;
    while (const GraphRecord record = file.NextRecord()) {
      levels += record.Level();
      ++records;
    }
    benchmark::DoNotOptimize(levels);
  }
  state.counters["records"] = static_cast<double>(records);
}

void OpenIndex(benchmark::State& state) {
  if (!GraphReady(state)) return;
  uint64_t nodes = 0, bytes = 0, peakGrowth = 0, widest = 0;
  for (auto _ : state) {
    ::malloc_trim(0);  // freed memory back to the system, so that growth is new memory
    PeakMemory(true);
    const uint64_t before = CurrentMemory();
    const GraphIndex index = GraphIndex::Read(GraphFile());
    peakGrowth = std::max<uint64_t>(peakGrowth, PeakMemory() - before);
    nodes = index.NodeCount();
    bytes = index.MemoryBytes();
    for (const GraphLevel& level : index.Levels()) widest = std::max(widest, level.Count);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["widest_level"] = static_cast<double>(widest);
  state.counters["index_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_growth_MB"] = static_cast<double>(peakGrowth) / 1e6;
}

// The same with the file's pages dropped from the system's cache first: a file opened
// long after it was built has to come from the disk, and every page holds a record's head.
void OpenIndexCold(benchmark::State& state) {
  if (!GraphReady(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    const int fd = ::open(GraphFile().c_str(), O_RDONLY);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    state.ResumeTiming();
    benchmark::DoNotOptimize(GraphIndex::Read(GraphFile()).NodeCount());
  }
}

// The pane at picture point `origin`, drawn as the viewer draws it.
void DrawPane(const GraphIndex& index, QImage& pane, QPoint origin) {
  pane.fill(Qt::white);
  GraphPicturePainter painter(pane, origin);
  index.Draw(painter, {origin.x(), origin.y(), origin.x() + pane.width(), origin.y() + pane.height()});
}

// Scroll positions across the picture: the widest levels, at ten places along them.
std::vector<QPoint> ScrollPositions(const GraphIndex& index) {
  std::vector<QPoint> positions;
  for (int step = 0; step < 10; ++step) {
    const long long x = NodeX(1) + index.MaxNumber() * NodeColumnWidth * step / 10;
    positions.push_back(QPoint(static_cast<int>(x), NodeY(index.MaxLevel() - 4)));
  }
  return positions;
}

void Redraw(benchmark::State& state, bool scrolled) {
  if (!GraphReady(state)) return;
  const GraphIndex index = GraphIndex::Read(GraphFile());
  const std::vector<QPoint> positions = scrolled ? ScrollPositions(index) : std::vector<QPoint>{QPoint(0, 0)};
  QImage pane(1200, 800, QImage::Format_RGB32);
  size_t next = 0;
  for (auto _ : state) DrawPane(index, pane, positions[next++ % positions.size()]);
  // The nodes a redraw visits, on average: those whose drawing can reach into the pane.
  uint64_t visited = 0;
  for (const QPoint& at : positions)
    for (size_t level = 0; level < index.Levels().size(); ++level)
      if (std::abs(NodeY(index.Levels()[level].Level) - (at.y() + pane.height() / 2)) < pane.height())
        visited += index.NodesReaching(level, at.x(), at.x() + pane.width()).Size();
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["nodes_visited"] = static_cast<double>(visited) / static_cast<double>(positions.size());
}

void RedrawScrolled(benchmark::State& state) { Redraw(state, true); }
void RedrawFirst(benchmark::State& state) { Redraw(state, false); }

void LoadAndDraw(benchmark::State& state) {
  if (!GraphReady(state)) return;
  QImage picture(GraphPictureWidth, GraphPictureHeight, QImage::Format_RGB32);
  GraphReadSummary summary;
  for (auto _ : state) {
    picture.fill(Qt::white);
    GraphPicturePainter painter(picture);
    benchmark::DoNotOptimize(LoadAndDrawGraph(GraphFile(), painter, &summary).Count());
  }
  state.counters["records"] = static_cast<double>(summary.Records);
}

// Place 1 is never ω in this bounded net: the search reads every marking.
void FindMarking(benchmark::State& state) {
  if (!GraphReady(state)) return;
  const GraphIndex index = GraphIndex::Read(GraphFile());
  const MarkingPattern never{{{1, Omega}}};
  uint64_t reports = 0;
  for (auto _ : state) benchmark::DoNotOptimize(NextNodeWithMarking(index, {}, never, [&](uint64_t) { ++reports; }));
  state.counters["nodes"] = static_cast<double>(index.NodeCount());
  state.counters["progress_reports"] = static_cast<double>(reports / state.iterations());
}

void FindCondition(benchmark::State& state) {
  if (!GraphReady(state)) return;
  const GraphIndex index = GraphIndex::Read(GraphFile());
  for (auto _ : state) benchmark::DoNotOptimize(index.NextWithCondition({}, 4));
  state.counters["nodes"] = static_cast<double>(index.NodeCount());
}

// Not a timing: on this file, whose levels 6 to 10 hold more than 32767 nodes, the parents the
// index resolves are the nodes the build fired from. Each node's marking is its parent's with
// its transition fired (a HANGS marker: its parent's own); a node that is not is counted, and
// any such node fails the benchmark.
void ParentsAreTheNodesFiredFrom(benchmark::State& state) {
  if (!GraphReady(state)) return;
  const auto net = ReadNetFile(ZANDORIM_BENCH_DATA "/Philosophers-PT-000010.net").ValueOr(nullptr);
  ParentCheck check;
  for (auto _ : state) check = CheckParentsByFiring(GraphIndex::Read(GraphFile()), *net);
  state.counters["nodes"] = static_cast<double>(check.Nodes);
  state.counters["parents_past_32767"] = static_cast<double>(check.PastSixteenBits);
  state.counters["wrong"] = static_cast<double>(check.Wrong);
  if (check.Wrong != 0) state.SkipWithError("a resolved parent is not the node the build fired from");
}

BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenIndex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenIndexCold)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(RedrawFirst)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(RedrawScrolled)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(LoadAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ParentsAreTheNodesFiredFrom)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(FindMarking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FindCondition)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

}  // namespace zandorim

using namespace zandorim;

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // fonts for the labels
  benchmark::Initialize(&argc, argv);
  if (!Graph().Error.empty()) std::fprintf(stderr, "skipped: %s\n", Graph().Error.c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
