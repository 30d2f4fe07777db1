/*
 * Gathers the indices of the answers still open, builds one decision diagram for the net and runs
 * each open formula on it in turn. A failure of the build or of a formula only adds to the
 * answer's reason, so the answer stays undecided; a verdict replaces the answer whole.
 */
#include "analysis/temporal/SymbolicTemporalCheck.h"

#include "analysis/temporal/CtlChecker.h"
#include "analysis/temporal/SymbolicCtl.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim {

namespace {

bool IsOpenCtl(const Property& property, const TemporalAnswer& answer) {
  return answer.Truth == Verdict::Undecided && property.Unsupported.empty() &&
         property.Kind == PropertyKind::Temporal && IsCtl(property.Predicate);
}

// Appends to an earlier reason: "x" and then "y" give "x; the decision diagram: y".
void AddReason(TemporalAnswer& answer, const std::string& reason) {
  answer.Reason += (answer.Reason.empty() ? "" : "; ") + std::string("the decision diagram: ") + reason;
}

Result<std::unique_ptr<SymbolicStateSpace>> Build(const NetStructure& net, const SymbolicTemporalOptions& options) {
  Result<SymbolicNet> symbolic = SymbolicNetOf(net);
  if (!symbolic) return symbolic.Error();
  symbolic->Units = options.Units;
  SymbolicOptions build;
  build.MemoryLimit = options.MemoryLimit;
  build.LargestNodeBudget = options.LargestNodeBudget;
  build.Deadline = options.Deadline;
  return BuildSymbolicStateSpace(*symbolic, build);
}

}  // namespace

void CheckTemporalSymbolically(const NetStructure& net, const std::vector<Property>& properties,
                               const SymbolicTemporalOptions& options, std::vector<TemporalAnswer>& answers) {
  std::vector<size_t> open;
  for (size_t i = 0; i < properties.size(); ++i)
    if (IsOpenCtl(properties[i], answers[i])) open.push_back(i);
  // Returns before the costly build when nothing is left to decide.
  if (open.empty()) return;
  const Result<std::unique_ptr<SymbolicStateSpace>> built = Build(net, options);
  // With three open formulas the shares are a third, then a half, then all of the time left at
  // each turn.
  for (size_t k = 0; k < open.size(); ++k) {
    const size_t i = open[k];
    if (!built) {
      AddReason(answers[i], built.Error().Message);
      continue;
    }
    // An equal share of the time left to each formula still open: a hard one stops at its
    // own share, and the rest still have theirs.
    (*built)->Store().SetDeadline(options.Deadline.Share(1.0 / double(open.size() - k)));
    const Result<bool> verdict = CheckCtlSymbolically(**built, properties[i].Predicate);
    if (!verdict) {
      AddReason(answers[i], verdict.Error().Message);
      // Or-ed in, so that a flag set by an earlier check survives.
      answers[i].MemoryLimit |= verdict.Code() == ResultCode::OutOfMemory;
      continue;
    }
    // The fresh answer also drops the old reason and the memory flag.
    answers[i] = TemporalAnswer{*verdict ? Verdict::True : Verdict::False, "", false};
    if (options.Decided) options.Decided(i, answers[i]);
  }
}

}  // namespace zandorim
