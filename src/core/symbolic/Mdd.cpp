#include "symbolic/Mdd.h"

#include <algorithm>

namespace zandorim {

Mdd::Mdd(int levels, size_t memoryLimit) : levels_(levels), memoryLimit_(memoryLimit), buckets_(1 << 12, 0) {
  nodes_.resize(2);  // Empty and One, both at level 0, never in the table nor collected
}

uint64_t Mdd::HashOf(uint32_t level, const std::vector<MddId>& children) {
  uint64_t h = 0x9e3779b97f4a7c15ull ^ level;
  for (const MddId c : children) h = (h ^ c) * 0x100000001b3ull + (h >> 29);
  return h ^ (h >> 31);
}

MddId Mdd::Make(int level, std::vector<MddId> children) {
  while (!children.empty() && children.back() == MddEmpty) children.pop_back();
  if (children.empty()) return MddEmpty;
  const uint32_t lv = uint32_t(level);
  const size_t bucket = HashOf(lv, children) & (buckets_.size() - 1);
  for (MddId id = buckets_[bucket]; id != 0; id = nodes_[id].Next)
    if (nodes_[id].Level == lv && nodes_[id].Children == children) return id;
  const MddId id = Allocate(lv, std::move(children));
  nodes_[id].Next = buckets_[bucket];
  buckets_[bucket] = id;
  if (live_ > buckets_.size()) GrowTable();
  return id;
}

MddId Mdd::Allocate(uint32_t level, std::vector<MddId> children) {
  const size_t bytes = children.capacity() * sizeof(MddId);
  if (budget_ != 0 && ++made_ > budget_) throw MddBudgetExhausted();
  if (++sinceClockLook_ >= ClockLookInterval) {
    sinceClockLook_ = 0;
    if (deadline_.Passed()) throw MddTimeUp();
  }
  if (memoryLimit_ != 0) {
    const size_t growth = freeList_ == 0 && nodes_.size() == nodes_.capacity() ? nodes_.capacity() * sizeof(Node) : 0;
    if (Bytes() + bytes + growth > memoryLimit_) throw MddMemoryExhausted();
  }
  MddId id = freeList_;
  if (id != 0) {
    freeList_ = nodes_[id].Next;
  } else {
    id = MddId(nodes_.size());
    nodes_.emplace_back();
  }
  Node& node = nodes_[id];
  node.Level = level;
  node.Free = false;
  node.Marked = false;
  node.Children = std::move(children);
  childBytes_ += bytes;
  ++live_;
  ++madeSinceCollection_;
  peak_ = std::max(peak_, live_);
  return id;
}

void Mdd::GrowTable() {
  if (memoryLimit_ != 0 && Bytes() + buckets_.size() * 2 * sizeof(MddId) > memoryLimit_) return;  // longer chains
  buckets_.assign(buckets_.size() * 2, 0);
  for (MddId id = 2; id < nodes_.size(); ++id) {
    if (nodes_[id].Free) continue;
    const size_t bucket = HashOf(nodes_[id].Level, nodes_[id].Children) & (buckets_.size() - 1);
    nodes_[id].Next = buckets_[bucket];
    buckets_[bucket] = id;
  }
}

size_t Mdd::Bytes() const {
  return nodes_.capacity() * sizeof(Node) + childBytes_ + buckets_.capacity() * sizeof(MddId);
}

void Mdd::Protect(MddId id) { ++protected_[id]; }

void Mdd::Unprotect(MddId id) {
  const auto it = protected_.find(id);
  if (it != protected_.end() && --it->second == 0) protected_.erase(it);
}

// A collection costs more than its marking and sweeping: the cached results that name a freed
// node go with it and may have to be worked out again. So it waits until memory asks for it:
// the nodes past half their share of the limit (or, without a limit, twice as many live nodes
// as after the last one), and as many nodes made since as half the live ones.
void Mdd::CollectIfDue() {
  // Work on wide nodes can run long between new nodes: each safe point counts as one made.
  if (++sinceClockLook_ >= ClockLookInterval) {
    sinceClockLook_ = 0;
    if (deadline_.Passed()) throw MddTimeUp();
  }
  if (collectionInterval_ != 0) {
    if (madeSinceCollection_ >= collectionInterval_) Collect();
    return;
  }
  if (madeSinceCollection_ <= live_ / 2) return;
  if (memoryLimit_ != 0 ? Bytes() > memoryLimit_ / 2 : live_ >= nextCollection_) Collect();
}

void Mdd::Collect() {
  Mark();
  Sweep();
  ++epoch_;
  for (const std::function<void()>& sweep : sweepers_) sweep();
  madeSinceCollection_ = 0;
  nextCollection_ = std::max(FirstCollection, live_ * 2);
}

void Mdd::Mark() {
  std::vector<MddId> stack;
  for (const auto& [id, count] : protected_) stack.push_back(id);
  for (const std::vector<MddId>* pinned : pinnedVectors_) stack.insert(stack.end(), pinned->begin(), pinned->end());
  while (!stack.empty()) {
    const MddId id = stack.back();
    stack.pop_back();
    if (id < 2 || nodes_[id].Marked) continue;
    nodes_[id].Marked = true;
    for (const MddId c : nodes_[id].Children)
      if (c >= 2 && !nodes_[c].Marked) stack.push_back(c);
  }
}

// Frees every unmarked node and threads the unique table again through the live ones.
void Mdd::Sweep() {
  std::fill(buckets_.begin(), buckets_.end(), 0);
  for (MddId id = 2; id < nodes_.size(); ++id) {
    Node& node = nodes_[id];
    if (node.Free) continue;
    if (!node.Marked) {
      childBytes_ -= node.Children.capacity() * sizeof(MddId);
      std::vector<MddId>().swap(node.Children);
      node.Free = true;
      node.Next = freeList_;
      freeList_ = id;
      --live_;
      continue;
    }
    node.Marked = false;
    const size_t bucket = HashOf(node.Level, node.Children) & (buckets_.size() - 1);
    node.Next = buckets_[bucket];
    buckets_[bucket] = id;
  }
}

}  // namespace zandorim
