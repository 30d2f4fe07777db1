/*
 * Answers an examination from a decision diagram of the reachable markings and turns a failure
 * into CANNOT_COMPUTE lines. RunSymbolicExamination first turns away examinations and nets the
 * diagram cannot answer for, then calls SymbolicExaminationLines, which builds the state space and
 * passes it to LinesOf. Errors travel back as Result values, and their message becomes the reason
 * given with each line.
 */
#include "analysis/SymbolicExamination.h"

#include "symbolic/SymbolicProperties.h"
#include "symbolic/SymbolicReport.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim {

namespace {

// Past this many nodes made the diagram gives up (some tens of seconds).
constexpr size_t LargestNodeBudget = size_t(16) << 20;

std::string VerdictLine(Examination examination, bool verdict) {
  return "FORMULA " + std::string(ExaminationName(examination)) + (verdict ? " TRUE" : " FALSE") + SymbolicTechnique;
}

// Each query can fail on its own even though the diagram was built, so each result is checked
// before it is read.
Result<std::vector<std::string>> LinesOf(SymbolicStateSpace& space, Examination examination, int transitions) {
  if (examination == Examination::StateSpace) {
    const Result<StateSpaceFigures> figures = space.Figures();
    if (!figures) return figures.Error();
    return StateSpaceLines(*figures);
  }
  if (examination == Examination::Liveness) {
    const Result<bool> live = SymbolicLiveness(space, transitions);
    if (!live) return live.Error();
    return std::vector<std::string>{VerdictLine(examination, *live)};
  }
  const Result<SymbolicVerdicts> v = SymbolicGlobalVerdicts(space, transitions);
  if (!v) return v.Error();
  // StableMarking is the fall-through of this chain. Accepting a further examination in
  // HasSymbolicAnswer therefore needs a branch of its own here, or it would report the
  // StableMarking verdict under its name.
  const bool verdict = examination == Examination::ReachabilityDeadlock ? v->Deadlock
                       : examination == Examination::OneSafe            ? v->OneSafe
                       : examination == Examination::QuasiLiveness      ? v->QuasiLive
                                                                        : v->StableMarking;
  return std::vector<std::string>{VerdictLine(examination, verdict)};
}

// Names the transitions that consume nothing, counting from t1. An arc that only produces does not
// count as an input, and a transition with no arcs is listed too.
std::string InertTransitions(const SymbolicNet& net) {
  std::string inert;
  for (size_t t = 0; t < net.Transitions.size(); ++t) {
    bool input = false;
    for (const SymbolicArc& arc : net.Transitions[t].Arcs) input |= arc.Consume > 0;
    if (!input) inert += (inert.empty() ? "t" : ", t") + std::to_string(t + 1);
  }
  return inert;
}

}  // namespace

bool HasSymbolicAnswer(Examination examination) {
  return examination == Examination::StateSpace || examination == Examination::ReachabilityDeadlock ||
         examination == Examination::OneSafe || examination == Examination::QuasiLiveness ||
         examination == Examination::StableMarking || examination == Examination::Liveness;
}

Result<std::vector<std::string>> SymbolicExaminationLines(const SymbolicNet& net, Examination examination,
                                                          const ExaminationOptions& options) {
  SymbolicNet withUnits = net;
  // Units that come with the net win over those in the options; the copy is needed because the net
  // is const.
  if (withUnits.Units.empty()) withUnits.Units = options.Units;
  SymbolicOptions build;
  build.MemoryLimit = options.MemoryLimit;
  build.LargestNodeBudget = LargestNodeBudget;
  build.Deadline = options.Deadline;
  Result<std::unique_ptr<SymbolicStateSpace>> built = BuildSymbolicStateSpace(withUnits, build);
  if (!built) return built.Error();
  return LinesOf(**built, examination, int(net.Transitions.size()));
}

ExaminationResult RunSymbolicExamination(const SymbolicNet& net, Examination examination,
                                         const ExaminationOptions& options) {
  ExaminationResult result;
  // A failure must yield as many lines as a success would: StateSpace has four figures, the others
  // one verdict.
  const size_t lines = examination == Examination::StateSpace ? 4 : 1;
  std::string reason;
  const std::string inert = InertTransitions(net);
  if (!HasSymbolicAnswer(examination)) {
    reason = "the net is too large for this examination's engines; the decision diagrams answer StateSpace and "
             "the global properties only";
  } else if (!inert.empty()) {
    reason = "the net has transitions without input places (" + inert +
             "), which this workbench never fires and the contest fires at will";
  } else {
    Result<std::vector<std::string>> answered = SymbolicExaminationLines(net, examination, options);
    if (answered) {
      result.Lines = std::move(answered).Value();
      // The callback is optional and gets the lines one by one after the result holds them; the
      // failure path below does the same.
      if (options.Answered)
        for (const std::string& line : result.Lines) options.Answered(line);
      return result;
    }
    reason = answered.Error().Message;
    // Only running out of memory sets this flag; other failures are told by the reason alone.
    result.LimitReached = answered.Code() == ResultCode::OutOfMemory;
  }
  // Lines and Reasons grow together, so the reason at index i explains the line at index i.
  for (size_t i = 0; i < lines; ++i) {
    result.Lines.emplace_back("CANNOT_COMPUTE");
    result.Reasons.push_back(std::string(ExaminationName(examination)) + ": " + reason);
  }
  if (options.Answered)
    for (const std::string& line : result.Lines) options.Answered(line);
  return result;
}

}  // namespace zandorim
