/*
 * Answers one examination on a net and collects the answer lines, the reasons for what stays open
 * and whether a memory limit was reached. RunExamination picks one of four routes: formulas
 * checked during an exploration, temporal formulas, the generic properties, or a global property.
 * Each route first asks RuleDifference whether this workbench fires the net as the contest does,
 * and gives no behavioural answer where it does not. Global properties may go from a bounded
 * explicit exploration to a decision diagram and back to an explicit one. Two routes pass their
 * lines to options.Answered as they arise; for the others RunExamination does so at the end.
 */
#include "analysis/Examination.h"

#include <array>
#include <optional>

#include "analysis/GlobalProperties.h"
#include "analysis/NetClassification.h"
#include "analysis/PropertyCheck.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/temporal/TemporalCheck.h"
#include "base/Techniques.h"
#include "structure/NetMatrix.h"
#include "symbolic/SymbolicProperties.h"
#include "symbolic/SymbolicReport.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim {

// Empty means that the two rules agree on this net; any other text serves the callers as the
// reason for not answering. If only t2 and t5 lack input places, the brackets hold "t2, t5".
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

// Indexed by the value of Examination in both directions, so the order here must be that of the
// enumeration. A name moved on one side only would run a different examination without any error.
constexpr std::array<std::string_view, 14> Names = {
    "StateSpace",        "ReachabilityDeadlock",    "OneSafe",         "QuasiLiveness",  "Liveness",
    "StableMarking",     "UpperBounds",             "ReachabilityCardinality",           "ReachabilityFireability",
    "GenericProperties", "CTLCardinality",          "CTLFireability",  "LTLCardinality", "LTLFireability"};

constexpr const char* CannotCompute = "CANNOT_COMPUTE";

constexpr const char* TimeReason = "the time limit was reached";

// Adds the line and its reason together, so that a refusal is never left unexplained.
void Cannot(ExaminationResult& result, const std::string& what, const std::string& reason) {
  result.Lines.emplace_back(CannotCompute);
  result.Reasons.push_back(what + ": " + reason);
}

// Meant for decided answers only: an undecided truth would be printed as FALSE. A place bound
// prints its number instead of a truth value.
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
    // A refusal still owes one line for each property, here in the order of the properties.
    for (const Property& p : properties) {
      Cannot(result, p.Id, difference);
      if (options.Answered) options.Answered(result.Lines.back());
    }
    return;
  }
  PropertyCheck check(net, properties);
  // An empty entry marks a property not told yet. This keeps tellDecided from telling one twice,
  // however often it runs.
  std::vector<std::string> told(properties.size());
  // The visitor needs the explorer, but the explorer is built from the options that hold the
  // visitor. The pointer breaks this circle and must be set before Explore starts.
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
    // Comparing the number of open properties before and after the visit spares a scan of all
    // answers at markings that decide nothing.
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
  // A stop after the deadline is reported as the time limit, in place of the exploration's own
  // message.
  if (end == ExplorationEnd::Stopped && options.Deadline.Passed()) problem = TimeReason;
  // Near the cap firing stops, so even a complete exploration may lack markings the net would
  // reach without it. The problem set here makes Finish treat the exploration as not complete.
  if (end == ExplorationEnd::Complete && explorer.NearTokenCap()) problem = NearCapReason();
  check.Finish(end == ExplorationEnd::Complete && problem.empty(), problem);
  // Finish may decide what no single marking could, so the answers are gone through once more
  // before the rest is refused.
  tellDecided(explorer.RanOnThreads());
  // Lines were told in the order they were decided; the result is filled in the properties' order.
  // If the second of two properties was decided first, it was told first but still stands second
  // here.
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
  // Unlike the other formulas, a temporal one that cannot be answered adds a reason but no
  // CANNOT_COMPUTE line.
  const std::string difference = RuleDifference(net);
  if (!difference.empty()) {
    for (const Property& p : properties) result.Reasons.push_back(p.Id + ": " + difference);
    return;
  }
  zandorim::TemporalOptions temporalOptions;
  temporalOptions.MemoryLimit = options.MemoryLimit;
  temporalOptions.Stubborn = options.Stubborn;
  // Lines enter the result in the order in which the formulas are decided, so the index i, and not
  // the position of a line, ties an answer to its property.
  temporalOptions.Decided = [&](size_t i, const zandorim::TemporalAnswer& a) {
    // The state graph of the temporal examinations is walked on one thread.
    result.Lines.push_back("FORMULA " + properties[i].Id + (a.Truth == Verdict::True ? " TRUE" : " FALSE") +
                           (a.Stubborn ? TechniquesText({ExplicitTechnique, StubbornTechnique})
                                       : TechniquesText({ExplicitTechnique})));
    if (options.Answered) options.Answered(result.Lines.back());
  };
  const std::vector<zandorim::TemporalAnswer> answers = zandorim::CheckTemporal(net, properties, temporalOptions);
  for (size_t i = 0; i < answers.size(); ++i) {
    if (answers[i].Truth != Verdict::Undecided) continue;
    result.Reasons.push_back(properties[i].Id + ": " + answers[i].Reason);
    // One formula that ran into the memory limit is enough to set the flag for the whole
    // examination.
    result.LimitReached |= answers[i].MemoryLimit;
  }
}

