// Benchmarks of the reachability build. Each answers its question with a ratio measured in
// the same run:
//   OracleVsFast      the plain walk against ReachBuild on the same net (Kanban with two parts
//                     a cell), both writing their files
//   EntireVsWrite     Entire on the dining philosophers (10), on 1 and on 8 threads, against
//                     writing the same number of bytes to a file in the same folder (medians
//                     of five turns each)
//   Memory            the memory the graph holds, as the allocator counts it, against 2P + 48
//                     bytes a distinct marking and 16 bytes any other node; and the build's own
//                     bookkeeping (the figure memory limits use) against that measurement
//   Stats             the tree without work files (zandorim-cli reach --stats) against the
//                     exploration of the same state space, each marking once, edges not kept
//   BytesPerMarking   the tree without work files, in a child process of its own, on 1 thread
//                     and on the default threads (0): the peak of its heap (mallinfo2 at level
//                     ends) and of its whole resident set (its ru_maxrss less what it had before
//                     the build, and in all) a distinct marking; the child's threads share one
//                     allocator arena, as those of the reach command do
//   ThreadSpeedup     the same build with 1, 2, 4 and 8 threads, each against 1 thread
//   Scale             the tree without work files of Kanban with more parts a cell: time and
//                     peak resident set against the number of markings
//   WideNetCores      Entire with work files on a wide net (60 stations of 8 steps: 481 places,
//                     480 transitions) on a disk where the bound of one node per transition
//                     never fits, so that every level's exact size is counted first: the cores
//                     used (processor time over wall time) on 1 and 8 threads
// The machine's load (the 1-minute load average) is printed with the figures that depend on it.
// Work files go to the benchmark's build folder and are removed afterwards.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GeneratedNets.h"
#include "ReachOracle.h"
#include "analysis/StateSpaceExplorer.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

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

double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The disk's state changes from one moment to the next, so builds and writes take turns and
// the medians are compared.
void EntireVsWrite(benchmark::State& state) {
  auto net = ParseNetText(PhilosophersNetText(10)).ValueOr(nullptr);
  ReachBuildOptions options = WorkFiles("philosophers10");
  options.Threads = static_cast<int>(state.range(0));
  const std::string raw = std::string(ZANDORIM_BENCH_WORK) + "/raw.bin";
  for (auto _ : state) {
    std::vector<double> builds, writes, ratios;
    BuildSummary summary;
    uintmax_t bytes = 0;
    for (int round = 0; round < 5; ++round) {
      const double build = Seconds([&] { summary = ReachBuild(*net, options).Run(); });
      bytes = fs::file_size(options.GraphFile) + fs::file_size(options.LinkFile);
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
      builds.push_back(build);
      writes.push_back(write);
      ratios.push_back(build / write);
    }
    state.counters["load_avg"] = LoadAverage();
    state.counters["nodes"] = double(summary.Nodes);
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["build_s"] = Median(builds);
    state.counters["write_s"] = Median(writes);
    state.counters["build_per_write"] = Median(ratios);
  }
}
BENCHMARK(EntireVsWrite)->ArgName("threads")->Arg(1)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The bytes the allocator has handed out and not had back.
double HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks) + double(info.hblkhd);
}

void Memory(benchmark::State& state) {
  auto net = ParseNetText(PhilosophersNetText(12)).ValueOr(nullptr);
  for (auto _ : state) {
    const double before = HeapInUse();
    double peak = 0;
    ReachBuild build(*net, {});
    const BuildSummary summary = build.Run([&](int) {
      peak = std::max(peak, HeapInUse() - before);
      return true;
    });
    const double held = HeapInUse() - before;
    const double P = net->PlaceCount;
    const double distinct = double(summary.DistinctMarkings);
    const double others = double(summary.Nodes) - distinct;
    const double budget = distinct * (2 * P + 48) + others * 16;
    state.counters["nodes"] = double(summary.Nodes);
    state.counters["markings"] = distinct;
    state.counters["held_MB"] = held / 1e6;
    state.counters["peak_at_level_ends_MB"] = std::max(peak, held) / 1e6;
    state.counters["held_per_budget"] = held / budget;
    state.counters["bookkeeping_per_held"] = double(build.MemoryBytes()) / held;
  }
}
BENCHMARK(Memory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The tree of a bounded net without work files against the exploration of its state space,
// which meets every marking once as the tree's ANCESTOR nodes do.
void Stats(benchmark::State& state, const char* name) {
  auto net = BenchNet(name);
  for (auto _ : state) {
    BuildSummary summary;
    const double tree = Seconds([&] { summary = ReachBuild(*net, {}).Run(); });
    uint64_t markings = 0;
    const double graph = Seconds([&] {
      ExplorerOptions options;
      options.WatchUnbounded = false;
      StateSpaceExplorer explorer(*net, options);
      explorer.Explore();
      markings = explorer.Markings();
    });
    state.counters["nodes"] = double(summary.Nodes);
    state.counters["markings"] = double(markings);
    state.counters["tree_s"] = tree;
    state.counters["exploration_s"] = graph;
    state.counters["tree_per_exploration"] = tree / graph;
  }
}
BENCHMARK_CAPTURE(Stats, Kanban5, "Kanban-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Stats, Fms5, "FMS-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(Stats, SharedMemory10, "SharedMemory-PT-000010")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The figures of a build without work files made in a child process, so that its peak
// resident set is its own.
struct ChildBuild {
  double Seconds = 0;
  double Markings = 0;
  double HeapPeakBytes = 0;
  double RssBeforeBytes = 0;
  double RssPeakBytes = 0;
};

ChildBuild BuildInChild(const std::function<std::unique_ptr<NetStructure>()>& makeNet, int threads) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    mallopt(M_ARENA_MAX, 1);
    auto net = makeNet();
    ChildBuild c;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    c.RssBeforeBytes = double(usage.ru_maxrss) * 1024;
    const double heapBefore = HeapInUse();
    double peak = 0;
    ReachBuildOptions options;
    options.Threads = threads;
    ReachBuild build(*net, options);
    BuildSummary summary;
    c.Seconds = Seconds([&] {
      summary = build.Run([&](int) {
        peak = std::max(peak, HeapInUse() - heapBefore);
        return true;
      });
    });
    c.Markings = double(summary.DistinctMarkings);
    c.HeapPeakBytes = peak;
    getrusage(RUSAGE_SELF, &usage);
    c.RssPeakBytes = double(usage.ru_maxrss) * 1024;
    _exit(write(fds[1], &c, sizeof c) == ssize_t(sizeof c) ? 0 : 1);
  }
  close(fds[1]);
  ChildBuild c;
  if (read(fds[0], &c, sizeof c) != ssize_t(sizeof c)) c = {};
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return c;
}

