#pragma once
// MddSets: union, intersection and difference of two diagrams at the same level, node by
// node, each result cached by its operands. None of them is a safe point: they make nodes
// but never collect, so their operands need no pin while they run.

#include <cstdint>
#include <functional>
#include <vector>

#include "symbolic/Mdd.h"
#include "symbolic/OperationCache.h"

namespace zandorim {

class MddSets {
 public:
  MddSets(Mdd& mdd, OperationCache& cache) : mdd_(mdd), cache_(cache) {}

  MddId Union(MddId a, MddId b);
  MddId Intersection(MddId a, MddId b);
  MddId Difference(MddId a, MddId b);

  // The set of these tuples (tuple[k - 1] is the value at level k), and back.
  MddId FromTuples(const std::vector<std::vector<uint32_t>>& tuples);
  void ForEachTuple(MddId set, const std::function<void(const std::vector<uint32_t>&)>& visit) const;

  Mdd& Store() { return mdd_; }

 private:
  enum Op : uint32_t { UnionOp = 1, IntersectionOp, DifferenceOp };
  MddId Combine(Op op, MddId a, MddId b);
  MddId Single(const std::vector<uint32_t>& tuple);
  void Walk(MddId node, std::vector<uint32_t>& tuple, const std::function<void(const std::vector<uint32_t>&)>& visit) const;

  Mdd& mdd_;
  OperationCache& cache_;
};

}  // namespace zandorim
