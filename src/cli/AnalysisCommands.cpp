// The commands of the behavioural analysis: mcc, the contest's examinations of a model
// folder, and check, the whole report of a net for people or scripts.

#include <algorithm>
#include <filesystem>
#include <string>

#include "CliCommands.h"
#include "ContestHarness.h"
#include "ContestLines.h"
#include "NamedNet.h"
#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "base/PrintableText.h"
#include "PropertySetReader.h"
#include "FormulaCheck.h"
#include "SymbolicCheck.h"
#include "analysis/AnalysisReport.h"
#include "analysis/Examination.h"
#include "analysis/GlobalProperties.h"
#include "analysis/NetClassification.h"
#include "analysis/planner/ExaminationPlanner.h"
#include "analysis/walks/DeadlockWalk.h"
#include "analysis/reduce/ReductionReport.h"
#include "base/Deadline.h"
#include "colored/ColouredExamination.h"
#include "lp/GlpkSolver.h"
#include "net/NetFile.h"

namespace zandorim::cli {

namespace {

namespace fs = std::filesystem;

// Carries out two commands that take their arguments, print through CliPrinter and return a
// Result. For mcc, a request becomes an examination, a net, its properties and a plan, and the
// planner sends answer lines back through a callback while it still works. For check, one
// exploration fills a GlobalProperties, random walks may add a deadlock to it, and the JSON or
// text report is made from that same object. When the memory limit stops either one, what was
// found is printed before the failure is returned.
constexpr const char* ExaminationList =
    "StateSpace, ReachabilityDeadlock, OneSafe, QuasiLiveness, Liveness, StableMarking, UpperBounds, "
    "ReachabilityCardinality, ReachabilityFireability, GenericProperties, CTLCardinality, CTLFireability, "
    "LTLCardinality, LTLFireability";

// A sound file with a net this system cannot hold: no answer, each class of GenericProperties
// named with it.
void PrintNoAnswer(Examination examination, ContestLines& lines) {
  if (examination == Examination::GenericProperties)
    for (const NetProperty property : GenericProperties)
      lines.Answer("PROPERTY " + std::string(NetPropertyName(property)) + " " + CannotComputeLine);
  lines.End();
}

// The properties the examination asks, from its file in the model's folder. A net refused for
// what this system cannot hold names no ids; its properties are only counted.
Result<std::vector<Property>> ExaminationProperties(const std::string& dir, Examination examination,
                                                    const Result<PnmlImport>& net) {
  // An examination without a property file gets an empty list, which counts as success, so Mcc
  // goes on; only a failed read stops it.
  if (!TakesPropertyFile(examination)) return std::vector<Property>();
  const std::string file = (fs::path(dir) / (std::string(ExaminationName(examination)) + ".xml")).string();
  const PnmlImport none;
  const PropertyGrammar grammar =
      IsTemporalExamination(examination) ? PropertyGrammar::Temporal : PropertyGrammar::Reachability;
  return ReadPropertySetFile(file, net ? *net : none, grammar);
}

// The plan of the examination: the command line's limits, threads and techniques; each answer
// printed as soon as it is certain, so that a run stopped later keeps it.
PlanOptions MccPlan(const CliArguments& a, const MccRequest& request, const PnmlImport& net, const std::string& model,
                    LinearSolver& solver, const std::function<void(const std::string&)>& print) {
  ExaminationOptions options;
  options.MemoryLimit = request.MemoryBytes;
  options.NestedUnits = net.NestedUnits;
  options.Threads = ThreadCount(a);
  options.Answered = print;
  // The units are read from the model file in a separate pass, and only when the import says the
  // net has them.
  if (net.NestedUnits) options.Units = ReadPnmlUnitsFile(model, net.Places);
  options.Stubborn = !a.Has("--no-stubborn");
  PlanOptions plan;
  // The options are copied into the plan here, so a setting made on them after this line would not
  // reach plan.Explicit.
  plan.Explicit = options;
  plan.TimeLimit = request.Seconds;
  // The plan keeps only the solver's address, and the callback from Mcc refers to its
  // ContestLines. Both must outlive the plan, which is why Mcc declares them before it.
  plan.Solver = &solver;
  plan.Answer = print;
  plan.Walks.Seed = SeedOf(a);
  plan.Stubborn = options.Stubborn;
  return plan;
}

// The checks run in order of cost: the request, the examination's name, the folder, then the net
// and its properties. No planning starts until all of them have passed.
Result<> Mcc(const CliArguments& a, CliPrinter& out) {
  const Result<MccRequest> request = MccRequestOf(a);
  if (!request) return request.Error();
  const std::string& dir = request->Dir;
  const std::optional<Examination> examination = ExaminationNamed(request->Examination);
  ContestLines lines(out);
  // The harness gets its agreed line and a success for an unknown examination, while a person who
  // typed the name gets WrongUse below. This test must come first, or the harness would see a
  // failure instead.
  if (!examination && request->FromHarness) {
    out.TextNow(std::string(DoNotCompeteLine) + "\n");
    return {};
  }
  if (!examination)
    return Failed(ResultCode::WrongUse,
                  "unknown examination \"" + request->Examination + "\"; one of " + ExaminationList);
  const std::string model = (fs::path(dir) / "model.pnml").string();
  const std::string named = request->Model.empty() ? "" : " (" + request->Model + ")";
  // With an error code, is_directory returns false instead of throwing, so a missing folder and
  // one that cannot be examined end in the same CannotOpen.
  std::error_code error;
  if (!fs::is_directory(dir, error))
    return Failed(ResultCode::CannotOpen, "cannot read the model folder " + dir + named);
  const Deadline whole = request->Seconds > 0 ? Deadline::In(request->Seconds) : Deadline();  // reading counts too
  const Result<PnmlImport> net = ReadPnmlFile(model, NetCapacity::Analysis);
  // Only a damaged file ends the command here. Any other failure stays in net, so that the
  // property file is still checked and the decision diagram can still be tried.
  if (!net && net.Code() == ResultCode::Damaged) return net.Error();
  const Result<std::vector<Property>> properties = ExaminationProperties(dir, *examination, net);
  if (!properties) return properties.Error();
  // A net past the NET file's size may still be held as a decision diagram.
  if (!net)
    if (std::optional<Result<>> large = ExamineLargeNet(model, *examination, whole, a, out)) return *large;
  // Reached when the diagram gave no result either. The command then succeeds with a warning,
  // because having no answer is a valid outcome of an examination.
  if (!net) {
    PrintNoAnswer(*examination, lines);
    out.Warn("the net" + named + " cannot be examined: " + JoinedText(net.Error().Parts, "; "));
    return {};
  }
  GlpkSolver solver;
  const PlanOptions plan =
      MccPlan(a, *request, *net, model, solver, [&lines](const std::string& line) { lines.Answer(line); });
  // An import that carries an unfolding goes to the coloured planner, which gets both the net and
  // the unfolding; otherwise the net is planned alone.
  const ExaminationResult result =
      net->Unfolded ? PlanColouredExamination(*net->Net, *net->Unfolded, *examination, *properties, plan)
                    : PlanExamination(*net->Net, *examination, *properties, plan);
  // The answers arrive through the callback during the planning, so the lines can be closed only
  // now, and before the warnings and a possible Limit failure.
  lines.End();
  for (const std::string& reason : result.Reasons) out.Warn(reason);
  if (result.LimitReached)
    return Failed(ResultCode::Limit, "the reachability graph does not fit in the memory limit; --memory-limit MB "
                                     "sets another");
  return {};
}

// Undecided becomes null, so a script can tell an open question from a proven false.
nlohmann::ordered_json VerdictJson(Verdict v) {
  if (v == Verdict::Undecided) return nullptr;
  return v == Verdict::True;
}

// The numbers index the names directly, so slot 0 of the names must be a filler: numbers 1 and 3
// pick names[1] and names[3].
nlohmann::ordered_json NamesJson(const std::vector<int>& numbers, const std::vector<std::string>& names) {
  // Made an array explicitly, because a default JSON value with nothing pushed would print as null
  // instead of [].
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const int n : numbers) list.push_back(names[size_t(n)]);
  return list;
}

// Gives null when there is no witness. Places without tokens are left out and Omega is written
// "w": counts 2, 0, Omega for p1..p3 give {"p1": 2, "p3": "w"}, and a marking with no tokens gives
// {}.
nlohmann::ordered_json WitnessJson(const MarkingWitness& w, const NetNames& names) {
  if (!w.Found) return nullptr;
  nlohmann::ordered_json marking = nlohmann::ordered_json::object();
  for (size_t k = 1; k < w.Marking.size(); ++k)
    if (w.Marking[k] != 0) marking[names.Places[k]] = w.Marking[k] == Omega ? nlohmann::ordered_json("w") : nlohmann::ordered_json(w.Marking[k]);
  nlohmann::ordered_json witness = {{"firing_sequence", NamesJson(w.Path, names.Transitions)}, {"marking", marking}};
  // Transitions are numbered from 1, so 0 means that the witness singles out none and the key is
  // left out.
  if (w.Transition != 0) witness["transition"] = names.Transitions[size_t(w.Transition)];
  return witness;
}

// A random walk's witness says so: its sequence is not a shortest one.
nlohmann::ordered_json DeadlockWitnessJson(const GlobalProperties& p, const NetNames& names) {
  nlohmann::ordered_json witness = WitnessJson(p.DeadlockWitness, names);
  // The null test matters: setting a key on a null value would turn it into an object, and a
  // missing witness would look like a found one.
  if (p.DeadlockWalked && !witness.is_null()) witness["random_walk"] = true;
  return witness;
}

// Each key below is written in every report, with null where the value is not known, so a script
// need not test for missing keys.
nlohmann::ordered_json ReportJson(const GlobalProperties& p, const NetNames& names) {
  // The counts of an unfinished exploration cover only the part that was seen, so they are given
  // as null unless it ran to its end.
  const bool complete = p.End == ExplorationEnd::Complete;
  // Used only when p.Bounds has entries; an empty vector is reported as null, not as an object
  // without places.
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
      {"deadlock_witness", DeadlockWitnessJson(p, names)},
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

// An exploration stopped short leaves the deadlock to the random walks: a few, within what is
// left of the time limit (a second at least).
void WalkForADeadlock(const NetStructure& net, const CliArguments& a, const Deadline& deadline, GlobalProperties& p) {
  WalkOptions walks;
  walks.Seed = SeedOf(a);
  walks.Threads = ThreadCount(a);
  walks.MostWalks = 64;
  // With 30 seconds left the walks get 30; with 0.2 left, or with no time limit at all, they get
  // 1.
  walks.Deadline = Deadline::In(std::max(1.0, deadline.Limited() ? deadline.SecondsLeft() : 1.0));
  MarkingWitness witness = WalkToDeadlock(net, walks);
  // Walks can find a deadlock but cannot rule one out, so a search without success leaves the
  // verdict Undecided.
  if (!witness.Found) return;
  // The verdict, the witness and the flag are set together; DeadlockWitnessJson reads the flag to
  // mark the sequence as a walk's.
  p.Deadlock = Verdict::True;
  p.DeadlockWitness = std::move(witness);
  p.DeadlockWalked = true;
}

// The most time for the reductions in check: a time limit of 3 seconds gives them 3, while a limit
// of 60 or none gives them 10.
constexpr double MostReductionSeconds = 10;

// What each structural reduction removed, keeping the net's deadlocks.
nlohmann::ordered_json ReductionJson(const ReductionOutcome& outcome) {
  nlohmann::ordered_json rules = nlohmann::ordered_json::array();
  for (const RuleFigures& rule : outcome.Rules)
    rules.push_back({{"rule", rule.Rule}, {"places", rule.Places}, {"transitions", rule.Transitions}});
  return {{"places_before", outcome.PlacesBefore},     {"transitions_before", outcome.TransitionsBefore},
          {"places_after", outcome.PlacesAfter},       {"transitions_after", outcome.TransitionsAfter},
          {"rules", rules}};
}

// For a net that was read, --formula is tested before --symbolic and wins when both are given.
// Each of them returns its own result, and the report below is made only without them.
Result<> Check(const CliArguments& a, CliPrinter& out) {
  Result<NamedNet> named = ReadNamedNet(a.Operand(0));
  // A sound PNML net that could not be read as a named net may still fit a decision diagram. If
  // that attempt gives no result, the first reading error is returned.
  if (!named && a.Has("--symbolic") && named.Code() != ResultCode::Damaged && IsPnmlFileName(a.Operand(0)))
    if (std::optional<Result<>> large = CheckLargeNetSymbolically(a.Operand(0), a, out)) return *large;
  if (!named) return named.Error();
  if (a.Has("--formula")) return CheckFormulas(*named, a, out);
  if (a.Has("--symbolic")) return CheckSymbolically(*named, a, out);
  GlobalPropertiesOptions options;
  options.MemoryLimit = MemoryLimitBytes(a);
  options.Threads = ThreadCount(a);
  const double seconds = TimeLimitSeconds(a);
  const Deadline deadline = seconds > 0 ? Deadline::In(seconds) : Deadline();
  const bool shows = out.ShowsProgress();
  // The callback also enforces the time limit: its return value says whether time is left, and it
  // is worked out even when no progress is shown.
  options.Progress = [&, shows](const ExplorerProgress& progress) {
    if (shows)
      out.Progress(Formatted("%llu markings, %llu edges", (unsigned long long)progress.Markings,
                             (unsigned long long)progress.Edges));
    return !deadline.Passed();
  };
  GlobalProperties p = AnalyseGlobalProperties(*named->Net, options);
  out.EndProgress();
  // Only an open verdict is handed to the walks; one settled by the exploration stays as it is.
  if (p.Deadlock == Verdict::Undecided) WalkForADeadlock(*named->Net, a, deadline, p);
  const bool verbose = a.Has("--verbose");
  GlpkSolver solver;
  // The reductions' programs in a time of their own, after the exploration: at most the time
  // limit again.
  const ReductionSettings reduction{&solver, Deadline::In(seconds > 0 ? std::min(seconds, MostReductionSeconds)
                                                                      : MostReductionSeconds)};
  // The reductions serve only the verbose report, so without --verbose their cost is saved and the
  // empty outcome is not printed.
  const ReductionOutcome reduced = verbose ? ReduceNet(*named->Net, {}, reduction) : ReductionOutcome();
  if (a.Has("--json")) {
    nlohmann::ordered_json report = ReportJson(p, NamesOf(*named));
    if (verbose) report["reductions"] = ReductionJson(reduced);
    out.Json(report);
  } else {
    out.Text(AnalysisReportText(p, NamesOf(*named)) + (verbose ? ReductionReportText(reduced) : std::string()));
  }
  // The report is already out at this point. Only the memory limit turns the result into a
  // failure; after any other early end the command succeeds, and the report shows what stayed
  // undecided.
  if (p.End == ExplorationEnd::MemoryLimit)
    return Failed(ResultCode::Limit, p.Problem() + "; --memory-limit MB sets another");
  return {};
}

}  // namespace

// Mcc and Check are reachable only through this table. An option name they pass to Has must be
// spelled as it is here. The mcc entry adds a usage line of its own, which shows that DIR and
// EXAMINATION are given together or not at all.
std::vector<CliCommand> AnalysisCommands() {
  return {
      {"mcc",
       "answer a contest examination on DIR/model.pnml; without operands, the one BK_EXAMINATION names on the "
       "model in the working directory, within BK_TIME_CONFINEMENT and BK_MEMORY_CONFINEMENT",
       {"[DIR]", "[EXAMINATION]"},
       {CliThreads(), CliMemoryLimit(), CliTimeLimit(), CliSeed(),
        CliFlag("--no-stubborn", "explore the whole graph only, without the graphs reduced by stubborn sets")},
       Mcc,
       "mcc [DIR EXAMINATION] [--threads N] [--memory-limit MB] [--time-limit SECONDS] [--seed N] [--no-stubborn]"},
      {"check", "report the behavioural properties of the net", {"FILE"},
       {CliFlag("--json", "print the report as JSON; default: text"),
        CliFlag("--symbolic", "the state space's exact figures from a decision diagram"),
        CliRepeatedText("--formula", "TEXT",
                        "check a CTL or LTL formula instead of the report, e.g. \"AG (p1 + p2 <= 1)\" or "
                        "\"G (fireable(t1) -> F p2 >= 1)\"; again for more"),
        CliFlag("--verbose", "also what each structural reduction removes from the net"),
        CliThreads(), CliMemoryLimit(), CliTimeLimit(), CliSeed()},
       Check},
  };
}

}  // namespace zandorim::cli
