#pragma once
// CtlReference: CTL the slow, plain way, for the tests: the whole graph explored, then the
// markings of every operator computed bottom up by fixpoints over maximal paths, each
// operator by its own definition (no dualities), so that it shares no step with the local
// walk it checks.

#include <cstdint>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/temporal/StateGraph.h"

namespace zandorim {

class CtlReference {
 public:
  explicit CtlReference(StateGraph& graph);
  // The markings (by number) where the node holds.
  std::vector<bool> Holds(const Formula& f, uint32_t node);
  uint64_t Markings() const { return successors_.size(); }

 private:
  std::vector<bool> Temporal(const Formula& f, bool exists, uint32_t path);
  std::vector<bool> Until(const std::vector<bool>& p, const std::vector<bool>& q, bool exists);
  std::vector<bool> Globally(const std::vector<bool>& p, bool exists);
  bool Pre(const std::vector<bool>& z, uint32_t s, bool exists) const;

  StateGraph& graph_;
  std::vector<std::vector<uint32_t>> successors_;
};

}  // namespace zandorim
