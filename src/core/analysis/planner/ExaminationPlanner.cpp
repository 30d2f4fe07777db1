/*
 * Sends an examination through its techniques in turn, passing on only what is still undecided.
 * PlanExamination may first swap the net for a reduced one; PlanOn then picks the route, and
 * PlanProperties shares one answers vector, indexed like the properties, among the techniques.
 * Lines leave twice: through options.Answer as soon as they are known, and in the result in the
 * properties' order. Each stage therefore has to hand on only the answers it decided itself.
 */
#include "analysis/planner/ExaminationPlanner.h"

#include <sstream>

#include "analysis/planner/DeadlockTechnique.h"
#include "analysis/reduce/ObservedElements.h"
#include "analysis/reduce/StructuralReduction.h"
#include "analysis/planner/StubbornTechnique.h"

namespace zandorim {

namespace {

std::string AnswerLine(const Property& p, const PlannedAnswer& a) {
  return "FORMULA " + p.Id + " " + a.Value + " TECHNIQUES " + a.Techniques;
}

// "FORMULA id VALUE TECHNIQUES ..." read back: the id, or empty for CANNOT_COMPUTE.
std::string IdOf(const std::string& line) {
  // Words that are missing leave their strings empty, so a lone CANNOT_COMPUTE fails the test on
  // kind and yields an empty id.
  std::istringstream words(line);
  std::string kind, id;
  words >> kind >> id;
  return kind == "FORMULA" ? id : std::string();
}

// "FORMULA id VALUE TECHNIQUES ..." read back: the value, or empty for CANNOT_COMPUTE.
std::string ValueOf(const std::string& line) {
  std::istringstream words(line);
  std::string kind, id, value;
  words >> kind >> id >> value;
  return kind == "FORMULA" ? value : std::string();
}

// The state equation's share of the time limit, or its own limit where none is set.
Deadline EquationDeadline(const PlanOptions& options, const Deadline& deadline) {
  // The share is taken when this is called, so it should be made just before the equation runs.
  return deadline.Limited() ? deadline.Share(options.EquationShare) : Deadline::In(options.Equation.MostSeconds);
}

void Hand(const PlanOptions& options, const std::string& line) {
  // Calling an empty std::function throws, so a caller that set no Answer is skipped here.
  if (options.Answer) options.Answer(line);
}

// The walks and the search with the exploration's threads and memory, each within its share.
WalkSettings WalkSettingsOf(const PlanOptions& options) {
  WalkSettings settings = options.Walks;
  settings.Threads = options.Explicit.Threads;
  settings.MemoryLimit = options.Explicit.MemoryLimit;
  return settings;
}

void DecidePropertiesByWalks(const NetStructure& net, const std::vector<Property>& properties,
                             const PlanOptions& options, const Deadline& deadline,
                             std::vector<PlannedAnswer>& answers) {
  // Remembers what was decided before the walks; without it, the equation's lines would be handed
  // on a second time.
  std::vector<bool> before;
  for (const PlannedAnswer& a : answers) before.push_back(a.Decided);
  DecideByWalks(net, properties, WalkSettingsOf(options), deadline, answers);
  for (size_t i = 0; i < properties.size(); ++i)
    if (answers[i].Decided && !before[i]) Hand(options, AnswerLine(properties[i], answers[i]));
}

// The open properties explored, a bound the equation proved going along as its Ceiling. Each
// is handed on as soon as the exploration tells it, under the techniques that decided it: the
// exploration's own, and the equation's where its bound was reached.
void DecideByExploration(const NetStructure& net, Examination examination, const std::vector<Property>& properties,
                         ExaminationOptions explicitOptions, const PlanOptions& options,
                         std::vector<PlannedAnswer>& answers, ExaminationResult& result) {
  // open[j] is a copy of properties[index[j]]. With properties 0 and 2 decided out of four, index
  // is {1, 3}, and an answer for j = 1 belongs in answers[3].
  std::vector<Property> open;
  std::vector<size_t> index;
  for (size_t i = 0; i < properties.size(); ++i) {
    if (answers[i].Decided) continue;
    open.push_back(properties[i]);
    open.back().Ceiling = answers[i].Ceiling;
    index.push_back(i);
  }
  // The exploration is skipped altogether when nothing is open, and result keeps its default
  // reasons and limit flag.
  if (open.empty()) return;
  // Reached from the callback during the exploration and again from its final lines. The Decided
  // test makes the first call win, so each line is handed on once; an empty value leaves the
  // property open.
  const auto take = [&](size_t j, const std::string& line) {
    const std::string value = ValueOf(line);
    if (value.empty() || answers[index[j]].Decided) return;
    // With a Ceiling of 7, the value "7" credits the equation too, while "5" was found by the
    // exploration alone. A negative Ceiling means no bound was proved.
    const bool ceilingReached = open[j].Ceiling >= 0 && value == std::to_string(open[j].Ceiling);
    const std::string used = TechniquesOf(line);
    answers[index[j]] = {true, value, ceilingReached ? used + " " + LpTechnique : used, -1};
    Hand(options, AnswerLine(open[j], answers[index[j]]));
  };
  // Captures locals by reference, which holds because RunExamination is called below, within their
  // lifetime. It replaces any callback the caller put into Explicit, so lines go out through take
  // with the right techniques.
  explicitOptions.Answered = [&](const std::string& line) {
    for (size_t j = 0; j < open.size(); ++j)
      if (IdOf(line) == open[j].Id) return take(j, line);
  };
  const ExaminationResult explored = RunExamination(net, examination, open, explicitOptions);
  result.LimitReached = explored.LimitReached;
  result.Reasons = explored.Reasons;
  // Matches lines to properties by position, unlike the callback, which goes by id. This picks up
  // the verdicts that were not told along the way.
  for (size_t j = 0; j < open.size() && j < explored.Lines.size(); ++j) take(j, explored.Lines[j]);
}

ExaminationResult PlanProperties(const NetStructure& net, Examination examination,
                                 const std::vector<Property>& properties, const PlanOptions& options,
                                 const Deadline& deadline) {
  std::vector<PlannedAnswer> answers(properties.size());
  if (options.Solver) {
    DecideByStateEquation(net, properties, *options.Solver, EquationDeadline(options, deadline), options.Equation,
                          answers);
    // No snapshot is needed here, as no earlier technique has written to answers.
    for (size_t i = 0; i < properties.size(); ++i)
      if (answers[i].Decided) Hand(options, AnswerLine(properties[i], answers[i]));
  }
  DecidePropertiesByWalks(net, properties, options, deadline, answers);
  if (options.Stubborn && !deadline.Passed()) {
    // Taken after the walks, so that only what the stubborn sets add is handed on below.
    std::vector<PlannedAnswer> before = answers;
    DecideByStubbornSets(net, properties, options.Explicit, deadline.Share(options.StubbornShare), answers);
    for (size_t i = 0; i < properties.size(); ++i)
      if (answers[i].Decided && !before[i].Decided) Hand(options, AnswerLine(properties[i], answers[i]));
  }
  ExaminationResult result;
  ExaminationOptions explicitOptions = options.Explicit;
  // The exploration comes last and gets the whole deadline rather than a share of it.
  explicitOptions.Deadline = deadline;
  DecideByExploration(net, examination, properties, explicitOptions, options, answers, result);
  for (size_t i = 0; i < properties.size(); ++i) {
    result.Lines.push_back(answers[i].Decided ? AnswerLine(properties[i], answers[i]) : "CANNOT_COMPUTE");
    // Decided lines went out when they were found; only now is it certain that the others have no
    // answer.
    if (!answers[i].Decided) Hand(options, result.Lines.back());
  }
  return result;
}

// Property files other than temporal ones go to PlanProperties. Deadlock tries the equation, the
// walks and the stubborn sets in turn, returning at the first verdict. Everything else, and a
// deadlock still open, falls through to the exploration at the end.
ExaminationResult PlanOn(const NetStructure& net, Examination examination, const std::vector<Property>& properties,
                         const PlanOptions& options, const Deadline& deadline) {
  if (TakesPropertyFile(examination) && !IsTemporalExamination(examination))
    return PlanProperties(net, examination, properties, options, deadline);
  if (examination == Examination::ReachabilityDeadlock && options.Solver) {
    // This can only prove FALSE. A false return says nothing about a deadlock, so control goes on
    // to the next technique.
    if (RefuteDeadlock(net, *options.Solver, EquationDeadline(options, deadline), options.Equation)) {
      ExaminationResult result;
      result.Lines.push_back("FORMULA ReachabilityDeadlock FALSE" + TechniquesText({LpTechnique}));
      Hand(options, result.Lines.back());
      return result;
    }
  }
  if (examination == Examination::ReachabilityDeadlock) {
    const PlannedAnswer walked = DeadlockByWalks(net, WalkSettingsOf(options), deadline);
    if (walked.Decided) {
      ExaminationResult result;
      result.Lines.push_back("FORMULA ReachabilityDeadlock " + walked.Value + " TECHNIQUES " + walked.Techniques);
      Hand(options, result.Lines.back());
      return result;
    }
  }
  if (examination == Examination::ReachabilityDeadlock && options.Stubborn) {
    const std::string verdict = DeadlockByStubbornSets(net, options.Explicit, deadline.Share(options.StubbornShare));
    // An empty verdict means undecided, and the full exploration follows.
    if (!verdict.empty()) {
      ExaminationResult result;
      result.Lines.push_back("FORMULA ReachabilityDeadlock " + verdict +
                             TechniquesText({ExplicitTechnique, StubbornTechnique}));
      Hand(options, result.Lines.back());
      return result;
    }
  }
  ExaminationOptions explicitOptions = options.Explicit;
  explicitOptions.Deadline = deadline;
  explicitOptions.Answered = options.Answer;  // each line as the exploration decides it
  explicitOptions.Stubborn = options.Stubborn;
  return RunExamination(net, examination, properties, explicitOptions);
}

// The reductions keep the verdicts of the reachability formulas, the bounds and deadlock.
bool KeptByReductions(Examination examination) {
  return examination == Examination::ReachabilityDeadlock ||
         (TakesPropertyFile(examination) && !IsTemporalExamination(examination));
}

// A decided line as the reduced net gave it, naming the reduction among its techniques.
std::string NamingReduction(const std::string& line) {
  // A CANNOT_COMPUTE line names no techniques, so it passes through unchanged.
  if (line.rfind("FORMULA ", 0) != 0) return line;
  return line + " " + ReductionTechnique;
}

// The places' units (numbered from 0) in the reduced net, without the places it removed.
std::vector<std::vector<int>> RenumberedUnits(const std::vector<std::vector<int>>& units, const ReducedNet& reduced) {
  std::vector<std::vector<int>> renumbered;
  for (const std::vector<int>& unit : units) {
    std::vector<int> places;
    // Units count places from 0, while NewPlace is indexed and numbered from 1, with 0 for a
    // removed place. For p = 4 the entry is NewPlace[5]; if that holds 3, the unit gets 2. Places
    // outside the table are dropped like removed ones.
    for (const int p : unit)
      if (p >= 0 && size_t(p) + 1 < reduced.NewPlace.size() && reduced.NewPlace[size_t(p) + 1] != 0)
        places.push_back(reduced.NewPlace[size_t(p) + 1] - 1);
    // A unit that lost all its places is left out, so positions in the result may differ from
    // those in units.
    if (!places.empty()) renumbered.push_back(std::move(places));
  }
  return renumbered;
}

// The examination asked of the reduced net, its properties renumbered; each line names the
// reduction. No line carries a marking or a firing sequence, so nothing needs mapping back.
ExaminationResult PlanOnReduced(const ReducedNet& reduced, Examination examination,
                                const std::vector<Property>& properties, const PlanOptions& options,
                                const Deadline& deadline) {
  std::vector<Property> renumbered;
  for (const Property& p : properties) renumbered.push_back(RenumberedProperty(p, reduced));
  PlanOptions reducedOptions = options;
  // Wraps the caller's Answer so that lines handed on early name the reduction too. The reference
  // to options stays valid because PlanOn is called within this function.
  reducedOptions.Answer = [&options](const std::string& line) { Hand(options, NamingReduction(line)); };
  reducedOptions.Explicit.Units = RenumberedUnits(options.Explicit.Units, reduced);
  ExaminationResult result = PlanOn(*reduced.Net, examination, renumbered, reducedOptions, deadline);
  // The wrapper touched only the lines handed on; those in the result get the same ending here.
  for (std::string& line : result.Lines) line = NamingReduction(line);
  return result;
}

}  // namespace

ExaminationResult PlanExamination(const NetStructure& net, Examination examination,
                                  const std::vector<Property>& properties, const PlanOptions& options) {
  // One deadline covers the reduction and all that follows, so time spent reducing is taken from
  // the techniques.
  const Deadline deadline = options.TimeLimit > 0 ? Deadline::In(options.TimeLimit) : Deadline();
  if (options.Reduce && KeptByReductions(examination)) {
    const ReductionSettings settings{options.Solver, deadline.Limited() ? deadline.Share(options.ReductionShare)
                                                                        : Deadline::In(options.MostReductionSeconds)};
    // For a deadlock the net is reduced with an empty property list, as that examination reads no
    // formula whose places would have to be kept.
    const ReductionOutcome outcome =
        ReduceNet(net, examination == Examination::ReachabilityDeadlock ? std::vector<Property>() : properties, settings);
    // Without a reduced net, the same examination is asked of the original one.
    if (outcome.Reduced) return PlanOnReduced(*outcome.Reduced, examination, properties, options, deadline);
  }
  return PlanOn(net, examination, properties, options, deadline);
}

}  // namespace zandorim
