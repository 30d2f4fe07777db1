// PNML import as the files grow: is the cost per arc the same for 10,000 arcs as for 80,000
// (a constant items-per-second column), and does a chain of references cost as much per link?
// Goal: 80,000 arcs in under a second.

#include <benchmark/benchmark.h>

#include <string>

#include "PnmlReader.h"

namespace zandorim {

namespace {

constexpr int Vertices = 1000;

std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">"
         "<page id=\"g\">\n" + body + "</page></net></pnml>\n";
}

std::string Vertex(const char* kind, const std::string& id) { return "<" + std::string(kind) + " id=\"" + id + "\"/>\n"; }

std::string Arc(int n, const std::string& source, const std::string& target) {
  return "<arc id=\"a" + std::to_string(n) + "\" source=\"" + source + "\" target=\"" + target + "\"/>\n";
}

// 1,000 places and transitions and the given number of arcs between them, one a line.
std::string ManyArcs(int arcs) {
  std::string body;
  for (int i = 0; i < Vertices; ++i) body += Vertex("place", "p" + std::to_string(i)) + Vertex("transition", "t" + std::to_string(i));
  for (int a = 0; a < arcs; ++a) {
    const std::string p = "p" + std::to_string(a % Vertices), t = "t" + std::to_string((a / Vertices + a) % Vertices);
    body += a % 2 ? Arc(a, p, t) : Arc(a, t, p);
  }
  return Document(body);
}

// A chain of references r1 -> r0 -> p0, each link an arc's end.
std::string ReferenceChain(int links) {
  std::string body = Vertex("place", "p0") + Vertex("transition", "t0");
  for (int r = 0; r < links; ++r)
    body += "<referencePlace id=\"r" + std::to_string(r) + "\" ref=\"" + (r ? "r" + std::to_string(r - 1) : "p0") + "\"/>\n";
  for (int a = 0; a < links; ++a) body += Arc(a, "r" + std::to_string(a), "t0");
  return Document(body);
}

void Import(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    Result<PnmlImport> import = ReadPnml(text);
    if (!import) {
      state.SkipWithError(import.Error().Message.c_str());
      return;
    }
    benchmark::DoNotOptimize(import);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ImportArcs(benchmark::State& state) { Import(state, ManyArcs(int(state.range(0)))); }
void BM_ImportReferenceChain(benchmark::State& state) { Import(state, ReferenceChain(int(state.range(0)))); }

}  // namespace

BENCHMARK(BM_ImportArcs)->Arg(10'000)->Arg(20'000)->Arg(40'000)->Arg(80'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportReferenceChain)->Arg(2'500)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace zandorim

using namespace zandorim;

BENCHMARK_MAIN();
