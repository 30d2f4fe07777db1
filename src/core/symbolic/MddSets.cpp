/*
 * Combines sets by descending two diagrams in step, and turns tuples into diagrams and back. The
 * public operations settle the cases with an Empty or equal operand, and Combine handles the rest,
 * calling them again for each pair of children. Results go through the shared cache, so a pair of
 * nodes met again is usually not walked again.
 */
#include "symbolic/MddSets.h"

#include <algorithm>

namespace zandorim {

MddId MddSets::Union(MddId a, MddId b) {
  if (a == MddEmpty || a == b) return b;
  if (b == MddEmpty) return a;
  // The order of the operands does not matter here, so Union(7, 3) and Union(3, 7) share one cache
  // entry. Difference must keep its order.
  return Combine(UnionOp, std::min(a, b), std::max(a, b));
}

MddId MddSets::Intersection(MddId a, MddId b) {
  if (a == MddEmpty || b == MddEmpty) return MddEmpty;
  if (a == b) return a;
  return Combine(IntersectionOp, std::min(a, b), std::max(a, b));
}

MddId MddSets::Difference(MddId a, MddId b) {
  if (a == MddEmpty || a == b) return MddEmpty;
  if (b == MddEmpty) return a;
  return Combine(DifferenceOp, a, b);
}

// Both operands are distinct nodes of the same level >= 1 (One is the only node of level 0).
MddId MddSets::Combine(Op op, MddId a, MddId b) {
  MddId result = MddEmpty;
  if (cache_.Find(op, a, b, result)) return result;
  const int level = mdd_.LevelOf(a);
  // Child gives Empty past a node's width. An intersection therefore has nothing beyond the
  // narrower node, and a difference has nothing beyond a.
  const size_t width = op == UnionOp          ? std::max(mdd_.Width(a), mdd_.Width(b))
                       : op == IntersectionOp ? std::min(mdd_.Width(a), mdd_.Width(b))
                                              : mdd_.Width(a);
  std::vector<MddId> children(width, MddEmpty);
  for (size_t i = 0; i < width; ++i) {
    const MddId x = mdd_.Child(a, i), y = mdd_.Child(b, i);
    children[i] = op == UnionOp ? Union(x, y) : op == IntersectionOp ? Intersection(x, y) : Difference(x, y);
  }
  result = mdd_.Make(level, std::move(children));
  cache_.Store(op, a, b, result);
  return result;
}

// Builds one path from the bottom up. The tuple {2, 0} gives a level 1 node with children Empty,
// Empty, One, and above it a node whose only child is that one. The tuple needs a value for each
// level.
MddId MddSets::Single(const std::vector<uint32_t>& tuple) {
  MddId node = MddOne;
  for (int level = 1; level <= mdd_.Levels(); ++level) {
    std::vector<MddId> children(tuple[size_t(level - 1)] + 1, MddEmpty);
    children.back() = node;
    node = mdd_.Make(level, std::move(children));
  }
  return node;
}

MddId MddSets::FromTuples(const std::vector<std::vector<uint32_t>>& tuples) {
  MddId set = MddEmpty;
  for (const std::vector<uint32_t>& tuple : tuples) set = Union(set, Single(tuple));
  return set;
}

// The top level varies slowest, so {1, 0} comes before {0, 1}. One vector is reused for all the
// calls, so a visitor that keeps a tuple must copy it.
void MddSets::ForEachTuple(MddId set, const std::function<void(const std::vector<uint32_t>&)>& visit) const {
  std::vector<uint32_t> tuple(size_t(mdd_.Levels()), 0);
  if (set != MddEmpty) Walk(set, tuple, visit);
}

void MddSets::Walk(MddId node, std::vector<uint32_t>& tuple,
                   const std::function<void(const std::vector<uint32_t>&)>& visit) const {
  if (node == MddOne) {
    visit(tuple);
    return;
  }
  const int level = mdd_.LevelOf(node);
  for (size_t i = 0; i < mdd_.Width(node); ++i) {
    const MddId child = mdd_.Child(node, i);
    if (child == MddEmpty) continue;
    tuple[size_t(level - 1)] = uint32_t(i);
    Walk(child, tuple, visit);
  }
}

}  // namespace zandorim
