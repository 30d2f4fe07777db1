// The graphs reduced by stubborn sets against the full graphs: markings explored and time,
// with and without the sets (range 1: 1 with, 0 without), on Philosophers-PT-000010,
// SharedMemory-PT-000010 and Kanban-PT-00005:
//   Deadlock      ReachabilityDeadlock, stopping at the first dead marking
//   Reachability  the ReachabilityCardinality and ReachabilityFireability formulas of
//                 Philosophers-PT-000010 (mcc-properties), each on its own graph, summed
// The counters are per run: Markings met, and Seconds.
// The deadlock examination of the mcc-scale models at the contest's scaled-down limits is
// bench/MccScale.py with and without --no-stubborn (see bench/StubbornScale.sh).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "analysis/stubborn/ReducedSearch.h"
#include "base/WorkerPool.h"

namespace zandorim {

namespace {

constexpr const char* kModels[] = {"Philosophers-PT-000010", "SharedMemory-PT-000010", "Kanban-PT-00005"};

const NetStructure& Model(int64_t model) {
  static Result<PnmlImport> imports[3] = {
      ReadPnmlFile(std::string(ZANDORIM_MODELS) + "/mcc/" + kModels[0] + ".pnml"),
      ReadPnmlFile(std::string(ZANDORIM_MODELS) + "/mcc/" + kModels[1] + ".pnml"),
      ReadPnmlFile(std::string(ZANDORIM_MODELS) + "/mcc/" + kModels[2] + ".pnml")};
  return *imports[model]->Net;
}

ReducedSearchOptions Options(const benchmark::State& state) {
  ReducedSearchOptions options;
  options.Stubborn = state.range(1) == 1;
  options.Threads = DefaultThreads();
  return options;
}

void Deadlock(benchmark::State& state) {
  const NetStructure& net = Model(state.range(0));
  ReducedVerdict verdict;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) verdict = DeadlockByStubbornSets(net, Options(state));
  state.counters["Markings"] = double(verdict.Markings);
  state.counters["Seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetLabel(std::string(kModels[state.range(0)]) + (verdict.Truth == Verdict::True ? " dead" : " not dead"));
}
BENCHMARK(Deadlock)->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

void Reachability(benchmark::State& state) {
  const std::string dir = std::string(ZANDORIM_MODELS) + "/mcc-properties/" + kModels[0] + "/";
  const Result<PnmlImport> net = ReadPnmlFile(dir + "model.pnml");
  std::vector<Property> properties;
  for (const char* file : {"ReachabilityCardinality.xml", "ReachabilityFireability.xml"}) {
    Result<std::vector<Property>> read = ReadPropertySetFile(dir + file, *net);
    if (read) properties.insert(properties.end(), read->begin(), read->end());
  }
  uint64_t markings = 0;
  int decided = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state)
    for (const Property& p : properties) {
      const ReducedVerdict verdict = PropertyByStubbornSets(*net->Net, p, Options(state));
      markings += verdict.Markings;
      decided += verdict.Truth != Verdict::Undecided;
    }
  state.counters["Markings"] = double(markings);
  state.counters["Decided"] = decided;
  state.counters["Seconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(Reachability)->ArgsProduct({{0}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandorim

BENCHMARK_MAIN();
