// The commands of the behavioural analysis: mcc, the contest's examinations of a model
// folder, and check, the whole report of a net for people or scripts.

#include <algorithm>
#include <filesystem>
#include <string>

#include "CliCommands.h"
#include "NamedNet.h"
#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "base/PrintableText.h"
#include "PropertySetReader.h"
#include "SymbolicCheck.h"
#include "analysis/AnalysisReport.h"
#include "analysis/Examination.h"
#include "analysis/GlobalProperties.h"
#include "analysis/NetClassification.h"
#include "analysis/planner/ExaminationPlanner.h"
#include "base/Deadline.h"
#include "colored/ColouredExamination.h"
#include "lp/GlpkSolver.h"
#include "net/NetFile.h"

namespace zandorim::cli {

namespace {

namespace fs = std::filesystem;

constexpr const char* ExaminationList =
    "StateSpace, ReachabilityDeadlock, OneSafe, QuasiLiveness, Liveness, StableMarking, UpperBounds, "
    "ReachabilityCardinality, ReachabilityFireability, GenericProperties, CTLCardinality, CTLFireability, "
    "LTLCardinality, LTLFireability";

void PrintLines(const std::vector<std::string>& lines, CliPrinter& out) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  out.Text(text);
}

Result<> Mcc(const CliArguments& a, CliPrinter& out) {
  const std::string& dir = a.Operand(0);
  const std::optional<Examination> examination = ExaminationNamed(a.Operand(1));
  if (!examination)
    return Failed(ResultCode::WrongUse, "unknown examination \"" + a.Operand(1) + "\"; one of " + ExaminationList);
  std::error_code error;
  if (!fs::is_directory(dir, error)) return Failed(ResultCode::CannotOpen, "cannot read the model folder " + dir);
  const std::string model = (fs::path(dir) / "model.pnml").string();
  const std::string propertyFile = (fs::path(dir) / (std::string(ExaminationName(*examination)) + ".xml")).string();
  const double seconds = TimeLimitSeconds(a);
  const Deadline whole = seconds > 0 ? Deadline::In(seconds) : Deadline();  // reading counts too
  const Result<PnmlImport> net = ReadPnmlFile(model);
  if (!net && net.Code() == ResultCode::Damaged) return net.Error();

  std::vector<Property> properties;
  if (TakesPropertyFile(*examination)) {
    // A net refused for what this system cannot hold names no ids; its properties are only
    // counted.
    const PnmlImport none;
    const PropertyGrammar grammar =
        IsTemporalExamination(*examination) ? PropertyGrammar::Temporal : PropertyGrammar::Reachability;
    Result<std::vector<Property>> read = ReadPropertySetFile(propertyFile, net ? *net : none, grammar);
    if (!read) return read.Error();
    properties = std::move(read).Value();
  }
  // A net past the NET file's size may still be held as a decision diagram.
  if (!net)
    if (std::optional<Result<>> large = ExamineLargeNet(model, *examination, whole, a, out)) return *large;
  if (!net) {
    // A sound file with a net this system cannot hold: no answer, each with the reason.
    const std::string reason = JoinedText(net.Error().Parts, "; ");
    const size_t answers = TakesPropertyFile(*examination)         ? properties.size()
                           : *examination == Examination::StateSpace ? 4
                                                                      : 1;
    // The temporal examinations print nothing for a formula they do not decide.
    std::vector<std::string> lines(IsTemporalExamination(*examination) ? 0 : answers, "CANNOT_COMPUTE");
    if (*examination == Examination::GenericProperties) {
      lines.clear();
      for (const NetProperty property : GenericProperties)
        lines.push_back("PROPERTY " + std::string(NetPropertyName(property)) + " CANNOT_COMPUTE");
    }
    PrintLines(lines, out);
    out.Warn("the net cannot be examined: " + reason);
    return {};
  }
  // Each answer is printed as soon as it is certain, so that a run stopped later keeps it.
  const auto print = [&out](const std::string& line) { out.TextNow(line + "\n"); };
  ExaminationOptions options{MemoryLimitBytes(a), net->NestedUnits, ThreadCount(a), print};
  if (net->NestedUnits) options.Units = ReadPnmlUnitsFile(model, net->Places);
  GlpkSolver solver;
  PlanOptions plan;
  plan.Explicit = options;
  plan.TimeLimit = TimeLimitSeconds(a);
  plan.Solver = &solver;
  plan.Answer = print;
  const ExaminationResult result =
      net->Unfolded ? RunColouredExamination(*net->Net, *net->Unfolded, *examination, properties, options)
                    : PlanExamination(*net->Net, *examination, properties, plan);
  for (const std::string& reason : result.Reasons) out.Warn(reason);
  if (result.LimitReached)
    return Failed(ResultCode::Limit, "the reachability graph does not fit in the memory limit; --memory-limit MB "
                                     "sets another");
  return {};
}

// The names the report gives the net's places and transitions, index 1 for the first.
NetNames NamesOf(const NamedNet& named) {
  if (named.Places.empty() && named.Transitions.empty()) return OwnNames(*named.Net);
  NetNames names{{""}, {""}};
  names.Places.insert(names.Places.end(), named.Places.begin(), named.Places.end());
  names.Transitions.insert(names.Transitions.end(), named.Transitions.begin(), named.Transitions.end());
  return names;
}

nlohmann::ordered_json VerdictJson(Verdict v) {
  if (v == Verdict::Undecided) return nullptr;
  return v == Verdict::True;
}

nlohmann::ordered_json NamesJson(const std::vector<int>& numbers, const std::vector<std::string>& names) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const int n : numbers) list.push_back(names[size_t(n)]);
  return list;
}

