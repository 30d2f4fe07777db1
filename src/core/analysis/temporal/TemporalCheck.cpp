/*
 * Decides the properties in order and gives back one answer each, at the property's own index.
 * With Stubborn set, a property first tries a reduced graph that lives for that property alone;
 * without a verdict there it goes to CheckOne on the graph all properties share. A failure leaves
 * the answer undecided with its reason, and the loop goes on.
 */
#include "analysis/temporal/TemporalCheck.h"

#include <optional>

#include "analysis/temporal/CtlChecker.h"
#include "analysis/temporal/LtlChecker.h"
#include "analysis/temporal/StateGraph.h"
#include "analysis/stubborn/StubbornSets.h"
#include "analysis/stubborn/VisibleTransitions.h"

namespace zandorim {

namespace {

Result<bool> CheckOne(StateGraph& graph, const Property& property) {
  if (!property.Unsupported.empty()) return Failed(ResultCode::NotSupported, property.Unsupported);
  if (property.Kind != PropertyKind::Temporal) return Failed(ResultCode::NotSupported, "not a temporal formula");
  // CTL is tested first, so a formula that is both CTL and LTL goes to the CTL checker.
  if (IsCtl(property.Predicate)) return CheckCtl(graph, property.Predicate);
  if (IsLtl(property.Predicate)) {
    Result<LtlVerdict> verdict = CheckLtl(graph, property.Predicate);
    if (!verdict) return std::move(verdict).Error();
    return verdict->Holds;
  }
  return Failed(ResultCode::NotSupported, "the formula is neither CTL nor LTL");
}

// A next-free LTL formula on a graph reduced for its atoms; nullopt where the reduction does
// not apply or the reduced graph met its limits (the shared graph then decides).
std::optional<bool> CheckOnReducedGraph(const NetStructure& net, const Property& property, size_t memoryLimit) {
  const Formula& f = property.Predicate;
  // The test for an empty formula must come before HasNext, which asks for the root.
  if (!property.Unsupported.empty() || property.Kind != PropertyKind::Temporal || f.Empty() || IsCtl(f) ||
      !IsLtl(f) || HasNext(f, f.Root()))
    return std::nullopt;
  const CompiledNet compiled(net);
  const TransitionRelations relations(compiled);
  std::optional<std::vector<uint8_t>> visible = VisibleTransitions(f, f.Root(), relations);
  if (!visible) return std::nullopt;
  const StubbornSets sets(relations, std::move(*visible));
  // The graph is given a pointer to sets, so sets must be declared before it and outlive it.
  StateGraph graph(net, memoryLimit, &sets);
  Result<LtlVerdict> verdict = CheckLtl(graph, f);
  if (!verdict) return std::nullopt;
  return verdict->Holds;
}

}  // namespace

std::vector<TemporalAnswer> CheckTemporal(const NetStructure& net, const std::vector<Property>& properties,
                                          const TemporalOptions& options) {
  StateGraph graph(net, options.MemoryLimit);
  std::vector<TemporalAnswer> answers(properties.size());
  for (size_t i = 0; i < properties.size(); ++i) {
    if (options.Stubborn) {
      // This tests whether there is a verdict, not its value: a formula found false on the reduced
      // graph is decided too.
      if (const std::optional<bool> reduced = CheckOnReducedGraph(net, properties[i], options.MemoryLimit)) {
        answers[i].Truth = *reduced ? Verdict::True : Verdict::False;
        answers[i].Stubborn = true;
        if (options.Decided) options.Decided(i, answers[i]);
        continue;
      }
    }
    const Result<bool> verdict = CheckOne(graph, properties[i]);
    if (!verdict) {
      answers[i].Reason = verdict.Error().Message;
      // Truth keeps its default, Undecided; only the code Limit sets the flag, other failures give
      // just the reason.
      answers[i].MemoryLimit = verdict.Code() == ResultCode::Limit;
      continue;
    }
    answers[i].Truth = *verdict ? Verdict::True : Verdict::False;
    if (options.Decided) options.Decided(i, answers[i]);
  }
  return answers;
}

}  // namespace zandorim