// Must equal the number of figures in AnswerStateSpace, so that a refusal gives as many lines as
// an answer.
constexpr size_t StateSpaceLineCount = 4;

// StateSpace and the global properties but Liveness explore explicitly first, as far as twenty
// million markings (some ten seconds): that answers every net of that size with the explicit
// engine's own figures. A graph larger than that is better held as a decision diagram (its
// size grows with the structure of the set, not with the number of markings). Only where the
// diagram does not come within its budget of nodes (some tens of seconds) or the memory limit
// does the explicit exploration go on as far as the memory lets it.
constexpr uint64_t ExplicitFirstMarkings = 20'000'000;
// 16 shifted left by 20 is 16,777,216 nodes.
constexpr size_t LargestSymbolicNodeBudget = size_t(16) << 20;

void AnswerStateSpace(const GlobalProperties& p, ExaminationResult& result) {
  const std::string name(ExaminationName(Examination::StateSpace));
  result.LimitReached = p.End == ExplorationEnd::MemoryLimit;
  // The cap goes first, because near it the figures are not those of the net under the contest's
  // rule even when the exploration is complete.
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

// Liveness is missing on purpose of the fallback: AnswerSymbolically has no verdict for it, so it
// stays with the explicit exploration.
bool HasSymbolicAnswer(Examination examination) {
  return examination == Examination::StateSpace || examination == Examination::ReachabilityDeadlock ||
         examination == Examination::OneSafe || examination == Examination::QuasiLiveness ||
         examination == Examination::StableMarking;
}

// The answers from the decision diagram; false (and nothing added) when it does not fit.
bool AnswerSymbolically(const NetStructure& net, Examination examination, const ExaminationOptions& options,
                        ExaminationResult& result) {
  // Each step that can fail comes before the first line is added. The caller can therefore go on
  // with another method after a false, without removing anything from the result.
  Result<SymbolicNet> symbolic = SymbolicNetOf(net);
  if (!symbolic) return false;
  symbolic->Units = options.Units;
  Result<std::unique_ptr<SymbolicStateSpace>> built = BuildSymbolicStateSpace(*symbolic, {options.MemoryLimit, 0, false, 0, LargestSymbolicNodeBudget});
  if (!built) return false;
  SymbolicStateSpace& space = **built;
  if (examination == Examination::StateSpace) {
    const Result<StateSpaceFigures> figures = space.Figures();
    if (!figures) return false;
    for (std::string& line : StateSpaceLines(*figures)) result.Lines.push_back(std::move(line));
    return true;
  }
  const Result<SymbolicVerdicts> v = SymbolicGlobalVerdicts(space, net.TransitionCount);
  if (!v) return false;
  // The last branch stands for StableMarking without testing for it. An examination newly admitted
  // by HasSymbolicAnswer needs its own branch here, or it would be given the verdict on stable
  // markings.
  const bool verdict = examination == Examination::ReachabilityDeadlock ? v->Deadlock
                       : examination == Examination::OneSafe            ? v->OneSafe
                       : examination == Examination::QuasiLiveness      ? v->QuasiLive
                                                                        : v->StableMarking;
  result.Lines.push_back("FORMULA " + std::string(ExaminationName(examination)) + (verdict ? " TRUE" : " FALSE") +
                         SymbolicTechnique);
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
  // Replaces the plain time check by one that also ends the exploration at the marking threshold.
  // Both causes end it as Stopped, so the deadline is asked again below to tell them apart.
  if (symbolic)
    propertyOptions.Progress = [&options](const ExplorerProgress& progress) {
      return progress.Markings < ExplicitFirstMarkings && !options.Deadline.Passed();
    };
  GlobalProperties p = AnalyseGlobalProperties(net, propertyOptions);
  // The diagram is tried only when the exploration was cut short by the threshold or by memory.
  // After a complete one the answer is already there, and after the deadline no time is left for
  // another method.
  if (!symbolic || options.Deadline.Passed() || (p.End != ExplorationEnd::Stopped && p.End != ExplorationEnd::MemoryLimit))
    return p;
  // Nothing returned tells AnswerGlobal that the result already holds its lines.
  if (AnswerSymbolically(net, examination, options, result)) return std::nullopt;
  // The second exploration starts again from the initial marking, now without the threshold; only
  // the deadline is left in its progress check. A graph of 30 million markings is thus stopped at
  // about 20 million, and explored in full here if the diagram failed and memory and time allow.
  propertyOptions.Progress = inTime;
  return AnalyseGlobalProperties(net, propertyOptions);
}

void AnswerGlobal(const NetStructure& net, Examination examination, const ExaminationOptions& options,
                  ExaminationResult& result) {
  const std::string name(ExaminationName(examination));
  const size_t lines = examination == Examination::StateSpace ? StateSpaceLineCount : 1;
  const std::string difference = RuleDifference(net);
  if (!difference.empty()) {
    // StateSpace owes four lines even when refused, the other examinations one.
    for (size_t i = 0; i < lines; ++i) Cannot(result, name, difference);
    return;
  }
  GlobalPropertiesOptions propertyOptions;
  // Only the liveness verdict asks for the components; the others go without that work.
  propertyOptions.Components = examination == Examination::Liveness;
  propertyOptions.MemoryLimit = options.MemoryLimit;
  propertyOptions.Threads = options.Threads;
  std::optional<GlobalProperties> explored =
      ExploreOrAnswerSymbolically(net, examination, options, propertyOptions, result);
  // Answered by the decision diagram, so no explicit figures exist to report.
  if (!explored) return;
  GlobalProperties& p = *explored;
  // Puts the time limit in place of the exploration's own outcome, so that the reasons below name
  // it.
  if (p.End == ExplorationEnd::Stopped && options.Deadline.Passed()) p.Outcome = Failed(ResultCode::Limit, TimeReason);
  if (examination == Examination::StateSpace) return AnswerStateSpace(p, result);
  result.LimitReached = p.End == ExplorationEnd::MemoryLimit;
  // Asked before the verdict is read: near the cap even a decided property is refused, as it may
  // rest on firings that were held back.
  if (p.NearTokenCap) {
    Cannot(result, name, NearCapReason());
    return;
  }
  // An examination without a case below stays undecided and is refused instead of being given a
  // verdict.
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
  // Taken from the net's structure alone, so these classes keep their values even when the
  // behaviour cannot be explored.
  NetClassification classes = ClassifyStructure(NetMatrix(net), options.NestedUnits);
  std::string reason = RuleDifference(net);
  if (reason.empty()) {
    GlobalPropertiesOptions propertyOptions;
    propertyOptions.MemoryLimit = options.MemoryLimit;
    propertyOptions.Threads = options.Threads;
    const GlobalProperties p = AnalyseGlobalProperties(net, propertyOptions);
    result.LimitReached = p.End == ExplorationEnd::MemoryLimit;
    // Near the cap the behavioural classes are not filled in from the exploration at all.
    if (p.NearTokenCap)
      reason = NearCapReason();
    else
      ClassifyBehaviour(p, classes);
    // A reason is kept even after a successful exploration, because single properties may still
    // have no value. One reason serves all of them.
    if (reason.empty()) reason = p.Outcome ? "the property cannot be decided" : p.Problem();
  }
  for (const NetProperty property : GenericProperties) {
    const std::string name(NetPropertyName(property));
    // Three outcomes: no value gives CANNOT_COMPUTE and a reason, otherwise the line says TRUE or
    // FALSE.
    const std::optional<bool> value = classes[property];
    result.Lines.push_back("PROPERTY " + name + (!value ? " CANNOT_COMPUTE" : *value ? " TRUE" : " FALSE"));
    if (!value) result.Reasons.push_back(name + ": " + reason);
  }
}

}  // namespace

// The match is exact, including upper and lower case; an unknown name gives no value.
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

// Rests on the order of the enumeration: CTLCardinality and everything after it counts as
// temporal. A new examination that is not temporal must be placed before it.
bool IsTemporalExamination(Examination examination) { return examination >= Examination::CTLCardinality; }

ExaminationResult RunExamination(const NetStructure& net, Examination examination,
                                 const std::vector<Property>& properties, const ExaminationOptions& options) {
  ExaminationResult result;
  // Must be asked before TakesPropertyFile, which is true for temporal examinations too and would
  // send them to the marking check.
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
  // Reached only by the two routes that do not call Answered themselves, so no line is told twice.
  if (options.Answered)
    for (const std::string& line : result.Lines) options.Answered(line);
  return result;
}

std::string ContestRuleDifference(const NetStructure& net) { return RuleDifference(net); }

std::string NearTokenCapReason() { return NearCapReason(); }

}  // namespace zandorim
