// Benchmarks of the reachability build. Each answers its question with a ratio measured in
// the same run:
//   OracleVsFast      the plain walk against ReachBuild on the same net (Kanban with two parts
//                     a cell), both writing their files
//   EntireVsWrite     Entire on the dining philosophers (10) against writing the same number
//                     of bytes to a file in the same folder
//   Memory            the memory of the graph against 2P + 48 bytes a distinct marking and
//                     16 bytes any other node
//   Stats             the tree without work files (zandorim-cli reach --stats) against the
//                     time the best state-space tools need for the whole state space
// Work files go to the benchmark's build folder and are removed afterwards.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "GeneratedNets.h"
#include "ReachOracle.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace {

namespace fs = std::filesystem;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ReachBuildOptions WorkFiles(const std::string& name) {
  const std::string base = std::string(ZANDORIM_BENCH_WORK) + "/" + name;
  return {BuildMode::Entire, 0, base + ".grp", base + ".lph", false};
}

void Remove(const ReachBuildOptions& options) {
  fs::remove(options.GraphFile);
  fs::remove(options.LinkFile);
}

std::unique_ptr<NetStructure> BenchNet(const std::string& name) {
  return ReadNetFile(std::string(ZANDORIM_BENCH_DATA) + "/" + name + ".net").ValueOr(nullptr);
}

// Kanban with N parts in each cell instead of 5.
std::unique_ptr<NetStructure> Kanban(int parts) {
  std::unique_ptr<NetStructure> net = BenchNet("Kanban-PT-00005");
  for (NetNode& place : net->Places) {
    if (place.Value == 5) place.Value = static_cast<int16_t>(parts);
  }
  return net;
}

void OracleVsFast(benchmark::State& state) {
  auto net = Kanban(static_cast<int>(state.range(0)));
  const ReachBuildOptions plain = WorkFiles("oracle"), fast = WorkFiles("fast");
  for (auto _ : state) {
    const double oracle = Seconds([&] { OracleBuild(*net, plain); });
    int runs = 0;
    const double ours = Seconds([&] {
      for (; runs < 20; ++runs) ReachBuild(*net, fast).Run();
    }) / runs;
    state.counters["oracle_s"] = oracle;
    state.counters["fast_s"] = ours;
    state.counters["speedup"] = oracle / ours;
  }
  Remove(plain);
  Remove(fast);
}
BENCHMARK(OracleVsFast)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void EntireVsWrite(benchmark::State& state) {
  auto net = ParseNetText(PhilosophersNetText(10)).ValueOr(nullptr);
  const ReachBuildOptions options = WorkFiles("philosophers10");
  const std::string raw = std::string(ZANDORIM_BENCH_WORK) + "/raw.bin";
  for (auto _ : state) {
    BuildSummary summary;
    const double build = Seconds([&] { summary = ReachBuild(*net, options).Run(); });
    const uintmax_t bytes = fs::file_size(options.GraphFile) + fs::file_size(options.LinkFile);
    Remove(options);
    const double write = Seconds([&] {
      std::vector<char> block(size_t(4) << 20, 1);
      std::FILE* out = std::fopen(raw.c_str(), "wb");
      for (uintmax_t left = bytes; left > 0;) {
        const size_t n = static_cast<size_t>(std::min<uintmax_t>(left, block.size()));
        std::fwrite(block.data(), 1, n, out);
        left -= n;
      }
      std::fclose(out);
    });
    fs::remove(raw);
    state.counters["nodes"] = double(summary.Nodes);
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["build_s"] = build;
    state.counters["write_s"] = write;
    state.counters["build_per_write"] = build / write;
  }
}
BENCHMARK(EntireVsWrite)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void Measure(benchmark::State& state, std::unique_ptr<NetStructure> net, double referenceSeconds) {
  for (auto _ : state) {
    ReachBuild build(*net, {});
    BuildSummary summary;
    const double seconds = Seconds([&] { summary = build.Run(); });
    const double P = net->PlaceCount;
    const double distinct = double(summary.DistinctMarkings);
    const double others = double(summary.Nodes) - distinct;
    const double budget = distinct * (2 * P + 48) + others * 16;
    state.counters["nodes"] = double(summary.Nodes);
    state.counters["markings"] = distinct;
    state.counters["seconds"] = seconds;
    state.counters["memory_MB"] = double(build.MemoryBytes()) / 1e6;
    state.counters["memory_per_budget"] = double(build.MemoryBytes()) / budget;
    if (referenceSeconds > 0) state.counters["speedup_vs_best_tools"] = referenceSeconds / seconds;
  }
}

void Memory(benchmark::State& state) { Measure(state, ParseNetText(PhilosophersNetText(12)).ValueOr(nullptr), 0); }
BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void StatsKanban5(benchmark::State& state) { Measure(state, BenchNet("Kanban-PT-00005"), 11); }
void StatsFms5(benchmark::State& state) { Measure(state, BenchNet("FMS-PT-00005"), 12); }
void StatsSharedMemory10(benchmark::State& state) { Measure(state, BenchNet("SharedMemory-PT-000010"), 18); }
BENCHMARK(StatsKanban5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(StatsFms5)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(StatsSharedMemory10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
