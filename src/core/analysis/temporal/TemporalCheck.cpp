#include "analysis/temporal/TemporalCheck.h"

#include "analysis/temporal/CtlChecker.h"
#include "analysis/temporal/LtlChecker.h"
#include "analysis/temporal/StateGraph.h"

namespace zandorim {

namespace {

Result<bool> CheckOne(StateGraph& graph, const Property& property) {
  if (!property.Unsupported.empty()) return Failed(ResultCode::NotSupported, property.Unsupported);
  if (property.Kind != PropertyKind::Temporal) return Failed(ResultCode::NotSupported, "not a temporal formula");
  if (IsCtl(property.Predicate)) return CheckCtl(graph, property.Predicate);
  if (IsLtl(property.Predicate)) {
    Result<LtlVerdict> verdict = CheckLtl(graph, property.Predicate);
    if (!verdict) return std::move(verdict).Error();
    return verdict->Holds;
  }
  return Failed(ResultCode::NotSupported, "the formula is neither CTL nor LTL");
}

}  // namespace

std::vector<TemporalAnswer> CheckTemporal(const NetStructure& net, const std::vector<Property>& properties,
                                          const TemporalOptions& options) {
  StateGraph graph(net, options.MemoryLimit);
  std::vector<TemporalAnswer> answers(properties.size());
  for (size_t i = 0; i < properties.size(); ++i) {
    const Result<bool> verdict = CheckOne(graph, properties[i]);
    if (!verdict) {
      answers[i].Reason = verdict.Error().Message;
      answers[i].MemoryLimit = verdict.Code() == ResultCode::Limit;
      continue;
    }
    answers[i].Truth = *verdict ? Verdict::True : Verdict::False;
    if (options.Decided) options.Decided(i, answers[i]);
  }
  return answers;
}

}  // namespace zandorim
