// Opening the viewer on a GraphFile of half a million nodes (Philosophers-PT-000010 built
// entire: 459273 records, about 0.9 GB): the viewer's reading and drawing into a real
// GraphPicture against merely reading every record of the file, the least any reader pays.
//   zandorim_bench_viewer   (compare LoadAndDraw with ReadRecords; the counters give the
//                            nodes kept and their memory against keeping every node)

#include <benchmark/benchmark.h>

#include <filesystem>

#include <QGuiApplication>
#include <QImage>

#include "GraphPicturePainter.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"
#include "viewer/GraphPicture.h"
#include "viewer/LoadAndDrawGraph.h"

namespace {

namespace fs = std::filesystem;

// The graph, built once into a folder of its own, removed at exit; Error says why there is
// none.
struct BuiltGraph {
  fs::path folder = fs::temp_directory_path() / ("zandorim-bench-viewer-" + std::to_string(::getpid()));
  std::string path = (folder / "Philosophers-PT-000010.grp").string();
  std::string Error;
  BuiltGraph() {
    fs::create_directories(folder);
    const auto net = ReadNetFile(ZANDORIM_BENCH_DATA "/Philosophers-PT-000010.net");
    if (!net) {
      Error = "cannot read " ZANDORIM_BENCH_DATA "/Philosophers-PT-000010.net";
      return;
    }
    ReachBuildOptions options;
    options.Mode = BuildMode::Entire;
    options.GraphFile = path;
    options.LinkFile = (folder / "Philosophers-PT-000010.lph").string();
    const BuildSummary summary = ReachBuild(*net, options).Run();
    std::error_code failed;
    if (summary.Result != BuildResult::Built || !summary.Complete || fs::file_size(path, failed) == 0 || failed)
      Error = "the build of the graph into " + path + " failed";
  }
  ~BuiltGraph() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

const BuiltGraph& Graph() {
  static const BuiltGraph built;
  return built;
}

const std::string& GraphFile() { return Graph().path; }

// A benchmark without its graph fails instead of timing a missing file.
bool GraphReady(benchmark::State& state) {
  if (Graph().Error.empty()) return true;
  state.SkipWithError(Graph().Error.c_str());
  return false;
}

void ReadRecords(benchmark::State& state) {
  if (!GraphReady(state)) return;
  uint64_t records = 0;
  for (auto _ : state) {
    GraphFileReader file(GraphFile());
    int64_t levels = 0;
    records = 0;
    while (const uint8_t* record = file.NextRecord()) {
      levels += RecordWord(record, 6);
      ++records;
    }
    benchmark::DoNotOptimize(levels);
  }
  state.counters["records"] = static_cast<double>(records);
}

void LoadAndDraw(benchmark::State& state) {
  if (!GraphReady(state)) return;
  QImage picture(GraphPictureWidth, GraphPictureHeight, QImage::Format_RGB32);
  GraphReadSummary summary;
  int kept = 0;
  for (auto _ : state) {
    picture.fill(Qt::white);
    GraphPicturePainter painter(picture);
    const DrawnNodes nodes = LoadAndDrawGraph(GraphFile(), painter, &summary);
    kept = nodes.Count();
  }
  state.counters["records"] = static_cast<double>(summary.Records);
  state.counters["kept"] = kept;
  state.counters["kept_MB"] = kept * sizeof(DrawnNode) / 1e6;
  state.counters["every_node_MB"] = static_cast<double>(summary.Records) * sizeof(DrawnNode) / 1e6;
}

BENCHMARK(ReadRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadAndDraw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // fonts for the labels
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Graph().Error.empty() ? 0 : 1;
}
