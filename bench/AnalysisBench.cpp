// Benchmarks of the behavioural analysis, each a ratio measured in the same run against the
// reachability tree without work files (zandorim-cli reach --stats) on the same net:
//   time   the StateSpace and the Liveness examinations against the tree
//   memory the peak resident memory of each against that of the tree
// Each piece of work runs in a child process of its own, so that its peak memory is its own.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "analysis/Examination.h"
#include "net/NetFile.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

struct Run {
  double Seconds = 0;
  double PeakMB = 0;
};

// Runs the work in a child process: its wall time and its peak resident memory.
Run InChild(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          double(usage.ru_maxrss) / 1024.0};
}

void AgainstTheTree(benchmark::State& state, const char* name) {
  const std::unique_ptr<NetStructure> net = ReadNetFile(std::string(ZANDORIM_BENCH_DATA) + "/" + name + ".net").ValueOr(nullptr);
  for (auto _ : state) {
    const Run tree = InChild([&] { ReachBuild(*net, {}).Run(); });
    const Run stateSpace = InChild([&] { RunExamination(*net, Examination::StateSpace, {}, {}); });
    const Run liveness = InChild([&] { RunExamination(*net, Examination::Liveness, {}, {}); });
    state.counters["tree_s"] = tree.Seconds;
    state.counters["statespace_per_tree"] = stateSpace.Seconds / tree.Seconds;
    state.counters["liveness_per_tree"] = liveness.Seconds / tree.Seconds;
    state.counters["tree_MB"] = tree.PeakMB;
    state.counters["statespace_memory_per_tree"] = stateSpace.PeakMB / tree.PeakMB;
    state.counters["liveness_memory_per_tree"] = liveness.PeakMB / tree.PeakMB;
  }
}
BENCHMARK_CAPTURE(AgainstTheTree, Kanban5, "Kanban-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(AgainstTheTree, Fms5, "FMS-PT-00005")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(AgainstTheTree, SharedMemory10, "SharedMemory-PT-000010")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

}  // namespace zandorim

using namespace zandorim;

BENCHMARK_MAIN();
