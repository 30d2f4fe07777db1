// How long the shared coloured models take to read and unfold, and how large they unfold
// (the counters Places, Transitions and Arcs, after what never fires is left out); and the ratio
// of a coloured model's whole import to its place/transition twin's, for the same net.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PnmlReader.h"
#include "colored/ColouredImport.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Unfold(benchmark::State& state, const fs::path& model) {
  const std::string text = ReadText(model);
  for (auto _ : state) {
    auto unfolding = zandorim::UnfoldColouredPnml(text);
    if (!unfolding || !*unfolding) {
      state.SkipWithError(unfolding ? unfolding->Error().Message.c_str() : "no symmetric net");
      return;
    }
    state.counters["Places"] = double(unfolding->Value().Unfolded.Places.size());
    state.counters["Transitions"] = double(unfolding->Value().Unfolded.Transitions.size());
    size_t arcs = 0;
    for (const UnfoldedTransition& t : unfolding->Value().Unfolded.Transitions) arcs += t.Inputs.size() + t.Outputs.size();
    state.counters["Arcs"] = double(arcs);
  }
}

void Import(benchmark::State& state, const fs::path& file) {
  const std::string text = ReadText(file);
  for (auto _ : state) benchmark::DoNotOptimize(ReadPnml(text));
}

const int kRegistered = [] {
  const fs::path models = ZANDORIM_COLOURED_MODELS;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(models)) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  for (const fs::path& folder : folders)
    benchmark::RegisterBenchmark(("Unfold/" + folder.filename().string()).c_str(), Unfold, folder / "model.pnml")
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Import/Philosophers-COL-000005", Import, models / "Philosophers-COL-000005/model.pnml");
  benchmark::RegisterBenchmark("Import/Philosophers-PT-000005", Import,
                               models / "../mcc/Philosophers-PT-000005.pnml");
  return 0;
}();

}  // namespace

}  // namespace zandorim

using namespace zandorim;

BENCHMARK_MAIN();
