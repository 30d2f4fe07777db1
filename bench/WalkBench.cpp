// The random walks on contest models: the witnesses of the reachability formulas (EF TRUE,
// AG FALSE) they find a second, against the exploration that finds the same. Both are given
// the formulas the exploration witnesses only, and both stop once every one is witnessed:
//   witnesses        of those, the ones the walks witness within 2,048 walks
//   witnesses_per_s  the walks' witnesses over their time
//   vs_exploration   the exploration's time over the walks' (above 1: the walks are quicker)
//   steps_per_s      firings a second, on one thread and on one a core

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "analysis/Examination.h"
#include "analysis/walks/RandomWalks.h"
#include "base/WorkerPool.h"

namespace zandorim {

namespace {

struct Model {
  PnmlImport Net;
  std::vector<Property> Properties;  // ReachabilityCardinality and ReachabilityFireability
};

Model Read(const std::string& name) {
  const std::string dir = std::string(ZANDORIM_MODELS) + "/mcc-properties/" + name;
  Model model;
  model.Net = std::move(ReadPnmlFile(dir + "/model.pnml")).Value();
  for (const char* file : {"/ReachabilityCardinality.xml", "/ReachabilityFireability.xml"}) {
    std::vector<Property> read = std::move(ReadPropertySetFile(dir + file, model.Net)).Value();
    model.Properties.insert(model.Properties.end(), read.begin(), read.end());
  }
  return model;
}

double Seconds(const std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The properties the exploration witnesses (EF TRUE, AG FALSE).
std::vector<Property> Witnessed(const Model& model) {
  const ExaminationResult result =
      RunExamination(*model.Net.Net, Examination::ReachabilityCardinality, model.Properties, {});
  std::vector<Property> witnessed;
  for (size_t i = 0; i < result.Lines.size(); ++i) {
    const bool ef = model.Properties[i].Kind == PropertyKind::ExistsFinally;
    if (result.Lines[i].find(ef ? " TRUE " : " FALSE ") != std::string::npos) witnessed.push_back(model.Properties[i]);
  }
  return witnessed;
}

void Walks(benchmark::State& state, const char* name) {
  const Model model = Read(name);
  const std::vector<Property> witnessed = Witnessed(model);
  std::vector<WalkGoal> goals;
  for (const Property& p : witnessed) goals.push_back({&p.Predicate, p.Kind == PropertyKind::ExistsFinally});
  WalkOptions options;
  options.Threads = state.range(0) == 0 ? DefaultThreads() : int(state.range(0));
  options.MostWalks = 2048;
  ExaminationOptions exploration;
  exploration.Threads = options.Threads;
  WalkReport report;
  double seconds = 0, exploredSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    report = RunRandomWalks(*model.Net.Net, goals, options);
    seconds = Seconds(start);
    start = std::chrono::steady_clock::now();
    RunExamination(*model.Net.Net, Examination::ReachabilityCardinality, witnessed, exploration);
    exploredSeconds = Seconds(start);
  }
  int found = 0;
  for (const WalkFinding& f : report.Findings) found += f.Found ? 1 : 0;
  state.counters["threads"] = options.Threads;
  state.counters["formulas"] = double(goals.size());
  state.counters["witnesses"] = found;
  state.counters["witnesses_per_s"] = found / seconds;
  state.counters["steps_per_s"] = double(report.Steps) / seconds;
  state.counters["vs_exploration"] = exploredSeconds / seconds;
}

}  // namespace

// Arg 0: one thread a core.
BENCHMARK_CAPTURE(Walks, Philosophers_10, "Philosophers-PT-000010")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Walks, SharedMemory_5, "SharedMemory-PT-000005")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Walks, RwMutex_10_100, "RwMutex-PT-r0010w0100")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Walks, TwoPhaseLocking_50, "TwoPhaseLocking-PT-nC00050vN")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Walks, FMS_2, "FMS-PT-00002")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(Walks, ResAllocation_3_10, "ResAllocation-PT-R003C010")
    ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace zandorim

BENCHMARK_MAIN();
