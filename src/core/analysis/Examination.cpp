#include "analysis/Examination.h"

#include <algorithm>
#include <array>
#include <optional>

#include "analysis/GlobalProperties.h"
#include "analysis/NetClassification.h"
#include "analysis/PropertyCheck.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/SymbolicExamination.h"
#include "analysis/temporal/SymbolicTemporalCheck.h"
#include "analysis/temporal/TemporalCheck.h"
#include "base/Techniques.h"
#include "structure/NetMatrix.h"
#include "symbolic/SymbolicReport.h"

namespace zandorim {

std::string RuleDifference(const NetStructure& net) {
  std::string inert;
  for (int t = 1; t <= net.TransitionCount; ++t)
    if (net.Inputs[size_t(t)].empty()) inert += (inert.empty() ? "" : ", ") + TransitionName(t);
  if (inert.empty()) return {};
  return "the net has transitions without input places (" + inert +
         "), which this workbench never fires and the contest fires at will";
}

std::string NearCapReason() {
  return "a place comes near " + std::to_string(MaxTokens) + " tokens, the most this workbench lets a place hold";
}

namespace {

constexpr std::array<std::string_view, 14> Names = {
    "StateSpace",        "ReachabilityDeadlock",    "OneSafe",         "QuasiLiveness",  "Liveness",
    "StableMarking",     "UpperBounds",             "ReachabilityCardinality",           "ReachabilityFireability",
    "GenericProperties", "CTLCardinality",          "CTLFireability",  "LTLCardinality", "LTLFireability"};

constexpr const char* CannotCompute = "CANNOT_COMPUTE";

constexpr const char* TimeReason = "the time limit was reached";

// Where the decision diagrams can take the CTL formulas over (the deadline is the planner's),
// the explicit graph of the temporal checks gets a quarter of the memory, at most 256 MB: each
// formula the graph cannot decide walks all of it before it gives up, so a larger graph takes
// the time the diagram needs. Without a deadline it has it all.
size_t ExplicitTemporalBytes(const ExaminationOptions& options) {
  if (!options.Deadline.Limited()) return options.MemoryLimit;
  constexpr size_t Most = size_t(256) << 20;
  return options.MemoryLimit == 0 ? Most : std::min(options.MemoryLimit / 4, Most);
}

// The diagram of StateSpace, the global properties and CTL gives up past this many nodes made
// (some tens of seconds).
constexpr size_t LargestSymbolicNodeBudget = size_t(16) << 20;

void Cannot(ExaminationResult& result, const std::string& what, const std::string& reason) {
  result.Lines.emplace_back(CannotCompute);
  result.Reasons.push_back(what + ": " + reason);
}

std::string PropertyLine(const Property& p, const PropertyAnswer& a, bool parallel) {
  const std::string value = p.Kind == PropertyKind::PlaceBound ? std::to_string(a.Bound)
                            : a.Truth == Verdict::True       ? "TRUE"
                                                             : "FALSE";
  return "FORMULA " + p.Id + " " + value + TechniquesText({ExplicitTechniques(parallel)});
}

// Each property is told as soon as a marking decides it, the others once the exploration
// ends; the result holds every line in the properties' order.
void AnswerProperties(const NetStructure& net, const std::vector<Property>& properties,
                      const ExaminationOptions& options, ExaminationResult& result) {
  const std::string difference = RuleDifference(net);
  if (!difference.empty()) {
    for (const Property& p : properties) {
      Cannot(result, p.Id, difference);
      if (options.Answered) options.Answered(result.Lines.back());
    }
    return;
  }
  PropertyCheck check(net, properties);
  std::vector<std::string> told(properties.size());
  const StateSpaceExplorer* running = nullptr;
  const auto tellDecided = [&](bool parallel) {
    for (size_t i = 0; i < properties.size(); ++i) {
      if (!told[i].empty() || !check.Answers()[i].Decided) continue;
      told[i] = PropertyLine(properties[i], check.Answers()[i], parallel);
      if (options.Answered) options.Answered(told[i]);
    }
  };
  ExplorerOptions explorerOptions;
  explorerOptions.MemoryLimit = options.MemoryLimit;
  explorerOptions.Threads = options.Threads;
  explorerOptions.Visit = [&](const int16_t* m, uint32_t id) {
    const size_t open = check.OpenCount();
    const bool goOn = check.Visit(m, id);
    if (check.OpenCount() != open) tellDecided(running->RanOnThreads());
    return goOn;
  };
  explorerOptions.Progress = [&](const ExplorerProgress&) { return !options.Deadline.Passed(); };
  StateSpaceExplorer explorer(net, explorerOptions);
  running = &explorer;
  const ExplorationEnd end = explorer.Explore();
  result.LimitReached = end == ExplorationEnd::MemoryLimit;
  const Result<> outcome = ExplorationOutcome(end, explorer.Markings(), net.PlaceCount);
  std::string problem = outcome ? std::string() : outcome.Error().Message;
  if (end == ExplorationEnd::Stopped && options.Deadline.Passed()) problem = TimeReason;
  if (end == ExplorationEnd::Complete && explorer.NearTokenCap()) problem = NearCapReason();
  check.Finish(end == ExplorationEnd::Complete && problem.empty(), problem);
  tellDecided(explorer.RanOnThreads());
  for (size_t i = 0; i < properties.size(); ++i) {
    if (told[i].empty()) {
      Cannot(result, properties[i].Id, check.Answers()[i].Reason);
      if (options.Answered) options.Answered(result.Lines.back());
      continue;
    }
    result.Lines.push_back(told[i]);
  }
}

// Every formula is told as soon as it is decided; one not decided gets no line, only its reason.
void AnswerTemporal(const NetStructure& net, const std::vector<Property>& properties,
                    const ExaminationOptions& options, ExaminationResult& result) {
  const std::string difference = RuleDifference(net);
  if (!difference.empty()) {
    for (const Property& p : properties) result.Reasons.push_back(p.Id + ": " + difference);
    return;
  }
  // Each formula's line as soon as it is decided. The state graph of the temporal examinations
  // is walked on one thread.
  const auto decided = [&](const std::string& techniques) {
    return [&, techniques](size_t i, const zandorim::TemporalAnswer& a) {
      result.Lines.push_back("FORMULA " + properties[i].Id + (a.Truth == Verdict::True ? " TRUE" : " FALSE") +
                             techniques + (a.Stubborn ? std::string(" ") + StubbornTechnique : std::string()));
      if (options.Answered) options.Answered(result.Lines.back());
    };
  };
  // Under a time limit the decision diagram goes first, within half of it: the explicit walk
  // of a CTL formula on a large graph has no time limit of its own. Without one the walk goes
  // first and the diagram takes the CTL formulas it could not hold.
  const bool diagramFirst = options.Deadline.Limited();
  const SymbolicTemporalOptions symbolicOptions{options.MemoryLimit,
                                                diagramFirst ? options.Deadline.Share(0.5) : options.Deadline,
                                                LargestSymbolicNodeBudget, options.Units, decided(SymbolicTechnique)};
  std::vector<zandorim::TemporalAnswer> answers(properties.size());
  if (diagramFirst) CheckTemporalSymbolically(net, properties, symbolicOptions, answers);
  std::vector<size_t> open;
  std::vector<Property> rest;
  for (size_t i = 0; i < properties.size(); ++i)
    if (answers[i].Truth == Verdict::Undecided) open.push_back(i), rest.push_back(properties[i]);
  zandorim::TemporalOptions temporalOptions;
  temporalOptions.MemoryLimit = ExplicitTemporalBytes(options);
  temporalOptions.Stubborn = options.Stubborn;
  const auto walkedLine = decided(TechniquesText({ExplicitTechnique}));
  temporalOptions.Decided = [&](size_t j, const zandorim::TemporalAnswer& a) { walkedLine(open[j], a); };
  const std::vector<zandorim::TemporalAnswer> walked = zandorim::CheckTemporal(net, rest, temporalOptions);
  for (size_t j = 0; j < open.size(); ++j) {
    TemporalAnswer& answer = answers[open[j]];
    const std::string before = answer.Reason;
    answer = walked[j];
    if (!before.empty() && answer.Truth == Verdict::Undecided) answer.Reason += "; " + before;
  }
  if (!diagramFirst) CheckTemporalSymbolically(net, properties, symbolicOptions, answers);
  for (size_t i = 0; i < answers.size(); ++i) {
    if (answers[i].Truth != Verdict::Undecided) continue;
    result.Reasons.push_back(properties[i].Id + ": " + answers[i].Reason);
    result.LimitReached |= answers[i].MemoryLimit;
  }
}

constexpr size_t StateSpaceLineCount = 4;

// StateSpace and the global properties explore explicitly first, as far as twenty million
// markings (some ten seconds) or 15% of the time limit: that answers every net of that
// size with the explicit engine's own figures. A graph larger than that is better held as a decision diagram (its
// size grows with the structure of the set, not with the number of markings). Only where the
// diagram does not come within its budget of nodes (some tens of seconds) or the memory limit
// does the explicit exploration go on as far as the memory lets it.
constexpr uint64_t ExplicitFirstMarkings = 20'000'000;
constexpr double ExplicitFirstShare = 0.15;

void AnswerStateSpace(const GlobalProperties& p, ExaminationResult& result) {
  const std::string name(ExaminationName(Examination::StateSpace));
  result.LimitReached = p.End == ExplorationEnd::MemoryLimit;
  const std::string problem = p.NearTokenCap ? NearCapReason() : p.End != ExplorationEnd::Complete ? p.Problem() : "";
  if (!problem.empty()) {
    for (size_t i = 0; i < StateSpaceLineCount; ++i) Cannot(result, name, problem);
    return;
  }
  const std::pair<const char*, uint64_t> figures[] = {{"STATES", p.Markings},
                                                      {"TRANSITIONS", p.Edges},
                                                      {"MAX_TOKEN_IN_PLACE", uint64_t(p.MaxTokenInPlace)},
                                                      {"MAX_TOKEN_PER_MARKING", uint64_t(p.MaxTokenPerMarking)}};
  const std::string techniques = TechniquesText({ExplicitTechniques(p.Parallel)});
  for (const auto& [figure, value] : figures)
    result.Lines.push_back(std::string("STATE_SPACE ") + figure + " " + std::to_string(value) + techniques);
}

// The answers from the decision diagram; false (and nothing added) when it does not fit.
bool AnswerSymbolically(const NetStructure& net, Examination examination, const ExaminationOptions& options,
                        ExaminationResult& result) {
  Result<SymbolicNet> symbolic = SymbolicNetOf(net);
  if (!symbolic) return false;
  Result<std::vector<std::string>> lines = SymbolicExaminationLines(*symbolic, examination, options);
  if (!lines) return false;
  for (std::string& line : *lines) result.Lines.push_back(std::move(line));
  return true;
}

// The explicit exploration, or nothing where the graph grew past ExplicitFirstMarkings and the
// decision diagram answered instead.
std::optional<GlobalProperties> ExploreOrAnswerSymbolically(const NetStructure& net, Examination examination,
                                                            const ExaminationOptions& options,
                                                            GlobalPropertiesOptions propertyOptions,
                                                            ExaminationResult& result) {
  const bool symbolic = HasSymbolicAnswer(examination);
  const auto inTime = [&options](const ExplorerProgress&) { return !options.Deadline.Passed(); };
  propertyOptions.Progress = inTime;
  // Under a time limit the explicit try also stops at a share of it, so that the diagram has
  // the rest.
  const Deadline explicitShare = options.Deadline.Share(ExplicitFirstShare);
  if (symbolic)
    propertyOptions.Progress = [&explicitShare](const ExplorerProgress& progress) {
      return progress.Markings < ExplicitFirstMarkings && !explicitShare.Passed();
    };
  GlobalProperties p = AnalyseGlobalProperties(net, propertyOptions);
  if (!symbolic || options.Deadline.Passed() || (p.End != ExplorationEnd::Stopped && p.End != ExplorationEnd::MemoryLimit))
    return p;
  if (AnswerSymbolically(net, examination, options, result)) return std::nullopt;
  if (options.Deadline.Passed()) return p;  // stopped: no answer, for lack of time
  propertyOptions.Progress = inTime;
  return AnalyseGlobalProperties(net, propertyOptions);
}

void AnswerGlobal(const NetStructure& net, Examination examination, const ExaminationOptions& options,
                  ExaminationResult& result) {
  const std::string name(ExaminationName(examination));
  const size_t lines = examination == Examination::StateSpace ? StateSpaceLineCount : 1;
  const std::string difference = RuleDifference(net);
  if (!difference.empty()) {
    for (size_t i = 0; i < lines; ++i) Cannot(result, name, difference);
    return;
  }
  GlobalPropertiesOptions propertyOptions;
  propertyOptions.Components = examination == Examination::Liveness;
  propertyOptions.MemoryLimit = options.MemoryLimit;
  propertyOptions.Threads = options.Threads;
  std::optional<GlobalProperties> explored =
      ExploreOrAnswerSymbolically(net, examination, options, propertyOptions, result);
  if (!explored) return;
  GlobalProperties& p = *explored;
  if (p.End == ExplorationEnd::Stopped && options.Deadline.Passed()) p.Outcome = Failed(ResultCode::Limit, TimeReason);
  if (examination == Examination::StateSpace) return AnswerStateSpace(p, result);
  result.LimitReached = p.End == ExplorationEnd::MemoryLimit;
  if (p.NearTokenCap) {
    Cannot(result, name, NearCapReason());
    return;
  }
  Verdict verdict = Verdict::Undecided;
  switch (examination) {
    case Examination::ReachabilityDeadlock: verdict = p.Deadlock; break;
    case Examination::OneSafe: verdict = p.Safe; break;
    case Examination::QuasiLiveness: verdict = p.QuasiLive; break;
    case Examination::Liveness: verdict = p.Live; break;
    case Examination::StableMarking: verdict = p.StableMarking; break;
    default: break;
  }
  if (verdict == Verdict::Undecided) {
    Cannot(result, name, p.Outcome ? "the property cannot be decided" : p.Problem());
    return;
  }
  result.Lines.push_back("FORMULA " + name + (verdict == Verdict::True ? " TRUE" : " FALSE") +
                         TechniquesText({ExplicitTechniques(p.Parallel)}));
}

// The structural classes always; the behavioural ones where the exploration decides them
// under the contest's rule too.
void AnswerGeneric(const NetStructure& net, const ExaminationOptions& options, ExaminationResult& result) {
  NetClassification classes = ClassifyStructure(NetMatrix(net), options.NestedUnits);
  std::string reason = RuleDifference(net);
  if (reason.empty()) {
    GlobalPropertiesOptions propertyOptions;
    propertyOptions.MemoryLimit = options.MemoryLimit;
    propertyOptions.Threads = options.Threads;
    const GlobalProperties p = AnalyseGlobalProperties(net, propertyOptions);
    result.LimitReached = p.End == ExplorationEnd::MemoryLimit;
    if (p.NearTokenCap)
      reason = NearCapReason();
    else
      ClassifyBehaviour(p, classes);
    if (reason.empty()) reason = p.Outcome ? "the property cannot be decided" : p.Problem();
  }
  for (const NetProperty property : GenericProperties) {
    const std::string name(NetPropertyName(property));
    const std::optional<bool> value = classes[property];
    result.Lines.push_back("PROPERTY " + name + (!value ? " CANNOT_COMPUTE" : *value ? " TRUE" : " FALSE"));
    if (!value) result.Reasons.push_back(name + ": " + reason);
  }
}

}  // namespace

std::optional<Examination> ExaminationNamed(std::string_view name) {
  for (size_t i = 0; i < Names.size(); ++i)
    if (Names[i] == name) return static_cast<Examination>(i);
  return std::nullopt;
}

std::string_view ExaminationName(Examination examination) { return Names[size_t(examination)]; }

bool TakesPropertyFile(Examination examination) {
  return examination == Examination::UpperBounds || examination == Examination::ReachabilityCardinality ||
         examination == Examination::ReachabilityFireability || IsTemporalExamination(examination);
}

bool IsTemporalExamination(Examination examination) { return examination >= Examination::CTLCardinality; }

ExaminationResult RunExamination(const NetStructure& net, Examination examination,
                                 const std::vector<Property>& properties, const ExaminationOptions& options) {
  ExaminationResult result;
  if (IsTemporalExamination(examination)) {
    AnswerTemporal(net, properties, options, result);
    return result;
  }
  if (TakesPropertyFile(examination)) {
    AnswerProperties(net, properties, options, result);  // which tells each line itself
    return result;
  }
  if (examination == Examination::GenericProperties)
    AnswerGeneric(net, options, result);
  else
    AnswerGlobal(net, examination, options, result);
  if (options.Answered)
    for (const std::string& line : result.Lines) options.Answered(line);
  return result;
}

std::string ContestRuleDifference(const NetStructure& net) { return RuleDifference(net); }

std::string NearTokenCapReason() { return NearCapReason(); }

}  // namespace zandorim
