// The temporal examinations against StateSpace on the same net, in one run: each formula
// checked alone on a graph of its own (as the first formula of a file is), its time as a share
// of the StateSpace examination's and the share of the reachable markings it met; then all
// the formulas of the examination on one shared graph, as mcc checks them. Kanban-PT-00005
// gets formulas of ours in the text syntax, FMS-PT-00005 the contest's formulas of
// FMS-PT-00002 (the same places and transitions, fewer tokens).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "PnmlReader.h"
#include "PropertySetReader.h"
#include "analysis/Examination.h"
#include "analysis/temporal/CtlChecker.h"
#include "analysis/temporal/FormulaText.h"
#include "analysis/temporal/LtlChecker.h"
#include "analysis/temporal/TemporalCheck.h"

namespace {

namespace fs = std::filesystem;
using namespace zandorim;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

const std::string kModels = std::string(ZANDORIM_MODELS);

// Kanban's four cells: P (kanbans free), Pm (machining), Pback (to redo), Pout (done).
const std::map<std::string, std::vector<const char*>> kKanbanFormulas = {
    {"CTLCardinality",
     {"AG (P1 + Pm1 + Pback1 + Pout1 = 5)", "EF Pout4 >= 5", "AG Pm2 <= 3", "AG EF (P1 = 5 & P2 = 5 & P3 = 5 & P4 = 5)",
      "E [P1 >= 1 U Pout1 >= 2]", "A [P4 >= 1 U Pm4 >= 1]", "EG Pback3 = 0", "AF Pout2 >= 1"}},
    {"CTLFireability",
     {"EF deadlock", "AG EF fireable(tsynch1_23)", "AX fireable(tin4)", "EF (fireable(tok1) & fireable(tback2))",
      "AG (fireable(tredo1) -> EF fireable(tout1))", "EG !fireable(tsynch4_23)", "AF fireable(tok3)",
      "E [!fireable(tout1) U fireable(tback4)]"}},
    {"LTLCardinality",
     {"G (P1 + Pm1 + Pback1 + Pout1 = 5)", "F G P1 = 5", "G (Pm1 >= 1 -> F Pout1 >= 1)", "G F Pout4 >= 1",
      "P4 = 5 U Pm4 >= 1", "X X Pm4 >= 1", "F Pback2 >= 3", "G Pm3 <= 4"}},
    {"LTLFireability",
     {"G !deadlock", "G F fireable(tin4)", "F G fireable(tok2)", "G (fireable(tredo2) -> F fireable(tok2))",
      "X fireable(tin4)", "fireable(tin4) U fireable(tok4)", "F fireable(tsynch1_23)",
      "G (fireable(tback1) | fireable(tok1) | fireable(tin4))"}},
};

// One net with the two figures that the benchmarks divide by: the time and the marking count of
// its StateSpace examination. Import.Net stays null until ModelNamed has filled the entry.
struct Model {
  PnmlImport Import;
  double StateSpaceSeconds = 0;
  uint64_t Markings = 0;
};

// The net read once, and its StateSpace examination timed once, on one thread as the graph is.
Model& ModelNamed(const std::string& name) {
  // Map elements keep their address when others are inserted, so a reference returned for one net
  // stays valid after the next net is loaded.
  static std::map<std::string, Model> models;
  Model& model = models[name];
  // A non-null Net marks an entry filled by an earlier call, so the four examinations of a net
  // divide by the same measured time.
  if (model.Import.Net) return model;
  model.Import = std::move(ReadPnmlFile(kModels + "/mcc/" + name + ".pnml").Value());
  const Clock::time_point start = Clock::now();
  ExaminationOptions options;
  const ExaminationResult stateSpace = RunExamination(*model.Import.Net, Examination::StateSpace, {}, options);
  model.StateSpaceSeconds = Seconds(start);
  // The count is cut out of the first result line: the offset 7 passes the six letters of STATES
  // and one separator, and stoull stops at the first character that is no digit, so "STATES 42 X"
  // gives 42.
  model.Markings = std::stoull(stateSpace.Lines.at(0).substr(stateSpace.Lines[0].find("STATES") + 7));
  return model;
}

// Names starting with FMS take their formulas from a property file resolved against this net's
// import; other names take them from the table above, where an examination without an entry makes
// at() throw.
std::vector<Property> Formulas(const Model& model, const std::string& name, const std::string& examination) {
  if (name.starts_with("FMS"))
    return ReadPropertySetFile(kModels + "/mcc-properties/FMS-PT-00002/" + examination + ".xml", model.Import,
                               PropertyGrammar::Temporal)
        .Value();
  // An empty name holds index 0 in both lists, so the first place and the first transition have
  // index 1.
  NetNames names{{""}, {""}};
  for (const PnmlVertex& v : model.Import.Places) names.Places.push_back(v.Name.empty() ? v.Id : v.Name);
  for (const PnmlVertex& v : model.Import.Transitions) names.Transitions.push_back(v.Name.empty() ? v.Id : v.Name);
  std::vector<Property> properties;
  for (const char* text : kKanbanFormulas.at(examination)) {
    Property p;
    p.Id = text;
    p.Kind = PropertyKind::Temporal;
    p.Predicate = ParseFormulaText(text, names).Value();
    // A formula that is not CTL gets an AllPaths node on top, so "F G P1 = 5" is asked of all
    // paths. Root() is evaluated before Add runs, so the new node's child is the old root.
    if (!IsCtl(p.Predicate)) p.Predicate.Add({FormulaKind::AllPaths, 0, {}, {p.Predicate.Root()}});
    properties.push_back(std::move(p));
  }
  return properties;
}

// Chooses the checker by the formula's form, CTL first and LTL for the rest. Temporal sums the
// returned value into its decided counter.
bool Decide(StateGraph& graph, const Formula& f) {
  if (IsCtl(f)) return bool(CheckCtl(graph, f));
  return bool(CheckLtl(graph, f));
}

void Temporal(benchmark::State& state, const std::string& name, const std::string& examination) {
  // Loading the net and timing its StateSpace happen here, ahead of the measured loop, and only
  // for nets whose benchmarks are run.
  Model& model = ModelNamed(name);
  const std::vector<Property> properties = Formulas(model, name, examination);
  for (auto _ : state) {
    std::vector<double> shares, markingShares;
    size_t decided = 0;
    for (const Property& p : properties) {
      // The clock starts before the graph is constructed, so each share includes that cost. A
      // check of 0.5 s against a StateSpace of 2 s gives 0.25.
      const Clock::time_point start = Clock::now();
      StateGraph graph(*model.Import.Net, 0);
      decided += Decide(graph, p.Predicate);
      shares.push_back(Seconds(start) / model.StateSpaceSeconds);
      markingShares.push_back(double(graph.Markings()) / double(model.Markings));
    }
    const Clock::time_point start = Clock::now();
    const std::vector<TemporalAnswer> answers = CheckTemporal(*model.Import.Net, properties, {});
    const double together = Seconds(start);
    // Only the shared check is reported as the benchmark's time; the lone checks show up in the
    // counters alone.
    state.SetIterationTime(together);
    std::vector<double> sorted = shares;
    std::sort(sorted.begin(), sorted.end());
    state.counters["formulas"] = double(properties.size());
    state.counters["decided"] = double(decided);
    state.counters["alone_min"] = sorted.front();
    // With an even number of formulas this is the upper of the two middle values: for Kanban's
    // eight, index 4, the fifth smallest. At least one formula is needed, here and for front() and
    // back().
    state.counters["alone_median"] = sorted[sorted.size() / 2];
    state.counters["alone_max"] = sorted.back();
    state.counters["under_tenth"] = double(std::count_if(sorted.begin(), sorted.end(), [](double s) { return s < 0.1; }));
    // Sorts markingShares in place, after which its entries no longer line up with properties.
    state.counters["markings_median"] = [&] {
      std::sort(markingShares.begin(), markingShares.end());
      return markingShares[markingShares.size() / 2];
    }();
    // Above 1, checking all the formulas together took longer than the StateSpace examination.
    state.counters["all_over_state_space"] = together / model.StateSpaceSeconds;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", model.StateSpaceSeconds);
    state.SetLabel(name + " " + examination + " (StateSpace " + seconds + " s)");
  }
}

// Registers eight benchmarks, two nets by four examinations, named like
// Kanban-PT-00005/CTLCardinality.
void RegisterModels() {
  for (const char* model : {"Kanban-PT-00005", "FMS-PT-00005"})
    for (const char* examination : {"CTLCardinality", "CTLFireability", "LTLCardinality", "LTLFireability"})
      benchmark::RegisterBenchmark((std::string(model) + "/" + examination).c_str(), Temporal, model, examination)
          ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

// Registration has to come before the run, which only sees benchmarks already registered.
int main(int argc, char** argv) {
  RegisterModels();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
