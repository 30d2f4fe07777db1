// StateSpace by the decision diagram against the explicit explorer, on the same models in one
// run: the ratio of the explorer's time to the diagram's (above 1: the diagram is faster), the
// diagram's final and peak node counts and the store's peak bytes. The shared contest models
// of the tests always; the large ones of ZANDORIM_LARGE_MODELS (a folder of PNML files, for
// instance the mcc-large models) where it is set, symbolic only past a few million markings.
// ZANDORIM_SCALE_MODELS names a folder laid out as the contest hands models to a tool
// (MODEL/model.pnml, MODEL/oracle-SS.out, for instance mcc-scale): the diagram alone, within
// the contest's limits scaled down (30 s, 5 GB), read past the NET file's size where needed,
// with its figures against the oracle's (same_count; -1 where the oracle has none) and the
// time of Liveness after the build.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <algorithm>

#include <fstream>
#include <sstream>

#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "analysis/GlobalProperties.h"
#include "base/Deadline.h"
#include "symbolic/SymbolicProperties.h"
#include "symbolic/SymbolicStateSpace.h"

namespace {

namespace fs = std::filesystem;
using namespace zandorim;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Explicit exploration stops here on the large models: the ratio is then a lower bound.
constexpr uint64_t kExplicitMarkings = 20'000'000;

void StateSpace(benchmark::State& state, const std::string& file) {
  const Result<PnmlImport> read = ReadPnmlFile(file);
  if (!read || !read->Net) return state.SkipWithError(("cannot read " + file).c_str());
  const PnmlImport& import = *read;
  SymbolicNet net = SymbolicNetOf(*import.Net).Value();
  net.Units = ReadPnmlUnitsFile(file, import.Places);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    GlobalPropertiesOptions options;
    options.Components = false;
    options.Progress = [](const ExplorerProgress& p) { return p.Markings < kExplicitMarkings; };
    const GlobalProperties p = AnalyseGlobalProperties(*import.Net, options);
    const double explicitSeconds = Seconds(start);
    start = Clock::now();
    Result<std::unique_ptr<SymbolicStateSpace>> space = BuildSymbolicStateSpace(net, {});
    const StateSpaceFigures figures = space ? (*space)->Figures().Value() : StateSpaceFigures{};
    const double symbolicSeconds = Seconds(start);
    state.SetIterationTime(symbolicSeconds);
    state.counters["explicit_over_symbolic"] = explicitSeconds / symbolicSeconds;
    state.counters["explicit_complete"] = p.End == ExplorationEnd::Complete ? 1 : 0;
    state.counters["same_count"] = p.End == ExplorationEnd::Complete && figures.States == BigCount(p.Markings);
    state.counters["nodes"] = double(figures.Nodes);
    state.counters["peak_nodes"] = double(figures.PeakNodes);
    state.counters["store_MB"] = space ? double((*space)->Store().Bytes()) / (1 << 20) : 0.0;
    state.SetLabel(fs::path(file).stem().string() + " " + figures.States.Decimal() + " markings");
  }
}

constexpr double kScaleSeconds = 30;
constexpr size_t kScaleBytes = size_t(5) << 30;

// The STATES figure of the oracle file, or empty.
std::string OracleStates(const fs::path& dir) {
  std::ifstream in(dir / "oracle-SS.out");
  std::string word, previous;
  while (in >> word) {
    if (previous == "STATES") return word;
    previous = word;
  }
  return {};
}

void ScaleModel(benchmark::State& state, const fs::path& dir) {
  const std::string file = (dir / "model.pnml").string();
  Result<PnmlSymbolicImport> read = ReadPnmlSymbolicFile(file);
  if (!read) return state.SkipWithError(("cannot read " + file).c_str());
  SymbolicNet net = read->Net;
  if (read->NestedUnits) net.Units = ReadPnmlUnitsFile(file, read->Places);
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    SymbolicOptions options;
    options.MemoryLimit = kScaleBytes;
    options.Deadline = Deadline::In(kScaleSeconds);
    Result<std::unique_ptr<SymbolicStateSpace>> space = BuildSymbolicStateSpace(net, options);
    const Result<StateSpaceFigures> figures = space ? (*space)->Figures() : Result<StateSpaceFigures>(space.Error());
    state.SetIterationTime(Seconds(start));
    const std::string oracle = OracleStates(dir);
    state.counters["finished"] = figures.Ok();
    state.counters["same_count"] = oracle.empty() || oracle == "+inf" ? -1 : figures && figures->States.Decimal() == oracle;
    if (!figures) {
      state.SetLabel(dir.filename().string() + ": " + figures.Error().Message);
      continue;
    }
    state.counters["levels"] = figures->Levels;
    state.counters["nodes"] = double(figures->Nodes);
    state.counters["peak_nodes"] = double(figures->PeakNodes);
    state.counters["store_MB"] = double((*space)->Store().Bytes()) / (1 << 20);
    start = Clock::now();
    const Result<bool> live = SymbolicLiveness(**space, int(net.Transitions.size()));
    state.counters["liveness_s"] = live ? Seconds(start) : -1;
    state.SetLabel(dir.filename().string() + " " + figures->States.Decimal() + " markings");
  }
}

void RegisterModels() {
  const char* const shared[] = {"Philosophers-PT-000010", "SharedMemory-PT-000010", "Kanban-PT-00005", "FMS-PT-00005",
                                "Peterson-PT-2"};
  for (const char* model : shared) {
    const std::string file = std::string(ZANDORIM_MODELS) + "/mcc/" + model + ".pnml";
    benchmark::RegisterBenchmark(model, StateSpace, file)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  if (const char* large = std::getenv("ZANDORIM_LARGE_MODELS"))
    for (const auto& entry : fs::directory_iterator(large)) {
      if (entry.path().extension() != ".pnml") continue;
      const std::string name = entry.path().stem().string();
      benchmark::RegisterBenchmark(name.c_str(), StateSpace, entry.path().string())
          ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    }
  if (const char* scale = std::getenv("ZANDORIM_SCALE_MODELS")) {
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(scale))
      if (fs::exists(entry.path() / "model.pnml")) dirs.push_back(entry.path());
    std::sort(dirs.begin(), dirs.end());
    for (const fs::path& dir : dirs)
      benchmark::RegisterBenchmark(("scale/" + dir.filename().string()).c_str(), ScaleModel, dir)
          ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterModels();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
