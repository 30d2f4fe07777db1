// The structure analysis of the largest shared contest models: how its parts compare with
// reading the model file (the ratio of each part's time to the import's, in one run), and the
// goal of well under a second each. The counters say how many semiflows (siphons) were found
// and whether the elimination's row limit (the search's limit) cut the list short.

#include <benchmark/benchmark.h>

#include <string>

#include "PnmlReader.h"
#include "analysis/StructureAnalysis.h"

namespace zandorim {

namespace {

const char* const kModels[] = {"SharedMemory-PT-000010", "Peterson-PT-2", "Philosophers-PT-000010"};

std::string ModelFile(int64_t model) { return std::string(ZANDORIM_MODELS) + "/mcc/" + kModels[model] + ".pnml"; }

const NetStructure& Net(int64_t model) {
  static Result<PnmlImport> imports[3] = {ReadPnmlFile(ModelFile(0)), ReadPnmlFile(ModelFile(1)),
                                          ReadPnmlFile(ModelFile(2))};
  return *imports[model]->Net;
}

void BM_Import(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadPnmlFile(ModelFile(state.range(0))));
  state.SetLabel(kModels[state.range(0)]);
}

void BM_Classification(benchmark::State& state) {
  const NetMatrix matrix(Net(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ClassifyStructure(matrix, false));
  state.SetLabel(kModels[state.range(0)]);
}

void Semiflows(benchmark::State& state, bool places) {
  const NetMatrix matrix(Net(state.range(0)));
  SemiflowSet set;
  for (auto _ : state) set = places ? PlaceSemiflows(matrix) : TransitionSemiflows(matrix);
  state.counters["semiflows"] = double(set.Flows.size());
  state.counters["limit"] = set.Complete() ? 0 : 1;
  state.SetLabel(kModels[state.range(0)]);
}
void BM_PlaceSemiflows(benchmark::State& state) { Semiflows(state, true); }
void BM_TransitionSemiflows(benchmark::State& state) { Semiflows(state, false); }

// Everything the report shows but the behaviour: classification, semiflows, bounds, siphons
// and traps.
void BM_WholeStructure(benchmark::State& state) {
  size_t siphons = 0;
  bool limit = false;
  for (auto _ : state) {
    const StructureAnalysis a = AnalyseStructure(Net(state.range(0)), false);
    siphons = a.Siphons.Sets.size();
    limit = a.Siphons.LimitReached;
  }
  state.counters["siphons"] = double(siphons);
  state.counters["limit"] = limit ? 1 : 0;
  state.SetLabel(kModels[state.range(0)]);
}

BENCHMARK(BM_Import)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Classification)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceSemiflows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TransitionSemiflows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeStructure)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandorim

using namespace zandorim;

BENCHMARK_MAIN();