void BytesPerMarking(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    const ChildBuild c = BuildInChild([&] { return BenchNet(name); }, int(state.range(0)));
    state.counters["markings"] = c.Markings;
    state.counters["s"] = c.Seconds;
    state.counters["heap_B_per_marking"] = c.HeapPeakBytes / c.Markings;
    state.counters["rss_B_per_marking"] = (c.RssPeakBytes - c.RssBeforeBytes) / c.Markings;
    state.counters["process_B_per_marking"] = c.RssPeakBytes / c.Markings;
    state.counters["process_MB"] = c.RssPeakBytes / 1e6;
  }
}
BENCHMARK_CAPTURE(BytesPerMarking, Kanban5, "Kanban-PT-00005")
    ->ArgName("threads")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BytesPerMarking, Fms5, "FMS-PT-00005")
    ->ArgName("threads")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BytesPerMarking, SharedMemory10, "SharedMemory-PT-000010")
    ->ArgName("threads")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void ThreadSpeedup(benchmark::State& state) {
  auto net = BenchNet("Kanban-PT-00005");
  const auto timed = [&](int threads) {
    ReachBuildOptions options;
    options.Threads = threads;
    return Seconds([&] { ReachBuild(*net, options).Run(); });
  };
  for (auto _ : state) {
    const double load = LoadAverage();
    const double one = timed(1);
    state.counters["load_avg"] = load;
    state.counters["threads1_s"] = one;
    for (const int threads : {2, 4, 8}) {
      const double t = timed(threads);
      state.counters["threads" + std::to_string(threads) + "_s"] = t;
      state.counters["speedup" + std::to_string(threads)] = one / t;
    }
  }
}
BENCHMARK(ThreadSpeedup)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double ProcessorSeconds() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void WideNetCores(benchmark::State& state) {
  std::unique_ptr<NetStructure> net = ParseNetText(MutexStationsNetText(60, 8, 2)).ValueOr(nullptr);
  ReachBuildOptions options = WorkFiles("wide");
  // 4 GB free of 8: each level fits, a node for every transition of every open node does not.
  options.FreeSpace = [] { return DiskSpace{uint64_t(4) << 30, uint64_t(8) << 30}; };
  for (auto _ : state) {
    state.counters["load_avg"] = LoadAverage();
    for (const int threads : {1, 8}) {
      options.Threads = threads;
      const double processor = ProcessorSeconds();
      const double wall = Seconds([&] { ReachBuild(*net, options).Run(); });
      state.counters["threads" + std::to_string(threads) + "_s"] = wall;
      state.counters["threads" + std::to_string(threads) + "_cores"] = (ProcessorSeconds() - processor) / wall;
    }
  }
  Remove(options);
}
BENCHMARK(WideNetCores)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Scale(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.counters["load_avg"] = LoadAverage();
    const ChildBuild c = BuildInChild([&] { return Kanban(parts); }, 0);
    state.counters["markings"] = c.Markings;
    state.counters["s"] = c.Seconds;
    state.counters["us_per_marking"] = c.Seconds * 1e6 / c.Markings;
    state.counters["process_MB"] = c.RssPeakBytes / 1e6;
    state.counters["process_B_per_marking"] = c.RssPeakBytes / c.Markings;
  }
}
BENCHMARK(Scale)->DenseRange(2, 6)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

}  // namespace zandorim

using namespace zandorim;

BENCHMARK_MAIN();
