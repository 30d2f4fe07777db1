#include "analysis/planner/ExaminationPlanner.h"

#include <sstream>

#include "analysis/planner/DeadlockTechnique.h"
#include "analysis/planner/StubbornTechnique.h"

namespace zandorim {

namespace {

std::string AnswerLine(const Property& p, const PlannedAnswer& a) {
  return "FORMULA " + p.Id + " " + a.Value + " TECHNIQUES " + a.Techniques;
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
  return deadline.Limited() ? deadline.Share(options.EquationShare) : Deadline::In(options.Equation.MostSeconds);
}

void Hand(const PlanOptions& options, const std::string& line) {
  if (options.Answer) options.Answer(line);
}

// The open properties explored, a bound the equation proved going along as its Ceiling.
void DecideByExploration(const NetStructure& net, Examination examination, const std::vector<Property>& properties,
                         ExaminationOptions explicitOptions, const PlanOptions& options,
                         std::vector<PlannedAnswer>& answers, ExaminationResult& result) {
  explicitOptions.Answered = nullptr;  // handed on here, under the techniques that decided them
  std::vector<Property> open;
  std::vector<size_t> index;
  for (size_t i = 0; i < properties.size(); ++i) {
    if (answers[i].Decided) continue;
    open.push_back(properties[i]);
    open.back().Ceiling = answers[i].Ceiling;
    index.push_back(i);
  }
  if (open.empty()) return;
  const ExaminationResult explored = RunExamination(net, examination, open, explicitOptions);
  result.LimitReached = explored.LimitReached;
  result.Reasons = explored.Reasons;
  for (size_t j = 0; j < open.size() && j < explored.Lines.size(); ++j) {
    const std::string value = ValueOf(explored.Lines[j]);
    if (value.empty()) continue;
    const bool ceilingReached = open[j].Ceiling >= 0 && value == std::to_string(open[j].Ceiling);
    answers[index[j]] = {true, value, ceilingReached ? "EXPLICIT LP_APPROX" : ExplicitTechnique, -1};
    Hand(options, AnswerLine(open[j], answers[index[j]]));
  }
}

ExaminationResult PlanProperties(const NetStructure& net, Examination examination,
                                 const std::vector<Property>& properties, const PlanOptions& options,
                                 const Deadline& deadline) {
  std::vector<PlannedAnswer> answers(properties.size());
  if (options.Solver) {
    DecideByStateEquation(net, properties, *options.Solver, EquationDeadline(options, deadline), options.Equation,
                          answers);
    for (size_t i = 0; i < properties.size(); ++i)
      if (answers[i].Decided) Hand(options, AnswerLine(properties[i], answers[i]));
  }
  if (options.Stubborn && !deadline.Passed()) {
    std::vector<PlannedAnswer> before = answers;
    DecideByStubbornSets(net, properties, options.Explicit, deadline.Share(options.StubbornShare), answers);
    for (size_t i = 0; i < properties.size(); ++i)
      if (answers[i].Decided && !before[i].Decided) Hand(options, AnswerLine(properties[i], answers[i]));
  }
  ExaminationResult result;
  ExaminationOptions explicitOptions = options.Explicit;
  explicitOptions.Deadline = deadline;
  DecideByExploration(net, examination, properties, explicitOptions, options, answers, result);
  for (size_t i = 0; i < properties.size(); ++i) {
    result.Lines.push_back(answers[i].Decided ? AnswerLine(properties[i], answers[i]) : "CANNOT_COMPUTE");
    if (!answers[i].Decided) Hand(options, result.Lines.back());
  }
  return result;
}

}  // namespace

ExaminationResult PlanExamination(const NetStructure& net, Examination examination,
                                  const std::vector<Property>& properties, const PlanOptions& options) {
  const Deadline deadline = options.TimeLimit > 0 ? Deadline::In(options.TimeLimit) : Deadline();
  if (TakesPropertyFile(examination) && !IsTemporalExamination(examination))
    return PlanProperties(net, examination, properties, options, deadline);
  if (examination == Examination::ReachabilityDeadlock && options.Solver) {
    if (RefuteDeadlock(net, *options.Solver, EquationDeadline(options, deadline), options.Equation)) {
      ExaminationResult result;
      result.Lines.push_back("FORMULA ReachabilityDeadlock FALSE TECHNIQUES " + std::string(LpTechnique));
      Hand(options, result.Lines.back());
      return result;
    }
  }
  if (examination == Examination::ReachabilityDeadlock && options.Stubborn) {
    const std::string verdict = DeadlockByStubbornSets(net, options.Explicit, deadline.Share(options.StubbornShare));
    if (!verdict.empty()) {
      ExaminationResult result;
      result.Lines.push_back("FORMULA ReachabilityDeadlock " + verdict + " TECHNIQUES " + ExplicitTechnique + " " +
                             StubbornTechnique);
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

}  // namespace zandorim
