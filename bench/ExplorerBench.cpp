// Benchmarks of the state-space explorer behind the examinations (the StateSpace examination,
// every marking once, no edges kept), each run in a child process of its own so that its
// peak resident memory is its own:
//   BytesPerMarking  the whole process's peak memory over the markings, one thread
//   SpeedUp          the time on 1 thread over the time on 2, 4 and 8 (ratios of one run)
//   Scale            time, memory and bytes a marking as the philosophers' graph grows
//                    (3^N markings), on every core
// The machine's load changes the speed-ups: quote them with the load average beside.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GeneratedNets.h"
#include "analysis/StateSpaceExplorer.h"
#include "base/WorkerPool.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

struct Run {
  double Seconds = 0;
  double PeakMB = 0;
  uint64_t Markings = 0;
};

// Explores the net in a child process: wall time, peak resident memory, markings.
Run ExploreInChild(const NetStructure& net, int threads) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    ExplorerOptions options;
    options.Threads = threads;
    StateSpaceExplorer explorer(net, options);
    const uint64_t markings = explorer.Explore() == ExplorationEnd::Complete ? explorer.Markings() : 0;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &markings, sizeof markings);
    _exit(0);
  }
  close(pipeEnds[1]);
  Run run;
  if (read(pipeEnds[0], &run.Markings, sizeof run.Markings) != sizeof run.Markings) run.Markings = 0;
  close(pipeEnds[0]);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  run.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.PeakMB = double(usage.ru_maxrss) / 1024.0;
  return run;
}

std::unique_ptr<NetStructure> BenchNet(const char* name) {
  return ReadNetFile(std::string(ZANDORIM_BENCH_DATA) + "/" + name + ".net").ValueOr(nullptr);
}

void BytesPerMarking(benchmark::State& state, const char* name) {
  const std::unique_ptr<NetStructure> net = BenchNet(name);
  for (auto _ : state) {
    const Run run = ExploreInChild(*net, 1);
    state.counters["markings"] = double(run.Markings);
    state.counters["peak_MB"] = run.PeakMB;
    state.counters["bytes_per_marking"] = run.PeakMB * 1048576.0 / double(std::max<uint64_t>(run.Markings, 1));
    state.counters["seconds"] = run.Seconds;
  }
}
BENCHMARK_CAPTURE(BytesPerMarking, Kanban5, "Kanban-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BytesPerMarking, Fms5, "FMS-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BytesPerMarking, SharedMemory10, "SharedMemory-PT-000010")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void SpeedUp(benchmark::State& state, const char* name) {
  const std::unique_ptr<NetStructure> net = BenchNet(name);
  for (auto _ : state) {
    const Run one = ExploreInChild(*net, 1);
    state.counters["1_thread_s"] = one.Seconds;
    for (const int threads : {2, 4, 8})
      state.counters["speedup_" + std::to_string(threads)] = one.Seconds / ExploreInChild(*net, threads).Seconds;
  }
}
BENCHMARK_CAPTURE(SpeedUp, Kanban5, "Kanban-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SpeedUp, Fms5, "FMS-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(SpeedUp, SharedMemory10, "SharedMemory-PT-000010")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void Scale(benchmark::State& state) {
  const std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(int(state.range(0)))).ValueOr(nullptr);
  for (auto _ : state) {
    const Run run = ExploreInChild(*net, DefaultThreads());
    state.counters["markings"] = double(run.Markings);
    state.counters["seconds"] = run.Seconds;
    state.counters["peak_MB"] = run.PeakMB;
    state.counters["bytes_per_marking"] = run.PeakMB * 1048576.0 / double(std::max<uint64_t>(run.Markings, 1));
    state.counters["ns_per_marking"] = run.Seconds * 1e9 / double(std::max<uint64_t>(run.Markings, 1));
  }
}
BENCHMARK(Scale)->DenseRange(10, 15, 1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

}  // namespace zandorim

using namespace zandorim;

BENCHMARK_MAIN();