nlohmann::ordered_json WitnessJson(const MarkingWitness& w, const NetNames& names) {
  if (!w.Found) return nullptr;
  nlohmann::ordered_json marking = nlohmann::ordered_json::object();
  for (size_t k = 1; k < w.Marking.size(); ++k)
    if (w.Marking[k] != 0) marking[names.Places[k]] = w.Marking[k] == Omega ? nlohmann::ordered_json("w") : nlohmann::ordered_json(w.Marking[k]);
  nlohmann::ordered_json witness = {{"firing_sequence", NamesJson(w.Path, names.Transitions)}, {"marking", marking}};
  if (w.Transition != 0) witness["transition"] = names.Transitions[size_t(w.Transition)];
  return witness;
}

nlohmann::ordered_json ReportJson(const GlobalProperties& p, const NetNames& names) {
  const bool complete = p.End == ExplorationEnd::Complete;
  nlohmann::ordered_json bounds = nlohmann::ordered_json::object();
  for (size_t k = 1; k < p.Bounds.size(); ++k)
    bounds[names.Places[k]] = p.Bounds[k] == Omega ? nlohmann::ordered_json("w") : nlohmann::ordered_json(p.Bounds[k]);
  return {
      {"problem", p.Outcome ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(p.Problem())},
      {"coverability_tree", p.Coverability},
      {"transitions_without_inputs", NamesJson(p.Inert, names.Transitions)},
      {"markings", complete ? nlohmann::ordered_json(p.Markings) : nullptr},
      {"edges", complete ? nlohmann::ordered_json(p.Edges) : nullptr},
      {"max_tokens_in_place", complete ? nlohmann::ordered_json(p.MaxTokenInPlace) : nullptr},
      {"max_tokens_in_marking", complete ? nlohmann::ordered_json(p.MaxTokenPerMarking) : nullptr},
      {"bounds", p.Bounds.empty() ? nlohmann::ordered_json(nullptr) : bounds},
      {"bounded", VerdictJson(p.Bounded)},
      {"unbounded_places", NamesJson(p.UnboundedPlaces, names.Places)},
      {"safe", VerdictJson(p.Safe)},
      {"deadlock", VerdictJson(p.Deadlock)},
      {"dead_markings", complete ? nlohmann::ordered_json(p.DeadlockCount) : nullptr},
      {"deadlock_witness", WitnessJson(p.DeadlockWitness, names)},
      {"quasi_live", VerdictJson(p.QuasiLive)},
      {"dead_transitions", NamesJson(p.DeadTransitions, names.Transitions)},
      {"live", VerdictJson(p.Live)},
      {"non_live_transitions", NamesJson(p.NonLiveTransitions, names.Transitions)},
      {"liveness_witness", WitnessJson(p.LivenessWitness, names)},
      {"reversible", VerdictJson(p.Reversible)},
      {"reversibility_witness", WitnessJson(p.ReversibilityWitness, names)},
      {"home_marking", VerdictJson(p.HomeMarking)},
      {"home_markings", p.HomeMarking == Verdict::True ? nlohmann::ordered_json(p.HomeMarkingCount) : nullptr},
      {"home_marking_example", WitnessJson(p.HomeMarkingExample, names)},
      {"dead_places", NamesJson(p.DeadPlaces, names.Places)},
      {"stable_marking", VerdictJson(p.StableMarking)},
      {"stable_places", NamesJson(p.StablePlaces, names.Places)},
  };
}

Result<> Check(const CliArguments& a, CliPrinter& out) {
  Result<NamedNet> named = ReadNamedNet(a.Operand(0));
  if (!named && a.Has("--symbolic") && named.Code() != ResultCode::Damaged && IsPnmlFileName(a.Operand(0)))
    if (std::optional<Result<>> large = CheckLargeNetSymbolically(a.Operand(0), a, out)) return *large;
  if (!named) return named.Error();
  if (a.Has("--symbolic")) return CheckSymbolically(*named, a, out);
  GlobalPropertiesOptions options;
  options.MemoryLimit = MemoryLimitBytes(a);
  options.Threads = ThreadCount(a);
  const double seconds = TimeLimitSeconds(a);
  const Deadline deadline = seconds > 0 ? Deadline::In(seconds) : Deadline();
  const bool shows = out.ShowsProgress();
  options.Progress = [&, shows](const ExplorerProgress& progress) {
    if (shows)
      out.Progress(Formatted("%llu markings, %llu edges", (unsigned long long)progress.Markings,
                             (unsigned long long)progress.Edges));
    return !deadline.Passed();
  };
  const GlobalProperties p = AnalyseGlobalProperties(*named->Net, options);
  out.EndProgress();
  if (a.Has("--json"))
    out.Json(ReportJson(p, NamesOf(*named)));
  else
    out.Text(AnalysisReportText(p, NamesOf(*named)));
  if (p.End == ExplorationEnd::MemoryLimit)
    return Failed(ResultCode::Limit, p.Problem() + "; --memory-limit MB sets another");
  return {};
}

}  // namespace

std::vector<CliCommand> AnalysisCommands() {
  return {
      {"mcc", "answer a contest examination on DIR/model.pnml", {"DIR", "EXAMINATION"},
       {CliThreads(), CliMemoryLimit(), CliTimeLimit()}, Mcc},
      {"check", "report the behavioural properties of the net", {"FILE"},
       {CliFlag("--json", "print the report as JSON; default: text"),
        CliFlag("--symbolic", "the state space's exact figures from a decision diagram"), CliThreads(), CliMemoryLimit(),
        CliTimeLimit()},
       Check},
  };
}

}  // namespace zandorim::cli
