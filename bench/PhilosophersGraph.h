#pragma once
// The GraphFile of Philosophers-PT-000010 built entire (459273 records in 12 levels, about
// 0.92 GB) for the viewer's benchmarks: built once into the benchmark's work folder and kept
// there for later runs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace philosophers {

constexpr uint64_t PhilosophersNodes = 459273;

// The graph in the work folder, built when it is not there whole; Error says why there is
// none.
struct BuiltGraph {
  std::string path = std::string(ZANDORIM_BENCH_WORK) + "/viewer-Philosophers-PT-000010.grp";
  std::string Error;
  BuiltGraph() {
    std::error_code failed;
    if (std::filesystem::file_size(path, failed) == PhilosophersNodes * NodeRecordSize && !failed) return;
    const auto net = ReadNetFile(ZANDORIM_BENCH_DATA "/Philosophers-PT-000010.net").ValueOr(nullptr);
    if (!net) {
      Error = "cannot read " ZANDORIM_BENCH_DATA "/Philosophers-PT-000010.net";
      return;
    }
    ReachBuildOptions options;
    options.Mode = BuildMode::Entire;
    options.GraphFile = path;
    options.LinkFile = std::string(ZANDORIM_BENCH_WORK) + "/viewer-Philosophers-PT-000010.lph";
    const BuildSummary summary = ReachBuild(*net, options).Run();
    if (summary.Stop != BuildStop::Complete || summary.Nodes != PhilosophersNodes)
      Error = "the build of Philosophers-PT-000010 into " + path + " failed (room for 0.92 GB?)";
  }
};

inline const BuiltGraph& Graph() {
  static const BuiltGraph built;
  return built;
}

inline const std::string& GraphFile() { return Graph().path; }

// A benchmark without its graph is skipped with the reason.
inline bool GraphReady(benchmark::State& state) {
  if (Graph().Error.empty()) return true;
  state.SkipWithError(Graph().Error.c_str());
  return false;
}

}  // namespace philosophers

}  // namespace zandorim
